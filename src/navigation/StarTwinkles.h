#pragma once
#include "platform/Math.h"
#include "platform/core/Component.h"

namespace qb {

// Every `period` seconds lights one star of the star pool at a random spot of the band along the
// edge of its own rect (so the stars ring what the rect frames, never cover it); a star still
// twinkling may be taken again and starts over.
class StarTwinkles : public Component {
public:
    // What it brings out from time to time is scenery.
    float AmbientRate() const override { return kSceneryRate; }
    float period = 0.7f;
    float band = 40;  // width of the edge band, in canvas units

    void Start() override;
    // Places and lights the next star now.
    void Twinkle();

private:
    Routine Run();
};

}  // namespace qb
