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
    // Every word a wheel or the word-stack board accepts: the reviewed words, and the attested
    // words seen in at least kMinAttested forms, one spelling per hamza family (see
    // hamzaKey), refused words removed; sorted by code point.
    const std::vector<std::u32string>& validWords() const { return valid_; }
    // How common each valid word is (same order as validWords(); reviewed words rank first).
    const std::vector<double>& validScores() const { return validScores_; }
    // Valid words dropped because a better spelling of their hamza family was kept.
    std::size_t hamzaDropped() const { return hamzaDropped_; }

    // Words that differ only in their hamza (أكل / اكل، رأس / راس، مسؤول / مسئول) share a key.
    static std::u32string hamzaKey(std::u32string_view word);
    static constexpr int kMinAttested = 4;
    // Words allowed as answers: those with a meaning, and in propose mode also the
    // unreviewed candidates that were not rejected. Sorted by code point.
    std::vector<AnswerWord> answerPool(bool propose) const;
    const std::vector<ThemePack>& packs() const { return packs_; }
    std::size_t meaningCount() const { return meanings_.size(); }
    std::size_t everydayCount() const { return everyday_.size(); }

private:
    Blocklist blocklist_;
    std::vector<std::u32string> valid_;
    std::vector<double> validScores_;
    std::size_t hamzaDropped_ = 0;
    std::map<std::u32string, int> attested_;  // raw number of attested forms
    std::map<std::u32string, double> candidates_;
    std::map<std::u32string, std::string> meanings_;
    std::map<std::u32string, WordKind> kinds_;
    std::map<std::u32string, bool> everyday_;
    std::map<std::u32string, bool> rejected_;
    std::vector<ThemePack> packs_;
};

}  // namespace qb
