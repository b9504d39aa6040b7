/*
 * TabChanged walks the whole button list and hands each index to the hooks, which switch the
 * content of that index on or off; an index without content is skipped.
 */
#include "ui/dialogs/TabDialog.h"

namespace qb {

void TabDialog::TabChanged(int index) {
    PlayButton();
    currentTab = index;
    for (int i = 0; i < static_cast<int>(tabButtons.size()); ++i) {
        TabVisible(i);
        if (i == index)
            TabSelected(i);
        else
            TabUnselected(i);
    }
}

void TabDialog::SetCurrentTab(int index) {
    // Asking for the current tab does nothing, so a fresh dialog shows tab 0 only through
    // TabChanged.
    if (index != currentTab) TabChanged(index);
}

void TabDialog::TabVisible(int) {}

void TabDialog::TabSelected(int index) {
    if (index >= 0 && index < static_cast<int>(tabContents.size()))
        if (GameObject* g = tabContents[index].get()) g->SetActive(true);
}

void TabDialog::TabUnselected(int index) {
    if (index >= 0 && index < static_cast<int>(tabContents.size()))
        if (GameObject* g = tabContents[index].get()) g->SetActive(false);
}

}  // namespace qb
