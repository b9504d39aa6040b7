#pragma once
// Words the game never shows, accepts or lets a player take as a name. Only the standard
// library is used, so the game's server compiles this same file.
//
// The list is plain UTF-8 text, one entry a line, '#' starts a comment:
//
//   كلمة            a stem: refused with every clitic (و ف ب ل ك ال لل س), verb prefix
//                   (ي ت ن أ), ending (ة ات ون ين ان ي ية, the accusative alef, verb endings
//                   ت تم نا وا ...) and attached pronoun it can carry
//   root: ن ي ك     a root: every derived pattern of it (فاعل مفعول يفعل افتعل استفعال ...,
//                   hollow and defective forms too), with the same affixes
//   allow: بنك      a reviewed word that looks like a refused form but is not one
//   word            Latin letters: refused as a whole word of a name; "word*" also inside
//                   a longer one
//
// Matching folds the spellings that typing mixes up: diacritics and tatweel go, أ إ آ ٱ
// read as ا, ؤ as و, ئ and ى as ي, ة as ه.
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qb {

class WordBlocklist {
public:
    WordBlocklist() = default;

    // Reads the list; nothing when the file cannot be read or a line is malformed (why in
    // `error`, with the line number).
    static std::optional<WordBlocklist> LoadFile(const std::string& path, std::string* error = nullptr);
    static std::optional<WordBlocklist> FromText(std::string_view text, std::string* error = nullptr);

    // True when the word (UTF-8, as a level or dictionary stores it, or as a player typed it)
    // is a refused word in any of its forms.
    bool Blocks(std::string_view word) const;
    // True when any word of a display name is refused, also when its letters are spread out
    // with spaces, tatweel, marks or repeated letters.
    bool BlocksName(std::string_view displayName) const;
    // The entry that refuses the word ("root: نيك" or the stem), empty when it is allowed.
    std::string Reason(std::string_view word) const;

    // The words of `words` this list lets through, in their order.
    std::vector<std::string> Filter(const std::vector<std::string>& words) const;

    std::size_t StemCount() const { return stems_.size(); }
    std::size_t RootCount() const { return roots_.size(); }

    // The folded form used for matching (see above), as UTF-32.
    static std::u32string Fold(std::string_view utf8);

private:
    bool AddLine(std::string_view line, std::string* error);
    void AddRoot(const std::u32string& root, const std::string& label);
    // Which entry refuses a folded Arabic word; nullptr when none.
    const std::string* Match(const std::u32string& folded) const;
    bool Allowed(const std::u32string& folded) const;
    bool BlocksLatin(const std::string& lower) const;

    std::set<std::u32string> stems_;
    std::map<std::u32string, std::string> verbForms_;  // folded form -> "root: ..."
    std::map<std::u32string, std::string> nounForms_;
    std::set<std::string> roots_;
    std::set<std::u32string> allowed_;
    std::set<std::string> latin_;
    std::set<std::string> latinInside_;
};

}  // namespace qb
