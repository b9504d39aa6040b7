#include "Blocklist.h"

#include "ArabicText.h"

#include <fstream>
#include <stdexcept>
#include <vector>

namespace qb {

namespace {

// Clitics and inflection endings that attach to a word without a space.
const std::vector<std::u32string>& prefixes() {
    static const std::vector<std::u32string> p = {U"",     U"و",   U"ف",   U"ب",   U"ل",  U"ك",   U"س",   U"ال",
                                                  U"وال",  U"فال", U"بال", U"كال", U"لل", U"ولل", U"فلل", U"وبال",
                                                  U"فبال", U"وب",  U"ول",  U"فب",  U"فل", U"وس",  U"فس"};
    return p;
}

const std::vector<std::u32string>& suffixes() {
    static const std::vector<std::u32string> s = {U"",   U"ه",  U"ها", U"هم",  U"هما", U"هن", U"ك",  U"كم", U"كما",
                                                  U"كن", U"ي",  U"ني", U"نا",  U"ة",   U"ات", U"ون", U"ين", U"ان",
                                                  U"وا", U"تي", U"ته", U"تها", U"تهم", U"تك", U"تنا"};
    return s;
}

bool startsWith(std::u32string_view s, std::u32string_view p) { return s.substr(0, p.size()) == p; }
bool endsWith(std::u32string_view s, std::u32string_view x) {
    return s.size() >= x.size() && s.substr(s.size() - x.size()) == x;
}

}  // namespace

Blocklist Blocklist::load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    Blocklist list;
    std::string line;
    while (std::getline(in, line)) {
        const auto hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        const auto word = ArabicText::normalise(ArabicText::decode(line));
        if (word.empty()) continue;
        if (!ArabicText::isWord(word)) throw std::runtime_error("blocklist: not a word: " + line);
        list.add(word);
    }
    return list;
}

void Blocklist::add(std::u32string_view entry) { entries_.insert(ArabicText::foldForMatching(entry)); }

bool Blocklist::blocks(std::u32string_view word) const {
    const auto folded = ArabicText::foldForMatching(word);
    const std::u32string_view w(folded);
    for (const auto& p : prefixes()) {
        const auto fp = ArabicText::foldForMatching(p);
        if (!startsWith(w, fp)) continue;
        const auto rest = w.substr(fp.size());
        for (const auto& s : suffixes()) {
            const auto fs = ArabicText::foldForMatching(s);
            if (!endsWith(rest, fs)) continue;
            const auto core = rest.substr(0, rest.size() - fs.size());
            if (core.size() < 2) continue;
            if (entries_.count(std::u32string(core))) return true;
            // A feminine noun before a pronoun shows its teh marbuta as teh (مدرسته).
            if (!fs.empty() && core.back() == U'ت') {
                std::u32string fem(core);
                fem.back() = U'ه';
                if (entries_.count(fem)) return true;
            }
        }
    }
    return false;
}

}  // namespace qb
