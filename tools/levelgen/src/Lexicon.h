#pragma once

#include "ArabicText.h"
#include "Blocklist.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace qb {

// What a reviewed word is, as its third column in meanings.tsv says. Nouns and adjectives
// make the best answers; verb forms, inflected forms and particles are used more sparingly.
enum class WordKind {
    Noun,       // noun or adjective lemma, or a broken plural (no tag)
    Verb,       // a verb form ("v")
    Inflected,  // a dual, a sound plural in -ون/-ين, or a word with an attached pronoun ("f")
    Particle,   // particle, pronoun or other function word ("p")
};

// A word that may become an answer.
struct AnswerWord {
    std::u32string text;
    std::string utf8;
    ArabicText::LetterCounts counts{};
    double score = 0;     // commonness, higher is more common
    std::string meaning;  // empty while the word has no reviewed meaning
    WordKind kind = WordKind::Noun;
    bool everyday = false;  // in the hand-set tier of words every child knows
};

// One themed word-stack pack as written by hand in data/lexicon/wordstack/.
struct ThemePack {
    std::string id;           // file name without extension, e.g. "01_fruit"
    std::string displayName;  // Arabic pack title
    std::string hint;         // Arabic hint shown with every level of the pack
    std::vector<std::u32string> words;
};

// Everything the generator reads from data/lexicon/.
class Lexicon {
public:
    // Throws std::runtime_error naming the file and line of any malformed input.
    static Lexicon load(const std::filesystem::path& dir, const std::filesystem::path& blocklist);

    const Blocklist& blocklist() const { return blocklist_; }
    // Every acceptable word (attested list plus all words with meanings), blocked words
    // removed, sorted by code point.
    const std::vector<std::u32string>& validWords() const { return valid_; }
    // Words allowed as answers: those with a meaning, and in propose mode also the
    // unreviewed candidates that were not rejected. Sorted by code point.
    std::vector<AnswerWord> answerPool(bool propose) const;
    const std::vector<ThemePack>& packs() const { return packs_; }
    std::size_t meaningCount() const { return meanings_.size(); }
    std::size_t everydayCount() const { return everyday_.size(); }

private:
    Blocklist blocklist_;
    std::vector<std::u32string> valid_;
    std::map<std::u32string, double> candidates_;
    std::map<std::u32string, std::string> meanings_;
    std::map<std::u32string, WordKind> kinds_;
    std::map<std::u32string, bool> everyday_;
    std::map<std::u32string, bool> rejected_;
    std::vector<ThemePack> packs_;
};

}  // namespace qb
