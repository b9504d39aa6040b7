/*
 * Frees both textures of a transition and resets the size, hash and shown area that described
 * them.
 */
#include "platform/render/TransitionLayer.h"

#include <SDL.h>

namespace qb {

TransitionLayer::~TransitionLayer() { Drop(); }

void TransitionLayer::Drop() {
    if (target_) SDL_DestroyTexture(target_);
    if (picture_) SDL_DestroyTexture(picture_);
    target_ = picture_ = nullptr;
    w_ = h_ = 0;
    hash_ = 0;
    shown_ = {};
}

}  // namespace qb
