#pragma once

#include <string>

#include "platform/Signal.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

class Text;

// The coin balance label: shows the balance in Arabic-Indic digits and follows every change.
class CurrencyBallance : public Component {
public:
    Handle<Text> label;  // scene setting; the object's own Text when unset

    void OnEnable() override;
    void OnDestroy() override;

    void UpdateBalance();
    // The label text of a balance.
    static std::string BalanceText(int coins);

private:
    Signal<>::Id subscription_ = 0;
};

} // namespace qb
