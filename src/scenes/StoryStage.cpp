/*
 * Paints a story chapter from back to front: sky, sun or moon, clouds, hills, decorations, ground,
 * road, flying letters and at last the scribe. Nothing is stored between frames; each position is
 * worked out afresh from the controller's time, either as raw seconds `t` for endless motion or as
 * the chapter's progress `u` from 0 to 1. Sizes are multiplied by pixels per unit, so the picture
 * keeps its proportions at other resolutions.
 */
#include "scenes/StoryStage.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "navigation/StoryController.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Painter.h"
#include "scenes/LandArt.h"
#include "scenes/MapCharacter.h"

namespace qb {

namespace {

// Draws a wavy ridge filled down to the bottom of `r`. The sine is shifted into 0..1, so the ridge
// stays between baseY and amp * s above it; raising `phase` makes it slide left.
void Hills(Painter& p, RectF r, float baseY, float amp, float phase, float s, Color col) {
    std::vector<Vec2> pts;
    for (int i = 0; i <= 32; ++i) {
        float u = i / 32.0f;
        pts.push_back({r.x + r.w * u, baseY - (std::sin(u * 5.0f + phase) * 0.5f + 0.5f) * amp * s});
    }
    pts.push_back({r.x + r.w, r.y + r.h});
    pts.push_back({r.x, r.y + r.h});
    // The outline is not convex: fill it as vertical strips under each pair of points.
    for (size_t i = 0; i + 3 < pts.size(); ++i) {
        // With 33 ridge points and two corners the loop ends at the pair 31 and 32, so the strips
        // use ridge points only.
        Vec2 a = pts[i], b = pts[i + 1];
        p.FillPolygon({a, b, {b.x, r.y + r.h}, {a.x, r.y + r.h}}, col);
    }
}
}  // namespace

void StoryStage::Draw(DrawContext& ctx) {
    RectF r = ctx.ScreenRect(gameObject()->transform.WorldRect());
    Painter& p = ctx.painter;
    const float s = ctx.pixelsPerUnit;
    StoryController* sc = story.get();
    float t = sc ? sc->time : 0;
    // Without a controller the stage shows the opening moment; the length then only has to be a
    // usable divisor.
    float len = sc ? sc->storyAnim.Length() : 10;
    // Stops at 1 when the chapter is over, while motion based on `t` can go on.
    float u = std::clamp(t / std::max(0.1f, len), 0.0f, 1.0f);
    const LandArt::Palette& pal = LandArt::Colors(land);
    bool night = land == 6;

    // Sky.
    Color skyTop = night ? Color{14, 14, 48, 255} : LandArt::Mix(pal.top, Color{120, 190, 240, 255}, 0.55f);
    Color skyBottom = night ? Color{70, 60, 140, 255} : LandArt::Mix(pal.bottom, Color{255, 236, 200, 255}, 0.5f);
    p.FillRoundedRect(r, 0, skyTop, skyBottom);

    // Sun or moon climbing slowly; stars at night.
    Vec2 orb{r.x + r.w * (0.75f - 0.2f * u), r.y + r.h * (0.22f - 0.05f * u)};
    if (night) {
        for (int i = 0; i < 40; ++i) {
            // Seeded by the index alone, so each star keeps its place from frame to frame and only
            // its size twinkles, between 0.2 and 1.0 of full.
            float x = r.x + r.w * LandArt::Hash(i * 13 + 1), y = r.y + r.h * 0.6f * LandArt::Hash(i * 29 + 5);
            float tw = 0.6f + 0.4f * std::sin(t * 3 + i);
            p.Star({x, y}, (6 + 6 * LandArt::Hash(i)) * s * 2 * tw, 3 * s * 2, 4, {255, 246, 210, 230});
        }
        p.FillCircle(orb, 150 * s, {255, 240, 180, 60}, {255, 240, 180, 0});
        p.FillCircle(orb, 80 * s, {255, 248, 220, 255}, {250, 226, 150, 255});
    } else {
        p.FillCircle(orb, 260 * s, {255, 244, 200, 90}, {255, 230, 160, 0});
        p.FillCircle(orb, 110 * s, {255, 246, 200, 255}, {255, 206, 120, 255});
    }
    // Drifting clouds.
    for (int i = 0; i < 3; ++i) {
        // The clouds wrap over the width plus 300 units and are shifted back by 150, so each one
        // enters and leaves out of sight. Their speeds are 30, 39 and 48 units a second.
        float x = std::fmod(r.w * (0.2f + 0.35f * i) + t * 30 * s * (1 + i * 0.3f), r.w + 300 * s) - 150 * s;
        Vec2 c{r.x + x, r.y + r.h * (0.12f + 0.08f * i)};
        Color cloud = night ? Color{90, 90, 160, 160} : Color{255, 255, 255, 220};
        p.FillCircle({c.x - 50 * s, c.y}, 40 * s, cloud);
        p.FillCircle({c.x + 45 * s, c.y + 6 * s}, 34 * s, cloud);
        p.FillCircle({c.x, c.y - 20 * s}, 52 * s, cloud);
    }

    // Hills in three layers moving at different speeds (the scribe walks on).
    float ground = r.y + r.h * 0.70f;
    // The far layer changes phase more slowly than the next one, which gives depth; adding `land`
    // gives each land its own ridge line.
    Hills(p, r, ground - 150 * s, 120, t * 0.05f + land, s, LandArt::Mix(pal.bottom, skyBottom, 0.45f));
    Hills(p, r, ground - 40 * s, 90, t * 0.12f + 2 + land, s, LandArt::Mix(pal.bottom, pal.deep, 0.15f));
    // Decorations on the middle ground, scrolling by.
    for (int i = 0; i < 5; ++i) {
        // fmod keeps the sign of its input, so ten widths are added to hold it positive as time is
        // subtracted. On a stage 1000 units wide the first decoration starts at 10100 and, at 60
        // units a second, stays positive for about 168 s.
        float x = std::fmod(r.w * (0.1f + 0.24f * i) - t * 60 * s + 10 * r.w, r.w + 400 * s) - 200 * s;
        LandArt::Decoration(p, land, {r.x + x, ground + 10 * s}, s * 1.5f, i + chapter);
    }
    p.FillRoundedRect({r.x, ground, r.w, r.y + r.h - ground}, 0, pal.bottom, LandArt::Mix(pal.bottom, pal.deep, 0.35f));
    // The road.
    p.FillRoundedRect({r.x, ground + 60 * s, r.w, 70 * s}, 0, {255, 244, 218, 255}, {236, 214, 170, 255});

    // The first chapter's wind scatters letters; the last one brings them home.
    if (chapter == 0 || chapter == 7) {
        for (int i = 0; i < 14; ++i) {
            // Each letter starts at its own offset and crosses 1.6 widths in a chapter, wrapping
            // at the edge; chapter 0 runs left to right, chapter 7 the other way.
            float k = std::fmod(u * 1.6f + LandArt::Hash(i * 7), 1.0f);
            float dir = chapter == 0 ? 1.0f : -1.0f;
            float x = r.x + r.w * (chapter == 0 ? k : 1 - k);
            float y = ground - (100 + 500 * LandArt::Hash(i * 3 + 1)) * s + std::sin(t * 3 + i) * 30 * s;
            p.FillCircle({x, y}, 22 * s, {255, 255, 255, 230}, {255, 226, 170, 230});
            p.Star({x + dir * 2 * s, y}, 12 * s, 5 * s, 4, {242, 130, 40, 255});
        }
    }

    // The scribe walks in from the right (the way the story reads) and across.
    float walk = std::clamp(u * 1.15f, 0.0f, 1.0f);
    Vec2 feet{r.x + r.w * (0.86f - 0.5f * walk), ground + 100 * s};
    MapCharacter::Paint(p, feet, s * 2.1f, t, walk < 1.0f);
}

}  // namespace qb
