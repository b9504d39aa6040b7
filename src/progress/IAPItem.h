#pragma once

#include <string>

namespace qb {

// A shop product as scene data; the game performs no purchase with it.
struct IAPItem {
    enum class PType { Consumable, NonConsumable, Subscription };
    std::string productID;
    PType productType = PType::Consumable;
    std::string price;
    int value = 0;  // coins
};

}  // namespace qb
