#pragma once
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "ui/dialogs/Dialog.h"

namespace qb {

// A window with tab buttons; the selected tab's content is the only one active.
class TabDialog : public Dialog {
public:
    std::vector<Handle<GameObject>> tabButtons;
    std::vector<Handle<GameObject>> tabContents;
    std::vector<Handle<GameObject>> tabNameObjects;
    std::vector<std::string> tabName;
    int currentTab = 0;

    void TabChanged(int index);
    void SetCurrentTab(int index);

    virtual void TabVisible(int index);
    virtual void TabSelected(int index);
    virtual void TabUnselected(int index);
};

}  // namespace qb
