#pragma once
#include <functional>
#include <string>

#include "platform/core/Handle.h"
#include "ui/dialogs/Dialog.h"

namespace qb {

class GameObject;
class Text;

// The shop: coin packs with their prices; on the desktop the test store's notice that no money
// is taken.
class ShopDialog : public Dialog {
public:
    // The level map's scrolling switch while a map is there (set by the scenes); the map keeps
    // still while the shop is on screen.
    static inline std::function<bool*()> mapScrollFlag;
    Handle<GameObject> testStoreNotice;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Buy(const std::string& productId);
    void ClosePanel();

private:
    bool heldScroll_ = false;
    bool scrollBefore_ = true;
};

// The coins a purchase has added.
class PurchaseSuccessDialog : public Dialog {
public:
    Handle<Text> amountText;
    void Start() override;
    void Claim();
};

}  // namespace qb
