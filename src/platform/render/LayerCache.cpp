/*
 * Releases the cached texture and resets its size and hash, so nothing stale is reused.
 */
#include "platform/render/LayerCache.h"

#include <SDL.h>

namespace qb {

LayerCache::~LayerCache() { Drop(); }

void LayerCache::Drop() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    w_ = h_ = 0;
    hash_ = 0;
}

}  // namespace qb
