// qb-levelgen: builds the game's word content from data/lexicon/.
//   qb-levelgen --lexicon DIR --out ASSETS [--blocklist FILE] [--propose FILE] [--quiet]
// --blocklist is the game's list of refused words (default: assets/content/blocklist.txt next
// to the lexicon's data/ folder).
// --propose lets unreviewed candidate words become answers and lists those that still
// need a meaning in FILE; the content it writes is a draft, never to be committed.
#include "ContentWriter.h"
#include "LevelPlanner.h"
#include "Lexicon.h"
#include "WordStackBuilder.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
    std::string lexiconDir, outDir, proposeFile, blocklistFile;
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "qb-levelgen: " << arg << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--lexicon")
            lexiconDir = value();
        else if (arg == "--out")
            outDir = value();
        else if (arg == "--blocklist")
            blocklistFile = value();
        else if (arg == "--propose")
            proposeFile = value();
        else if (arg == "--quiet")
            quiet = true;
        else {
            std::cerr << "qb-levelgen: unknown argument " << arg << "\n";
            return 2;
        }
    }
    if (lexiconDir.empty() || outDir.empty()) {
        std::cerr << "usage: qb-levelgen --lexicon DIR --out ASSETS [--blocklist FILE] [--propose FILE] [--quiet]\n";
        return 2;
    }
    if (blocklistFile.empty())
        blocklistFile =
            (std::filesystem::path(lexiconDir) / ".." / ".." / "assets" / "content" / "blocklist.txt").string();
    try {
        const bool propose = !proposeFile.empty();
        std::ostringstream nowhere;
        std::ostream& log = quiet ? static_cast<std::ostream&>(nowhere) : std::cout;
        log << "reading lexicon from " << lexiconDir << "\n";
        const auto lexicon = qb::Lexicon::load(lexiconDir, blocklistFile);
        const auto pool = lexicon.answerPool(propose);
        log << "valid words: " << lexicon.validWords().size() << ", reviewed meanings: " << lexicon.meaningCount()
            << ", everyday tier: " << lexicon.everydayCount() << ", answer pool: " << pool.size()
            << ", blocklist entries: " << lexicon.blocklist().size()
            << ", hamza spellings dropped: " << lexicon.hamzaDropped() << "\n";
        qb::LevelPlanner planner(pool, lexicon.validWords(), lexicon.validScores());
        log << "planning levels\n";
        const auto levels = planner.plan(propose);
        const auto packs = qb::WordStackBuilder::build(lexicon.packs());
        log << "writing " << levels.size() << " levels and " << packs.size() << " word-stack packs to " << outDir
            << "\n";
        qb::ContentWriter::writeLevels(outDir, levels, pool);
        qb::ContentWriter::writeWordStack(outDir, packs, lexicon.validWords());
        if (propose) qb::ContentWriter::writeProposal(proposeFile, levels, pool);
        qb::ContentWriter::printSummary(log, levels, pool, packs);
    } catch (const std::exception& e) {
        std::cerr << "qb-levelgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
