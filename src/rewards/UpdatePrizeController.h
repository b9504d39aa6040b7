#pragma once
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "ui/dialogs/DialogType.h"

namespace qb {

// Pays the update prize once after the player installs a newer version: at start (after the
// first frame) it compares the running version with the one recorded in the progress, and when
// the running one is newer and the coin check passes it opens the update-prize window, adds the
// "UpdatePrizeMount" coins and records the running version, all in one save.
class UpdatePrizeController : public Component {
public:
    DialogType updatePrize = DialogType::updatePrize;
    DialogShow dialogShow = DialogShow::REPLACE_CURRENT;

    void Start() override;
    // The check and payment; true when the prize was paid.
    bool UpdatePrizeManager();

    // Versions compared number by number ("1.10" is newer than "1.9.1"; missing parts count as 0):
    // <0, 0 or >0; nothing when either is not made of digits and dots.
    static std::optional<int> CompareVersions(const std::string& a, const std::string& b);
};

}  // namespace qb
