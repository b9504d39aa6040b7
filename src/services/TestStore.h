#pragma once
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "services/Store.h"

namespace qb {

// The local test store of the desktop build: takes no money. It answers a purchase after
// `answerSeconds` as told ("buy", "cancel" or "fail") and keeps its paid, unacknowledged orders
// in a small file of the data folder, the way a real store keeps them on its server.
class TestStore : public Store {
public:
    enum class Mode { Buy, Cancel, Fail };
    static constexpr const char* kFileName = "test-store.json";

    explicit TestStore(const std::filesystem::path& dataDir, Mode mode = Mode::Buy);
    static std::optional<Mode> ParseMode(std::string_view text);

    Mode mode = Mode::Buy;
    float answerSeconds = 0.5f;

    bool IsTestStore() const override { return true; }
    void Purchase(const std::string& productId, Done done) override;
    std::vector<StoreOrder> Unacknowledged() const override { return owned_; }
    void Acknowledge(const std::string& orderId) override;
    void Tick(float dt) override;

private:
    void Write() const;
    std::filesystem::path file_;
    std::vector<StoreOrder> owned_;
    int nextOrder_ = 1;
    struct Pending {
        float left;
        std::string productId;
        Mode mode;
        Done done;
    };
    std::vector<Pending> pending_;
};

}  // namespace qb
