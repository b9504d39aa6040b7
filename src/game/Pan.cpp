/*
 * Builds the letter wheel for a level and keeps two numberings in step: tiles and letters_ go by
 * letter index, positions and slotLetters_ by slot, and indexes maps slot to letter. Load computes
 * the slots, creates the tiles, obtains the order and places the tiles. Each change of indexes
 * must be followed by RebuildPanWord, which passes the new slot letters to the preview, and by
 * moving the tiles, or the wheel and the preview disagree.
 */
#include "game/Pan.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "game/ButtonScaler.h"
#include "game/LineDrawer.h"
#include "game/MonoUtils.h"
#include "game/TextPreview.h"
#include "game/WordText.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Text.h"
#include "progress/GameState.h"
#include "progress/Prefs.h"
#include "ui/CExtension.h"
#include "ui/PluginExtension.h"
#include "ui/Sound.h"

namespace qb {

namespace {

// Whether `order` is a permutation of 0 .. n-1 (a stored order may be damaged).
bool IsPermutation(const std::vector<int>& order, int n) {
    if (static_cast<int>(order.size()) != n) return false;
    std::vector<bool> seen(static_cast<size_t>(n), false);
    for (int v : order) {
        // With the size already equal to n, no value out of range and none repeated means each
        // index occurs once. For n = 3, {0, 2, 2} fails at the second 2.
        if (v < 0 || v >= n || seen[static_cast<size_t>(v)]) return false;
        seen[static_cast<size_t>(v)] = true;
    }
    return true;
}
}  // namespace

void Pan::Awake() {
    if (!instance) instance = this;
    world = GameState::currentWorld;
    subWorld = GameState::currentSubWorld;
    level = GameState::currentLevel;
}

void Pan::OnDestroy() {
    // Only the registered wheel clears the pointer; a second copy being destroyed leaves the first
    // registered.
    if (instance == this) instance.reset();
}

float Pan::RadiusFor(int n) const {
    // Linear between the two letter counts: with the default limits 3 and 7, n = 5 gives t = 0.5
    // and a radius of 115.
    float t = Clamp01(static_cast<float>(n - minNumLetter) / static_cast<float>(maxNumLetter - minNumLetter));
    return 110.f + (120.f - 110.f) * t;
}

std::vector<Vec3> Pan::SlotPositions(int n, float radius) {
    std::vector<Vec3> out;
    out.reserve(static_cast<size_t>(std::max(0, n)));
    float angle = 90.f;
    for (int p = 0; p < n; ++p) {
        float r = angle * kPi / 180.f;
        out.emplace_back(radius * std::cos(r), radius * std::sin(r), 0.f);
        // For n = 4 the angles are 90, 180, 270 and 360 degrees: top, left, bottom, right.
        angle += 360.f / static_cast<float>(n);
    }
    return out;
}

std::vector<int> Pan::LetterOrder(int world, int subWorld, int level, int n, bool* seeded) {
    std::vector<int> order = Prefs::GetPanWordIndexes(world, subWorld, level);
    // A stored order of the wrong length or with damaged entries is replaced as a whole, so
    // callers can use each entry as a letter index below n.
    bool fresh = !IsPermutation(order, n);
    if (fresh) {
        order.resize(static_cast<size_t>(std::max(0, n)));
        std::iota(order.begin(), order.end(), 0);
        PluginExtension::Shuffle(order, level);
    }
    if (seeded) *seeded = fresh;
    return order;
}

void Pan::Load(const GameLevel& lvl) {
    Engine& e = Engine::Get();
    // Load can run again on the same wheel, so the tiles of the previous level go first.
    for (auto& t : ImageLetters)
        if (t) e.Destroy(t.get());
    ImageLetters.clear();
    world = GameState::currentWorld;
    subWorld = GameState::currentSubWorld;
    level = GameState::currentLevel;

    gameLevel = lvl;
    letters_ = WordText::Letters(lvl.TrimmedWord());
    int n = static_cast<int>(letters_.size());
    numLetters = n;
    thisLevelNumLeters = n;
    RADIUS = RadiusFor(n);
    letterLocalPositions = SlotPositions(n, RADIUS);
    // Needs letterLocalPositions, so it comes after SlotPositions.
    RefreshWorldPositions();

    GameObject* centre = centerPoint ? centerPoint.get() : gameObject();
    MonoUtils* mono = MonoUtils::instance.get();
    for (int i = 0; i < n; ++i) {
        // Without a template the tile is an empty child, which still takes its place in
        // ImageLetters so that position i stays letter i.
        GameObject* tile =
            (mono && mono->imageLetter) ? e.Instantiate(mono->imageLetter, centre) : centre->CreateChild("");
        tile->name = "Letter_" + std::to_string(i);
        tile->transform.localScale = Vec3::One();
        tile->transform.localRotation = 0;
        if (Text* t = tile->GetComponentInChildren<Text>(true))
            CExtension::SetText(t, WordText::ToUpper(letters_[static_cast<size_t>(i)]));
        ImageLetters.emplace_back(tile);
    }

    bool seeded = false;
    indexes = LetterOrder(world, subWorld, level, n, &seeded);
    // Stored before the reshuffle below, so what is kept for a newly opened level is the seeded
    // order and not the random one shown.
    if (seeded) Prefs::SetPanWordIndexes(world, subWorld, level, indexes);
    RebuildPanWord();
    // Level 0 shows its stored order; other levels get a new random order at each load, which is
    // not written back.
    if (GameState::currentLevel != 0) Reshuffle();
    PlaceTiles();
}

void Pan::PlaceTiles() {
    for (size_t p = 0; p < indexes.size(); ++p) {
        auto i = static_cast<size_t>(indexes[p]);
        if (i < ImageLetters.size())
            if (GameObject* tile = ImageLetters[i].get()) tile->transform.SetLocalPosition(letterLocalPositions[p]);
    }
}

void Pan::RefreshWorldPositions() {
    GameObject* centre = centerPoint ? centerPoint.get() : gameObject();
    Affine m = centre->transform.WorldMatrix();
    letterPositions.resize(letterLocalPositions.size());
    for (size_t p = 0; p < letterLocalPositions.size(); ++p) {
        // The centre's matrix carries its position, rotation and scale into the result, so these
        // values go stale when the centre moves.
        Vec2 w = m.Apply(letterLocalPositions[p].xy());
        letterPositions[p] = Vec3(w.x, w.y, 0.f);
    }
    if (LineDrawer* d = LineDrawer::instance.get()) d->letterPositions = letterPositions;
}

void Pan::RebuildPanWord() {
    panWord.clear();
    // One entry per slot from the start: a slot skipped below keeps an empty string, and later
    // slots do not shift.
    slotLetters_.assign(indexes.size(), std::string());
    for (size_t p = 0; p < indexes.size(); ++p) {
        auto i = static_cast<size_t>(indexes[p]);
        if (i >= letters_.size()) continue;
        slotLetters_[p] = WordText::ToUpper(letters_[i]);
        panWord += letters_[i];
    }
    if (TextPreview* tp = textPreview ? textPreview.get() : TextPreview::instance.get())
        tp->SetWord(WordText::ToUpper(panWord), slotLetters_);
}

void Pan::Reshuffle() {
    // With fewer than two entries the loop below would never find a different order.
    if (indexes.size() < 2) return;
    std::vector<int> before = indexes;
    do {
        PluginExtension::Shuffle(indexes);
    } while (indexes == before);
    RebuildPanWord();
}

void Pan::Shuffle() {
    Reshuffle();
    if (ParticleSystem* fx = vortexFx.get()) {
        fx->gameObject()->SetActive(true);
        fx->Play();
    }
    // Unlike the reshuffle in Load, the player's own shuffle is stored, and the next load starts
    // from it.
    Prefs::SetPanWordIndexes(world, subWorld, level, indexes);
    TweenManager& tw = Engine::Get().tweens();
    for (size_t i = 0; i < ImageLetters.size(); ++i) {
        GameObject* tile = ImageLetters[i].get();
        if (!tile) continue;
        // Inverts indexes to find the slot that holds letter i: with {2, 0, 1}, tile 0 goes to
        // slot 1. A letter that is not found gives p = indexes.size(), which the next check is
        // there to skip.
        auto p = static_cast<size_t>(std::find(indexes.begin(), indexes.end(), static_cast<int>(i)) - indexes.begin());
        if (p >= letterLocalPositions.size()) continue;
        // Ends a move still running from an earlier shuffle, so that two tweens do not pull the
        // tile to different slots.
        tw.Kill(tile);
        tw.MoveLocalTo(tile, letterLocalPositions[p], shuffleMoveTime);
        tile->transform.localRotation = 0;
    }
    if (Sound* s = Sound::instance.get()) s->Play(Sound::Others::vortex, 1.0f);
}

void Pan::HighlightSlots(const std::vector<int>& slots) {
    for (size_t i = 0; i < ImageLetters.size(); ++i) {
        GameObject* tile = ImageLetters[i].get();
        if (!tile) continue;
        bool on = false;
        // The input counts slots while tiles count letters: with indexes {2, 0, 1}, slot 0 selects
        // tile 2. Tiles matched by no slot are deselected, so an empty list clears the wheel.
        for (int p : slots)
            if (p >= 0 && static_cast<size_t>(p) < indexes.size() &&
                indexes[static_cast<size_t>(p)] == static_cast<int>(i))
                on = true;
        if (auto* s = tile->GetComponent<ButtonScaler>()) s->SetSelected(on);
    }
}

}  // namespace qb
