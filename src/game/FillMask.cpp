/*
 * Sets the clipping rect's width and pivot from fillAmount on each LateUpdate(): 0.25 of a
 * fullWidth of 100 shows 25.
 */
#include "game/FillMask.h"

#include "platform/core/GameObject.h"
#include "platform/render/Canvas.h"

namespace qb {

void FillMask::Awake() {
    if (!gameObject()->GetComponent<RectMask>()) gameObject()->AddComponent<RectMask>();
    Apply();
}

void FillMask::Apply() {
    Transform& t = transform();
    float f = fillAmount < 0 ? 0 : (fillAmount > 1 ? 1 : fillAmount);
    t.pivot = {fromRight ? 1.0f : 0.0f, 0.5f};
    t.SetSize({fullWidth * f, t.size().y});
}

}  // namespace qb
