/*
 * Gathers the words a player has found from the level records and the stored progress, then
 * narrows them by a search text. Current takes a snapshot of the progress, Collect turns it into
 * sorted entries that hold each word once, and Filter picks from those entries. Collect runs in
 * two passes, answers first and extra words second, because an extra word may take its meaning
 * from an answer of a later level.
 */
#include "navigation/WordsNotebook.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "game/LevelSource.h"
#include "game/NearMiss.h"
#include "navigation/LevelInfo.h"
#include "navigation/LevelMapDialogController.h"
#include "platform/core/Engine.h"
#include "progress/GameDataController.h"
#include "progress/Prefs.h"

namespace qb {

namespace {

struct LevelWords {
    std::vector<std::string> answers, meanings;
};

// The answers and meanings of a level; the level files do not change while the game runs, so each
// is read once (per game data folder).
const LevelWords* WordsOf(int level) {
    static std::unordered_map<std::string, std::optional<LevelWords>> cache;
    const std::string key = Engine::Get().assetsDir().string() + "#" + std::to_string(level);
    // A level that fails to load stays in the cache as an empty optional, so it isn't tried again.
    // The returned pointer stays valid as the map grows, since unordered_map doesn't move its
    // elements.
    auto [it, fresh] = cache.try_emplace(key);
    if (fresh)
        if (auto record = Tavimo::Utils::Load(0, 0, level)) it->second = LevelWords{record->AnswerList(), record->mean};
    return it->second ? &*it->second : nullptr;
}

bool RowRevealed(const std::string& row) {
    return !row.empty() && std::all_of(row.begin(), row.end(), [](char c) { return c == '1'; });
}

}  // namespace

std::vector<WordsNotebook::Entry> WordsNotebook::Collect(const Source& source) {
    std::vector<Entry> entries;
    std::unordered_set<std::string> seen;
    std::unordered_map<std::string, std::string> meanings;
    std::vector<std::pair<std::string, int>> extras;  // kept until every answer's meaning is known
    // With 3 completed levels and frontier 3 this visits levels 0 to 3; with 0 and -1, last is -1
    // and the loop doesn't run.
    const int last = std::max(source.completedLevels - 1, source.frontierLevel);
    for (int level = 0; level <= last; ++level) {
        const LevelWords* record = WordsOf(level);
        if (!record) continue;
        const std::vector<std::string>& answers = record->answers;
        const bool complete = level < source.completedLevels;
        const int land = LevelInfo::LandIndex(level + 1, source.storyLevels);
        for (size_t i = 0; i < answers.size(); ++i) {
            const std::string meaning = i < record->meanings.size() ? record->meanings[i] : std::string();
            // Recorded even for answers not yet found; the first level that has the word decides
            // its meaning.
            meanings.emplace(answers[i], meaning);
            const bool found = complete || (level == source.frontierLevel && i < source.frontierProgress.size() &&
                                            RowRevealed(source.frontierProgress[i]));
            // The found test comes first, so an unfound answer isn't marked as seen and can still
            // be listed from a later level.
            if (!found || !seen.insert(answers[i]).second) continue;
            entries.push_back({answers[i], meaning, level + 1, land, false, NearMiss::Fold(answers[i])});
        }
        if (source.foundExtraWords)
            for (std::string& w : source.foundExtraWords(level)) extras.emplace_back(std::move(w), level);
    }
    for (auto& [word, level] : extras) {
        // Found answers are already in seen, so a word found both ways is listed once, as an
        // answer.
        if (!seen.insert(word).second) continue;
        auto m = meanings.find(word);
        entries.push_back({word, m != meanings.end() ? m->second : std::string(), level + 1,
                           LevelInfo::LandIndex(level + 1, source.storyLevels), true, NearMiss::Fold(word)});
    }
    // By land, then by the level it was found in; answers before extra words of the same level.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.land != b.land) return a.land < b.land;
        if (a.level != b.level) return a.level < b.level;
        return !a.extra && b.extra;
    });
    return entries;
}

WordsNotebook::Source WordsNotebook::Current() {
    Source s;
    if (GameDataController* data = GameDataController::instance.get())
        s.completedLevels = data->lastLevelCompletedNumber;
    s.frontierLevel = Prefs::unlockedLevel();
    s.frontierProgress = Prefs::levelProgress();
    s.foundExtraWords = [](int level) { return Prefs::GetLevelFindedExtraWords(0, 0, level); };
    s.storyLevels = LevelMapDialogController::DefaultStoryLevels();
    return s;
}

std::vector<const WordsNotebook::Entry*> WordsNotebook::Filter(const std::vector<Entry>& entries,
                                                               std::string_view query) {
    std::vector<const Entry*> out;
    // Words are compared in folded form but meanings against the raw query. The returned pointers
    // point into entries, which must outlive them unchanged.
    const std::string q = NearMiss::Fold(query);
    out.reserve(entries.size());
    for (const Entry& e : entries)
        if (q.empty() || e.folded.find(q) != std::string::npos || e.meaning.find(query) != std::string::npos)
            out.push_back(&e);
    return out;
}

}  // namespace qb
