#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

// A named hint overlay that is shown, hides itself after a while when asked to, and remembers
// that it was completed.
class Guide : public Component {
public:
    enum class Type { SwitchBalls = 0, TipSkipBall = 1, TipSwitchBalls = 2 };
    Type type = Type::SwitchBalls;
    Handle<GameObject> content;
    float autoHideAfterTime = -1;

    void Show();
    void Done();
    static void SetDone(Type type, bool done);
    static bool IsDone(Type type);
    static std::string TypeName(Type type);
    static std::string Key(Type type) { return "is_guide_" + TypeName(type) + "_done"; }
};

}  // namespace qb
