/*
 * Hooks a click listener onto the button beside it and loads the chosen scene; the listener holds
 * a handle, so it does nothing once that resolves to null.
 */
#include "navigation/ButtonPlay.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "ui/CUtils.h"

namespace qb {

void ButtonPlay::Awake() {
    if (Button* b = gameObject()->GetComponent<Button>()) {
        Handle<ButtonPlay> h(this);
        b->AddListener([h] {
            if (auto* t = h.get()) t->OnButtonClick();
        });
    }
}

void ButtonPlay::OnButtonClick() { CUtils::LoadScene(gotoIndex, useScreenFader); }

}  // namespace qb
