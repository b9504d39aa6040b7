/*
 * Reads the mode's settings from JSON over a ModeSettings that starts with its defaults. Load
 * fetches the file and gives its text to Parse; a missing file or text that is not an object logs
 * an error and yields the defaults. Compliments, themes and gifts are each collected in a
 * temporary list that replaces the default one when at least one item was usable, so none of these
 * lists ends up empty.
 */
#include "wordstack/ModeSettings.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace qb::wordstack {

namespace {
using nlohmann::json;
// Takes three integers and clamps them: [300, -5, 128] becomes 255, 0, 128. Alpha is fixed at 255
// and further elements are ignored; a short array or a non-integer among the first three gives the
// whole fallback.
Color ReadColor(const json& j, Color fallback) {
    if (!j.is_array() || j.size() < 3) return fallback;
    for (int i = 0; i < 3; ++i)
        if (!j[i].is_number_integer()) return fallback;
    // The clamp has to come before the cast, since 300 cast to eight bits would wrap to 44.
    auto c = [&](int i) { return static_cast<std::uint8_t>(std::clamp(j[i].get<int>(), 0, 255)); };
    return {c(0), c(1), c(2), 255};
}
// The array must hold exactly two colours. Each falls back on its own, so a bad top colour does
// not cost a good bottom one.
void ReadPair(const json& t, const char* key, Color& top, Color& bottom) {
    if (!t.contains(key) || !t[key].is_array() || t[key].size() != 2) return;
    top = ReadColor(t[key][0], top);
    bottom = ReadColor(t[key][1], bottom);
}
}  // namespace

ModeSettings ModeSettings::Parse(const std::string& text) {
    ModeSettings s;
    json j = json::parse(text, nullptr, false);
    if (!j.is_object()) {
        Log::Error("[GameManager] The word-stack settings are not a JSON object; using the defaults");
        return s;
    }
    // Leaves the default standing when the key is absent or its value is not an integer.
    auto num = [&](const char* key, int& out) {
        if (j.contains(key) && j[key].is_number_integer()) out = j[key].get<int>();
    };
    num("startingCoins", s.startingCoins);
    num("watchAdReward", s.watchAdReward);
    num("extraWordsAmount", s.extraWordsAmount);
    num("extraWordsReward", s.extraWordsReward);
    // Zero or a negative amount from the file becomes 1.
    s.extraWordsAmount = std::max(1, s.extraWordsAmount);
    if (j.contains("hintInfos") && j["hintInfos"].is_array()) {
        // Cleared as soon as the key holds an array, unlike the lists below: an empty array here
        // leaves the mode with no hint entries.
        s.hintInfos.clear();
        for (auto& h : j["hintInfos"])
            if (h.is_object() && h.contains("id") && h["id"].is_string())
                s.hintInfos.push_back({h["id"].get<std::string>(), h.value("startAmount", 0), h.value("cost", 0)});
    }
    if (j.contains("compliments") && j["compliments"].is_array()) {
        std::vector<std::string> c;
        for (auto& t : j["compliments"])
            if (t.is_string()) c.push_back(t.get<std::string>());
        if (!c.empty()) s.compliments = std::move(c);
    }
    if (j.contains("themes") && j["themes"].is_array()) {
        std::vector<Theme> themes;
        for (auto& t : j["themes"]) {
            if (!t.is_object()) continue;
            // Starts from the theme defaults, so a theme needs to list just the colours it
            // changes; the current colours are passed as the fallbacks.
            Theme th;
            th.name = t.value("name", std::string());
            th.isLocked = t.value("isLocked", false);
            th.coinsToUnlock = std::max(0, t.value("coinsToUnlock", 0));
            ReadPair(t, "background", th.backgroundTop, th.backgroundBottom);
            ReadPair(t, "tile", th.tileTop, th.tileBottom);
            ReadPair(t, "selected", th.selectedTop, th.selectedBottom);
            ReadPair(t, "hint", th.hintTop, th.hintBottom);
            if (t.contains("letter")) th.letter = ReadColor(t["letter"], th.letter);
            if (t.contains("accent")) th.accent = ReadColor(t["accent"], th.accent);
            // A theme without a name is dropped, however complete its colours are.
            if (!th.name.empty()) themes.push_back(th);
        }
        if (!themes.empty()) s.themes = std::move(themes);
    }
    if (j.contains("gifts") && j["gifts"].is_array()) {
        std::vector<Gift> gifts;
        // Gifts need a string id; a negative amount is raised to 0.
        for (auto& g : j["gifts"])
            if (g.is_object() && g.contains("giftId") && g["giftId"].is_string())
                gifts.push_back({g["giftId"].get<std::string>(), std::max(0, g.value("giftAmount", 0))});
        if (!gifts.empty()) s.gifts = std::move(gifts);
    }
    return s;
}

ModeSettings ModeSettings::Load(const std::filesystem::path& assetsDir) {
    std::ifstream in(assetsDir / "modes" / "wordstack.json");
    if (!in) {
        Log::Error("[GameManager] No word-stack settings in " + (assetsDir / "modes" / "wordstack.json").string());
        return {};
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str());
}

}  // namespace qb::wordstack
