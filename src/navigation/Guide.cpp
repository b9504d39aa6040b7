/*
 * Switches the hint's content on and off and keeps its completion in the preferences. The flag is
 * stored per type, so guides of the same type share it.
 */
#include "navigation/Guide.h"

#include "platform/core/GameObject.h"
#include "progress/CPlayerPrefs.h"
#include "ui/Timer.h"

namespace qb {

// The name becomes part of the stored key, so changing one loses the completions saved under it.
std::string Guide::TypeName(Type type) {
    switch (type) {
        case Type::SwitchBalls:
            return "SwitchBalls";
        case Type::TipSkipBall:
            return "TipSkipBall";
        case Type::TipSwitchBalls:
            return "TipSwitchBalls";
    }
    return "SwitchBalls";
}

void Guide::SetDone(Type type, bool done) { CPlayerPrefs::SetBool(Key(type), done); }

bool Guide::IsDone(Type type) { return CPlayerPrefs::GetBool(Key(type), false); }

void Guide::Show() {
    if (GameObject* c = content.get()) c->SetActive(true);
    // Exactly -1 means no automatic hiding. Hiding goes through Done, so a hint that times out
    // also counts as completed.
    if (autoHideAfterTime != -1) Timer::Schedule(this, autoHideAfterTime, [this] { Done(); });
}

void Guide::Done() {
    if (GameObject* c = content.get()) c->SetActive(false);
    SetDone(type, true);
}

}  // namespace qb
