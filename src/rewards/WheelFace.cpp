/*
 * Paints the wheel's face into an offscreen picture and draws that picture turned to the object's
 * rotation. Draw works out the size in screen pixels and a key from HashState, and Paint runs
 * through picture.Ensure when the picture has to be made. Paint always works on the unturned face,
 * so the sector layout holds for any rotation.
 */
#include "rewards/WheelFace.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/gfx/Painter.h"
#include "platform/gfx/TextRenderer.h"
#include "rewards/SpinWheelMotion.h"
#include "ui/PluginExtension.h"

namespace qb {

namespace {
Color Mix(Color a, Color b, float t) {
    auto m = [t](std::uint8_t x, std::uint8_t y) {
        // Linear between the two, with t = 0 giving x: from 255 toward 40 at 0.12 is 229.2, stored
        // as 229.
        return static_cast<std::uint8_t>(std::lround(static_cast<float>(x) + (static_cast<float>(y) - x) * t));
    };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// Point at `radius` from c, `deg` clockwise from 12 o'clock (screen, y down).
Vec2 Polar(Vec2 c, float radius, float deg) {
    const float r = deg * kPi / 180.0f;
    return {c.x + radius * std::sin(r), c.y - radius * std::cos(r)};
}
}  // namespace

std::string WheelFace::SectorLabel(int k) {
    return PluginExtension::ConvertArabicNumerals(
        std::to_string(SpinWheelMotion::kSectorCoins[static_cast<std::size_t>(k & 7)]));
}

void WheelFace::HashState(std::uint64_t& h) const {
    Graphic::HashState(h);
    // Whatever Paint reads from the object has to go into the hash, or a change of font or colour
    // would leave the old picture on screen.
    HashString(h, font);
    for (const Color& c : sectorColors) HashValue(h, c);
}

void WheelFace::Draw(DrawContext& ctx) {
    const Rect local = gameObject()->transform.rect();
    const Affine m = ctx.toScreen * gameObject()->transform.WorldMatrix();
    const Vec2 centre = m.Apply(local.Center());
    const float radius = 0.5f * std::min(local.w, local.h) * m.ScaleX();
    const int size = static_cast<int>(std::ceil(2 * radius));
    // A face under 8 pixels across is not drawn at all.
    if (size < 8) return;
    std::uint64_t key = 1469598103934665603ull;
    HashState(key);
    const bool ready = picture.Ensure(ctx.painter, size, size, key, [&] { Paint(ctx, size); });
    if (!ready) return;
    const float half = static_cast<float>(size) / 2;
    // White leaves the picture's colours as painted; only the alpha fades it. The clamp keeps the
    // value within a byte.
    const Color tint{255, 255, 255, static_cast<std::uint8_t>(std::lround(255 * std::clamp(ctx.alpha, 0.0f, 1.0f)))};
    picture.Draw(ctx.painter, {centre.x - half, centre.y - half, 2 * half, 2 * half}, m.RotationDeg(), tint);
}

void WheelFace::Paint(DrawContext& ctx, int size) {
    Painter& p = ctx.painter;
    const float s = static_cast<float>(size);
    const Vec2 c{s / 2, s / 2};
    const float R = s / 2;
    // An opaque disc under everything, so the edges blend onto colour, not onto nothing.
    p.FillCircle(c, R, sectorColors[0]);
    for (int k = 0; k < 8; ++k) {
        const Color base = sectorColors[static_cast<std::size_t>(k)];
        // Three pies of an eighth turn lie over each other: this darker one stays visible only as
        // the outer band from 0.93 R to R, since the base colour covers the rest.
        p.FillPie(c, R, 45.0f * k, 0.125f, Mix(base, {40, 20, 40, 255}, 0.12f));
        p.FillPie(c, R * 0.93f, 45.0f * k, 0.125f, base);
        // A lighter band toward the hub gives the sector some depth.
        p.FillPie(c, R * 0.5f, 45.0f * k, 0.125f, Mix(base, {255, 255, 255, 255}, 0.18f));
    }
    // The dividers get a loop of their own after all the sectors, so no later sector paints over
    // half of a line.
    for (int k = 0; k < 8; ++k)
        p.Line(Polar(c, R * 0.1f, 45.0f * k), Polar(c, R * 0.995f, 45.0f * k), std::max(2.0f, R * 0.022f),
               {255, 250, 235, 255}, false);

    const int px = std::max(8, static_cast<int>(std::lround(R * 0.24f)));
    for (int k = 0; k < 8; ++k) {
        // The middle of the sector, 22.5 degrees for sector 0, serves both as the position on the
        // circle and as the label's tilt.
        const float mid = 45.0f * k + 22.5f;
        // Coin below the amount, amount toward the rim; both upright toward the rim.
        const Vec2 coin = Polar(c, R * 0.42f, mid);
        const float cr = R * 0.085f;
        p.FillCircle(coin, cr, {255, 226, 110, 255}, {222, 150, 20, 255});
        p.StrokeCircle(coin, cr * 0.68f, std::max(1.0f, cr * 0.14f), {196, 120, 10, 255});
        int w = 0, h = 0;
        SDL_Texture* tex = ctx.text.LineTexture(SectorLabel(k), font, px, &w, &h);
        // Without a texture only the amount is left out; the coin is already painted.
        if (!tex) continue;
        const Vec2 at = Polar(c, R * 0.7f, mid);
        const float fw = static_cast<float>(w), fh = static_cast<float>(h);
        // The offset is the label's own downward direction, so each shadow falls toward the hub
        // whatever the tilt. With R = 300 it is 3.6 pixels long.
        const Vec2 shadow = at + Vec2{std::sin(mid * kPi / 180) * -R * 0.012f, std::cos(mid * kPi / 180) * R * 0.012f};
        p.DrawTexture(tex, {shadow.x - fw / 2, shadow.y - fh / 2, fw, fh}, {70, 30, 40, 150}, mid);
        p.DrawTexture(tex, {at.x - fw / 2, at.y - fh / 2, fw, fh}, {255, 255, 255, 255}, mid);
    }
}

}  // namespace qb
