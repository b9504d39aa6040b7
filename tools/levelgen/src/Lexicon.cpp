#include "Lexicon.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <stdexcept>

namespace qb {

namespace {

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

std::u32string wordField(const std::filesystem::path& file, std::size_t lineNo, const std::string& text) {
    auto w = ArabicText::normalise(ArabicText::decode(text));
    if (!ArabicText::isWord(w)) fail(file, lineNo, "not an Arabic word: '" + text + "'");
    return w;
}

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
            lex.candidates_[w] = std::log2(1.0 + std::stod(lines[i].substr(tab + 1)));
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
            if (lex.meanings_.count(w)) fail(file, i + 1, "second meaning for " + ArabicText::encode(w));
            if (lex.blocklist_.blocks(w)) fail(file, i + 1, "word is on the blocklist");
            lex.meanings_[w] = meaning;
            lex.kinds_[w] = kind;
            valid.insert(w);
        }
    }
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
    if (std::filesystem::exists(dir / "rejected.txt")) {
        const auto file = dir / "rejected.txt";
        const auto lines = readLines(file);
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (!isComment(lines[i])) lex.rejected_[wordField(file, i + 1, lines[i])] = true;
    }
    for (const auto& w : valid)
        if (!lex.blocklist_.blocks(w)) lex.valid_.push_back(w);

    const auto packDir = dir / "wordstack";
    if (std::filesystem::is_directory(packDir)) {
        std::vector<std::filesystem::path> files;
        for (const auto& e : std::filesystem::directory_iterator(packDir))
            if (e.path().extension() == ".txt") files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            const auto lines = readLines(file);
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
                if (!seen.insert(w).second) fail(file, i + 1, "repeated word");
                pack.words.push_back(w);
            }
            lex.packs_.push_back(std::move(pack));
        }
    }
    return lex;
}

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
