/*
 * Builds small HUD widgets as trees of game objects and hands back the parts that change later.
 * MakePill is the base: the coin pill and the player level start from it and then adjust the Image
 * it added. The level text and the bar amount start empty, so the caller fills them in through the
 * returned pointers, while the coin label is handed to a CurrencyBallance component.
 */
#include "scenes/HudWidgets.h"

#include "ui/dialogs/DialogController.h"

#include "platform/ui/Button.h"

#include "game/FillMask.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/CurrencyBallance.h"
#include "ui/kit/Icon.h"

namespace qb::ui {

// Raycasts are off so that a plain pill does not catch taps; MakeCoinPill turns them back on for
// its own card.
GameObject* MakePill(GameObject* parent, const std::string& name, Vec2 size, Vec2 pos, Color top, Color bottom) {
    GameObject* g = MakeRect(parent, name, size, pos);
    Image* card = AddCard(g, top, bottom, size.y / 2);
    card->raycastTarget = false;
    card->shadowBlur = 14;
    card->shadowOffset = {0, -6};
    return g;
}

GameObject* MakeCoinPill(GameObject* parent, Vec2 pos) {
    GameObject* coins = MakePill(parent, "CoinPill", {300, 100}, pos);
    GameObject* coinIcon = MakeRect(coins, "MaskCoin", {96, 96}, {-110, 0});
    coinIcon->AddComponent<Icon>()->kind = Icon::Kind::Coin;
    GameObject* balance = MakeLabel(coins, "Balance", "", {170, 84}, {30, 0}, 52, palette::kInk);
    balance->AddComponent<CurrencyBallance>()->label = balance->GetComponent<Text>();
    // Tapping the balance opens the shop.
    coins->GetComponent<Image>()->raycastTarget = true;
    // The controller is looked up when the tap comes, not captured, so the pill can be built
    // before a controller exists. Without one the tap does nothing.
    coins->AddComponent<Button>()->AddListener([] {
        if (DialogController* d = DialogController::instance.get())
            d->ShowDialog(DialogType::Shop, DialogShow::REPLACE_CURRENT);
    });
    return coins;
}

PlayerLevelParts MakePlayerLevel(GameObject* parent, Vec2 pos, bool opaque) {
    PlayerLevelParts parts;
    parts.root = opaque ? MakePill(parent, "PlayerLevel", {200, 80}, pos)
                        : MakePill(parent, "PlayerLevel", {200, 80}, pos, {255, 255, 255, 150}, {255, 255, 255, 110});
    if (!opaque) parts.root->GetComponent<Image>()->shadowBlur = 0;
    // In the 200 wide pill the badge covers x from 25 to 95 and the track from -80 to 20, which
    // leaves a gap of 5 units between them.
    parts.badge = MakeRect(parts.root, "Badge", {70, 70}, {60, 0});
    AddDisc(parts.badge, palette::kTeal, palette::kTealDeep);
    parts.level = MakeLabel(parts.badge, "Level", "", {70, 70}, {0, 2}, 38, palette::kWhite)->GetComponent<Text>();
    GameObject* track = MakeRect(parts.root, "Track", {100, 20}, {-30, 0});
    const Color trackColor = opaque ? Color{230, 220, 204, 255} : Color{255, 255, 255, 180};
    Image* ti = AddCard(track, trackColor, trackColor, 10);
    ti->shadowBlur = 0;
    ti->raycastTarget = false;
    GameObject* bar = MakeRect(track, "Bar", {100, 20});
    parts.bar = bar->AddComponent<Image>();
    parts.bar->type = Image::Type::Filled;
    parts.bar->shape = Image::Shape::Rect;
    parts.bar->color = palette::kTeal;
    parts.bar->fillAmount = 0;
    parts.bar->fillFromEnd = true;
    parts.bar->raycastTarget = false;
    return parts;
}

FillMask* MakeProgressTrack(GameObject* parent, const std::string& name, Vec2 size, Vec2 pos) {
    const float radius = size.y / 2;
    GameObject* track = MakeRect(parent, name, size, pos);
    Image* bg = AddCard(track, {230, 220, 204, 255}, {240, 232, 218, 255}, radius);
    bg->shadowBlur = 0;
    bg->raycastTarget = false;
    // Progress grows from the right, the way the screen reads.
    GameObject* mask = MakeRect(track, "Fill", size);
    // Mask and bar are both pinned by the middle of their right edge. When the mask is narrower
    // than the track, the full-width bar stays in place and only its left part is cut off.
    mask->transform.anchorMin = mask->transform.anchorMax = {1, 0.5f};
    mask->transform.pivot = {1, 0.5f};
    auto* fill = mask->AddComponent<FillMask>();
    fill->fullWidth = size.x;
    fill->fromRight = true;
    GameObject* bar = MakeRect(mask, "Bar", size);
    bar->transform.anchorMin = bar->transform.anchorMax = {1, 0.5f};
    bar->transform.pivot = {1, 0.5f};
    Image* barImg = AddCard(bar, palette::kTeal, palette::kTealDeep, radius);
    barImg->shadowBlur = 0;
    barImg->raycastTarget = false;
    return fill;
}

}  // namespace qb::ui
