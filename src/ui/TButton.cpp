/*
 * Keeps a button's picture in step with its flag, finding the image on its own object when none is
 * assigned.
 */
#include "ui/TButton.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace qb {

void TButton::SetOn(bool value) {
    isOn = value;
    UpdateSprite();
}

void TButton::UpdateSprite() {
    if (!image && gameObject()) image = gameObject()->GetComponent<Image>();
    if (image) image->sprite = isOn ? on : off;
}

}  // namespace qb
