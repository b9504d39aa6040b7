#pragma once
#include "platform/core/Handle.h"
#include "ui/dialogs/Dialog.h"

namespace qb {

class GameObject;
class Text;

// The shop: coin packs with their prices; on the desktop the test store's notice that no money
// is taken.
class ShopDialog : public Dialog {
public:
    Handle<GameObject> testStoreNotice;
    void Start() override;
    void Buy(const std::string& productId);
    void ClosePanel();
};

// The coins a purchase has added.
class PurchaseSuccessDialog : public Dialog {
public:
    Handle<Text> amountText;
    void Start() override;
    void Claim();
};

}  // namespace qb
