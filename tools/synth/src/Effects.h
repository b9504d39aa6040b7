#pragma once

#include <string>
#include <vector>

#include "Dsp.h"

namespace synth {

struct Clip {
    std::string name;  // file name without extension
    Buffer samples;
};

// Every sound effect of the game, finished (reverb, fades, loudness).
std::vector<Clip> MakeEffects();

}  // namespace synth
