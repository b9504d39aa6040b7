#pragma once
#include "ui/dialogs/OkDialog.h"

namespace qb {

// The no-connection window: it plays the alert sound every time it opens.
class NetworkError : public OkDialog {
public:
    void OnEnable() override;
    void ClosePanel() { Close(); }
};

}  // namespace qb
