#pragma once
#include "ui/dialogs/Dialog.h"

namespace qb {

// Asked from a story chapter's back button: back to the map, or stay in the story.
class PromoteQuitStoryDialog : public Dialog {
public:
    void ReturnToMap();
    void ClosePanel();
};

}  // namespace qb
