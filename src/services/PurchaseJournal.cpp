/*
 * Keeps the list of orders in memory and mirrors it to a JSON array on disk. The constructor reads
 * the file once, and after that Find answers from memory. Put changes the list first and then has
 * Write replace the file with the complete list, so the file follows the list and is not read
 * again.
 */
#include "services/PurchaseJournal.h"

#include <nlohmann/json.hpp>

#include "platform/AtomicFile.h"
#include "platform/Log.h"

namespace qb {

PurchaseJournal::PurchaseJournal(const std::filesystem::path& dataDir) : file_(dataDir / kFileName) {
    std::vector<std::uint8_t> bytes;
    if (AtomicFile::Read(file_, bytes) != AtomicFile::ReadStatus::Ok) return;
    // The last argument turns exceptions off: broken text gives a discarded value, which then
    // fails the is_array test.
    auto j = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (!j.is_array()) {
        Log::Error("purchase journal unreadable: " + file_.string());
        return;
    }
    for (auto& e : j) {
        if (!e.is_object()) continue;
        Entry x;
        x.orderId = e.value("order", "");
        x.productId = e.value("product", "");
        x.coins = e.value("coins", 0);
        x.balanceBefore = e.value("before", 0);
        // A missing or unknown state reads as pending, so an order counts as credited only when
        // the file says exactly that.
        x.state = e.value("state", "") == "credited" ? State::Credited : State::Pending;
        if (!x.orderId.empty()) entries_.push_back(std::move(x));
    }
}

// The pointer leads into entries_, so a Put that adds an order may leave it dangling; copy what is
// needed before calling Put.
const PurchaseJournal::Entry* PurchaseJournal::Find(const std::string& orderId) const {
    for (auto& e : entries_)
        if (e.orderId == orderId) return &e;
    return nullptr;
}

// Returns whether the file was written. On false the list in memory already holds the new entry.
bool PurchaseJournal::Put(const Entry& e) {
    bool found = false;
    for (auto& x : entries_)
        if (x.orderId == e.orderId) {
            x = e;
            found = true;
        }
    if (!found) entries_.push_back(e);
    return Write();
}

bool PurchaseJournal::Write() const {
    nlohmann::json j = nlohmann::json::array();
    for (auto& e : entries_)
        j.push_back({{"order", e.orderId},
                     {"product", e.productId},
                     {"coins", e.coins},
                     {"before", e.balanceBefore},
                     {"state", e.state == State::Credited ? "credited" : "pending"}});
    const std::string text = j.dump();
    return AtomicFile::Write(file_, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace qb
