/*
 * Tracks which bonus words of a level have been found and shows the player the result.
 * SetThisLevelExtraWords() loads the saved lists and fixes the set of words to look for;
 * ProcessWorld() then sends a spelled word one of two ways. A known word raises a timed message; a
 * new one launches the star and is saved at once, with the lamp following when the star lands. The
 * shot counters let a newer message or effect outlast the timers of an older one.
 */
#include "game/ExtraWord.h"

#include <algorithm>

#include "game/LineDrawer.h"
#include "game/StarSlideController.h"
#include "game/TextPreview.h"
#include "game/WordRegion.h"
#include "game/WordText.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/tween/TweenManager.h"
#include "progress/CurrencyHandler.h"
#include "progress/GameDataController.h"
#include "progress/GameState.h"
#include "progress/Prefs.h"
#include "ui/CUtils.h"
#include "ui/Sound.h"
#include "ui/Timer.h"

namespace qb {

namespace {
// Compares bytes exactly, so two spellings of one word count as different words.
bool Contains(const std::vector<std::string>& list, const std::string& w) {
    return std::find(list.begin(), list.end(), w) != list.end();
}
}  // namespace

void ExtraWord::Awake() {
    // The first live component keeps the slot; OnDestroy() clears it only for its owner, so a
    // second one going away does no harm to the first.
    if (!instance) instance = this;
    world = GameState::currentWorld;
    subWorld = GameState::currentSubWorld;
    level = GameState::currentLevel;
}

void ExtraWord::OnDestroy() {
    if (instance == this) instance.reset();
}

void ExtraWord::Start() {
    if (GameObject* g = extraWordFx.get()) g->SetActive(false);
    if (GameObject* g = genieLampSmokeFx.get()) g->SetActive(false);
    if (GameObject* g = flyStar.get()) g->SetActive(false);
    if (Animator* a = extraWordLampRoot.get()) a->SetEnabled(false);
    world = GameState::currentWorld;
    subWorld = GameState::currentSubWorld;
    level = GameState::currentLevel;
    levelFindedextraWords = Prefs::GetLevelFindedExtraWords(world, subWorld, level);
    globalExtraWords = Prefs::GetGlobalExtraWords(world, subWorld);
    if (GameObject* g = existMessage.get()) g->SetActive(false);
    UpdateUI();
}

void ExtraWord::SetThisLevelExtraWords(const GameLevel& lvl) {
    gameLevel = lvl;
    world = GameState::currentWorld;
    subWorld = GameState::currentSubWorld;
    level = GameState::currentLevel;
    auto answers = lvl.AnswerList();
    auto valid = lvl.ValidWordList();
    globalExtraWords = Prefs::GetGlobalExtraWords(world, subWorld);
    levelFindedextraWords = Prefs::GetLevelFindedExtraWords(world, subWorld, level);
    levelExtraWords = Prefs::GetLevelExtraWords(world, subWorld, level);
    // A list stored for an earlier edition of the level (a word it no longer accepts, or one
    // that became an answer) would keep stars out of reach: the level counts as new.
    for (auto& w : levelExtraWords)
        if (!Contains(valid, w) || Contains(answers, w)) {
            levelExtraWords.clear();
            break;
        }
    // Built once and then stored. Words found here join globalExtraWords too, so rebuilding on
    // each visit would drop them and shrink the level's total. With valid words A, B, C, D,
    // answers A and B, and C already found in the sub-world, the list is just D.
    if (levelExtraWords.empty()) {
        for (auto& w : valid)
            if (!Contains(answers, w) && !Contains(globalExtraWords, w)) levelExtraWords.push_back(w);
        if (!levelExtraWords.empty()) Prefs::SetLevelExtraWords(world, subWorld, level, levelExtraWords);
    }
    levelExtraWordsNumber = static_cast<int>(Prefs::GetLevelExtraWords(world, subWorld, level).size());
}

// Does not check that the word is valid or that it is not an answer; the caller has to settle both
// first.
void ExtraWord::ProcessWorld(const std::string& w) {
    if (Contains(globalExtraWords, w)) {
        ShowExistMessage();
        isMessageShowing = true;
        return;
    }
    if (GameObject* star = flyStar.get(); star && beginPoint && endPoint) {
        Vec3 from = beginPoint->transform.position();
        Vec3 to = endPoint->transform.position();
        Vec3 mid = CUtils::GetMiddlePoint(from, to, 0.4f * LineDrawer::kWorldUnit);
        TweenManager& tw = Engine::Get().tweens();
        // One star object serves every flight: a word found while it is still in the air stops the
        // running tweens and starts it again from beginPoint.
        tw.Kill(star);
        star->SetActive(true);
        star->transform.SetPosition(from);
        star->transform.localScale = Vec3::One();
        flyStarClone = star;
        tw.ScaleTo(star, {0.4f, 0.4f, 1.f}, flyTime);
        // The tweens belong to the star, so the callback looks this component up through a handle
        // instead of relying on it still being there.
        Handle<ExtraWord> self(this);
        tw.MovePath(star, {from, mid, to}, flyTime).OnComplete([self] {
            if (ExtraWord* x = self.get()) x->OnStarLanded();
        });
    }
    // Recorded at launch, not at landing, so the find does not depend on the animation finishing.
    AddNewExtraWord(w);
    if (Sound* s = Sound::instance.get()) s->Play(Sound::Others::ExtraMatch, 1.0f);
    if (TextPreview* tp = TextPreview::instance.get()) tp->SetAnswerColor();
    if (StarSlideController* s = StarSlideController::instance.get()) s->ExtraWordUpdateScore(WordText::Length(w));
}

void ExtraWord::AddNewExtraWord(const std::string& w) {
    // Only the level list is guarded against duplicates here. The sub-world list relies on
    // ProcessWorld() having turned known words away, so any other caller must make that check
    // itself.
    if (!Contains(levelFindedextraWords, w)) {
        levelFindedextraWords.push_back(w);
        Prefs::SetLevelFindedExtraWords(world, subWorld, level, levelFindedextraWords);
    }
    globalExtraWords.push_back(w);
    Prefs::SetGlobalExtraWords(world, subWorld, globalExtraWords);
    Prefs::totalExtraAdded(Prefs::totalExtraAdded() + 1);
    if (GameDataController* d = GameDataController::instance.get()) {
        // This is the amount ExtraWordDialog::Claim() spends; the total above is a separate count.
        d->curExtraWordProgress += 1;
        d->Save();
    }
}

void ExtraWord::OnStarLanded() {
    UpdateUI();
    if (Animator* a = extraWordLamp.get()) a->SetTrigger("ShakeLamp");
    if (GameObject* star = flyStar.get()) star->SetActive(false);
    flyStarClone.reset();
    if (GameObject* fx = extraWordFx.get()) {
        fx->SetActive(true);
        // Numbers each landing so that an old timer cannot hide a restarted effect. If a second
        // star lands 3 seconds after the first, the timer at 5 seconds sees shot 1 against 2 and
        // does nothing; the one at 8 seconds hides it.
        int shot = ++fxShot_;
        Handle<GameObject> h(fx);
        Timer::Schedule(this, 5.0f, [this, h, shot] {
            if (h && shot == fxShot_) h->SetActive(false);
        });
    }
}

void ExtraWord::UpdateUI() {
    GameDataController* d = GameDataController::instance.get();
    int progress = d ? d->curExtraWordProgress : 0;
    // The goal grows with the step: a target of 10 at step 2 makes the lamp ready from 20 on.
    bool ready = progress >= CurrencyHandler::GetExtraWordTarget() * CurrencyHandler::GetExtraWordStep();
    if (GameObject* g = genieLampSmokeFx.get()) g->SetActive(ready);
    if (Animator* a = extraWordLampRoot.get()) a->SetEnabled(ready);
}

int ExtraWord::LevelWordsNumber() const {
    WordRegion* w = WordRegion::instance.get();
    return w ? w->numWords : 0;
}

// Adds up the lengths of the answers and of the stored extra words: answers of 3 and 4 letters and
// one extra word of 3 give 10.
int ExtraWord::LevelCellsNumHasPoint() const {
    int total = 0;
    for (auto& a : gameLevel.AnswerList()) total += WordText::Length(a);
    for (auto& x : Prefs::GetLevelExtraWords(world, subWorld, level)) total += WordText::Length(x);
    return total;
}

void ExtraWord::ShowExistMessage() {
    GameObject* msg = existMessage.get();
    if (msg) {
        // Switched off and on again so that a message still on screen starts afresh.
        if (msg->activeSelf()) msg->SetActive(false);
        msg->SetActive(true);
        // The message pops in; its appearance ends after `messageAppearTime`.
        TweenManager& tw = Engine::Get().tweens();
        tw.Kill(msg);
        msg->transform.localScale = {0.6f, 0.6f, 1.f};
        int shot = ++messageShot_;
        tw.ScaleTo(msg, Vec3::One(), messageAppearTime).SetEase(Ease::OutBack).OnComplete([this, shot] {
            if (shot == messageShot_) OnMessageShowComplete();
        });
    }
    if (Sound* s = Sound::instance.get()) s->Play(Sound::Others::TwiceExtra, 1.0f);
    if (TextPreview* tp = TextPreview::instance.get()) tp->SetExistColor();
}

void ExtraWord::OnMessageShowComplete() {
    // With the default timing the message goes away 2.8 seconds after it was raised: 0.3 to
    // appear, 0.5 of delay, then 2.0 of an empty tween used as a clock. The shot number is checked
    // after both waits, since a new message can arrive during either and must get its full time.
    int shot = messageShot_;
    Timer::Schedule(this, 0.5f, [this, shot] {
        if (shot != messageShot_) return;
        Engine::Get()
            .tweens()
            .Value(
                1, 0, 2.0f, [](float) {}, gameObject())
            .OnComplete([this, shot] {
                if (shot != messageShot_) return;
                isMessageShowing = false;
                if (GameObject* msg = existMessage.get()) msg->SetActive(false);
            });
    });
}

}  // namespace qb
