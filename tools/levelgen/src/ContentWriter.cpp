/*
 * Turns planned levels and word-stack packs into the asset files, a console summary and a proposal
 * list of answers lacking a meaning. Levels hold answers as indexes into the word pool, so the
 * pool passed in must be the one the plan was made from. The two asset writers delete their output
 * folder before filling it, while the summary writes only to the given stream.
 */
#include "ContentWriter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>

namespace qb {

namespace {

// Creates the parent folders and replaces earlier content. Binary mode keeps line ends as a single
// \n on every platform, so the output bytes do not depend on where the tool runs.
void writeFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + file.string());
    out << text;
}

// Puts the bar only between words: three words get two bars, one word gets none, and an empty list
// gives an empty string.
std::string joinBars(const std::vector<std::string>& words) {
    std::string s;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i) s += '|';
        s += words[i];
    }
    return s;
}

}  // namespace

void ContentWriter::writeLevels(const std::filesystem::path& assets, const std::vector<PlannedLevel>& levels,
                                const std::vector<AnswerWord>& pool) {
    const auto dir = assets / "levels" / "World_0" / "SubWorld_0";
    // Clears the folder so that a shorter plan leaves no higher-numbered levels from an earlier
    // run. writeFile creates it again with the first level.
    std::filesystem::remove_all(dir);
    // A set, so an answer used in several levels is listed once, and the list comes out in byte
    // order whatever the level order.
    std::set<std::string> used;
    for (const auto& level : levels) {
        std::vector<std::string> answers, valid, mean;
        for (int a : level.answers) {
            answers.push_back(pool[std::size_t(a)].utf8);
            // Filled in step with answers, so entry k of "mean" belongs to the k-th word between
            // the bars. A missing meaning stays as an empty string to keep that pairing.
            mean.push_back(pool[std::size_t(a)].meaning);
            used.insert(pool[std::size_t(a)].utf8);
        }
        for (const auto& v : level.valid) valid.push_back(ArabicText::encode(v));
        nlohmann::ordered_json j;
        j["word"] = ArabicText::encode(level.wheel);
        j["answers"] = joinBars(answers);
        j["validWords"] = joinBars(valid);
        j["mean"] = mean;
        writeFile(dir / ("Level_" + std::to_string(level.index) + ".json"), j.dump(2) + "\n");
    }
    std::string list;
    for (const auto& w : used) list += w + "\n";
    writeFile(assets / "levels" / "answer_words.txt", list);
}

void ContentWriter::writeWordStack(const std::filesystem::path& assets, const std::vector<StackPack>& packs,
                                   const std::vector<std::u32string>& dictionary) {
    const auto dir = assets / "wordstack";
    // Removes the whole folder, so anything else placed in it is lost on each run.
    std::filesystem::remove_all(dir);
    nlohmann::ordered_json index = nlohmann::ordered_json::array();
    for (const auto& pack : packs) {
        nlohmann::ordered_json p;
        p["displayName"] = pack.displayName;
        p["levelFiles"] = nlohmann::ordered_json::array();
        for (std::size_t k = 0; k < pack.levels.size(); ++k) {
            // File numbers start at 1 while k starts at 0, so the first level of a pack is
            // level_1.txt.
            const auto name = "level_" + std::to_string(k + 1) + ".txt";
            std::string text = pack.levels[k].hint + "\n";
            for (const auto& w : pack.levels[k].words) text += ArabicText::encode(w) + "\n";
            writeFile(dir / pack.id / name, text);
            // The path is relative to the assets folder and has to match the file written just
            // above.
            p["levelFiles"].push_back("wordstack/" + pack.id + "/" + name);
        }
        index.push_back(p);
    }
    writeFile(dir / "packs.json", index.dump(2) + "\n");
    std::string dict;
    for (const auto& w : dictionary) dict += ArabicText::encode(w) + "\n";
    writeFile(dir / "extra_words.txt", dict);
}

void ContentWriter::printSummary(std::ostream& out, const std::vector<PlannedLevel>& levels,
                                 const std::vector<AnswerWord>& pool, const std::vector<StackPack>& packs) {
    std::map<std::size_t, int> perSize;
    std::map<std::size_t, int> perCount;
    std::map<int, int> uses;
    int slots = 0, shortLevels = 0, noFull = 0;
    for (const auto& l : levels) {
        ++perSize[l.wheel.size()];
        ++perCount[l.answers.size()];
        if (int(l.answers.size()) < l.target) ++shortLevels;
        // Relies on the planner sorting answers by length, which makes the last one the longest; a
        // level without answers must not get here. A five-letter wheel whose longest answer has
        // four letters is counted.
        if (pool[std::size_t(l.answers.back())].text.size() != l.wheel.size()) ++noFull;
        for (int a : l.answers) {
            ++uses[a];
            ++slots;
        }
    }
    out << "levels: " << levels.size() << "\n";
    out << "levels per wheel size:";
    for (const auto& [n, c] : perSize) out << "  " << n << " letters: " << c;
    out << "\nanswers per level:";
    for (const auto& [n, c] : perCount) out << "  " << n << ": " << c;
    std::map<int, int> histogram;
    int maxUses = 0;
    for (const auto& [w, c] : uses) {
        // Turns uses per word into words per use count: words used 1, 1 and 3 times give 1x: 2 and
        // 3x: 1, so one of the three is reported as reused.
        ++histogram[c];
        maxUses = std::max(maxUses, c);
    }
    out << "\nanswer slots: " << slots << ", distinct answer words: " << uses.size()
        << ", words reused (in 2+ levels): " << (uses.size() - std::size_t(histogram[1]))
        << ", most uses of one word: " << maxUses << "\nuses per word:";
    for (const auto& [c, n] : histogram) out << "  " << c << "x: " << n;
    int kinds[4] = {0, 0, 0, 0};
    int everydaySlots = 0, earlySlots = 0, earlyEveryday = 0;
    for (const auto& l : levels)
        for (int a : l.answers) {
            const auto& w = pool[std::size_t(a)];
            // The kind is used directly as an index, so its values must stay within the four
            // slots; a new kind needs a larger array and its own output below.
            ++kinds[int(w.kind)];
            if (w.everyday) ++everydaySlots;
            if (l.wheel.size() <= 4) {
                ++earlySlots;
                if (w.everyday) ++earlyEveryday;
            }
        }
    out << "\nanswer slots by kind:  nouns/adjectives: " << kinds[int(WordKind::Noun)]
        << "  verb forms: " << kinds[int(WordKind::Verb)] << "  inflected: " << kinds[int(WordKind::Inflected)]
        << "  particles: " << kinds[int(WordKind::Particle)] << "\neveryday-tier answer slots: " << everydaySlots
        << " (on 3- and 4-letter wheels: " << earlyEveryday << " of " << earlySlots << ")";
    out << "\nlevels below their answer target: " << shortLevels
        << ", levels whose longest answer misses a wheel letter: " << noFull << "\n";
    int stackLevels = 0;
    for (const auto& p : packs) stackLevels += int(p.levels.size());
    out << "word-stack: " << packs.size() << " packs, " << stackLevels << " levels\n";
}

void ContentWriter::writeProposal(const std::filesystem::path& file, const std::vector<PlannedLevel>& levels,
                                  const std::vector<AnswerWord>& pool) {
    // Maps a pool index to the levels where that answer lacks a meaning. An answer that already
    // has one gets no entry.
    std::map<int, std::vector<int>> needed;
    for (const auto& l : levels)
        for (int a : l.answers)
            if (pool[std::size_t(a)].meaning.empty()) needed[a].push_back(l.index);
    std::vector<std::pair<int, std::vector<int>>> rows(needed.begin(), needed.end());
    // Most needed words come first, and the stable sort leaves ties in pool order, so the same
    // plan gives the same file.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.second.size() > b.second.size(); });
    std::string text;
    for (const auto& [a, lv] : rows) {
        text += pool[std::size_t(a)].utf8 + "\t" + std::to_string(lv.size()) + "\t";
        // Uses a level's index as its position, which holds because the planner numbers levels
        // from 0 without gaps and returns them sorted. The first level in the list serves as the
        // example, shown as its wheel and all its answers.
        const auto& l = levels[std::size_t(lv.front())];
        text += ArabicText::encode(l.wheel) + ":";
        for (int x : l.answers) text += " " + pool[std::size_t(x)].utf8;
        text += "\n";
    }
    writeFile(file, text);
}

}  // namespace qb
