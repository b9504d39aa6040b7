#pragma once
#include "platform/core/Component.h"
#include "ui/dialogs/DialogType.h"

namespace qb {

// Shows `backDialog` whenever the back key goes down.
class EscapeController : public Component {
public:
    DialogType backDialog = DialogType::PromoteQuit;
    DialogShow dialogShow = DialogShow::REPLACE_CURRENT;

    void Update() override;
};

}  // namespace qb
