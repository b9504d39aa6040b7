/*
 * Sells coin packs and credits the orders the store reports as paid. Start fills the packs, sets
 * up a store unless one was given, and credits orders left over from an earlier run; Update then
 * drives the store, whose answers come back through OnResult. New and left-over orders both go
 * through Credit, which writes the order to the journal, adds the coins, marks the entry credited
 * and only then acknowledges it. That order of steps lets the next start tell how far an
 * interrupted order got.
 */
#include "services/StoreManager.h"

#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/core/Engine.h"
#include "progress/CurrencyController.h"
#include "progress/GameDataController.h"
#include "services/TestStore.h"
#include "ui/Sound.h"
#include "ui/dialogs/DialogController.h"

namespace qb {

std::vector<CoinPack> StoreManager::PacksFromSettings() {
    std::vector<CoinPack> out;
    const nlohmann::json& store = Settings::Shared().Section("store");
    if (auto it = store.find("packs"); it != store.end() && it->is_array())
        for (auto& p : *it) {
            if (!p.is_object()) continue;
            CoinPack pack{p.value("id", ""), p.value("coins", 0), p.value("price", "")};
            // A pack without an id, or with zero or fewer coins, is left out; if none remains, the
            // built-in packs below are sold.
            if (!pack.id.empty() && pack.coins > 0) out.push_back(std::move(pack));
        }
    if (out.empty())
        out = {
            {"coins_500", 500, "0.99 دولار"}, {"coins_1200", 1200, "1.99 دولار"}, {"coins_3000", 3000, "3.99 دولار"}};
    return out;
}

const CoinPack* StoreManager::FindPack(const std::string& id) const {
    // The result points into packs, so it holds only until that vector changes. Of two packs with
    // the same id the first wins.
    for (auto& p : packs)
        if (p.id == id) return &p;
    return nullptr;
}

void StoreManager::UseStore(std::unique_ptr<Store> store) {
    store_ = std::move(store);
    // The new store has its own unacknowledged orders, so ResumePending must be able to run again.
    resumed_ = false;
}

PurchaseJournal& StoreManager::Journal() {
    if (!journal_) {
        GameDataController* data = GameDataController::instance.get();
        journal_ = std::make_unique<PurchaseJournal>(data ? data->dataDir() : Engine::Get().dataDir());
    }
    return *journal_;
}

void StoreManager::Start() {
    if (packs.empty()) packs = PacksFromSettings();
    if (!store_) {
        const auto mode = TestStore::ParseMode(Settings::Shared().GetString("store", "testStore", "buy"));
        GameDataController* data = GameDataController::instance.get();
        store_ = std::make_unique<TestStore>(data ? data->dataDir() : Engine::Get().dataDir(),
                                             mode.value_or(TestStore::Mode::Buy));
    }
    ResumePending();
}

void StoreManager::Update() {
    if (store_) store_->Tick(Engine::Get().time().unscaledDeltaTime);
}

void StoreManager::Buy(const std::string& productId) {
    StoreManager* m = instance.get();
    if (!m || !m->store_ || !m->FindPack(productId)) {
        Log::Warning("store: no pack " + productId);
        if (DialogController* dc = DialogController::instance.get())
            dc->ShowDialog(DialogType::PurchaseFailed, DialogShow::STACK);
        return;
    }
    // The answer comes later, so the callback keeps a handle and not a bare pointer. If the
    // manager is gone by then, the order stays unacknowledged and ResumePending can credit it.
    Handle<StoreManager> self(m);
    m->store_->Purchase(productId, [self](PurchaseResult r, const StoreOrder& order) {
        if (StoreManager* s = self.get()) s->OnResult(r, order);
    });
}

void StoreManager::OnResult(PurchaseResult r, const StoreOrder& order) {
    DialogController* dc = DialogController::instance.get();
    switch (r) {
        case PurchaseResult::Purchased: {
            const int coins = Credit(order);
            // Set before the success window opens, because that window shows it.
            lastCredited = coins;
            Log::Info("store: order " + order.orderId + " credited " + std::to_string(coins) + " coins");
            if (Sound* s = Sound::instance.get()) s->Play(Sound::Others::prizeCoin, 1.0f);
            if (dc) dc->ShowDialog(DialogType::PurchaseSuccess, DialogShow::STACK);
            break;
        }
        case PurchaseResult::Cancelled:
            Log::Info("store: purchase of " + order.productId + " cancelled");
            break;
        case PurchaseResult::Failed:
            Log::Warning("store: purchase of " + order.productId + " failed");
            if (dc) dc->ShowDialog(DialogType::PurchaseFailed, DialogShow::STACK);
            break;
    }
}

int StoreManager::Credit(const StoreOrder& order) {
    GameDataController* data = GameDataController::instance.get();
    const CoinPack* pack = FindPack(order.productId);
    if (!data || !pack) {
        Log::Error("store: cannot credit order " + order.orderId);
        return 0;
    }
    PurchaseJournal& journal = Journal();
    PurchaseJournal::Entry entry;
    // A known order is credited with the coins noted in its entry, even if the pack's amount has
    // changed since.
    if (const PurchaseJournal::Entry* known = journal.Find(order.orderId)) {
        entry = *known;
        // Pending at start: the credit was the only change in that window, so a balance already
        // past it means the coins were saved before the crash.
        if (entry.state == PurchaseJournal::State::Pending && data->coins == entry.balanceBefore + entry.coins)
            entry.state = PurchaseJournal::State::Credited;
        if (entry.state == PurchaseJournal::State::Credited) {
            journal.Put(entry);
            store_->Acknowledge(order.orderId);
            return 0;
        }
    } else {
        // The balance noted here is what later decides a Pending entry. With 200 coins and a pack
        // of 500, a restart that finds 700 coins takes the credit as made, while one that finds
        // 200 makes it now.
        entry = {order.orderId, order.productId, pack->coins, data->coins, PurchaseJournal::State::Pending};
        // Coins given without a written entry could be given again at the next start, so the order
        // is neither credited nor acknowledged.
        if (!journal.Put(entry)) {
            Log::Error("store: journal not written; order " + order.orderId + " is credited at the next start");
            return 0;
        }
    }
    CurrencyController::CurrencyCoinManageIncrease(entry.coins);
    entry.state = PurchaseJournal::State::Credited;
    journal.Put(entry);
    store_->Acknowledge(order.orderId);
    return entry.coins;
}

void StoreManager::ResumePending() {
    if (resumed_ || !store_) return;
    resumed_ = true;
    // Unacknowledged returns a copy, so Credit can acknowledge orders while the loop runs.
    for (const StoreOrder& o : store_->Unacknowledged()) {
        const int coins = Credit(o);
        if (coins > 0) Log::Info("store: interrupted order " + o.orderId + " credited " + std::to_string(coins));
    }
}

}  // namespace qb
