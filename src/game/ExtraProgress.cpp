/*
 * Eases two fills towards one progress ratio. Setting current recomputes the ratio through
 * UpdateUI(), and Update() moves the fills to it frame by frame, so target has to be set before
 * current.
 */
#include "game/ExtraProgress.h"

#include <algorithm>

#include "game/ExtraWord.h"
#include "game/FillMask.h"
#include "game/WordText.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"
#include "ui/CExtension.h"

namespace qb {

void ExtraProgress::Awake() {
    if (!rt) rt = gameObject();
    maxWidth = rt->transform.size().x;
}

void ExtraProgress::Start() {
    if (FillMask* b = bar.get()) b->fillAmount = 0;
    if (FillMask* b = genieBar.get()) b->fillAmount = 0;
    ExtraWord* x = ExtraWord::instance.get();
    if (!x) return;
    levelExtraWordNumber = x->levelExtraWordsNumber;
    int found = x->LevelFindedExtraWordNumber();
    auto answers = x->gameLevel.AnswerList();
    // A found word that is also an answer is left out of the count: five stored words, one of them
    // an answer, show as 4.
    for (auto& w : x->levelFindedextraWords)
        if (std::find(answers.begin(), answers.end(), w) != answers.end()) found = std::max(0, found - 1);
    LevelFindedExtraWordNumber = found;
    if (Text* t = levelExtraWordNumberTxt.get())
        CExtension::SetText(t, std::to_string(levelExtraWordNumber) + " ﺯﺍ  " + std::to_string(found));
}

void ExtraProgress::UpdateUI() {
    // Dividing needs a goal; with none, progress stays as it was.
    if (target == 0) return;
    progress = std::clamp(_current / target, 0.f, 1.f);
    // With no bar mask the object's own width shows the ratio, at once instead of eased.
    if (!bar && rt) rt->transform.SetSize({maxWidth * progress, rt->transform.size().y});
}

void ExtraProgress::Update() {
    float step = fillSpeed * Engine::Get().time().deltaTime;
    for (FillMask* f : {bar.get(), genieBar.get()}) {
        if (!f) continue;
        f->fillAmount = MoveTowards(f->fillAmount, progress, step);
    }
}

}  // namespace qb
