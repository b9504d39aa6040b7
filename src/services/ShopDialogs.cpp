/*
 * Runs the shop window and the window that shows the coins of a purchase. Opening the shop stops
 * the map's scrolling and hiding it restores the earlier setting, while purchases are passed on to
 * StoreManager.
 */
#include "services/ShopDialogs.h"

#include <string>

#include "platform/core/GameObject.h"
#include "services/StoreManager.h"
#include "ui/CExtension.h"

namespace qb {

void ShopDialog::Start() {
    Dialog::Start();
    StoreManager* m = StoreManager::instance.get();
    // With no store manager the notice is shown too.
    if (GameObject* n = testStoreNotice.get()) n->SetActive(!m || m->IsTestStore());
}

void ShopDialog::OnEnable() {
    bool* scroll = mapScrollFlag ? mapScrollFlag() : nullptr;
    // A repeated enable must not save the flag again: it would store the false set below, and
    // scrolling would stay off after closing.
    if (!scroll || heldScroll_) return;
    heldScroll_ = true;
    scrollBefore_ = *scroll;
    *scroll = false;
}

void ShopDialog::OnDisable() {
    if (!heldScroll_) return;
    heldScroll_ = false;
    // The flag is looked up afresh because the map may have gone while the shop was open.
    if (bool* scroll = mapScrollFlag ? mapScrollFlag() : nullptr) *scroll = scrollBefore_;
}

void ShopDialog::Buy(const std::string& productId) {
    PlayButton();
    StoreManager::Buy(productId);
}

void ShopDialog::ClosePanel() {
    PlayButton();
    Close();
}

void PurchaseSuccessDialog::Start() {
    Dialog::Start();
    StoreManager* m = StoreManager::instance.get();
    if (Text* t = amountText.get()) CExtension::SetText(t, std::to_string(m ? m->lastCredited : 0));
}

void PurchaseSuccessDialog::Claim() {
    PlayButton();
    Close();
}

}  // namespace qb
