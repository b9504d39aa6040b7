/*
 * Reads the word lists, reviewed meanings and theme packs into a Lexicon, then builds the answer
 * pool from what it holds. Order matters in load: the blocklist and the meanings must be in place
 * before the files checked against them, and the valid words are filtered, grouped by hamzaKey and
 * scored only after that. Each word read passes through wordField, so all the maps compare the
 * same normalised spelling. answerPool joins those maps word by word and doesn't touch the files
 * again.
 */
#include "Lexicon.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <stdexcept>

namespace qb {

namespace {

// Blank lines are kept, so index i is always line i + 1 of the file in error messages. Binary mode
// leaves line ends alone, and the trailing '\r' of a CRLF file is cut here on every platform.
std::vector<std::string> readLines(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

[[noreturn]] void fail(const std::filesystem::path& file, std::size_t lineNo, const std::string& what) {
    throw std::runtime_error(file.string() + ":" + std::to_string(lineNo) + ": " + what);
}

// Normalises before checking, so two raw spellings that normalise alike become one key. The error
// quotes the raw text, which can be searched for in the file.
std::u32string wordField(const std::filesystem::path& file, std::size_t lineNo, const std::string& text) {
    auto w = ArabicText::normalise(ArabicText::decode(text));
    if (!ArabicText::isWord(w)) fail(file, lineNo, "not an Arabic word: '" + text + "'");
    return w;
}

// Only a '#' in the first column counts; after a space or a word it is taken as part of the entry.
bool isComment(const std::string& line) { return line.empty() || line[0] == '#'; }

}  // namespace

Lexicon Lexicon::load(const std::filesystem::path& dir, const std::filesystem::path& blocklist) {
    Lexicon lex;
    lex.blocklist_ = Blocklist::load(blocklist);

    std::set<std::u32string> valid;
    {
        const auto file = dir / "valid_words.txt";
        const auto lines = readLines(file);
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (!isComment(lines[i])) valid.insert(wordField(file, i + 1, lines[i]));
    }
    {
        const auto file = dir / "candidates.tsv";
        const auto lines = readLines(file);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (isComment(lines[i])) continue;
            const auto tab = lines[i].find('\t');
            if (tab == std::string::npos) fail(file, i + 1, "expected word<TAB>score");
            const auto w = wordField(file, i + 1, lines[i].substr(0, tab));
            const double count = std::stod(lines[i].substr(tab + 1));
            // The logarithm flattens large counts: 7 gives 3 and 1023 gives 10. The raw count goes
            // to attested_, because the kMinAttested test below needs it unscaled. A repeated word
            // keeps its last row.
            lex.candidates_[w] = std::log2(1.0 + count);
            lex.attested_[w] = int(count);
        }
    }
    {
        const auto file = dir / "meanings.tsv";
        const auto lines = readLines(file);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (isComment(lines[i])) continue;
            const auto tab = lines[i].find('\t');
            if (tab == std::string::npos) fail(file, i + 1, "expected word<TAB>meaning");
            const auto w = wordField(file, i + 1, lines[i].substr(0, tab));
            auto meaning = lines[i].substr(tab + 1);
            WordKind kind = WordKind::Noun;
            // The tag must be cut off before the meaning is trimmed and tested for emptiness. An
            // empty third column leaves the word a Noun.
            if (const auto tab2 = meaning.find('\t'); tab2 != std::string::npos) {
                const auto tag = meaning.substr(tab2 + 1);
                meaning.erase(tab2);
                if (tag == "v")
                    kind = WordKind::Verb;
                else if (tag == "f")
                    kind = WordKind::Inflected;
                else if (tag == "p")
                    kind = WordKind::Particle;
                else if (!tag.empty())
                    fail(file, i + 1, "unknown word kind '" + tag + "' (v, f or p)");
            }
            while (!meaning.empty() && (meaning.back() == ' ' || meaning.back() == '\t')) meaning.pop_back();
            if (meaning.empty()) fail(file, i + 1, "empty meaning");
            // The lookup uses the normalised word, so two rows that look different in the file can
            // still collide here.
            if (lex.meanings_.count(w)) fail(file, i + 1, "second meaning for " + ArabicText::encode(w));
            if (lex.blocklist_.blocks(w)) fail(file, i + 1, "word is on the blocklist");
            lex.meanings_[w] = meaning;
            lex.kinds_[w] = kind;
            // A reviewed word is valid even when valid_words.txt lacks it.
            valid.insert(w);
        }
    }
    // This list and the two after it are optional, while the three files above must exist or
    // readLines throws.
    if (std::filesystem::exists(dir / "everyday.txt")) {
        const auto file = dir / "everyday.txt";
        const auto lines = readLines(file);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (isComment(lines[i])) continue;
            const auto w = wordField(file, i + 1, lines[i]);
            if (!lex.meanings_.count(w)) fail(file, i + 1, "everyday word without a reviewed meaning");
            if (lex.everyday_.count(w)) fail(file, i + 1, "repeated word");
            lex.everyday_[w] = true;
        }
    }
    // Rejection only keeps a candidate out of the proposed answers; the word can still be valid on
    // a wheel.
    if (std::filesystem::exists(dir / "rejected.txt")) {
        const auto file = dir / "rejected.txt";
        const auto lines = readLines(file);
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (!isComment(lines[i])) lex.rejected_[wordField(file, i + 1, lines[i])] = true;
    }
    // Strings reviewed and found to be no words (fragments, names, colloquial forms).
    std::set<std::u32string> notWords;
    if (std::filesystem::exists(dir / "not_words.txt")) {
        const auto file = dir / "not_words.txt";
        const auto lines = readLines(file);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (isComment(lines[i])) continue;
            std::size_t from = 0;
            // Several words may share a line. Runs of spaces give empty pieces, which the to >
            // from test skips.
            while (from < lines[i].size()) {
                auto to = lines[i].find(' ', from);
                if (to == std::string::npos) to = lines[i].size();
                if (to > from) {
                    const auto w = wordField(file, i + 1, lines[i].substr(from, to - from));
                    if (lex.meanings_.count(w)) fail(file, i + 1, "a reviewed answer word is listed as no word");
                    notWords.insert(w);
                }
                from = to + 1;
            }
        }
    }
    // The words a player may spell: every reviewed word, and the attested words common enough
    // to be known (fragments, names and misspellings are seen in few forms).
    std::map<std::u32string, std::vector<std::u32string>> families;
    // Reviewed words skip the length, count, not-a-word and alef tests. An unreviewed word of
    // three letters seen in 3 forms is dropped, and one seen in 4 goes on to the next tests.
    for (const auto& w : valid) {
        const bool reviewed = lex.meanings_.count(w) != 0;
        const auto a = lex.attested_.find(w);
        if (!reviewed && (w.size() < 3 || a == lex.attested_.end() || a->second < kMinAttested)) continue;
        if (!reviewed && notWords.count(w)) continue;
        // A short word opening on a bare alef is nearly always a word whose hamza was dropped
        // (ابد، امن، انت), which the hamza policy refuses.
        if (!reviewed && w.size() <= 4 && w[0] == U'ا') continue;
        if (lex.blocklist_.blocks(w)) continue;
        families[hamzaKey(w)].push_back(w);
    }
    // One spelling per hamza family: the reviewed ones, else the most attested.
    std::set<std::u32string> kept;
    // Reviewed spellings are all kept, even when a family has several, since each may be an answer
    // and must stay valid. With three spellings and one reviewed, hamzaDropped_ grows by 2.
    for (auto& [key, words] : families) {
        std::vector<std::u32string> reviewed;
        for (const auto& w : words)
            if (lex.meanings_.count(w)) reviewed.push_back(w);
        if (!reviewed.empty()) {
            kept.insert(reviewed.begin(), reviewed.end());
            lex.hamzaDropped_ += words.size() - reviewed.size();
            continue;
        }
        // On equal counts the comparison is reversed, so the spelling lowest in code point order
        // wins and the result is repeatable. Unreviewed words got here only with an attested_
        // entry, so operator[] adds none.
        const auto best = std::max_element(words.begin(), words.end(), [&](const auto& x, const auto& y) {
            const int ax = lex.attested_[x], ay = lex.attested_[y];
            return ax != ay ? ax < ay : x > y;
        });
        kept.insert(*best);
        lex.hamzaDropped_ += words.size() - 1;
    }
    // kept is a sorted set, which gives valid_ its code point order; both vectors are filled in
    // step and must stay parallel. A word missing from the candidates scores 1, the same as a
    // count of 1. A count of 7 scores 3, or 13 once reviewed.
    for (const auto& w : kept) {
        lex.valid_.push_back(w);
        const auto c = lex.candidates_.find(w);
        double score = c == lex.candidates_.end() ? 1.0 : c->second;
        if (lex.meanings_.count(w)) score += 10.0;  // reviewed words come first
        lex.validScores_.push_back(score);
    }

    const auto packDir = dir / "wordstack";
    if (std::filesystem::is_directory(packDir)) {
        std::vector<std::filesystem::path> files;
        for (const auto& e : std::filesystem::directory_iterator(packDir))
            if (e.path().extension() == ".txt") files.push_back(e.path());
        // Directory iteration has no fixed order, so sorting by path is what makes the pack order
        // stable.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            const auto lines = readLines(file);
            // The first two lines are taken as they are, even if they start with '#'; comments are
            // skipped only from the third line on.
            if (lines.size() < 3) fail(file, lines.size(), "expected title, hint and words");
            ThemePack pack;
            pack.id = file.stem().string();
            pack.displayName = lines[0];
            pack.hint = lines[1];
            std::set<std::u32string> seen;
            for (std::size_t i = 2; i < lines.size(); ++i) {
                if (isComment(lines[i])) continue;
                const auto w = wordField(file, i + 1, lines[i]);
                if (lex.blocklist_.blocks(w)) fail(file, i + 1, "word is on the blocklist");
                // Repeats are refused within one pack only; two packs may share a word.
                if (!seen.insert(w).second) fail(file, i + 1, "repeated word");
                pack.words.push_back(w);
            }
            lex.packs_.push_back(std::move(pack));
        }
    }
    return lex;
}

// Works letter by letter, so رأى and رأي both become راي. The key only groups spellings and is
// never shown or stored as a word.
std::u32string Lexicon::hamzaKey(std::u32string_view word) {
    std::u32string key;
    for (char32_t c : word) {
        switch (c) {
            case U'أ':
            case U'إ':
            case U'آ':
                key.push_back(U'ا');
                break;
            case U'ؤ':
                key.push_back(U'و');
                break;
            case U'ئ':
            case U'ى':
                key.push_back(U'ي');
                break;
            default:
                key.push_back(c);
        }
    }
    // Only one hamza at the very end is dropped; one inside the word stays in the key.
    if (!key.empty() && key.back() == U'ء') key.pop_back();  // شيء / شي
    return key;
}

// The set merges words found in both maps and fixes the order, so for the same data and mode a
// pool index always means the same word. The score here lacks the bonus for reviewed words that
// validScores_ has.
std::vector<AnswerWord> Lexicon::answerPool(bool propose) const {
    std::set<std::u32string> words;
    for (const auto& [w, m] : meanings_) words.insert(w);
    if (propose)
        for (const auto& [w, s] : candidates_)
            if (!rejected_.count(w) && !blocklist_.blocks(w)) words.insert(w);
    std::vector<AnswerWord> pool;
    for (const auto& w : words) {
        AnswerWord a;
        a.text = w;
        a.utf8 = ArabicText::encode(w);
        a.counts = ArabicText::countLetters(w);
        const auto c = candidates_.find(w);
        a.score = c == candidates_.end() ? 1.0 : c->second;
        const auto m = meanings_.find(w);
        if (m != meanings_.end()) {
            a.meaning = m->second;
            a.kind = kinds_.at(w);
        }
        a.everyday = everyday_.count(w) != 0;
        pool.push_back(std::move(a));
    }
    return pool;
}

}  // namespace qb
