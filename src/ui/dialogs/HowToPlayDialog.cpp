/*
 * Colours the tab buttons of the how-to-play window so that the selected one stands out. Both tab
 * overrides let TabDialog do its part first and then call Light, which paints the button and its
 * label.
 */
#include "ui/dialogs/HowToPlayDialog.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/kit/UiKit.h"

namespace qb {

void HowToPlayDialog::Start() {
    TabDialog::Start();
    // Runs each tab through the overrides so the buttons have the right colours from the start.
    for (int i = 0; i < static_cast<int>(tabButtons.size()); ++i)
        if (i == currentTab)
            TabSelected(i);
        else
            TabUnselected(i);
}

void HowToPlayDialog::TabSelected(int index) {
    TabDialog::TabSelected(index);
    Light(index, true);
}

void HowToPlayDialog::TabUnselected(int index) {
    TabDialog::TabUnselected(index);
    Light(index, false);
}

void HowToPlayDialog::Light(int index, bool on) {
    if (index < 0 || index >= static_cast<int>(tabButtons.size())) return;
    GameObject* button = tabButtons[index].get();
    if (!button) return;
    if (auto* img = button->GetComponent<Image>()) {
        img->color = on ? ui::palette::kOrange : ui::palette::kWhite;
        img->gradientBottom = on ? ui::palette::kOrangeDeep : ui::palette::kCardEdge;
    }
    // Labels are optional: the name list may be shorter than the button list.
    if (index < static_cast<int>(tabNameObjects.size()))
        if (GameObject* name = tabNameObjects[index].get())
            if (auto* t = name->GetComponent<Text>()) t->color = on ? ui::palette::kWhite : ui::palette::kInkSoft;
}

void HowToPlayDialog::OnCloseClick() {
    PlayButton();
    Close();
}

}  // namespace qb
