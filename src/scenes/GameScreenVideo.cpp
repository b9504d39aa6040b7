/*
 * Builds the video hint button and its two panels, and wires them all to one Controller_. The
 * button asks for a hint, the accept panel starts or declines the video, and the error panel
 * reports that none could be played. The panels start hidden and are handed to the controller, as
 * are the button and the labels it fills in.
 */
#include "scenes/GameScreenVideo.h"

#include "game/Controller_.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/HudWidgets.h"
#include "ui/dialogs/DialogWindow.h"
#include "ui/kit/Icon.h"
#include "ui/kit/UiKit.h"

namespace qb {

using namespace ui;

namespace {
// A card in the middle of the screen over a dim that takes every touch.
GameObject* MakePanel(GameObject* canvas, const char* name, const char* text, GameObject** card) {
    GameObject* panel = MakeFill(canvas, name);
    auto* dim = panel->AddComponent<Image>();
    dim->color = palette::kDim;
    dim->raycastTarget = true;
    GameObject* c = MakeRect(panel, "Card", {860, 560}, {0, 100});
    AddCard(c);
    dialog_window::MakeMessage(c, text, {760, 260}, {0, 90}, 52);
    *card = c;
    panel->SetActive(false);
    return panel;
}
}  // namespace

void GameScreenVideo::AttachTo(GameObject* canvas, GameObject* sideButtons) {
    // The panels stand over the game screen's own layers (tutorial hand, banners), under windows.
    GameObject* layer = MakeCanvas(nullptr, "HintVideoLayer", kPanelSortingOrder);
    GameObject* holder = canvas->CreateChild("HintVideo");
    auto* ctl = holder->AddComponent<Controller_>();
    // The callbacks share this Handle, so a press after the controller is gone does nothing.
    Handle<Controller_> h(ctl);

    GameObject* btn =
        MakeIconButton(sideButtons, "ButtonVideoHint", Icon::Kind::Play, 120, {440, 230}, ButtonStyle::Primary, [h] {
            if (Controller_* c = h.get()) c->VideoAdHint();
        });
    GameObject* bulb = MakeRect(btn, "Bulb", {56, 56}, {-46, 46});
    AddDisc(bulb, palette::kGold, palette::kGoldDeep);
    bulb->CreateChild("Icon")->transform.Stretch(10);
    bulb->FindChild("Icon")->AddComponent<Icon>()->kind = Icon::Kind::Hint;
    GameObject* badge = MakePill(btn, "VideosLeft", {64, 56}, {46, 46}, palette::kRed, palette::kRed);
    ctl->allowedVideoRewardNumText =
        MakeLabel(badge, "Count", "", {56, 50}, {0, 2}, 34, palette::kWhite)->GetComponent<Text>();
    ctl->videoBtn = btn;

    // MakePanel overwrites this pointer. The watch and later buttons must therefore be added
    // before the second call, after which card means the error panel's card.
    GameObject* card = nullptr;
    GameObject* accept = MakePanel(layer, "VideoAcceptPanel", "شاهد فيديو قصيراً واحصل على تلميح مجاني", &card);
    MakeButton(card, "ButtonWatch", "شاهد", {330, 132}, {185, -170}, ButtonStyle::Primary, [h] {
        if (Controller_* c = h.get()) c->ShowAd();
    });
    MakeButton(card, "ButtonLater", "لاحقاً", {330, 132}, {-185, -170}, ButtonStyle::Secondary, [h] {
        if (Controller_* c = h.get()) c->CloseVideoAcceptPanel();
    });
    ctl->videoAcceptPanel = accept;

    GameObject* error = MakePanel(layer, "VideoErrorPanel", "لا يوجد فيديو الآن. حاول مرة أخرى بعد قليل", &card);
    MakeButton(card, "ButtonOk", "حسناً", {400, 132}, {0, -170}, ButtonStyle::Primary, [h] {
        if (Controller_* c = h.get()) c->ClosevideoErrorPanel();
    });
    ctl->videoErrorPanel = error;
    // This label sits on the error card, because card was reassigned above.
    ctl->verifiedToken =
        MakeLabel(card, "Status", "", {700, 60}, {0, -40}, 32, palette::kInkSoft)->GetComponent<Text>();
}

}  // namespace qb
