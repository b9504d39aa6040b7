#include "ui/dialogs/DialogController.h"

namespace qb {

void DialogController::ShowDialog(DialogType, DialogShow) {}
void DialogController::ShowYesNoDialog(const std::string&, const std::string&, std::function<void()>,
                                       std::function<void()>, DialogShow) {}
void DialogController::ShowOkDialog(const std::string&, const std::string&, std::function<void()>, DialogShow) {}

}  // namespace qb
