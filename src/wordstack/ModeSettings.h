/*
 * Holds the word-stack mode's settings as plain data. The initialisers are the working fallback
 * values: Parse starts from a default-made ModeSettings and overwrites what the file gives in
 * usable form.
 */
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace qb::wordstack {

struct HintInfo {
    std::string id;
    int startAmount = 0;
    int cost = 0;
};

// The colours one theme gives to the themed parts of the mode's screens.
struct Theme {
    std::string name;
    bool isLocked = false;
    // Parse raises a negative price to 0.
    int coinsToUnlock = 0;
    Color backgroundTop{150, 222, 206, 255}, backgroundBottom{86, 170, 186, 255};
    Color tileTop{255, 252, 244, 255}, tileBottom{236, 226, 206, 255};
    Color letter{70, 54, 84, 255};
    Color selectedTop{255, 204, 92, 255}, selectedBottom{246, 160, 52, 255};
    Color hintTop{150, 226, 160, 255}, hintBottom{92, 190, 120, 255};
    Color accent{28, 152, 140, 255};
};

struct Gift {
    std::string giftId;
    int giftAmount = 0;
};

// The mode's content settings (assets/modes/wordstack.json); missing values keep these defaults.
struct ModeSettings {
    int startingCoins = 100;
    int watchAdReward = 30;
    // Parse keeps this at 1 or more.
    int extraWordsAmount = 3;
    int extraWordsReward = 15;
    std::vector<HintInfo> hintInfos{{"letter", 0, 0}, {"tile", 0, 0}, {"shuffle", 0, 0}};
    std::vector<std::string> compliments{"أحسنت!"};
    // Names the theme and nothing else, so it is unlocked, costs 0 coins and has the colours
    // above. It stays in the list unless the file supplies at least one named theme.
    std::vector<Theme> themes{Theme{"نعناع"}};
    std::vector<Gift> gifts{{"coin", 20}};

    static ModeSettings Parse(const std::string& text);
    static ModeSettings Load(const std::filesystem::path& assetsDir);
};

}  // namespace qb::wordstack
