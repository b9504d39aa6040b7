#pragma once

#include <string>
#include <string_view>

namespace qb {

// Keyed digest of a coin balance: HMAC-SHA256 under the build's "prefs.coinSealKey" of the text
// "coins:" + the balance in decimal, as 64 lower-case hex digits. Kept next to the balance in the
// save file and in the backup keys; a balance that does not match its seal was not written by the game.
class CoinSeal {
public:
    static std::string For(int coins);
    static bool Matches(int coins, std::string_view seal);
};

}  // namespace qb
