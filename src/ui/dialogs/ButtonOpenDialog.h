#pragma once
#include "platform/core/Component.h"
#include "ui/dialogs/DialogType.h"

namespace qb {

// Put next to a Button: a click opens a dialog of `dialogType` with `dialogShow`.
class ButtonOpenDialog : public Component {
public:
    DialogType dialogType = DialogType::Settings;
    DialogShow dialogShow = DialogShow::DONT_SHOW_IF_OTHERS_SHOWING;

    void Awake() override;
    void OnClick();
};

}  // namespace qb
