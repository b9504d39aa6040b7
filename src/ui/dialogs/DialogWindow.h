#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/Math.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "ui/dialogs/Dialog.h"
#include "ui/dialogs/DialogCatalog.h"
#include "ui/dialogs/DialogType.h"

namespace qb {

class Animator;
class Text;

// The game's window: its own canvas over the screen, the pop animation, a rounded card with a
// title ribbon and, when asked, a close button in the card's top-left corner (the screen reads
// right to left). Every dialog template starts from it.
template <class T>
struct DialogWindow {
    GameObject* root;
    GameObject* card;
    T* dialog;
    Vec2 size;

    // Templates are built inactive: a window comes alive when it is shown.
    GameObject* Finish() const {
        root->SetActive(false);
        return root;
    }
};

// A tap handler that reaches the window only while it still exists.
template <class T, class F>
std::function<void()> OnDialog(T* dialog, F fn) {
    Handle<T> h(dialog);
    return [h, fn] {
        if (T* d = h.get()) fn(*d);
    };
}

namespace dialog_window {
inline constexpr float kOpenSeconds = 0.3f;
inline constexpr float kCloseSeconds = 0.22f;
// The root named after the window type, with its canvas, fade group and animator (the dialog
// component comes next).
GameObject* MakeRoot(GameObject* parent, DialogType type, Animator*& anim);
// The card with its ribbon and title.
GameObject* MakeCard(GameObject* root, const std::string& title, Vec2 size, Text*& titleText);
void AddCloseButton(GameObject* card, Vec2 size, std::function<void()> onClick);
void Wire(Dialog& dialog, Animator* anim, Text* title, DialogType type);
// The window's message label; the text is broken into lines that fit its width.
Text* MakeMessage(GameObject* card, std::string_view text, Vec2 size, Vec2 pos, float fontSize = 54);
}  // namespace dialog_window

template <class T>
DialogWindow<T> MakeDialogWindow(GameObject* parent, DialogType type, Vec2 size, bool closeButton = true) {
    Animator* anim = nullptr;
    GameObject* root = dialog_window::MakeRoot(parent, type, anim);
    T* dialog = root->AddComponent<T>();
    Text* titleText = nullptr;
    GameObject* card = dialog_window::MakeCard(root, DialogCatalog::Title(type), size, titleText);
    dialog_window::Wire(*dialog, anim, titleText, type);
    if (closeButton) dialog_window::AddCloseButton(card, size, OnDialog(dialog, [](T& d) { d.Close(); }));
    return {root, card, dialog, size};
}

}  // namespace qb
