#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qb {

// What the game has done with each paid order, kept in "purchases.json" of the data folder.
// Crediting an order writes it as pending with the balance before the credit, saves the coins,
// then writes it as credited. A start that finds an order still pending knows the crash came in
// that window, where the credit is the only change of the balance: the balance tells whether it
// had been saved.
class PurchaseJournal {
public:
    static constexpr const char* kFileName = "purchases.json";
    enum class State { Pending, Credited };
    struct Entry {
        std::string orderId;
        std::string productId;
        int coins = 0;
        int balanceBefore = 0;
        State state = State::Pending;
    };

    explicit PurchaseJournal(const std::filesystem::path& dataDir);
    const Entry* Find(const std::string& orderId) const;
    bool Put(const Entry& e);
    const std::vector<Entry>& entries() const { return entries_; }

private:
    bool Write() const;
    std::filesystem::path file_;
    std::vector<Entry> entries_;
};

}  // namespace qb
