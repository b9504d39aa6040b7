#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/PurchaseJournal.h"
#include "services/Store.h"
#include "ui/Singleton.h"

namespace qb {

// The shop's side of buying coins: the packs on sale (from the settings), the store behind them
// (on the desktop the local test store), and crediting paid orders exactly once through the
// purchase journal, also for an order a crash interrupted (at the next start).
class StoreManager : public Singleton<StoreManager> {
public:
    std::vector<CoinPack> packs;
    // Coins of the last credited purchase (the success window shows them).
    int lastCredited = 0;

    // The packs of the settings ("store": {"packs": [{"id", "coins", "price"}]}), or the defaults.
    static std::vector<CoinPack> PacksFromSettings();
    const CoinPack* FindPack(const std::string& id) const;

    // Over a store of the caller's (tests, a phone port); by default the test store in the data
    // folder, answering as the setting "store.testStore" says.
    void UseStore(std::unique_ptr<Store> store);
    Store* store() const { return store_.get(); }
    bool IsTestStore() const { return store_ && store_->IsTestStore(); }

    static void Buy(const std::string& productId);
    // Credits every paid order not yet acknowledged; run at start.
    void ResumePending();

    void Start() override;
    void Update() override;
    static void ResetForTests() { instance.reset(); }

private:
    void OnResult(PurchaseResult r, const StoreOrder& order);
    // Returns the coins credited now (0 when the order had been credited already).
    int Credit(const StoreOrder& order);
    PurchaseJournal& Journal();
    std::unique_ptr<Store> store_;
    std::unique_ptr<PurchaseJournal> journal_;
    bool resumed_ = false;
};

}  // namespace qb
