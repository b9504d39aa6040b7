#pragma once

namespace qb {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic
};

// Eased progress for t in [0, 1].
float Evaluate(Ease ease, float t);

}  // namespace qb
