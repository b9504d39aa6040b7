#pragma once
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "ui/dialogs/DialogType.h"

namespace qb {

// The scene's dialog manager (work in progress: the full show algorithm follows).
class DialogController : public Component {
public:
    static inline Handle<DialogController> instance;

    void Awake() override { instance = this; }

    void ShowDialog(DialogType type) { ShowDialog(type, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING); }
    void ShowDialog(DialogType type, DialogShow option);
    void ShowYesNoDialog(const std::string& title, const std::string& content, std::function<void()> onYesListener,
                         std::function<void()> onNoListener, DialogShow option);
    void ShowOkDialog(const std::string& title, const std::string& content, std::function<void()> onOkListener,
                      DialogShow option);
    void CloseCurrentDialog() {}
    void CloseDialog(DialogType) {}
    bool IsDialogShowing() const { return false; }
    bool IsDialogShowing(DialogType) const { return false; }
};

}  // namespace qb
