#pragma once
#include "ui/dialogs/TabDialog.h"

namespace qb {

// How to play: one page per tab; the selected tab's button is lit.
class HowToPlayDialog : public TabDialog {
public:
    void Start() override;
    void TabSelected(int index) override;
    void TabUnselected(int index) override;
    void OnCloseClick();

private:
    void Light(int index, bool on);
};

}  // namespace qb
