/*
 * Fills the player profile each time it is enabled and passes the name on when it closes. Refresh
 * reads scores, level and name from the game data and CurrencyHandler; typing then goes through
 * InputFixPersian to the label only, and OnCloseClick hands the field's text to `nameChosen`.
 */
#include "ui/dialogs/PromoteDialog.h"

#include <cmath>

#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "progress/CurrencyHandler.h"
#include "progress/GameDataController.h"
#include "ui/CExtension.h"
#include "ui/PluginExtension.h"
#include "ui/kit/UiKit.h"

namespace qb {

// Goes through the floors in ascending order and keeps the last one reached: 850 passes 100, 300
// and 800 but not 1500, giving rank 4. Scores below 100, negative ones included, stay at rank 1.
int PromoteDialog::RankFor(int score) {
    int rank = 1;
    for (int i = 1; i < 10; ++i)
        if (score >= kRankFloors[i]) rank = i + 1;
    return rank;
}

void PromoteDialog::Start() {
    Dialog::Start();
    // `listening_` keeps the field from being connected twice, should Start run again.
    if (InputField* field = userInputFiled.get(); field && !listening_) {
        listening_ = true;
        Handle<PromoteDialog> self(this);
        field->onValueChanged.Connect([self](const std::string& typed) {
            if (self) self->InputFixPersian(typed);
        });
    }
}

void PromoteDialog::OnEnable() { Refresh(); }

void PromoteDialog::Refresh() {
    if (GameObject* panel = loadingPanel.get()) panel->SetActive(false);
    GameDataController* data = GameDataController::instance.get();
    const int wordStackScore = CurrencyHandler::GetUserWordStackScore();
    // Rounded up after adding: 120.4 and 850 give 970.4, shown as 971. Without game data the
    // word-stack score stands alone.
    const double total = std::ceil(static_cast<double>(data ? data->UserTotalScore() : 0.0f) + wordStackScore);
    CExtension::SetText(totalPoint.get(), std::to_string(static_cast<long long>(total)));
    userCurrentLevel = data ? data->currentLevel : 1;
    CExtension::SetText(userLevel.get(), std::to_string(userCurrentLevel));
    const int rank = RankFor(wordStackScore);
    if (rank - 1 < static_cast<int>(Nicknames.size())) CExtension::SetText(userNickname.get(), Nicknames[rank - 1]);
    for (int i = 0; i < static_cast<int>(rankCells.size()); ++i)
        if (Image* cell = rankCells[i].get()) {
            const bool lit = i == rank - 1;
            cell->color = lit ? ui::palette::kGold : ui::palette::kWhite;
            cell->gradientBottom = lit ? ui::palette::kGoldDeep : ui::palette::kCardEdge;
        }
    const std::string name = CurrencyHandler::GetPlayerDisplayName();
    // The name is shaped once, after the Persian yeh has become the Arabic one: shaping an
    // already shaped text a second time would turn it back to front.
    CExtension::SetText(showTxt.get(), PluginExtension::ToArabicYeh(name));
    // Set without notifying, so filling the field does not set off InputFixPersian.
    if (InputField* field = userInputFiled.get()) field->SetTextWithoutNotify(name);
}

void PromoteDialog::InputFixPersian(const std::string& typed) {
    CExtension::SetText(showTxt.get(), PluginExtension::ToArabicYeh(typed));
}

void PromoteDialog::OnCloseClick() {
    PlayButton();
    // An empty field is not reported; the window just closes.
    if (InputField* f = userInputFiled.get())
        if (!f->text().empty() && nameChosen) nameChosen(PluginExtension::ToArabicYeh(f->text()));
    Close();
}

}  // namespace qb
