#pragma once
#include "platform/core/Handle.h"
#include "platform/render/Graphic.h"

namespace qb {

// One light of the ring around the prize wheel. The dot placed in the scene becomes the ring's
// controller: it makes `count` - 1 copies of itself around the wheel's centre (its parent's
// origin) and runs the light programme; every dot asks the current pattern whether it is lit.
class SpinWheelDot : public Graphic {
public:
    int count = 16;
    int index = 0;
    float angle = 0;  // fraction of a turn, index / count
    float diameter = 34;
    Color litColor{255, 246, 170, 255};
    Color glowColor{255, 220, 90, 150};
    Color unlitColor{150, 92, 40, 255};

    Handle<SpinWheelDot> controller;
    int pattern = 1;  // the controller's current pattern, 1..5
    bool lit = false;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void Draw(DrawContext& ctx) override;
    // Drawn again when it goes on or off.
    bool AnimatesByItself() const override { return false; }
    void HashState(std::uint64_t& h) const override {
        Graphic::HashState(h);
        HashValue(h, lit);
        HashValue(h, diameter);
        HashValue(h, litColor);
        HashValue(h, glowColor);
        HashValue(h, unlitColor);
    }

    // Whether a dot at `fraction` of a turn (index `index`) is lit in `pattern` at unscaled time t.
    static bool IsLit(int pattern, double t, float fraction, int index);

private:
    Routine LightProgram();
    bool isController_ = false;
    static inline bool copying_ = false;
};

}  // namespace qb
