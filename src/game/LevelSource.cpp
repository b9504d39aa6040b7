#include "game/LevelSource.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "platform/Log.h"
#include "ui/CUtils.h"

namespace qb::Tavimo {

namespace {
// Level counts by world, then sub-world.
const std::vector<std::vector<int>> kNumLevels = {{420}};
std::string g_lastError;
std::string g_lastMessage;

std::string JoinBars(const std::vector<std::string>& words) {
    std::string out;
    for (const auto& w : words) {
        if (!out.empty()) out += '|';
        out += w;
    }
    return out;
}
}  // namespace

std::string Utils::ResourcePath(int world, int subWorld, int level) {
    return "World_" + std::to_string(world) + "/SubWorld_" + std::to_string(subWorld) + "/Level_" +
           std::to_string(level);
}

std::optional<GameLevel> Utils::Parse(const std::string& text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<GameLevel> {
        if (error) *error = why;
        return std::nullopt;
    };
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    GameLevel level;
    for (auto [field, out] :
         {std::pair{"word", &level.word}, {"answers", &level.answers}, {"validWords", &level.validWords}}) {
        if (!j.contains(field)) continue;  // a missing list reads as empty
        if (!j[field].is_string()) return fail(std::string("field '") + field + "' is not text");
        *out = j[field].get<std::string>();
    }
    if (j.contains("mean")) {
        if (!j["mean"].is_array()) return fail("field 'mean' is not a list");
        for (auto& m : j["mean"]) {
            if (!m.is_string()) return fail("a meaning is not text");
            level.mean.push_back(m.get<std::string>());
        }
    }
    if (level.LetterCount() < 2) return fail("the wheel has fewer than two letters");
    if (level.AnswerList().empty()) return fail("the level has no answers");
    if (level.AnswerList().size() != level.mean.size())
        return fail("answers and meanings differ in number (" + std::to_string(level.AnswerList().size()) + " and " +
                    std::to_string(level.mean.size()) + ")");
    return level;
}

std::optional<GameLevel> Utils::Load(int world, int subWorld, int level) {
    std::string path = ResourcePath(world, subWorld, level);
    auto text = CUtils::ReadFileContent("levels/" + path + ".json");
    if (!text) {
        g_lastError = "No level record at " + path;
        g_lastMessage = "بيانات هذه المرحلة غير موجودة";
        Log::Error(g_lastError);
        return std::nullopt;
    }
    std::string why;
    auto parsed = Parse(*text, &why);
    if (parsed && !RemoveBlocked(*parsed, Blocklist())) why = "every answer is a refused word";
    if (!parsed || why.size()) {
        g_lastError = "Level record " + path + " is malformed: " + why;
        g_lastMessage = "بيانات هذه المرحلة تالفة";
        Log::Error(g_lastError);
        return std::nullopt;
    }
    g_lastError.clear();
    g_lastMessage.clear();
    return parsed;
}

int Utils::GetNumLevels(int world, int subWorld) {
    if (world < 0 || world >= static_cast<int>(kNumLevels.size()) || subWorld < 0 ||
        subWorld >= static_cast<int>(kNumLevels[world].size()))
        throw std::out_of_range("no sub-world " + std::to_string(world) + "/" + std::to_string(subWorld));
    return kNumLevels[world][subWorld];
}

const std::string& Utils::LastError() { return g_lastError; }

const std::string& Utils::LastErrorMessage() { return g_lastMessage; }

bool Utils::RemoveBlocked(GameLevel& level, const WordBlocklist& blocklist) {
    const auto valid = level.ValidWordList();
    const auto kept = blocklist.Filter(valid);
    if (kept.size() != valid.size()) level.validWords = JoinBars(kept);
    const auto answers = level.AnswerList();
    std::vector<std::string> keptAnswers, keptMeanings;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        if (blocklist.Blocks(answers[i])) {
            Log::Warning("Refused answer taken out of a level record");
            continue;
        }
        keptAnswers.push_back(answers[i]);
        keptMeanings.push_back(i < level.mean.size() ? level.mean[i] : std::string());
    }
    if (keptAnswers.size() != answers.size()) {
        level.answers = JoinBars(keptAnswers);
        level.mean = keptMeanings;
    }
    return !keptAnswers.empty();
}

const WordBlocklist& Utils::Blocklist() {
    // Read through the resource loader every time (the game data folder may change between
    // engines, as in the tests) and parsed again only when the text differs.
    static std::string cachedText;
    static WordBlocklist cached;
    static bool loaded = false;
    auto text = CUtils::ReadFileContent("content/blocklist.txt");
    if (!text) text = std::string();
    if (!loaded || *text != cachedText) {
        std::string why;
        auto list = WordBlocklist::FromText(*text, &why);
        if (!list) Log::Error("content/blocklist.txt: " + why);
        cached = list ? std::move(*list) : WordBlocklist();
        cachedText = std::move(*text);
        loaded = true;
    }
    return cached;
}

}  // namespace qb::Tavimo
