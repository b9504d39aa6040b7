/*
 * Plays the end of a level as a chain of steps, each starting the next. Start resets the panels
 * and calls CheckUnlock, which takes the completion held in the static recorded, or makes it on
 * the spot, and then moves GameState::currentLevel on. A second later LevelPrize or
 * ActivePrizePanel runs, followed by ExtraWordCount, ScoreCount and RaiseMusic. The level prize is
 * credited from RecordCompletion and not by the flying coins, so the animation can be cut short
 * without changing the balance.
 */
#include "game/WinDialog.h"

#include <algorithm>

#include "game/ExtraWord.h"
#include "game/FillMask.h"
#include "game/LevelSource.h"
#include "game/LineDrawer.h"
#include "game/Pan.h"
#include "game/RubyFlyPooler.h"
#include "game/StarSlideController.h"
#include "platform/SaveBatch.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Text.h"
#include "progress/CurrencyController.h"
#include "progress/CurrencyHandler.h"
#include "progress/GameDataController.h"
#include "progress/GameState.h"
#include "progress/Prefs.h"
#include "progress/SceneStatus.h"
#include "services/AdManager.h"
#include "ui/CExtension.h"
#include "ui/CUtils.h"
#include "ui/CurrencyBallance.h"
#include "ui/Music.h"
#include "ui/RubyFly.h"
#include "ui/Sound.h"
#include "ui/Timer.h"
#include "ui/dialogs/DialogController.h"

namespace qb {

namespace {
void SetNumber(const Handle<Text>& t, const std::string& s) { CExtension::SetText(t.get(), s); }
void ShowPanel(const Handle<GameObject>& h, bool on) {
    if (GameObject* g = h.get()) g->SetActive(on);
}
void PlaySound(Sound::Others o) {
    if (Sound* s = Sound::instance.get()) s->Play(o, 1.0f);
}
}  // namespace

void WinDialog::Awake() {
    Dialog::Awake();
    gameObject()->tag = "winMenu";
    current = this;
}

void WinDialog::OnDestroy() {
    // Cleared just when it still points here, so a window opened later keeps its own entry.
    if (current == this) current.reset();
}

void WinDialog::Start() {
    Dialog::Start();
    if (StarSlideController* s = StarSlideController::instance.get()) s->UpdateStars();
    if (Music* m = Music::instance.get()) m->SetMusicVolume(0.1f);
    Timer::Schedule(this, 0.35f, [this] {
        if (Animator* a = titleAnim.get()) a->SetTrigger("show");
    });
    for (auto* p : {&prize, &extraWords, &totalScore, &playButton, &videoBtn}) ShowPanel(*p, false);
    starCount = 0;
    SetStars(0);
    SetNumber(prizeText, "0");
    SetNumber(levelFindedExtraWordNumber, "0");
    SetNumber(totalScoreText, "0");
    CheckUnlock();
}

// StarFill is skipped for a score of zero or less. Start calls this with 0 before CheckUnlock has
// set levelTotalScore, which is then still 0.
void WinDialog::SetStars(float s) {
    FillMask* stars[3] = {star1.get(), star2.get(), star3.get()};
    for (int k = 0; k < 3; ++k)
        if (stars[k]) stars[k]->fillAmount = s <= 0 ? 0 : StarSlideController::StarFill(k + 1, s, levelTotalScore);
}

// Must run while currentLevel is still the finished level, since CheckUnlock moves it on
// afterwards. Being static, it needs no window and leaves its result in recorded.
void WinDialog::RecordCompletion() {
    SaveBatch batch;
    Completion c;
    c.level = GameState::currentLevel;
    c.frontier = Prefs::IsLastLevel();
    // Stored before the early return below, because CheckUnlock dereferences recorded straight
    // after this call even when there is no data controller.
    recorded = c;
    GameDataController* d = GameDataController::instance.get();
    if (!d) return;
    const int level = c.level;
    const int numLevels = Tavimo::Utils::GetNumLevels(GameState::currentWorld, GameState::currentSubWorld);
    if (level == numLevels - 1) {
        // The last level has no next lock to test, so the completed number guards the payment.
        // With 20 levels, finishing level 19 stores 20; a replay finds 20 and pays nothing.
        if (d->lastLevelCompletedNumber != level + 1) {
            d->lastLevelCompletedNumber = level + 1;
            PayLevelPrize();
            recorded->paid = true;
        }
    } else {
        auto next = static_cast<size_t>(level) + 1;
        // An index past the end of levelLock counts as not locked, so nothing is unlocked or paid
        // for it.
        bool nextLocked = next < d->levelLock.size() && d->levelLock[next];
        if (nextLocked && c.frontier) {
            Prefs::unlockedLevel(level + 1);
            d->lastLevelCompletedNumber = level + 1;
            PayLevelPrize();
            recorded->paid = true;
        }
        if (next < d->levelLock.size()) d->levelLock[next] = false;
    }
    d->Save();
}

void WinDialog::CheckUnlock() {
    numLevels = Tavimo::Utils::GetNumLevels(GameState::currentWorld, GameState::currentSubWorld);
    subWorld = GameState::currentSubWorld;
    level = GameState::currentLevel;
    if (!recorded || recorded->level != level) RecordCompletion();
    const Completion done = *recorded;
    // Copied first and then emptied, so the next finished level gets a record of its own.
    recorded.reset();
    isLastLevel = done.frontier;
    ExtraWord* x = ExtraWord::instance.get();
    levelTotalScore = x ? static_cast<float>(x->LevelCellsNumHasPoint()) : 0.f;
    GameDataController* d = GameDataController::instance.get();
    levelReachedScore =
        (d && static_cast<size_t>(level) < d->levelScore.size()) ? d->levelScore[static_cast<size_t>(level)] : 0.f;
    SetNumber(levelText, std::to_string(level + 1));
    // Without saved data the count-up still runs, but at once and without moving currentLevel on.
    if (!d) {
        StartRoutine(ActivePrizePanel());
        return;
    }
    // Levels count from zero: with 20 of them, finishing level 4 makes currentLevel 5, while level
    // 19 stays and sets the flag instead.
    if (level == numLevels - 1)
        SceneStatus::isGameLoadFromLastLevel = true;
    else
        GameState::currentLevel = (level + 1) % numLevels;
    if (done.paid)
        Timer::Schedule(this, 1.0f, [this] { StartRoutine(LevelPrize()); });
    else
        Timer::Schedule(this, 1.0f, [this] { StartRoutine(ActivePrizePanel()); });
}

void WinDialog::PayLevelPrize() {
    // One coin per wheel letter, credited with the completion; the coins then fly to the counter.
    if (CurrencyHandler::Alert()) return;
    const int n = Pan::instance ? Pan::instance->thisLevelNumLeters : 0;
    CurrencyBallance::coinsInFlight += n;
    CurrencyController::CurrencyCoinManageIncrease(n);
}

// Adds nothing to the balance. The number rises as each coin sets off, 0.08 seconds apart, so 5
// letters take about 0.4 seconds.
Routine WinDialog::LevelPrize() {
    prizePaid = true;
    ShowPanel(prize, true);
    GameObject* coinTarget = Engine::Get().Find("MaskCoin");
    Vec3 from = claimTr ? claimTr->transform.position() : transform().position();
    Vec3 to = coinTarget ? coinTarget->transform.position() : from;
    Vec3 mid = CUtils::GetMiddlePoint(from, to, -0.5f * LineDrawer::kWorldUnit);
    int n = Pan::instance ? Pan::instance->thisLevelNumLeters : 0;
    TweenManager& tw = Engine::Get().tweens();
    for (int i = 0; i < n; ++i) {
        SetNumber(prizeText, std::to_string(i + 1));
        RubyFlyPooler* pool = RubyFlyPooler::instance.get();
        GameObject* coin = pool ? pool->GetPooledObject() : nullptr;
        if (coin) {
            coin->SetActive(true);
            coin->transform.SetPosition(from);
            coin->transform.localScale = Vec3::One();
            Handle<GameObject> h(coin);
            // The callback holds a handle, since the coin can be gone before it lands.
            tw.MovePathBySpeed(coin, {from, mid, to}, coinSpeed).OnComplete([h] {
                if (GameObject* g = h.get())
                    if (auto* r = g->GetComponent<RubyFly>()) r->OnMoveComplete();
            });
            tw.ScaleTo(coin, {0.85f, 0.85f, 1.f}, 0.3f);
        } else {
            CurrencyBallance::CoinLanded();  // no coin to fly: it is there at once
        }
        PlaySound(Sound::Others::coin);
        co_await WaitForSeconds(0.08);
    }
    co_await ExtraWordCount();
}

Routine WinDialog::ActivePrizePanel() {
    ShowPanel(prize, true);
    co_await ExtraWordCount();
}

Routine WinDialog::ExtraWordCount() {
    ShowPanel(extraWords, true);
    co_await WaitForSeconds(0.1);
    ExtraWord* x = ExtraWord::instance.get();
    int found = x ? x->LevelFindedExtraWordNumber() : 0;
    int total = x ? x->levelExtraWordsNumber : 0;
    // Runs up to and including found: 2 of 5 shows 0 / 5, 1 / 5 and 2 / 5, and a count of zero
    // still shows once.
    for (int i = 0; i <= found; ++i) {
        SetNumber(levelFindedExtraWordNumber, std::to_string(i) + " / " + std::to_string(total));
        PlaySound(Sound::Others::Score);
        co_await WaitForSeconds(0.004);
    }
    co_await ScoreCount();
}

Routine WinDialog::ScoreCount() {
    co_await WaitForSeconds(0.1);
    ShowPanel(totalScore, true);
    // One point per fixed step. A score of 7.5 counts to 7, with the sound at 0, 3 and 6.
    for (int i = 0; static_cast<float>(i) <= levelReachedScore; ++i) {
        SetNumber(totalScoreText, std::to_string(i));
        if (i % 3 == 0) PlaySound(Sound::Others::Score);
        SetStars(static_cast<float>(i));
        co_await WaitForFixedStep();
    }
    if (StarSlideController* s = StarSlideController::instance.get()) {
        s->UpdateStars();
        starCount = s->starCount;
    }
    // Next appears once the counting has ended. Its animator runs when no video is on offer and
    // rests while the video button shows.
    ShowPanel(playButton, true);
    if (CurrencyHandler::GetAllowedVideoRewardNum() <= 0) {
        ShowPanel(videoBtn, false);
        if (Animator* a = playButtnAnim.get()) a->SetEnabled(true);
    } else {
        ShowPanel(videoBtn, true);
        if (Animator* a = playButtnAnim.get()) a->SetEnabled(false);
    }
    co_await RaiseMusic();
}

Routine WinDialog::RaiseMusic() {
    Music* m = Music::instance.get();
    float v = 0.1f;
    // Going from 0.1 to 1.0 in steps of 0.005 takes about 180 waits of 0.01 seconds. Music is
    // looked up again after each wait, as it may have gone meanwhile, which ends the loop.
    while (m && v < 1.0f) {
        co_await WaitForSeconds(0.01);
        v = std::min(1.0f, v + 0.005f);
        if ((m = Music::instance.get())) m->SetMusicVolume(v);
    }
}

void WinDialog::NextClick() {
    Close();
    PlayButton();
    // A win that is still flagged keeps its number. Otherwise winLevelNum takes currentLevel as
    // CheckUnlock left it.
    if (!SceneStatus::isGameLoadAfterWinLevel) {
        SceneStatus::isGameLoadAfterWinLevel = true;
        SceneStatus::winLevelNum = GameState::currentLevel;
    }
    CUtils::LoadScene(1, true);
}

void WinDialog::VideoClick() {
    if (!videoBtn || !videoBtn->activeSelf()) return;
    PlayButton();
    // Hidden before the ad starts, so a second tap stops at the check above.
    ShowPanel(videoBtn, false);
    if (Animator* a = playButtnAnim.get()) a->SetEnabled(true);
    // The ad may end after the window is gone, so the callback holds a handle. Paying is static
    // and needs no window; giving the button back does.
    AdManager::ShowRewardedVideoAD([self = Handle<WinDialog>(this)](bool watched) {
        if (watched) {
            PayVideoPrize();
            if (DialogController* dc = DialogController::instance.get())
                dc->ShowDialog(DialogType::RewardedVideoPrize, DialogShow::STACK);
            return;
        }
        WinDialog* d = self.get();
        if (!d || CurrencyHandler::GetAllowedVideoRewardNum() <= 0) return;
        ShowPanel(d->videoBtn, true);
        if (Animator* a = d->playButtnAnim.get()) a->SetEnabled(false);
    });
}

void WinDialog::PayVideoPrize() {
    // Floored at 0, so the allowance cannot turn negative.
    CurrencyHandler::SetAllowedVideoRewardNum(std::max(0, CurrencyHandler::GetAllowedVideoRewardNum() - 1));
    CurrencyController::CurrencyCoinManageIncrease(CurrencyHandler::GetVideoPrizeMount());
}

}  // namespace qb
