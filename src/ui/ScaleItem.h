#pragma once

namespace qb {

// How the current page of a snapping scroll view stands out: scaled up over `time` seconds.
struct ScaleItem {
    bool enabled = false;
    float scaleNormal = 1;
    float scaleTo = 1.1f;
    float time = 0.2f;
};

}  // namespace qb
