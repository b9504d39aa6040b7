/*
 * Shows a badge object and drives its animation: an alert activates the object and fires "show",
 * and a timer fires "hide" later. The timer only settles the animation; OnHideNotification is what
 * deactivates the object.
 */
#include "services/NotificationAlert.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "ui/Timer.h"

namespace qb {

void NotificationAlert::Start() {
    if (!anim) anim = gameObject()->GetComponent<Animator>();
    if (GameObject* o = notificationObj.get()) o->SetActive(IsNotificationAlertVisible());
}

void NotificationAlert::OnAlertNotification() {
    if (GameObject* o = notificationObj.get()) o->SetActive(true);
    if (Animator* a = anim.get()) a->SetTrigger("show");
    // The timer callback holds a handle and looks it up again, since the component may be gone by
    // then.
    Handle<NotificationAlert> self(this);
    Timer::Schedule(this, showAnimationTime, [self] {
        NotificationAlert* n = self.get();
        Animator* a = n ? n->anim.get() : nullptr;
        if (a && a->isActiveAndEnabled()) {
            // Clears a "show" that has not been consumed yet, so it cannot start the pop again
            // after "hide".
            a->ResetTrigger("show");
            a->SetTrigger("hide");
        }
    });
}

void NotificationAlert::OnHideNotification() {
    if (GameObject* o = notificationObj.get()) o->SetActive(false);
}

}  // namespace qb
