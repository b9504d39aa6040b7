#pragma once

#include "Dsp.h"

namespace synth {

// A small mono room (four damped combs into two all-passes).
class Reverb {
public:
    explicit Reverb(double roomSize = 0.8, double damping = 0.3);
    // Returns dry + wet * reverb. With loop, the tail of the end rings on into
    // the start, so the result repeats seamlessly.
    Buffer Apply(const Buffer& dry, double wet, bool loop);
    // Adds a tail of `tailSeconds` (for one-shot effects).
    Buffer ApplyWithTail(const Buffer& dry, double wet, double tailSeconds);

private:
    float Process(float in);

    struct Comb {
        std::vector<float> line;
        size_t pos = 0;
        float store = 0;
    };
    struct AllPass {
        std::vector<float> line;
        size_t pos = 0;
    };
    Comb combs_[4];
    AllPass allPasses_[2];
    float feedback_;
    float damping_;
};

}  // namespace synth
