/*
 * Assembles the level-up panel and hands the parts that change to LevelUpPrizeController through
 * its fields; the buttons call back into that controller. The chest's Animator rests in a closed
 * pulse and has a Boom state, whose final event calls Treasure::EndTreasureAnimation. The
 * fireworks, the coins, the continue button and the root itself start inactive, so showing the
 * root reveals only the closed chest and the claim button.
 */
#include "scenes/LevelUpPrizePanel.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/fx/ParticlePresets.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/Treasure.h"
#include "rewards/TreasureController.h"
#include "scenes/TreasureChest.h"
#include "ui/LevelUpPrizeController.h"
#include "ui/dialogs/DialogCatalog.h"
#include "ui/dialogs/DialogWindow.h"
#include "ui/kit/UiKit.h"

namespace qb {

namespace {
using namespace ui;

constexpr float kShakeSeconds = 0.55f;
constexpr float kBoomSeconds = 1.0f;

// The chest shakes, then its lid flies up.
AnimationClip BoomClip(Handle<TreasureChest> chest) {
    AnimationClip clip("Boom", kBoomSeconds);
    // The swings of 7 either way end at 0 when the shaking stops. By then the chest is squeezed to
    // 0.92; it swells to 1.12 at 0.75 s and settles at its normal size at the end.
    clip.Key(AnimationClip::Property::Rotation, 0, 0)
        .Key(AnimationClip::Property::Rotation, 0.1f, -7)
        .Key(AnimationClip::Property::Rotation, 0.2f, 7)
        .Key(AnimationClip::Property::Rotation, 0.3f, -7)
        .Key(AnimationClip::Property::Rotation, 0.4f, 7)
        .Key(AnimationClip::Property::Rotation, kShakeSeconds, 0)
        .ScaleKey(0, 1)
        .ScaleKey(kShakeSeconds, 0.92f, Ease::InSine)
        .ScaleKey(0.75f, 1.12f, Ease::OutBack)
        .ScaleKey(kBoomSeconds, 1.0f);
    // The lid stays shut through the shake, then opens over a quarter of a second: 0 at 0.55 s,
    // half at 0.675 s, fully open from 0.8 s on.
    clip.WithPose([chest = std::move(chest)](GameObject&, float t) {
        if (TreasureChest* c = chest.get())
            c->open = t <= kShakeSeconds ? 0.f : std::min(1.f, (t - kShakeSeconds) / 0.25f);
    });
    return clip;
}

// Sets the lid shut on each pose, so a chest that Boom left open closes again when Idle plays.
AnimationClip ClosedClip(Handle<TreasureChest> chest) {
    AnimationClip clip = AnimationClip::Pulse(1.6f, 1.04f);
    clip.WithPose([chest = std::move(chest)](GameObject&, float) {
        if (TreasureChest* c = chest.get()) c->open = 0;
    });
    return clip;
}
}  // namespace

GameObject* LevelUpPrizePanel::Build() {
    // Ten below the dialogs, so a dialog can still open over this panel.
    GameObject* root = MakeCanvas(nullptr, "LevelUpPrizePanel", DialogCatalog::kSortingOrder - 10);
    auto* prize = root->AddComponent<LevelUpPrizeController>();

    auto* veil = MakeFill(root, "Veil")->AddComponent<Image>();
    veil->color = palette::kDim;
    // Takes the touches that miss the card, so the map beneath does not react.
    veil->raycastTarget = true;

    Text* title = nullptr;
    const Vec2 size{880, 1120};
    GameObject* card = dialog_window::MakeCard(root, "مستوى جديد!", size, title);
    auto* pop = card->AddComponent<Animator>();
    pop->AddState("Show", AnimationClip::PopIn(dialog_window::kOpenSeconds));
    pop->SetDefaultState("Show");

    MakeLabel(card, "RankCaption", "لقبك الجديد", {760, 80}, {0, 390}, 46, palette::kInkSoft);
    Text* nickname =
        MakeLabel(card, "Nickname", "", {780, 120}, {0, 300}, 84, palette::kOrangeDeep)->GetComponent<Text>();
    nickname->font = kTitleFont;
    prize->userNickname = nickname;

    GameObject* chestObj = MakeRect(card, "TreasureBox", {440, 440}, {0, 40});
    auto* chest = chestObj->AddComponent<TreasureChest>();
    auto* box = chestObj->AddComponent<Animator>();
    Handle<TreasureChest> hc(chest);
    box->AddState("Idle", ClosedClip(hc));
    AnimationClip boom = BoomClip(hc);
    // When the chest has burst open, the treasure's coins sparkle out of it.
    auto* treasure = chestObj->AddComponent<Treasure>();
    Handle<Treasure> ht(treasure);
    // Added before the clip is handed to both the controller and the Animator below, so that each
    // gets it with the event. It fires at the clip's full length, one second in.
    boom.AddEvent(boom.length, [ht] {
        if (Treasure* t = ht.get()) t->EndTreasureAnimation();
    });
    prize->treasureExplossion = boom;
    box->AddState("Boom", boom);
    box->AddAnyStateTransition("Boom", "Boom");
    box->SetDefaultState("Idle");
    prize->treasureBox = box;

    GameObject* sparkle = MakeRect(card, "TreasureFx", {300, 300}, {0, 60});
    auto* treasureCtl = card->AddComponent<TreasureController>();
    ParticleSystem* fx = ParticlePresets::CoinSparkle(sparkle);
    // Otherwise the coins would sparkle as soon as the panel is shown, with the chest still
    // closed.
    fx->playOnAwake = false;
    treasureCtl->treasureFx = fx;

    GameObject* fireworks = MakeRect(card, "FireWorks", {10, 10}, {0, 120});
    ParticlePresets::ConfettiBurst(fireworks);
    // Switched off so the confetti waits until the object is activated.
    fireworks->SetActive(false);
    prize->fireWorksObj = fireworks;

    GameObject* coins = MakeRect(card, "PrizeCoin", {520, 130}, {0, -250});
    AddCard(coins, palette::kWhite, palette::kCardEdge, 65)->raycastTarget = false;
    MakeRect(coins, "Coin", {100, 100}, {-150, 0})->AddComponent<Icon>()->kind = Icon::Kind::Coin;
    Text* amount = MakeLabel(coins, "Amount", "", {300, 110}, {50, 0}, 72, palette::kGoldDeep)->GetComponent<Text>();
    amount->font = kTitleFont;
    prize->prizeCoinTxt = amount;
    coins->SetActive(false);
    prize->prizeCoinObj = coins;

    Handle<LevelUpPrizeController> hp(prize);
    prize->claimPrizeBtn =
        MakeButton(card, "ButtonClaimPrize", "افتح الصندوق", {520, 160}, {0, -420}, ButtonStyle::Primary, [hp] {
            if (auto* p = hp.get()) p->ClaimPrize();
        });
    // Has the same place and size as the claim button, so only one of the two should be active at
    // a time.
    GameObject* next =
        MakeButton(card, "ButtonContinue", "متابعة", {520, 160}, {0, -420}, ButtonStyle::Secondary, [hp] {
            if (auto* p = hp.get()) p->ContinueBtn();
        });
    next->SetActive(false);
    prize->continueBtn = next;

    root->SetActive(false);
    return root;
}

}  // namespace qb
