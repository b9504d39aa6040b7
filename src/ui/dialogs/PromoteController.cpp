/*
 * Picks a random cross-promotion of the requested type from the stored records that can be shown
 * now.
 */
#include "ui/dialogs/PromoteController.h"

#include "progress/CPlayerPrefs.h"
#include "ui/CUtils.h"

namespace qb {

std::optional<PromoteRecord> PromoteController::GetPromote(const std::string& type) {
    // Stored as one record per line: type|package|picture|url.
    const std::string stored = CPlayerPrefs::GetString("promotes", "");
    std::vector<PromoteRecord> candidates;
    for (const std::string& line : CUtils::SeparateLines(stored)) {
        auto parts = CUtils::BuildListFromString<std::string>(line, '|');
        // A line with fewer than four fields is dropped, so "popup|a|b" is skipped; fields past
        // the fourth are ignored.
        if (parts.size() < 4 || parts[0] != type) continue;
        PromoteRecord r{parts[0], parts[1], parts[2], parts[3]};
        if (CUtils::IsAppInstalled(r.package) || !CUtils::IsCacheExists(r.picture)) continue;
        candidates.push_back(std::move(r));
    }
    // GetRandom is reached only with at least one candidate.
    if (candidates.empty()) return std::nullopt;
    return CUtils::GetRandom(candidates);
}

}  // namespace qb
