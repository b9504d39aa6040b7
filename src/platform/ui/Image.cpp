/*
 * Draws the sprite when its texture is found, otherwise a shape built up in the order shadow,
 * fill, outline. Draw works in screen coordinates, with lengths given in units multiplied by
 * `scale`, while HitTest works in the object's local space. HashState mixes in the fields that
 * decide the look, so a new field read by Draw belongs there too.
 */
#include "platform/ui/Image.h"

#include "platform/core/GameObject.h"
#include "platform/gfx/Painter.h"
#include "platform/gfx/TextureCache.h"

namespace qb {

namespace {
// Multiplies channel by channel with 255 standing for 1: 128 and 128 give 64, and white leaves the
// other colour unchanged.
Color Tint(Color a, Color b) {
    return {static_cast<uint8_t>(a.r * b.r / 255), static_cast<uint8_t>(a.g * b.g / 255),
            static_cast<uint8_t>(a.b * b.b / 255), static_cast<uint8_t>(a.a * b.a / 255)};
}
}  // namespace

void Image::Draw(DrawContext& ctx) {
    RectF r = ctx.ScreenRect(gameObject()->transform.WorldRect());
    if (r.w <= 0.5f || r.h <= 0.5f || color.a == 0) return;
    Painter& p = ctx.painter;
    float scale = ctx.pixelsPerUnit * gameObject()->transform.lossyScale().x;

    if (!sprite.empty()) {
        int tw = 0, th = 0;
        // The prefix of four characters is cut off and the rest looked up with Find; other names
        // go to Get as asset paths.
        SDL_Texture* tex = sprite.rfind("gen:", 0) == 0 ? ctx.textures.Find(sprite.substr(4), &tw, &th)
                                                        : ctx.textures.Get(sprite, &tw, &th);
        // Without a texture the code falls through to the shape, so a sprite that is not found
        // still shows something unless the shape is None.
        if (tex) {
            RectF dst = r;
            if (preserveAspect && tw > 0 && th > 0) {
                // The smaller ratio fits the whole picture inside: 50 x 50 in a rect of 200 x 100
                // gives k = 2, drawn 100 x 100 and centred.
                float k = std::min(r.w / tw, r.h / th);
                dst = RectF::FromCenter(r.Center(), {tw * k, th * k});
            }
            // Screen y runs downwards and world y upwards, so the rotation changes sign, as does
            // the y of the shadow offset.
            float angle = -gameObject()->transform.WorldMatrix().RotationDeg();
            if (type == Type::Filled && fillAmount < 1)
                p.DrawTextureFill(tex, dst, color, fillMethod, fillAmount);
            else
                p.DrawTexture(tex, dst, color, angle);
            return;
        }
    }
    if (shape == Shape::None) return;
    float radius =
        shape == Shape::Circle ? std::min(r.w, r.h) / 2 : (shape == Shape::RoundedRect ? cornerRadius * scale : 0);
    // Corners cannot exceed half the shorter side: a radius of 24 on a bar 30 high becomes 15.
    radius = std::min(radius, std::min(r.w, r.h) / 2);
    if (shadowBlur > 0) {
        RectF s = r.Translated({shadowOffset.x * scale, -shadowOffset.y * scale});
        p.SoftShadow(s, radius, shadowBlur * scale, shadowColor);
    }
    const Color top = ContrastFill(color);
    // Tinting with white and the alpha of `color` fades the lower colour along with the image
    // without changing its hue.
    Color bottom = gradientBottom ? ContrastFill(Tint(*gradientBottom, {255, 255, 255, color.a})) : top;
    if (type == Type::Filled && fillAmount < 1 && shape == Shape::Circle) {
        // A partly filled circle is cut as a pie whatever fillMethod says.
        p.FillPie(r.Center(), radius, 0, fillAmount, top);
    } else if (type == Type::Filled && fillAmount < 1) {
        RectF f = r;
        if (fillMethod == 1) {
            f.h *= Clamp01(fillAmount);
            // Moves the top edge so that the fill grows from the bottom: height 100 at 0.25
            // becomes 25, starting 25 above the bottom edge.
            f.y = r.Bottom() - f.h;
        } else {
            f.w *= Clamp01(fillAmount);
            if (fillFromEnd) f.x = r.Right() - f.w;
        }
        // The radius is capped again for the cut piece: one 10 wide gets at most 5. Slivers of
        // half a pixel or less are not drawn.
        if (f.w > 0.5f && f.h > 0.5f) p.FillRoundedRect(f, std::min(radius, std::min(f.w, f.h) / 2), top, bottom);
    } else if (shape == Shape::Circle) {
        p.FillCircle(r.Center(), radius, top, bottom);
    } else if (radius > 0) {
        p.FillRoundedRect(r, radius, top, bottom);
    } else if (gradientBottom) {
        // FillRect is given a single colour, so a square-cornered gradient goes through the
        // rounded call with radius 0.
        p.FillRoundedRect(r, 0, top, bottom);
    } else {
        p.FillRect(r, top);
    }
    if (outlineWidth > 0) {
        float w = outlineWidth * scale;
        if (shape == Shape::Circle)
            p.StrokeCircle(r.Center(), radius - w / 2, w, ContrastFill(outlineColor));
        else
            p.StrokeRoundedRect(r, radius, w, ContrastFill(outlineColor));
    }
}

bool Image::HitTest(Vec2 world) const {
    const Transform& t = gameObject()->transform;
    // Taking the point into local space lets the upright rect test hold for rotated and scaled
    // images too.
    Vec2 local = t.WorldMatrix().Inverse().Apply(world);
    Rect r = t.rect();
    if (!r.Contains(local)) return false;
    // Only a drawn circle gets the round test; with a sprite set, the whole rect responds.
    if (shape == Shape::Circle && sprite.empty()) {
        Vec2 c = r.Center(), d = local - c;
        float rad = std::min(r.w, r.h) / 2;
        return d.LengthSquared() <= rad * rad;
    }
    return true;
}

void Image::HashState(std::uint64_t& h) const {
    Graphic::HashState(h);
    HashString(h, sprite);
    HashValue(h, shape);
    HashValue(h, cornerRadius);
    // Hashing the presence by itself keeps having no gradient apart from having one, and the value
    // is read only when it exists.
    HashValue(h, gradientBottom.has_value());
    if (gradientBottom) HashValue(h, *gradientBottom);
    HashValue(h, outlineWidth);
    HashValue(h, outlineColor);
    HashValue(h, shadowBlur);
    HashValue(h, shadowOffset);
    HashValue(h, shadowColor);
    HashValue(h, preserveAspect);
    HashValue(h, type);
    HashValue(h, fillFromEnd);
    HashValue(h, fillMethod);
    HashValue(h, fillAmount);
}

}  // namespace qb
