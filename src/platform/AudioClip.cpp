#include "platform/AudioClip.h"

#include <SDL_mixer.h>

namespace qb {

AudioClip::~AudioClip() {
    if (chunk_) Mix_FreeChunk(chunk_);
}

}  // namespace qb
