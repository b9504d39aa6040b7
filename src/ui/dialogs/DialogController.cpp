/*
 * Builds windows from the template array and keeps the single current window plus the stack
 * beneath it. A window goes from GetDialog to ShowDialog, which settles with the window already on
 * screen, subscribes to the new one's signals and pushes it on `dialogs`. Its closed signal leads
 * to OnOneDialogClosed, which brings back the window below or reports that none is left. `current`
 * and `dialogs` hold handles, so they are tested before use.
 */
#include "ui/dialogs/DialogController.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/CExtension.h"
#include "ui/Paragraph.h"
#include "ui/dialogs/OkDialog.h"
#include "ui/dialogs/YesNoDialog.h"

namespace qb {

void DialogController::Awake() { instance = this; }

// A newer manager may have taken over `instance` in its Awake before this one is destroyed;
// clearing it without the check would lose that one.
void DialogController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

Dialog* DialogController::GetDialog(DialogType type) {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= static_cast<int>(baseDialogs.size()) || !baseDialogs[index])
        throw std::out_of_range("no dialog template for type " + std::to_string(index));
    const Prefab& base = baseDialogs[index];
    // The copy carries its type from the moment it exists (before its creation hook runs).
    Prefab typed = [&base, type](GameObject* parent) {
        GameObject* obj = base(parent);
        if (Dialog* d = obj ? obj->GetComponent<Dialog>() : nullptr) d->dialogType = type;
        return obj;
    };
    GameObject* obj = Engine::Get().Instantiate(typed, nullptr);
    Dialog* dialog = obj ? obj->GetComponent<Dialog>() : nullptr;
    if (!dialog) throw std::logic_error("dialog template " + std::to_string(index) + " made no dialog");
    return dialog;
}

void DialogController::ShowDialog(DialogType type, DialogShow option) { ShowDialog(GetDialog(type), option); }

void DialogController::ShowDialog(Dialog* dialog, DialogShow option) {
    if (!dialog) return;
    bool reshow = option == DialogShow::SHOW_PREVIOUS;
    if (Dialog* cur = current.get()) {
        switch (option) {
            case DialogShow::DONT_SHOW_IF_OTHERS_SHOWING:
                // The refused window was already created by the caller, so it is destroyed here;
                // its pointer must not be used after the call.
                Engine::Get().Destroy(dialog->gameObject());
                return;
            case DialogShow::REPLACE_CURRENT:
                cur->Close();
                break;
            case DialogShow::STACK:
                cur->Hide();
                break;
            default:  // SHOW_PREVIOUS re-shows; OVER_CURRENT leaves the current window underneath
                break;
        }
    }
    current = dialog;
    // A window coming back is already connected and on the stack; doing either again would run
    // OnOneDialogClosed twice for one close and leave a duplicate entry.
    if (!reshow) {
        Handle<DialogController> self(this);
        dialog->onDialogOpened.Connect([self](Dialog* d) {
            if (self) self->OnOneDialogOpened(d);
        });
        dialog->onDialogClosed.Connect([self](Dialog* d) {
            if (self) self->OnOneDialogClosed(d);
        });
        dialogs.emplace_back(dialog);
    }
    dialog->Show();
    onDialogsOpened.Emit();
}

// With A open and B stacked on it, `dialogs` is [A, B]. When B closes it is popped, A is found
// alive and shown again, and onDialogsClosed waits until A closes too. A close signal from a
// window that is not current changes nothing.
void DialogController::OnOneDialogClosed(Dialog* dialog) {
    if (!dialog || current.get() != dialog) return;
    current = nullptr;
    if (!dialogs.empty()) dialogs.pop_back();
    // A window that closed while another was over it is already gone (or going): skip it.
    while (!dialogs.empty() && (!dialogs.back() || dialogs.back()->IsClosing())) dialogs.pop_back();
    if (dialogs.empty()) {
        onDialogsClosed.Emit();
        return;
    }
    // `current` is null here, so the show mode only serves to skip the connecting and pushing.
    ShowDialog(dialogs.back().get(), DialogShow::SHOW_PREVIOUS);
}

void DialogController::ShowYesNoDialog(const std::string& title, const std::string& content,
                                       std::function<void()> onYesListener, std::function<void()> onNoListener,
                                       DialogShow option) {
    auto* dialog = GetDialog<YesNoDialog>(DialogType::YesNo);
    if (!dialog) throw std::logic_error("the YesNo template is not a YesNoDialog");
    if (dialog->title && !title.empty()) CExtension::SetText(dialog->title.get(), title);
    if (dialog->message && !content.empty()) Paragraph::Put(dialog->message.get(), content);
    // Texts and handlers go in before ShowDialog, which may destroy the window when another is
    // showing.
    dialog->onYesClick = std::move(onYesListener);
    dialog->onNoClick = std::move(onNoListener);
    ShowDialog(dialog, option);
}

void DialogController::ShowOkDialog(const std::string& title, const std::string& content,
                                    std::function<void()> onOkListener, DialogShow option) {
    auto* dialog = GetDialog<OkDialog>(DialogType::Ok);
    if (!dialog) throw std::logic_error("the Ok template is not an OkDialog");
    if (dialog->title && !title.empty()) CExtension::SetText(dialog->title.get(), title);
    if (dialog->message && !content.empty()) Paragraph::Put(dialog->message.get(), content);
    dialog->onOkClick = std::move(onOkListener);
    ShowDialog(dialog, option);
}

void DialogController::CloseCurrentDialog() {
    if (Dialog* cur = current.get()) cur->Close();
}

// Looks at the current window only; one of that type lower in the stack stays.
void DialogController::CloseDialog(DialogType type) {
    if (Dialog* cur = current.get(); cur && cur->dialogType == type) cur->Close();
}

}  // namespace qb
