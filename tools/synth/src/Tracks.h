#pragma once

#include <vector>

#include "Effects.h"

namespace synth {

// The music loops. Each one is a whole number of ADPCM blocks long and renders
// with its tails wrapped into its start, so it repeats without a seam.
std::vector<Clip> MakeTracks();

}  // namespace synth
