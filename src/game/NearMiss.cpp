/*
 * Compares a drawn word with the level's words after folding look-alike letters to one form.
 * FoldWithKinds does the work and also records which foldings it used; HintFor needs both results,
 * since equal folded text makes a near miss and the recorded kinds pick the message.
 */
#include "game/NearMiss.h"

#include <algorithm>
#include <map>

#include "game/WordText.h"

namespace qb {

namespace {

// Separate bits, so the kinds met in one word can be or-ed into a single mask.
enum Kind : unsigned { kHamza = 1, kTaaMarbuta = 2, kAlefMaqsura = 4 };

struct Folded {
    std::string text;
    unsigned kinds = 0;  // which foldings were applied
};

Folded FoldWithKinds(std::string_view word) {
    static const std::map<std::string, std::pair<std::string, Kind>> table = {
        {"أ", {"ا", kHamza}}, {"إ", {"ا", kHamza}}, {"آ", {"ا", kHamza}},      {"ؤ", {"و", kHamza}},
        {"ئ", {"ي", kHamza}}, {"ء", {"", kHamza}},  {"ة", {"ه", kTaaMarbuta}}, {"ى", {"ي", kAlefMaqsura}},
    };
    Folded f;
    for (const std::string& letter : WordText::Letters(word)) {
        if (auto it = table.find(letter); it != table.end()) {
            f.text += it->second.first;
            f.kinds |= it->second.second;
        } else {
            f.text += letter;
        }
    }
    return f;
}

}  // namespace

std::string NearMiss::Fold(std::string_view word) { return FoldWithKinds(word).text; }

bool NearMiss::Spellable(std::string_view word, std::string_view wheel) {
    std::vector<std::string> tiles = WordText::Letters(wheel);
    for (const std::string& letter : WordText::Letters(word)) {
        auto it = std::find(tiles.begin(), tiles.end(), letter);
        if (it == tiles.end()) return false;
        // A matched tile is used up, so a word with one letter twice needs two such tiles.
        tiles.erase(it);
    }
    return true;
}

std::optional<std::string> NearMiss::HintFor(std::string_view drawn, const std::vector<std::string>& words,
                                             std::string_view wheelLetters) {
    if (WordText::Length(drawn) < 2) return std::nullopt;
    const Folded d = FoldWithKinds(drawn);
    for (const std::string& w : words) {
        // This loop finishes before any folding is compared; otherwise a near miss early in the
        // list would hide an exact match further on.
        if (w == drawn) return std::nullopt;  // the drawn word is itself a word of the level
    }
    for (const std::string& w : words) {
        const Folded f = FoldWithKinds(w);
        if (f.text != d.text || !Spellable(w, wheelLetters)) continue;
        // The letters that differ say what to look at.
        const unsigned kinds = d.kinds | f.kinds;
        // Equality, not a bit test: this hint needs taa marbuta to be the sole folding in both
        // words, as with drawn مدرسه against مدرسة, where the mask is 2.
        if (kinds == kTaaMarbuta) return std::string("قريبة! انتبه للتاء المربوطة");
        if (kinds == kAlefMaqsura) return std::string("قريبة! انتبه للألف المقصورة");
        return std::string("قريبة! انتبه للهمزة");
    }
    return std::nullopt;
}

}  // namespace qb
