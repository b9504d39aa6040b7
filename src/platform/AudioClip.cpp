#include "platform/AudioClip.h"

#include "platform/MixerLibrary.h"

namespace qb {

AudioClip::~AudioClip() {
    // A chunk exists only once the mixer library is open.
    if (chunk_) MixerLibrary::Get()->FreeChunk(chunk_);
}

}  // namespace qb
