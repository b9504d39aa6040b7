#pragma once

#include <vector>

#include "progress/IAPItem.h"

namespace qb {

// The shop's product list (scene data).
struct Purchaser {
    std::vector<IAPItem> iapItems;
};

}  // namespace qb
