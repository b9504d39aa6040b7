#pragma once
#include "ui/dialogs/Dialog.h"

namespace qb {

// About the game: a plain window.
class AboutDialog : public Dialog {};

}  // namespace qb
