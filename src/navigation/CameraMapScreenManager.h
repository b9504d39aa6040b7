#pragma once
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace qb {

// Fits the map camera to the screen width once, after the first frame: narrower screens see a
// little less of the map so the buttons stay large.
class CameraMapScreenManager : public Component {
public:
    // Half the visible height in map metres for a screen that wide (reference pixels).
    static float SizeFor(float screenWidth);
    void Start() override;

private:
    Routine Fit();
};

}  // namespace qb
