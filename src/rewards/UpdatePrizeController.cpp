/*
 * Decides once per start whether a newer version has earned the player coins. Start waits out the
 * first frame, then UpdatePrizeManager compares the recorded version with the running one through
 * CompareVersions and Parts. Recording the running version is what stops a second payment.
 */
#include "rewards/UpdatePrizeController.h"

#include <vector>

#include "platform/Log.h"
#include "platform/SaveBatch.h"
#include "progress/CurrencyController.h"
#include "progress/CurrencyHandler.h"
#include "progress/GameDataController.h"
#include "ui/Sound.h"
#include "ui/dialogs/DialogController.h"

namespace qb {

namespace {
std::optional<std::vector<long>> Parts(const std::string& v) {
    if (v.empty()) return std::nullopt;
    std::vector<long> parts{0};
    // True once the current part has a digit, so ".1", "1..2" and "1." are all refused.
    bool digit = false;
    for (char c : v) {
        if (c >= '0' && c <= '9') {
            // Checked before multiplying: the largest value let through, 100000000, grows to at
            // most 1000000009, which fits even a 32-bit long.
            if (parts.back() > 100000000) return std::nullopt;
            parts.back() = parts.back() * 10 + (c - '0');
            digit = true;
        } else if (c == '.' && digit) {
            parts.push_back(0);
            digit = false;
        } else {
            return std::nullopt;
        }
    }
    if (!digit) return std::nullopt;
    return parts;
}

Routine AfterFirstFrame(UpdatePrizeController* self) {
    co_await EndOfFrame();
    self->UpdatePrizeManager();
}
}  // namespace

std::optional<int> UpdatePrizeController::CompareVersions(const std::string& a, const std::string& b) {
    auto pa = Parts(a), pb = Parts(b);
    if (!pa || !pb) return std::nullopt;
    const std::size_t n = std::max(pa->size(), pb->size());
    // Padding with zeros makes "1.2" equal "1.2.0"; "1.10" against "1.9.1" becomes 1,10,0 against
    // 1,9,1 and is decided at 10 over 9.
    pa->resize(n, 0);
    pb->resize(n, 0);
    for (std::size_t i = 0; i < n; ++i)
        if ((*pa)[i] != (*pb)[i]) return (*pa)[i] < (*pb)[i] ? -1 : 1;
    return 0;
}

void UpdatePrizeController::Start() { StartRoutine(AfterFirstFrame(this)); }

bool UpdatePrizeController::UpdatePrizeManager() {
    GameDataController* data = GameDataController::instance.get();
    if (!data) return false;
    const std::string current = GameDataController::appVersion;
    const auto order = CompareVersions(data->curAppVersion, current);
    // An unreadable version on either side pays nothing, and neither does an equal or older
    // running version.
    if (!order || *order >= 0) return false;
    if (CurrencyHandler::Alert()) {
        Log::Warning("Update prize withheld: the coin balance does not match its seal");
        // Leaves before the version is recorded, so the prize stays due and the next start checks
        // again.
        return false;
    }
    if (Sound* s = Sound::instance.get()) s->Play(Sound::Others::prizeCoin);
    if (DialogController* d = DialogController::instance.get()) d->ShowDialog(updatePrize, dialogShow);
    // The coins and the version that earned them land in one save.
    SaveBatch batch;
    data->curAppVersion = current;
    CurrencyController::CurrencyCoinManageIncrease(CurrencyHandler::GetUpdatePrizeMount());
    data->Save();
    return true;
}

}  // namespace qb
