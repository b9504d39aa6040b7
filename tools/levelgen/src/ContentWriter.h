#pragma once

#include "LevelPlanner.h"
#include "WordStackBuilder.h"

#include <filesystem>
#include <ostream>
#include <vector>

namespace qb {

// Writes the generated content below an assets directory:
//   levels/World_0/SubWorld_0/Level_<n>.json   one level record per level
//   levels/answer_words.txt                    every answer word used, one a line
//   wordstack/packs.json                       pack titles and their level files
//   wordstack/<pack>/level_<k>.txt              hint line, then one word a line
//   wordstack/extra_words.txt                  the extra-word dictionary
class ContentWriter {
public:
    static void writeLevels(const std::filesystem::path& assets, const std::vector<PlannedLevel>& levels,
                            const std::vector<AnswerWord>& pool);
    static void writeWordStack(const std::filesystem::path& assets, const std::vector<StackPack>& packs,
                               const std::vector<std::u32string>& dictionary);
    static void printSummary(std::ostream& out, const std::vector<PlannedLevel>& levels,
                             const std::vector<AnswerWord>& pool, const std::vector<StackPack>& packs);
    // Propose mode: the answers that still need a reviewed meaning, most used first.
    static void writeProposal(const std::filesystem::path& file, const std::vector<PlannedLevel>& levels,
                              const std::vector<AnswerWord>& pool);
};

}  // namespace qb
