#pragma once
#include "platform/Math.h"
#include "platform/core/Component.h"

namespace qb {

// Every `period` seconds lights one star of the star pool at a random spot of its own rect; a star
// still twinkling may be taken again and starts over.
class StarTwinkles : public Component {
public:
    // What it brings out from time to time is scenery.
    float AmbientRate() const override { return kSceneryRate; }
    float period = 0.7f;

    void Start() override;
    // Places and lights the next star now.
    void Twinkle();

private:
    Routine Run();
};

}  // namespace qb
