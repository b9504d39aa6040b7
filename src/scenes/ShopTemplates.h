#pragma once

namespace qb {

// The shop and the purchase result windows, and the persistent store manager behind them.
class ShopTemplates {
public:
    static void Register();
    static void CreateManager();
};

}  // namespace qb
