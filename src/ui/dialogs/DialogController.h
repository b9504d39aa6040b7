#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Signal.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Handle.h"
#include "ui/dialogs/Dialog.h"
#include "ui/dialogs/DialogType.h"

namespace qb {

// The scene's dialog manager: creates windows from its templates, keeps the current window and
// the stack of windows opened on top of one another, and decides by the show mode what happens
// to the window already on screen.
class DialogController : public Component {
public:
    static inline Handle<DialogController> instance;

    Handle<Dialog> current;
    // Window templates indexed by DialogType value.
    std::vector<Prefab> baseDialogs;
    Signal<> onDialogsOpened;
    Signal<> onDialogsClosed;
    std::vector<Handle<Dialog>> dialogs;

    void Awake() override;
    void OnDestroy() override;

    // A new, not yet shown window of that type. Throws std::out_of_range for a type without a
    // template.
    Dialog* GetDialog(DialogType type);
    template <class T>
    T* GetDialog(DialogType type) {
        return dynamic_cast<T*>(GetDialog(type));
    }

    void ShowDialog(DialogType type) { ShowDialog(type, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING); }
    void ShowDialog(DialogType type, DialogShow option);
    void ShowDialog(Dialog* dialog, DialogShow option);
    // A missing (empty) title or content keeps the template's text.
    void ShowYesNoDialog(const std::string& title, const std::string& content, std::function<void()> onYesListener,
                         std::function<void()> onNoListener, DialogShow option);
    void ShowOkDialog(const std::string& title, const std::string& content, std::function<void()> onOkListener,
                      DialogShow option);
    void CloseCurrentDialog();
    void CloseDialog(DialogType type);
    bool IsDialogShowing() const { return static_cast<bool>(current); }
    bool IsDialogShowing(DialogType type) const { return current && current->dialogType == type; }

private:
    void OnOneDialogOpened(Dialog*) {}
    void OnOneDialogClosed(Dialog* dialog);
};

}  // namespace qb
