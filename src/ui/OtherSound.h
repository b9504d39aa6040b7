#pragma once

#include <vector>

#include "platform/AudioClip.h"
#include "platform/core/Component.h"

namespace qb {

// Scene data: a set of effect clips, no behaviour of its own.
class OtherSound : public Component {
public:
    std::vector<const AudioClip*> audioClips;
};

}  // namespace qb
