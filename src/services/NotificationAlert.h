#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

class Animator;
class GameObject;

// A small badge that pops up over a button to draw the player's eye. The animation's "show"
// trigger starts its pop; `showAnimationTime` seconds later "hide" settles it again.
class NotificationAlert : public Component {
public:
    enum class Type { taskComplete = 0 };

    Handle<GameObject> notificationObj;
    Handle<Animator> anim;
    Type alertType = Type::taskComplete;
    float showAnimationTime = 5;

    void Start() override;
    void OnAlertNotification();
    void OnHideNotification();
    // Whether the badge starts shown; a button that has something to say overrides it.
    virtual bool IsNotificationAlertVisible() const { return false; }
};

}  // namespace qb
