/*
 * Keeps the state of the word-stack mode around the board: it loads the level content and stored
 * progress, starts and completes levels, and moves the coins. A started level goes out through
 * onLevelStarted as references into packInfos and progress, so both must stay in place while it is
 * played. Hints go to the board through performHint and are charged only after it has acted. Coins
 * are credited first and animated afterwards, with CurrencyBallance::coinsInFlight holding the
 * part the counter does not show yet.
 */
#include "wordstack/GameManager_.h"

#include <fstream>
#include <sstream>

#include "platform/Log.h"
#include "platform/SaveBatch.h"
#include "platform/Utf8.h"
#include "platform/core/Engine.h"
#include "progress/CurrencyController.h"
#include "progress/CurrencyHandler.h"
#include "progress/GameDataController.h"
#include "ui/CUtils.h"
#include "ui/CurrencyBallance.h"
#include "ui/Sound.h"
#include "ui/dialogs/DialogController.h"

namespace qb::wordstack {

namespace {
void PlaySound(Sound::Others s) {
    if (Sound* snd = Sound::instance.get()) snd->Play(s, 1.0f);
}
}  // namespace

void GameManager_::Awake() {
    instance = this;
    if (SaveManager* s = SaveManager::instance.get()) s->Register(this);
    // A second Load would end in LoadSave and replace the progress in memory, so it is skipped
    // when the content has already been loaded.
    if (!loaded_ && Engine::Exists()) Load(Engine::Get().assetsDir());
}

void GameManager_::OnDestroy() {
    if (SaveManager* s = SaveManager::instance.get()) {
        s->Save();
        s->Unregister(this);
    }
    if (instance.get() == this) instance = nullptr;
}

void GameManager_::Load(const std::filesystem::path& assets) {
    assetsDir = assets;
    loaded_ = true;
    // Settings come before the LoadSave at the end, which takes the starting coins and hint
    // amounts from them.
    settings = ModeSettings::Load(assets);
    contentError.clear();
    std::ifstream packs(assets / "wordstack" / "packs.json");
    std::stringstream text;
    if (packs) text << packs.rdbuf();
    std::string why = packs ? std::string() : "the pack list is missing";
    packInfos = packs ? LevelFiles::ParsePackList(text.str(), &why) : std::vector<PackInfo>{};
    if (packInfos.empty()) {
        contentError = "تعذّر تحميل مراحل هذا الوضع";
        Log::Error("[GameManager] No word-stack packs: " + why);
    }
    extraWords.clear();
    std::ifstream dict(assets / "wordstack" / "extra_words.txt");
    std::string line;
    while (std::getline(dict, line)) {
        // The carriage return of a Windows line end would otherwise stay in the word and spoil the
        // lookup. With "  ab \r" the return goes first, then b is 2 and e is 3, so "ab" is stored;
        // a line of blanks adds nothing.
        std::erase(line, '\r');
        const auto b = line.find_first_not_of(" \t");
        if (b == std::string::npos) continue;
        const auto e = line.find_last_not_of(" \t");
        extraWords.insert(line.substr(b, e - b + 1));
    }
    LoadSave();
}

bool GameManager_::LoadSave() { return LoadSave(SaveManager::LoadSave(SaveId())); }

bool GameManager_::LoadSave(const nlohmann::json& member) {
    progress = WordStackProgress{};
    for (auto& h : settings.hintInfos) progress.HintAmounts[h.id] = h.startAmount;
    if (!member.is_object() || !progress.FromJson(member)) {
        // A failed read may have filled some fields already, so the first-start state is built
        // again from an empty record. Only this path grants the starting coins.
        progress = WordStackProgress{};
        progress.NumCoins = settings.startingCoins;
        for (auto& h : settings.hintInfos) progress.HintAmounts[h.id] = h.startAmount;
        return false;
    }
    return true;
}

int GameManager_::LevelCount() const { return packInfos.empty() ? 0 : packInfos.back().ToLevelNumber; }

// Takes the first pack whose last level reaches n, so the packs must be in ascending order. With
// packs 1-10 and 11-25, level 12 skips the first and gets index 1 of the second. When the result
// is false, pack and level are left untouched.
bool GameManager_::GetPackAndLevel(int n, PackInfo*& pack, LevelData*& level) {
    for (auto& p : packInfos)
        if (p.ToLevelNumber >= n) {
            const int i = n - p.FromLevelNumber;
            if (i < 0 || i >= static_cast<int>(p.LevelDatas.size())) return false;
            pack = &p;
            level = &p.LevelDatas[i];
            return true;
        }
    return false;
}

LevelSaveData& GameManager_::GetLevelSaveData(int n) { return progress.levelSaveDatas[n]; }

// With 12 levels completed, a pack of 11-20 gives 12 - 11 + 1 = 2. The clamp makes an earlier pack
// 1-10 full at 10 instead of 12, and a later pack 21-30 gives 0 instead of -8.
int GameManager_::CompletedInPack(const PackInfo& pack) const {
    return std::clamp(progress.LastCompletedLevel - pack.FromLevelNumber + 1, 0,
                      static_cast<int>(pack.LevelDatas.size()));
}

bool GameManager_::StartLevel(int packIndex, int levelIndex) {
    if (packIndex < 0 || packIndex >= static_cast<int>(packInfos.size())) return false;
    PackInfo& pack = packInfos[packIndex];
    if (levelIndex < 0 || levelIndex >= static_cast<int>(pack.LevelDatas.size())) return false;
    LevelData& level = pack.LevelDatas[levelIndex];
    if (IsLevelLocked(level.levelNumber)) return false;
    activePackIndex = packIndex;
    activeLevelIndex = levelIndex;
    level.Load(assetsDir);
    LevelSaveData& save = GetLevelSaveData(level.levelNumber);
    if (onLevelStarted) onLevelStarted(pack, level, save);
    return true;
}

bool GameManager_::StartNextLevel() {
    if (progress.LastCompletedLevel == 0) return StartLevel(0, 0);
    PackInfo* pack = nullptr;
    LevelData* level = nullptr;
    if (!GetPackAndLevel(progress.LastCompletedLevel + 1, pack, level)) return false;
    return StartLevel(static_cast<int>(pack - packInfos.data()), level->levelNumber - pack->FromLevelNumber);
}

// Counts from the level being played, not from the progress: replaying level 3 with 10 completed
// leads to level 4.
bool GameManager_::StartLevelAfterCurrent() {
    LevelData* current = ActiveLevel();
    if (!current) return StartNextLevel();
    PackInfo* pack = nullptr;
    LevelData* level = nullptr;
    if (!GetPackAndLevel(current->levelNumber + 1, pack, level)) return false;
    return StartLevel(static_cast<int>(pack - packInfos.data()), level->levelNumber - pack->FromLevelNumber);
}

PackInfo* GameManager_::ActivePack() {
    if (activePackIndex < 0 || activePackIndex >= static_cast<int>(packInfos.size())) return nullptr;
    return &packInfos[activePackIndex];
}

LevelData* GameManager_::ActiveLevel() {
    PackInfo* p = ActivePack();
    if (!p || activeLevelIndex < 0 || activeLevelIndex >= static_cast<int>(p->LevelDatas.size())) return nullptr;
    return &p->LevelDatas[activeLevelIndex];
}

bool GameManager_::LevelCompleted(int n) {
    // The completion, its record and its coins land in one commit.
    SaveBatch batch;
    lastLevelReward = 0;
    bool advanced = false;
    // Only the first uncompleted level advances and pays. With 7 completed, finishing 8 does both,
    // while finishing 5 again just drops that level's board state and returns false.
    if (n == progress.LastCompletedLevel + 1) {
        ++progress.LastCompletedLevel;
        advanced = true;
    }
    if (auto it = progress.levelSaveDatas.find(n); it != progress.levelSaveDatas.end()) {
        it->second.foundLevelWords.clear();
        it->second.letterHints.clear();
        it->second.tileHints.clear();
        it->second.boardData.reset();
    }
    CurrencyHandler::SetLastLevelCompletedWordStack(progress.LastCompletedLevel);
    // The reward is credited here but not flown. lastLevelReward keeps the amount for a later
    // FlyCoins and stays 0 when the credit is refused.
    if (advanced && CreditAnimated(LevelReward())) lastLevelReward = LevelReward();
    SaveNow();
    if (onProgressChanged) onProgressChanged();
    return advanced;
}

// Utf8Length counts characters; an Arabic letter takes two bytes in UTF-8, so a byte count would
// double the score.
void GameManager_::LevelWordFound(const std::string& word) { AddScore(Utf8Length(word)); }

void GameManager_::ExtraWordFound(const std::string& word) {
    SaveBatch batch;
    LevelData* level = ActiveLevel();
    if (level) {
        LevelSaveData& save = GetLevelSaveData(level->levelNumber);
        if (!save.HasFoundExtra(word)) save.foundExtraWords.push_back(word);
    }
    progress.NumExtraWordLettersFound += 1;
    AddScore(Utf8Length(word));
    // The counter grows by one per word. With extraWordsAmount at 10, the tenth word sets it back
    // to 0 and triggers the reward.
    if (progress.NumExtraWordLettersFound >= settings.extraWordsAmount) {
        progress.NumExtraWordLettersFound = 0;
        AddCoinsAnimate(settings.extraWordsReward, Vec3{0, -780, 0}, 0.3f);
    }
    if (onExtraWordsChanged) onExtraWordsChanged();
    SaveNow();
}

// The cost is worked out anew at each lookup, so a HintInfo meant for CanUseHint should come from
// here.
HintInfo* GameManager_::GetHintInfo(const std::string& id) {
    for (auto& h : settings.hintInfos)
        if (h.id == id) {
            h.cost = HintPrice(id);
            return &h;
        }
    return nullptr;
}

int GameManager_::HintPrice(const std::string& id, int h) {
    if (id == "shuffle") return h;
    // Integer division rounds the half down: with h at 25 a shuffle costs 25, a letter 37 and a
    // tile 50.
    if (id == "letter") return h + h / 2;
    if (id == "tile") return 2 * h;
    return 0;
}

int GameManager_::HintPrice(const std::string& id) const { return HintPrice(id, CurrencyHandler::GetHintCoin()); }

// Only the coin balance decides; progress.HintAmounts is not looked at, and useCoins is true
// exactly when the method returns true.
bool GameManager_::CanUseHint(const HintInfo& hint, bool& useCoins) const {
    useCoins = false;
    GameDataController* g = GameDataController::instance.get();
    if (!g || g->coins < hint.cost) return false;
    useCoins = true;
    return true;
}

bool GameManager_::UseHint(const std::string& id) {
    HintInfo* hint = GetHintInfo(id);
    if (!hint) {
        Log::Warning("[GameManager] There is no hint with the given hint id: " + id);
        return false;
    }
    bool useCoins = false;
    if (!CanUseHint(*hint, useCoins)) return false;
    SaveBatch batch;  // the price and the hint it bought land together
    // The board goes first and the charge follows, so a hint with nothing to show costs nothing.
    if (!performHint || !performHint(id)) return false;
    if (useCoins) CurrencyController::CurrencyCoinManageDecrease(hint->cost);
    PlaySound(Sound::Others::hint_used);
    SaveNow();
    return true;
}

void GameManager_::AddHint(const std::string& id, int amount) { progress.HintAmounts[id] += amount; }

int GameManager_::LevelReward() { return 3 * CurrencyHandler::GetHintCoin(); }

bool GameManager_::CreditCoins(int amount) {
    if (amount <= 0) return false;
    if (CurrencyHandler::Alert()) {
        Log::Warning("[GameManager] The coin check failed; " + std::to_string(amount) + " coins are not paid");
        return false;
    }
    CurrencyController::CurrencyCoinManageIncrease(amount);
    return true;
}

// Each successful call needs one FlyCoins with the same amount, or the coins stay in coinsInFlight
// and the counter keeps holding them back.
bool GameManager_::CreditAnimated(int amount) {
    if (!CreditCoins(amount)) return false;
    // The counter shows these coins as they land.
    CurrencyBallance::coinsInFlight += amount;
    CurrencyController::onBalanceChanged.Emit();
    return true;
}

bool GameManager_::AddCoinsAnimate(int amount, Vec3 from, float startDelay) {
    if (!CreditAnimated(amount)) return false;
    FlyCoins(amount, from, startDelay);
    return true;
}

void GameManager_::FlyCoins(int amount, Vec3 from, float startDelay) {
    if (onCoinsAnimate) {
        onCoinsAnimate(amount, from, startDelay);
    } else {
        CurrencyBallance::coinsInFlight = std::max(0, CurrencyBallance::coinsInFlight - amount);
        CurrencyController::onBalanceChanged.Emit();
    }
}

void GameManager_::AddScore(int letters) {
    CurrencyHandler::SetUserWordStackScore(CurrencyHandler::GetUserWordStackScore() + letters);
}

void GameManager_::WatchVideoForCoins() {
    if (!showRewardedVideo) {
        Log::Warning("[GameManager] No video advertising in this build");
        PlaySound(Sound::Others::alert);
        return;
    }
    // The video can end after this object is gone, so the callback holds a handle and does nothing
    // when it is empty.
    Handle<GameManager_> self(this);
    showRewardedVideo([self](bool success) {
        if (GameManager_* m = self.get()) m->VideoAdsPrize(success);
    });
}

void GameManager_::VideoAdsPrize(bool success) {
    if (!success) return;
    if (DialogController* d = DialogController::instance.get())
        d->ShowDialog(DialogType::RewardedVideoPrize30, DialogShow::OVER_CURRENT);
    CreditCoins(CurrencyHandler::GetVideoPrizeMount());
    PlaySound(Sound::Others::prizeCoin);
    CUtils::SetActionTime("out_game");
    if (GameDataController* g = GameDataController::instance.get()) g->Save();
}

void GameManager_::SpinWheelPrize() {
    if (Sound* snd = Sound::instance.get()) snd->PlayButton();
    if (DialogController* d = DialogController::instance.get())
        d->ShowDialog(DialogType::SpinWheel, DialogShow::REPLACE_CURRENT);
}

void GameManager_::ShowInterstitial() {
    if (showInterstitial) showInterstitial();
}

// The last completed level is copied to CurrencyHandler as well, so both carry the same number
// whenever this member is written.
nlohmann::json GameManager_::Save() {
    CurrencyHandler::SetLastLevelCompletedWordStack(progress.LastCompletedLevel);
    return progress.ToJson();
}

void GameManager_::SaveNow() {
    if (SaveManager* s = SaveManager::instance.get()) s->Save();
}

}  // namespace qb::wordstack
