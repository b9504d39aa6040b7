/*
 * Keeps no state of its own: the toggle reads and writes the reminder setting through
 * NotificationController.
 */
#include "services/ButtonNotificationToggle.h"

#include "services/NotificationController.h"

namespace qb {

bool ButtonNotificationToggle::SettingOn() const { return NotificationController::Enabled(); }

void ButtonNotificationToggle::ApplySetting(bool on) { NotificationController::SetEnabled(on); }

}  // namespace qb
