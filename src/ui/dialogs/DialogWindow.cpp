/*
 * Assembles the parts that dialog templates share: root, card with title ribbon, close button and
 * message. MakeDialogWindow calls MakeRoot first, adds the dialog component, then calls MakeCard,
 * and hands the animator and title it got through reference parameters to Wire, which stores them
 * in the dialog. Positions are worked out from the card's size, measured from its centre.
 */
#include "ui/dialogs/DialogWindow.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/render/Canvas.h"
#include "platform/render/TransitionLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/Paragraph.h"
#include "ui/dialogs/DialogCatalog.h"
#include "ui/kit/UiKit.h"

namespace qb::dialog_window {

using namespace ui;

namespace {
constexpr Color kCardBottom{250, 240, 222, 255};
}

GameObject* MakeRoot(GameObject* parent, DialogType type, Animator*& anim) {
    const std::string name = DialogCatalog::ObjectName(type);
    GameObject* root = parent ? parent->CreateChild(name) : Engine::Get().CreateObject(name);
    root->transform.isRect = true;
    root->transform.sizeDelta = {Canvas::kReferenceWidth, Canvas::kReferenceHeight};
    root->AddComponent<Canvas>()->sortingOrder = DialogCatalog::kSortingOrder;
    root->AddComponent<CanvasGroup>();
    // Opening and closing, the window is drawn from one picture of itself.
    root->AddComponent<TransitionLayer>();
    anim = root->AddComponent<Animator>();
    Dialog::SetupAnimator(*anim, AnimationClip::PopIn(kOpenSeconds), AnimationClip::PopOut(kCloseSeconds));
    return root;
}

GameObject* MakeCard(GameObject* root, const std::string& title, Vec2 size, Text*& titleText) {
    GameObject* card = MakeRect(root, "Card", size);
    Image* face = AddCard(card, palette::kCard, kCardBottom, 56);
    face->outlineWidth = 6;
    face->outlineColor = palette::kWhite;
    // The ribbon takes 76% of the card's width up to 680: a card 800 wide gets 608, while one 1000
    // wide would get 760 and is held at 680. Its centre sits 6 below the card's top edge, so it
    // sticks out above.
    GameObject* header = MakeRect(card, "Header", {std::min(size.x * 0.76f, 680.0f), 136}, {0, size.y / 2 - 6});
    Image* ribbon = AddCard(header, palette::kOrange, palette::kOrangeDeep, 68);
    ribbon->outlineWidth = 6;
    ribbon->outlineColor = palette::kWhite;
    ribbon->shadowBlur = 16;
    const Vec2 headerSize = header->transform.size();
    titleText = AddLabel(MakeRect(header, "Title", {headerSize.x - 60, headerSize.y}, {0, 4}), title, 64,
                         palette::kWhite, TextAnchor::MiddleCenter, kTitleFont);
    titleText->outlineColor = {120, 50, 10, 90};
    return card;
}

void AddCloseButton(GameObject* card, Vec2 size, std::function<void()> onClick) {
    // For a 900 by 1000 card the button lands at (-416, 466).
    MakeIconButton(card, "ButtonClose", Icon::Kind::Close, 104, {-size.x / 2 + 34, size.y / 2 - 34},
                   ButtonStyle::Danger, std::move(onClick));
}

void Wire(Dialog& dialog, Animator* anim, Text* title, DialogType type) {
    dialog.anim = anim;
    // Same clip and length as the closing animation given to the animator in MakeRoot; change the
    // two together.
    dialog.hidingAnimation = AnimationClip::PopOut(kCloseSeconds);
    dialog.dialogType = type;
    dialog.title = title;
}

Text* MakeMessage(GameObject* card, std::string_view text, Vec2 size, Vec2 pos, float fontSize) {
    // Created empty so that the text goes in through Paragraph::Put, after the label's size and
    // line spacing are set.
    Text* t = MakeLabel(card, "Message", "", size, pos, fontSize, palette::kInk)->GetComponent<Text>();
    t->lineSpacing = 1.1f;
    Paragraph::Put(t, text);
    return t;
}

}  // namespace qb::dialog_window
