#pragma once
#include "platform/core/Handle.h"
#include "ui/dialogs/Dialog.h"

namespace qb {

class ExtraProgress;
class Text;

// The extra-word window: the goal bar, and the claim of its coins once the goal is reached
// (after which the goal grows, up to four times the target).
class ExtraWordDialog : public Dialog {
public:
    Handle<GameObject> claimTr, prizeCoinTr;
    Handle<ExtraProgress> extraProgress;
    Handle<GameObject> claimButton;
    Handle<Text> progressText;
    DialogType levelExtraWord = DialogType::levelExtraWord;
    DialogShow dialogShow = DialogShow::STACK;

    void Start() override;
    void Claim();
    void LevelFindedExtraWord();
    void Refresh();
};

}  // namespace qb
