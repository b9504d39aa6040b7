/*
 * Builds a ring of lights from a single placed dot and animates it. The first dot to wake becomes
 * the controller, copies itself round the parent's origin and runs a routine that changes its
 * pattern number. On each update a dot reads that number through its controller handle and works
 * out its own lit state from the shared unscaled clock, so the ring stays in step without messages
 * between dots. Drawing uses only the stored result.
 */
#include "rewards/SpinWheelDot.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Painter.h"

namespace qb {

namespace {
// Smallest distance between two angles in degrees (0..180).
float AngleDistance(float a, float b) {
    // Takes the short way round: 350 and 10 differ by 340, which becomes 20. The absolute value
    // and fmod also let one angle be negative, so -90 and 270 are 0 apart.
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180.0f ? 360.0f - d : d;
}

double Unscaled() { return Engine::Get().time().unscaledTime; }
}  // namespace

bool SpinWheelDot::IsLit(int pattern, double t, float fraction, int index) {
    const float a = fraction * 360.0f;
    switch (pattern) {
        case 1:  // all together, twice a second
            // Rounding 2t makes the state change every half second: t = 10 gives 20 and is lit, t
            // = 10.5 gives 21 and is dark.
            return static_cast<long long>(std::nearbyint(2 * t)) % 2 == 0;
        case 2:  // one light round the ring once a second
            // The light is wider than one dot. With 16 dots 22.5 degrees apart, a light at 0
            // degrees covers dots 15, 0 and 1, while dot 2 at 45 is outside.
            return AngleDistance(static_cast<float>(std::fmod(t, 1.0) * 360.0), a) < 40.0f;
        case 3:  // even and odd dots take turns each second
            // At t = 10.2 the time rounds to 10 and the even dots are lit; at 10.8 it rounds to 11
            // and the odd ones are.
            return std::llabs(static_cast<long long>(std::nearbyint(t))) % 2 == std::abs(index) % 2;
        case 4:  // two lights running opposite ways
            return AngleDistance(static_cast<float>(std::fmod(t, 1.0) * 360.0), a) < 30.0f ||
                   AngleDistance(static_cast<float>(-std::fmod(t, 1.0) * 360.0), a) < 15.0f;
        case 5:  // the ring fills up once a second
            // Half a second in, the dots with a fraction below 0.5 are lit: 0 to 7 in a ring of
            // 16.
            return t - std::floor(t) > fraction;
        default:
            return false;
    }
}

void SpinWheelDot::Awake() {
    // AddComponent may wake a copy before its controller is set below, so the static flag is what
    // keeps copies from building rings of their own.
    if (copying_ || controller) return;
    isController_ = true;
    controller = this;
    index = 0;
    angle = 0;
    GameObject* self = gameObject();
    GameObject* parent = self->parent();
    // The placed dot's offset from the parent's origin sets the radius and the starting point of
    // the ring.
    const Vec2 p = self->transform.LocalOffset();
    copying_ = true;
    for (int i = 1; i < count; ++i) {
        GameObject* copy = parent ? parent->CreateChild(self->name + "_" + std::to_string(i))
                                  : Engine::Get().CreateObject(self->name + "_" + std::to_string(i));
        copy->transform.isRect = self->transform.isRect;
        copy->transform.anchorMin = self->transform.anchorMin;
        copy->transform.anchorMax = self->transform.anchorMax;
        copy->transform.pivot = self->transform.pivot;
        copy->transform.sizeDelta = self->transform.sizeDelta;
        copy->transform.localScale = self->transform.localScale;
        copy->transform.localRotation = self->transform.localRotation;
        const float fraction = static_cast<float>(i) / static_cast<float>(count);
        // Clockwise round the centre, as the wheel turns.
        const float r = -fraction * 2.0f * kPi;
        const float cs = std::cos(r), sn = std::sin(r);
        // Rotates the offset by r: for dot 4 of 16, r is a negative quarter turn and (0, 100)
        // becomes (100, 0). The depth is kept.
        copy->transform.SetLocalPosition({p.x * cs - p.y * sn, p.x * sn + p.y * cs, self->transform.localPosition.z});
        auto* dot = copy->AddComponent<SpinWheelDot>();
        dot->count = count;
        dot->index = i;
        dot->angle = fraction;
        dot->diameter = diameter;
        dot->litColor = litColor;
        dot->glowColor = glowColor;
        dot->unlitColor = unlitColor;
        dot->controller = this;
    }
    copying_ = false;
}

void SpinWheelDot::OnEnable() {
    if (isController_) StartRoutine(LightProgram());
}

Routine SpinWheelDot::LightProgram() {
    // True in the first 0.05 seconds of each whole second of the clock.
    auto nearWholeSecond = [] {
        const double t = Unscaled();
        return t - std::floor(t) < 0.05;
    };
    for (;;) {
        for (int p = 1; p <= 4; ++p) {
            pattern = p;
            co_await WaitRealtime(2.0);
        }
        // Pattern 5 fills by the fraction of the second, so it starts at a whole second, when the
        // ring is empty.
        co_await WaitUntil(nearWholeSecond);
        pattern = 5;
        // The short wait gets past the 0.05 second window; without it the next wait would end at
        // once and the filling would not be seen. Together the two waits last about one second.
        co_await WaitRealtime(0.2);
        co_await WaitUntil(nearWholeSecond);
    }
}

void SpinWheelDot::Update() {
    const SpinWheelDot* c = controller.get();
    // A dot whose controller is gone stays dark.
    lit = c && IsLit(c->pattern, Unscaled(), angle, index);
}

void SpinWheelDot::Draw(DrawContext& ctx) {
    const Affine m = ctx.toScreen * gameObject()->transform.WorldMatrix();
    const Vec2 centre = m.Apply(gameObject()->transform.rect().Center());
    // The radius follows the screen scale: a diameter of 34 at scale 1 gives 17, with a glow of
    // 32.3 when lit and a disc of 13.6 when dark.
    const float r = 0.5f * diameter * m.ScaleX();
    if (r < 0.5f) return;
    Painter& p = ctx.painter;
    // Scales a colour's own alpha by the inherited one: 150 at half alpha becomes 75.
    const auto fade = [&](Color c) {
        c.a = static_cast<std::uint8_t>(static_cast<float>(c.a) * ctx.alpha);
        return c;
    };
    if (lit) {
        // The glow goes down first so that the light covers its middle. Its second colour is the
        // same glow at zero alpha, which fades it out without a change of tint.
        p.FillCircle(centre, r * 1.9f, fade(glowColor), fade({glowColor.r, glowColor.g, glowColor.b, 0}));
        p.FillCircle(centre, r, fade({255, 255, 255, 255}), fade(litColor));
    } else {
        p.FillCircle(centre, r * 0.8f, fade(unlitColor));
    }
}

}  // namespace qb
