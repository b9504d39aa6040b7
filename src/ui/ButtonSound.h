#pragma once

#include <vector>

#include "platform/AudioClip.h"
#include "platform/core/Component.h"

namespace qb {

// Scene data: a set of button clips, no behaviour of its own.
class ButtonSound : public Component {
public:
    std::vector<const AudioClip*> audioClips;
};

}  // namespace qb
