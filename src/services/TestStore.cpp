/*
 * Plays the part of a paid store on the local machine. Purchase only queues a request; Tick
 * answers it once its delay has run out, and a bought order is saved to the file before the buyer
 * hears of it. It stays there, also across restarts, until Acknowledge removes it.
 */
#include "services/TestStore.h"

#include <nlohmann/json.hpp>

#include "platform/AtomicFile.h"
#include "platform/Log.h"

namespace qb {

TestStore::TestStore(const std::filesystem::path& dataDir, Mode m) : mode(m), file_(dataDir / kFileName) {
    std::vector<std::uint8_t> bytes;
    if (AtomicFile::Read(file_, bytes) != AtomicFile::ReadStatus::Ok) return;
    // Parsing without exceptions turns a damaged file into a non-object, so the store starts with
    // no orders and numbering from 1.
    auto j = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (!j.is_object()) return;
    nextOrder_ = j.value("next", 1);
    if (auto it = j.find("owned"); it != j.end() && it->is_array())
        for (auto& o : *it)
            if (o.is_object()) owned_.push_back({o.value("order", ""), o.value("product", "")});
}

std::optional<TestStore::Mode> TestStore::ParseMode(std::string_view text) {
    if (text == "buy") return Mode::Buy;
    if (text == "cancel") return Mode::Cancel;
    if (text == "fail") return Mode::Fail;
    return std::nullopt;
}

void TestStore::Purchase(const std::string& productId, Done done) {
    // The mode is copied into the request, so changing it later affects only later purchases.
    pending_.push_back({answerSeconds, productId, mode, std::move(done)});
}

void TestStore::Tick(float dt) {
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        it->left -= dt;
        if (it->left <= 0) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& p : due) {
        StoreOrder order{"", p.productId};
        PurchaseResult r = PurchaseResult::Failed;
        if (p.mode == Mode::Cancel) {
            r = PurchaseResult::Cancelled;
        } else if (p.mode == Mode::Buy) {
            // The counter is saved with the orders so that ids are not used again after a restart:
            // after TEST-1 the file holds 2. The purchase journal would take a repeated id for an
            // order already credited and give no coins.
            order.orderId = "TEST-" + std::to_string(nextOrder_++);
            owned_.push_back(order);
            Write();
            r = PurchaseResult::Purchased;
        }
        if (p.done) p.done(r, order);
    }
}

void TestStore::Acknowledge(const std::string& orderId) {
    std::erase_if(owned_, [&](const StoreOrder& o) { return o.orderId == orderId; });
    Write();
}

void TestStore::Write() const {
    nlohmann::json j{{"next", nextOrder_}, {"owned", nlohmann::json::array()}};
    for (auto& o : owned_) j["owned"].push_back({{"order", o.orderId}, {"product", o.productId}});
    const std::string text = j.dump();
    if (!AtomicFile::Write(file_, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())))
        Log::Error("test store: cannot write " + file_.string());
}

}  // namespace qb
