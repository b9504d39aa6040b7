/*
 * Plays the day's levels as a small state machine. Begin fetches the exam and fills `levels_`,
 * then NextLevel puts one level at a time on the wheel. Words drawn there arrive through
 * LineDrawer::wordSink in OnWord, which scores them and schedules NextLevel once all answers are
 * found. Past the last level NextLevel starts Finish, which posts the result, pays the coins and
 * opens the prize panel.
 */
#include "navigation/ExamController.h"

#include <algorithm>
#include <memory>

#include "game/LevelSource.h"
#include "game/LineDrawer.h"
#include "game/Pan.h"
#include "game/WordText.h"
#include "navigation/PrizeChanceCircle.h"
#include "platform/ProtectedPrefs.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "progress/CurrencyController.h"
#include "progress/CurrencyHandler.h"
#include "progress/GameDataController.h"
#include "progress/GameState.h"
#include "services/DailyTableView.h"
#include "services/ServerSession.h"
#include "ui/CExtension.h"
#include "ui/CUtils.h"
#include "ui/Sound.h"
#include "ui/Timer.h"

namespace qb {

namespace {
void SetShown(const Handle<GameObject>& h, bool on) {
    if (GameObject* g = h.get()) g->SetActive(on);
}
void Play(Sound::Others s) {
    if (Sound* snd = Sound::instance.get()) snd->Play(s, 1.0f);
}
}  // namespace

void ExamController::Awake() {
    if (!instance) instance = this;
    Handle<ExamController> self(this);
    // The sink is shared by the whole program, so it holds a handle rather than a bare pointer;
    // OnDestroy empties it again.
    LineDrawer::wordSink = [self](const std::string& w) {
        if (ExamController* e = self.get()) e->OnWord(w);
    };
}

void ExamController::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
    LineDrawer::wordSink = nullptr;
}

void ExamController::Start() { StartRoutine(Begin()); }

// `found` must hold the answers spelled exactly as in `answers`, which is why OnWord stores the
// list's spelling and not the drawn one. An unfound three-letter answer shows as three stars.
std::string ExamController::AnswersLine(const std::vector<std::string>& answers, const std::set<std::string>& found) {
    std::string line;
    for (const std::string& a : answers) {
        if (!line.empty()) line += "   ";
        if (found.count(a))
            line += a;
        else
            for (int i = 0; i < WordText::Length(a); ++i) line += "٭";
    }
    return line;
}

// The end of the road for an exam that cannot be played: both panels go, and the text and back
// button stay. Begin returns right after each call.
void ExamController::Message(const std::string& text) {
    SetShown(loadingPanel, false);
    SetShown(examPanel, false);
    if (Text* t = messageText.get()) {
        t->gameObject()->SetActive(true);
        CExtension::SetText(t, text);
    }
    SetShown(backButton, true);
    Play(Sound::Others::alert);
}

Routine ExamController::Begin() {
    SetShown(loadingPanel, true);
    SetShown(prizePanel, false);
    SetShown(backButton, false);
    auto info = std::make_shared<std::optional<DailyExamInfo>>();
    co_await ServerSession::FetchDailyExam([info](std::optional<DailyExamInfo> e) { *info = std::move(e); });
    GameDataController* data = GameDataController::instance.get();
    if (!*info) {
        Message("لا يوجد اتصال بالخادم، فلا يمكن أداء مهمة اليوم الآن.");
        co_return;
    }
    // A stored number of 0 means there is nothing to compare. Otherwise a player who entered exam
    // 41 is sent back if the server has moved on to 42.
    if (data && data->lastUserExamNumber != 0 && data->lastUserExamNumber != (*info)->exam) {
        Message("انتهت هذه المهمة وبدأت مهمة يوم جديد. ادخلها من جديد.");
        co_return;
    }
    exam_ = (*info)->exam;
    // Level numbers outside the game's range are dropped, not treated as an error. If one of five
    // is dropped, the label counts to four.
    for (int lv : (*info)->levels)
        if (lv >= 0 && lv < Tavimo::Utils::GetNumLevels(0, 0)) levels_.push_back(lv);
    if (levels_.empty()) {
        Message("تعذّر تحميل مهمة اليوم.");
        co_return;
    }
    // Signing in now lets the result go out the moment the exam ends.
    if (!ServerSession::SignedIn()) co_await ServerSession::SignIn(nullptr);
    SetShown(loadingPanel, false);
    SetShown(examPanel, true);
    // The clock starts after the fetch and sign-in, so waiting for the network does not count
    // against the player.
    startTime_ = Engine::Get().time().time;
    NextLevel();
}

void ExamController::NextLevel() {
    // `current_` starts at -1, so the first call opens index 0.
    ++current_;
    if (current_ >= static_cast<int>(levels_.size())) {
        StartRoutine(Finish());
        return;
    }
    auto lvl = Tavimo::Utils::Load(0, 0, levels_[static_cast<size_t>(current_)]);
    if (!lvl) {
        // A level that fails to load is skipped. Each call moves `current_` on, so the recursion
        // ends in Finish at the latest.
        NextLevel();
        return;
    }
    answers_ = lvl->AnswerList();
    found_.clear();
    // The wheel keeps its letter order under the exam's own records.
    int w = GameState::currentWorld, s = GameState::currentSubWorld, l = GameState::currentLevel;
    // Pan::Load runs under borrowed global level numbers, with levels counted from 1.
    GameState::currentWorld = kExamWorld;
    GameState::currentSubWorld = 0;
    GameState::currentLevel = current_ + 1;
    if (Pan* p = pan.get()) p->Load(*lvl);
    // Put back right after the load, so the main game's current place is unchanged.
    GameState::currentWorld = w;
    GameState::currentSubWorld = s;
    GameState::currentLevel = l;
    CExtension::SetText(levelText.get(), "المرحلة " + std::to_string(current_ + 1) + " من " +
                                             std::to_string(levels_.size()) + "   النقاط " + std::to_string(score_));
    CExtension::SetText(wordsText.get(), AnswersLine(answers_, found_));
}

void ExamController::OnWord(const std::string& word) {
    // Words are ignored before the first level is up, after the last one and while the result is
    // being sent.
    if (finishing_ || current_ < 0 || current_ >= static_cast<int>(levels_.size())) return;
    std::string w = WordText::ToLower(word);
    auto it =
        std::find_if(answers_.begin(), answers_.end(), [&](const std::string& a) { return WordText::ToLower(a) == w; });
    // A word that is not an answer passes without sound or penalty.
    if (it == answers_.end()) return;
    // A repeated answer gets the alert sound and no points.
    if (!found_.insert(*it).second) {
        Play(Sound::Others::alert);
        return;
    }
    // One point per letter: answers of 4 and 3 letters bring 7, and Finish pays the same number in
    // coins.
    score_ += WordText::Length(*it);
    Play(Sound::Others::Match);
    CExtension::SetText(wordsText.get(), AnswersLine(answers_, found_));
    CExtension::SetText(levelText.get(), "المرحلة " + std::to_string(current_ + 1) + " من " +
                                             std::to_string(levels_.size()) + "   النقاط " + std::to_string(score_));
    // Repeats return above, so this is scheduled once per level. The pause leaves the completed
    // line on screen for a second.
    if (found_.size() == answers_.size()) Timer::Schedule(this, 1.0f, [this] { NextLevel(); });
}

Routine ExamController::Finish() {
    finishing_ = true;
    SetShown(examPanel, false);
    SetShown(loadingPanel, true);
    // Fractions are cut off: 83.9 s is sent as 83.
    auto seconds = static_cast<std::int64_t>(Engine::Get().time().time - startTime_);
    auto rank = std::make_shared<std::optional<std::int64_t>>();
    // `rank` stays empty when no rank comes back, and the prize line then says that the result did
    // not arrive.
    co_await ServerSession::PostDailyResult(exam_, score_, seconds,
                                            [rank](std::optional<std::int64_t> r) { *rank = r; });
    SetShown(loadingPanel, false);
    // The exam counts as done on this device once it has been played to its end; its coins are
    // paid that once.
    bool firstTime = CurrencyHandler::GetUserlastUserExamNumber() != static_cast<int>(exam_);
    ProtectedPrefs::SetInt("UserlastUserExamNumber", static_cast<int>(exam_));
    ProtectedPrefs::Save();
    std::string line = "ربحت " + std::to_string(score_) + " عملة";
    if (*rank)
        line += "\nترتيبك اليوم " + std::to_string(**rank);
    else
        line += "\nلم تصل نتيجتك إلى الخادم";
    if (score_ > 0 && firstTime) CurrencyController::CurrencyCoinManageIncrease(score_);
    // On a replay this replaces the whole line, the rank included.
    if (!firstTime) line = "أدّيت هذه المهمة من قبل";
    // Set before the panel is shown, so the text is ready when the prize screen opens.
    if (PrizeChanceCircle* p = prize.get()) p->prizeLine = line;
    SetShown(prizePanel, true);
    // The table with this result in it (or the offline line when the server is out of reach).
    if (DailyTableView* v = dailyTable.get()) v->Load(exam_);
}

void ExamController::BackToMap() {
    if (Sound* s = Sound::instance.get()) s->PlayButton();
    CUtils::LoadScene(1, true);
}

}  // namespace qb
