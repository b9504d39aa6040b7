#pragma once
#include <functional>
#include <string>
#include <vector>

namespace qb {

// A coin pack on sale: its store id, the coins it gives and the price the store shows.
struct CoinPack {
    std::string id;
    int coins = 0;
    std::string price;
};

enum class PurchaseResult { Purchased, Cancelled, Failed };

// One purchase the store has taken payment for.
struct StoreOrder {
    std::string orderId;
    std::string productId;
};

// The platform's in-app store. A purchase reports back once, later, on the game thread. A paid
// order stays unacknowledged (and is listed again at the next start) until the game has credited
// it and acknowledges it, so a purchase interrupted half-way is never lost.
class Store {
public:
    using Done = std::function<void(PurchaseResult, const StoreOrder&)>;
    virtual ~Store() = default;
    virtual bool IsTestStore() const { return false; }
    virtual void Purchase(const std::string& productId, Done done) = 0;
    virtual std::vector<StoreOrder> Unacknowledged() const = 0;
    virtual void Acknowledge(const std::string& orderId) = 0;
    virtual void Tick(float /*dt*/) {}
};

}  // namespace qb
