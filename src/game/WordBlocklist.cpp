/*
 * Decides whether a word or a display name matches a listed entry. FromText feeds AddLine, which
 * files each entry as a stem, a Latin word or an allowed word, or has AddRoot expand a
 * three-letter root into its written forms. Queries fold Arabic input the same way as the entries;
 * Match then asks Allowed, cuts prefixes and endings off with EachCut and looks up what is left.
 * Blocks takes single words and hands those without Arabic letters to BlocksName, which splits its
 * text into Arabic and Latin runs. The lists are filled while loading, and the queries are const.
 */
#include "game/WordBlocklist.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace qb {

namespace {

// Turns UTF-8 into code points and does not fail on bad input. The lead byte gives the length and
// its low bits start the value: D8 A7 gives 0x18, then 0x18 << 6 | 0x27 = 0x627, the letter alef.
std::u32string Decode(std::string_view s) {
    std::u32string out;
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {  // a broken byte reads as a separator
            out.push_back(U' ');
            ++i;
            continue;
        }
        char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = true;
        for (std::size_t k = 1; k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        out.push_back(ok ? cp : U' ');
        // After a bad continuation byte just the lead byte is skipped, so the bytes behind it are
        // read again: E2 41 42 gives a space, A and B.
        i += ok ? len : 1;
    }
    return out;
}

std::string Encode(std::u32string_view text) {
    std::string out;
    for (char32_t cp : text) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

// Characters that change nothing a reader sees: marks, tatweel, joiners and directional marks.
bool IsSilent(char32_t c) {
    return (c >= 0x064B && c <= 0x065F) || c == 0x0670 || c == 0x0640 || (c >= 0x06D6 && c <= 0x06ED) ||
           (c >= 0x200B && c <= 0x200F) || c == 0x2060 || c == 0xFEFF || c == 0x034F || (c >= 0x202A && c <= 0x202E);
}

// Gives letters that are often written for one another a single form, so إلى and الي compare
// equal. Entries and input both pass through here, and the literals in the affix and pattern
// tables must agree with it.
char32_t FoldLetter(char32_t c) {
    switch (c) {
        case U'أ':
        case U'إ':
        case U'آ':
        case U'ٱ':
            return U'ا';
        case U'ؤ':
            return U'و';
        case U'ئ':
        case U'ى':
        case U'ی':
            return U'ي';
        case U'ة':
            return U'ه';
        case U'ک':
            return U'ك';
        default:
            return c;
    }
}

// Expects a folded letter: the ranges leave out ک, ی and ٱ, which FoldLetter has replaced by then.
bool IsArabicLetter(char32_t c) { return (c >= 0x0621 && c <= 0x063A) || (c >= 0x0641 && c <= 0x064A); }

bool StartsWith(std::u32string_view s, std::u32string_view p) {
    return s.size() >= p.size() && s.substr(0, p.size()) == p;
}
bool EndsWith(std::u32string_view s, std::u32string_view x) {
    return s.size() >= x.size() && s.substr(s.size() - x.size()) == x;
}

std::u32string Collapse(std::u32string_view s) {
    std::u32string out;
    for (char32_t c : s)
        if (out.empty() || out.back() != c) out.push_back(c);
    return out;
}

using Strings = std::vector<std::u32string>;

// Joins one string from each part in every combination, in order: parts of 3 and 8 strings give
// 24. The single empty string is the seed; starting from an empty list would give no results.
Strings Product(const std::vector<Strings>& parts) {
    Strings out = {U""};
    for (const auto& part : parts) {
        Strings next;
        for (const auto& head : out)
            for (const auto& tail : part) next.push_back(head + tail);
        out = std::move(next);
    }
    return out;
}

// The set removes duplicates, and the empty string goes too because EachCut puts it in front
// itself. Longer affixes come first and ties follow code point order, which fixes the order in
// which cuts are tried.
Strings Sorted(const Strings& in) {
    std::set<std::u32string> unique(in.begin(), in.end());
    unique.erase(U"");
    Strings out(unique.begin(), unique.end());
    std::sort(out.begin(), out.end(), [](const std::u32string& x, const std::u32string& y) {
        return x.size() != y.size() ? x.size() > y.size() : x < y;
    });
    return out;
}

// Attaches a pronoun to an ending: كتبوا + ه = كتبوه, and ة shows as ت (مدرسته).
Strings WithPronouns(const Strings& ends, const Strings& pronouns) {
    Strings out;
    for (const auto& e : ends)
        for (const auto& p : pronouns) {
            std::u32string base = e;
            if (!p.empty() && base == U"وا") base = U"و";
            // Folding has already made ة into ه, so that is the letter tested; without a pronoun
            // the ending stays as it is.
            if (!p.empty() && !base.empty() && base.back() == U'ه') base.back() = U'ت';
            out.push_back(base + p);
        }
    return out;
}

// Every clitic, verb prefix and ending an undiacritised word can carry, already folded.
struct Affixes {
    Strings nounPrefixes;      // و ف + ب ل ك + ال, لل
    Strings verbPrefixes;      // و ف + ل س + ي ت ن أ
    Strings stemVerbPrefixes;  // as above without أ, which reads like the article on a stem
    Strings nounSuffixes;      // ة ات ون ين ان ي ية ... and the accusative alef, then a pronoun
    Strings verbSuffixes;      // ت تم نا وا ن ا ... then a pronoun
    std::set<std::u32string> pronouns;
    std::set<std::u32string> light;  // what a two-letter stem may carry in front
};

// Built once on first use and then shared. The literals must be in folded form, such as ه for ة
// and ا for أ, or they would never match a folded word.
const Affixes& AffixTable() {
    static const Affixes table = [] {
        const Strings conj = {U"", U"و", U"ف"};
        const Strings particle = {U"", U"ل", U"س"};
        const Strings pron = {U"", U"ه", U"ها", U"هم", U"هما", U"هن", U"ك", U"كم", U"كما", U"كن", U"ي", U"ني", U"نا"};
        Affixes a;
        a.nounPrefixes = Sorted(Product({conj, {U"", U"ب", U"ل", U"ك", U"ال", U"بال", U"لل", U"كال"}}));
        a.verbPrefixes = Sorted(Product({conj, particle, {U"ي", U"ت", U"ن", U"ا"}}));
        a.stemVerbPrefixes = Sorted(Product({conj, particle, {U"ي", U"ت", U"ن"}}));
        a.nounSuffixes = Sorted(WithPronouns({U"", U"ه", U"ات", U"ون", U"ين", U"ان", U"ي", U"يه", U"يات", U"يون",
                                              U"يين", U"يان", U"ا", U"تان", U"تين", U"اه"},
                                             pron));
        a.verbSuffixes = Sorted(WithPronouns(
            {U"", U"ت", U"تم", U"تن", U"تما", U"نا", U"وا", U"ن", U"ا", U"ان", U"ون", U"ين", U"ي", U"تا"}, pron));
        for (const auto& p : pron)
            if (!p.empty()) a.pronouns.insert(p);
        a.light = {U"و", U"ف"};
        return a;
    }();
    return table;
}

// Derived patterns of a three-letter root: 1, 2 and 3 stand for its letters. The verb stems
// also take the verb prefixes (يفعل، يتفاعل، ينفعل، يستفعل).
const Strings& VerbPatterns() {
    // The opening alef of a form such as استفعل is not in the pattern: ا is cut off as a verb
    // prefix and ست123 matches the rest.
    static const Strings p = {U"123", U"1ا23", U"ت123", U"ت1ا23", U"1ت23", U"ن123", U"ست123"};
    return p;
}
const Strings& NounPatterns() {
    // Whole forms, as noun cuts take off no verb prefix: م12و3 with كتب gives مكتوب.
    static const Strings p = {U"123",   U"1ا23",  U"12ي3",   U"12ا3",   U"12و3",   U"1ا2و3",   U"م12و3",
                              U"م123",  U"م12ا3", U"م1ا23",  U"م1ا2ي3", U"1وا23",  U"ا12ا3",   U"ا123",
                              U"ت12ي3", U"ت1ا23", U"مت1ا23", U"ت123",   U"مت123",  U"ا1ت23",   U"ا1ت2ا3",
                              U"م1ت23", U"ان123", U"ان12ا3", U"من123",  U"است123", U"است12ا3", U"مست123"};
    return p;
}

bool IsWeak(char32_t c) { return c == U'و' || c == U'ي' || c == U'ا'; }

std::string ToLowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Returns the lower case letter a character reads as, or 0 for none, which BlocksName takes as a
// separator: h3ll0 reads as hello.
char LatinOf(char32_t c) {
    if (c >= U'a' && c <= U'z') return static_cast<char>(c);
    if (c >= U'A' && c <= U'Z') return static_cast<char>(c - U'A' + U'a');
    switch (c) {  // the digits and signs that stand in for letters
        case U'0':
            return 'o';
        case U'1':
        case U'!':
            return 'i';
        case U'3':
            return 'e';
        case U'4':
        case U'@':
            return 'a';
        case U'5':
        case U'$':
            return 's';
        case U'7':
            return 't';
        default:
            return 0;
    }
}

}  // namespace

// Silent characters are dropped, so a vowel mark between two letters does not keep a word from
// matching its entry.
std::u32string WordBlocklist::Fold(std::string_view utf8) {
    std::u32string out;
    for (char32_t c : Decode(utf8)) {
        if (IsSilent(c)) continue;
        out.push_back(FoldLetter(c));
    }
    return out;
}

std::optional<WordBlocklist> WordBlocklist::LoadFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return FromText(text.str(), error);
}

// All or nothing: the first bad line discards the list. Blank and comment lines are counted too,
// so the reported number, starting at 1, matches the text.
std::optional<WordBlocklist> WordBlocklist::FromText(std::string_view text, std::string* error) {
    WordBlocklist list;
    std::size_t lineNo = 0;
    while (!text.empty()) {
        const auto nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        ++lineNo;
        std::string why;
        if (!list.AddLine(line, &why)) {
            if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        }
    }
    return list;
}

// Files one line; a # cuts off the rest, and a blank line is accepted. error must not be null, as
// it is written without a check.
bool WordBlocklist::AddLine(std::string_view line, std::string* error) {
    if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    const auto trim = [](std::string_view s) {
        const auto b = s.find_first_not_of(" \t\r");
        if (b == std::string_view::npos) return std::string_view{};
        return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
    };
    line = trim(line);
    if (line.empty()) return true;
    enum class Kind { Stem, Root, Allow } kind = Kind::Stem;
    // The prefixes are tested before the Latin check, because they begin with ASCII letters
    // themselves.
    if (line.rfind("root:", 0) == 0) {
        kind = Kind::Root;
        line = trim(line.substr(5));
    } else if (line.rfind("allow:", 0) == 0) {
        kind = Kind::Allow;
        line = trim(line.substr(6));
    }
    // An unprefixed entry that starts with an ASCII byte is Latin. abc* is stored as abc in
    // latinInside_ and plain abc in latin_, while a lone * leaves nothing and is refused.
    if (kind == Kind::Stem && (line[0] & 0x80) == 0) {
        const bool inside = line.back() == '*';
        if (inside) line.remove_suffix(1);
        if (line.empty() || !std::all_of(line.begin(), line.end(),
                                         [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); })) {
            *error = "a Latin entry holds letters only";
            return false;
        }
        (inside ? latinInside_ : latin_).insert(ToLowerAscii(std::string(line)));
        return true;
    }
    std::u32string word;
    for (char32_t c : Fold(line)) {
        if (c == U' ' || c == U'\t') {
            if (kind == Kind::Root) continue;  // root letters may be spaced out
            *error = "one word a line";
            return false;
        }
        if (!IsArabicLetter(c)) {
            *error = "not an Arabic word: " + std::string(line);
            return false;
        }
        word.push_back(c);
    }
    switch (kind) {
        case Kind::Stem:
            // EachCut leaves at least two letters, so a shorter stem could never be found.
            if (word.size() < 2) {
                *error = "an entry needs two letters or more";
                return false;
            }
            stems_.insert(word);
            break;
        case Kind::Allow:
            allowed_.insert(word);
            break;
        case Kind::Root:
            if (word.size() != 3) {
                *error = "a root has three letters";
                return false;
            }
            AddRoot(word, "root: " + Encode(word));
            break;
    }
    return true;
}

// Writes out the forms of a root in advance, so a query is a map lookup. The root must have three
// letters, which AddLine has checked. One weak letter has 3 variants, so the 7 verb patterns give
// 21 candidates.
void WordBlocklist::AddRoot(const std::u32string& root, const std::string& label) {
    roots_.insert(label);
    // A weak letter of the root reads as ا و or ي in its forms (ناك، ينيك، منيوك).
    const auto variants = [](char32_t c) {
        Strings v = {std::u32string(1, c)};
        if (IsWeak(c))
            for (const char32_t* alt : {U"ا", U"و", U"ي"})
                if (std::u32string(alt) != v.front()) v.emplace_back(alt);
        return v;
    };
    const auto first = variants(root[0]);
    const auto second = variants(root[1]);
    const auto third = variants(root[2]);
    const auto expand = [&](const Strings& patterns, std::map<std::u32string, std::string>& into) {
        for (const auto& pattern : patterns)
            for (const auto& a : first)
                for (const auto& b : second)
                    for (const auto& c : third) {
                        std::u32string form;
                        for (char32_t ch : pattern) {
                            if (ch == U'1')
                                form += a;
                            else if (ch == U'2')
                                form += b;
                            else if (ch == U'3')
                                form += c;
                            else
                                form.push_back(ch);
                        }
                        // emplace keeps an existing form, so when two roots share one, the label
                        // of the earlier root stays.
                        into.emplace(form, label);
                    }
    };
    expand(VerbPatterns(), verbForms_);
    expand(NounPatterns(), nounForms_);
}

namespace {
// Tries every way of cutting a known prefix and suffix off `w`, the bare word first, until
// `visit` names a hit.
template <typename Visit>
const std::string* EachCut(const std::u32string& w, const Strings& prefixes, const Strings& suffixes, Visit visit) {
    std::vector<std::u32string> pres = {std::u32string{}};
    for (const auto& p : prefixes)
        if (StartsWith(w, p)) pres.push_back(p);
    std::vector<std::u32string> sufs = {std::u32string{}};
    for (const auto& s : suffixes)
        if (EndsWith(w, s)) sufs.push_back(s);
    for (const auto& p : pres)
        for (const auto& s : sufs) {
            // Keeps two letters or more in the core and stops prefix and suffix from overlapping.
            // A five-letter word can lose a prefix of 2 and a suffix of 1, as 2 + 1 + 2 = 5, but
            // not a suffix of 2. Adding on the left avoids an unsigned wrap-around.
            if (p.size() + s.size() + 2 > w.size()) continue;
            const std::u32string core = w.substr(p.size(), w.size() - p.size() - s.size());
            if (const auto* hit = visit(core, p, s)) return hit;
        }
    return nullptr;
}
}  // namespace

// True when an allowed entry is left after cutting noun affixes, so one entry also covers its
// forms with the article or a pronoun. EachCut wants a pointer, and kYes merely stands for a hit.
bool WordBlocklist::Allowed(const std::u32string& w) const {
    if (allowed_.empty()) return false;
    static const std::string kYes = "allowed";
    const auto& affixes = AffixTable();
    return EachCut(w, affixes.nounPrefixes, affixes.nounSuffixes,
                   [&](const std::u32string& core, const std::u32string&, const std::u32string&) -> const std::string* {
                       return allowed_.count(core) ? &kYes : nullptr;
                   }) != nullptr;
}

// Expects a folded word and returns null for no match. A hit points to the static stem text or to
// a root label inside the maps, so it must not outlive the list. An allowed word wins over any
// entry.
const std::string* WordBlocklist::Match(const std::u32string& w) const {
    static const std::string kStem = "stem";
    if (w.size() < 2 || Allowed(w)) return nullptr;
    const auto& affixes = AffixTable();
    const auto noun = [&](const std::u32string& core, const std::u32string& p,
                          const std::u32string& s) -> const std::string* {
        if (core.size() == 2) {
            // Two letters hide inside many innocent words (بنك، كسا): they count only bare or
            // with و/ف before and a pronoun after.
            if (!p.empty() && !affixes.light.count(p)) return nullptr;
            if (!s.empty() && !affixes.pronouns.count(s)) return nullptr;
        }
        if (stems_.count(core)) return &kStem;
        if (const auto it = nounForms_.find(core); it != nounForms_.end()) return &it->second;
        // A feminine stem drops its ة before ات (عاهرات) and shows it as ت before a pronoun.
        if (s.rfind(U"ات", 0) == 0 && stems_.count(core + U"ه")) return &kStem;
        // For مدرستهم with مدرسه listed, the suffix هم leaves مدرست, whose ت becomes ه and
        // matches. The empty suffix is not in pronouns, so a bare word ending in ت is not changed.
        if (core.size() > 2 && core.back() == U'ت' && affixes.pronouns.count(s)) {
            auto fem = core;
            fem.back() = U'ه';
            if (stems_.count(fem)) return &kStem;
        }
        return nullptr;
    };
    const auto verb = [&](const std::u32string& core, const std::u32string& p,
                          const std::u32string&) -> const std::string* {
        // Verb forms have three letters or more, and two-letter stems were settled by the noun
        // rules.
        if (core.size() < 3) return nullptr;
        if (const auto it = verbForms_.find(core); it != verbForms_.end()) return &it->second;
        // Root forms take any verb prefix, but a listed stem takes the narrower set. The empty
        // prefix needs its own test because Sorted removed it from the table.
        if (stems_.count(core) &&
            (p.empty() || std::find(affixes.stemVerbPrefixes.begin(), affixes.stemVerbPrefixes.end(), p) !=
                              affixes.stemVerbPrefixes.end()))
            return &kStem;
        return nullptr;
    };
    if (const auto* hit = EachCut(w, affixes.nounPrefixes, affixes.nounSuffixes, noun)) return hit;
    return EachCut(w, affixes.verbPrefixes, affixes.verbSuffixes, verb);
}

// Spaces, digits and signs between Arabic letters are dropped, so ك-ت-ب is judged as كتب.
bool WordBlocklist::Blocks(std::string_view word) const {
    std::u32string folded;
    for (char32_t c : Fold(word))
        if (IsArabicLetter(c)) folded.push_back(c);
    if (folded.empty()) return BlocksName(word);
    return Match(folded) != nullptr;
}

// Gives the root label for a root form, and for a stem the whole word in folded spelling, where ة
// reads ه. Empty means that no Arabic entry matched.
std::string WordBlocklist::Reason(std::string_view word) const {
    const auto folded = Fold(word);
    const auto* hit = Match(folded);
    if (!hit) return {};
    if (*hit != "stem") return *hit;
    return Encode(folded);
}

// Expects lower case. Entries in latin_ must equal the word, while those in latinInside_ may sit
// anywhere: abc* stops xabcx, plain abc does not.
bool WordBlocklist::BlocksLatin(const std::string& lower) const {
    if (lower.empty()) return false;
    if (latin_.count(lower) || latinInside_.count(lower)) return true;
    for (const auto& entry : latinInside_)
        if (lower.find(entry) != std::string::npos) return true;
    return false;
}

// Gathers the letters of each script as runs and also joined across the whole name. For a.b c the
// Latin runs are a, b and c, and the joined abc catches an entry that was spaced out.
bool WordBlocklist::BlocksName(std::string_view displayName) const {
    std::vector<std::u32string> arabic(1);
    std::vector<std::string> latin(1);
    std::u32string allArabic;
    std::string allLatin;
    for (char32_t c : Decode(displayName)) {
        // Skipped before any run is closed, so an invisible joiner does not split a word.
        if (IsSilent(c)) continue;
        c = FoldLetter(c);
        if (IsArabicLetter(c)) {
            arabic.back().push_back(c);
            allArabic.push_back(c);
            // A new run is opened just when the last one holds something, so back() is always the
            // open run and blanks do not pile up.
            if (!latin.back().empty()) latin.emplace_back();
        } else if (const char l = LatinOf(c)) {
            latin.back().push_back(l);
            allLatin.push_back(l);
            if (!arabic.back().empty()) arabic.emplace_back();
        } else {
            if (!arabic.back().empty()) arabic.emplace_back();
            if (!latin.back().empty()) latin.emplace_back();
        }
    }
    arabic.push_back(allArabic);
    // Each run is tried as written and collapsed, because a doubled letter can be padding or
    // belong to the entry.
    for (const auto& w : arabic)
        if (!w.empty() && (Match(w) || Match(Collapse(w)))) return true;
    latin.push_back(allLatin);
    for (const auto& w : latin) {
        std::string collapsed;
        for (char c : w)
            if (collapsed.empty() || collapsed.back() != c) collapsed.push_back(c);
        if (BlocksLatin(w) || BlocksLatin(collapsed)) return true;
    }
    return false;
}

// Keeps the order and any duplicates of the words that pass.
std::vector<std::string> WordBlocklist::Filter(const std::vector<std::string>& words) const {
    std::vector<std::string> out;
    for (const auto& w : words)
        if (!Blocks(w)) out.push_back(w);
    return out;
}

}  // namespace qb
