#pragma once
#include "platform/core/Component.h"

namespace qb {

// Bound to a scene event: 0.6 s later, when a pop-up promotion exists, opens the profile window
// unless another window is open.
class ShowPromoteDialog : public Component {
public:
    void Show();
};

}  // namespace qb
