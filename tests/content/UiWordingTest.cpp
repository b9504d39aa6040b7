// The player-facing wording of the game: every Arabic string in the sources (plain or in
// presentation forms) keeps the spelling and the terms of the glossary in
// data/lexicon/README.md.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSource = fs::path(QB_SOURCE_ASSETS) / ".." / "src";

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Presentation forms (FB50..FEFF), as some labels store pre-shaped visual-order text, read
// back as base letters in logical order so the same rules apply to them.
std::string Unshape(const std::string& utf8);
// The characters a source writes as \uXXXX escapes.
std::string Unescape(const std::string& source);

struct Rule {
    const char* wrong;
    const char* why;
};

// Spellings and terms that once reached the screen and must not come back.
const std::vector<Rule> kRules = {
    {"مرحله", "stage is spelled مرحلة"},
    {"النجوم الثلاث ", "the three stars: النجوم الثلاثة"},
    {"النجوم الثلاث\"", "the three stars: النجوم الثلاثة"},
    {"رتبتك", "the player's rank is its title: لقب"},
    {"رصّ الكلمات", "the word-stack mode is كومة الكلمات"},
    {"كلمات التحدي", "the word-stack mode is كومة الكلمات"},
};

TEST(UiWording, SourcesKeepTheGlossarysSpellingAndTerms) {
    std::size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kSource)) {
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        ++files;
        const auto text = ReadAll(entry.path());
        const auto logical = Unshape(Unescape(text));
        for (const auto& rule : kRules) {
            EXPECT_EQ(text.find(rule.wrong), std::string::npos) << entry.path() << ": " << rule.why;
            EXPECT_EQ(logical.find(rule.wrong), std::string::npos)
                << entry.path() << " (pre-shaped text): " << rule.why;
        }
    }
    EXPECT_GT(files, 50u);
}

TEST(UiWording, UnshapingReadsPreShapedWords) {
    // The stage word as the level window once stored it: final heh, medial lam and hah, final
    // reh, initial meem, in visual order.
    EXPECT_EQ(Unshape("\uFEEA\uFEE0\uFEA3\uFEAE\uFEE3"), "مرحله");
    EXPECT_EQ(Unshape("\uFE94\uFEE0\uFEA3\uFEAE\uFEE3"), "مرحلة");
    EXPECT_EQ(Unshape(Unescape("\"\\uFEEA\\uFEE0\\uFEA3\\uFEAE\\uFEE3\"")), "\"مرحله\"");
}

// --- presentation forms back to letters -----------------------------------------------------

std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 4;
        char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        for (int k = 1; k < len && i + std::size_t(k) < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + std::size_t(k)]) & 0x3F);
        out.push_back(cp);
        i += std::size_t(len);
    }
    return out;
}

std::string Encode(const std::u32string& text) {
    std::string out;
    for (char32_t cp : text) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

// The base letter of an Arabic presentation form of block FE70..FEFC, 0 for others.
char32_t BaseOf(char32_t c) {
    // Each letter's forms in order (isolated, final[, initial, medial]).
    struct Span {
        char32_t first;
        int count;
        char32_t letter;
    };
    static const Span spans[] = {
        {0xFE80, 1, U'ء'}, {0xFE81, 2, U'آ'}, {0xFE83, 2, U'أ'}, {0xFE85, 2, U'ؤ'}, {0xFE87, 2, U'إ'},
        {0xFE89, 4, U'ئ'}, {0xFE8D, 2, U'ا'}, {0xFE8F, 4, U'ب'}, {0xFE93, 2, U'ة'}, {0xFE95, 4, U'ت'},
        {0xFE99, 4, U'ث'}, {0xFE9D, 4, U'ج'}, {0xFEA1, 4, U'ح'}, {0xFEA5, 4, U'خ'}, {0xFEA9, 2, U'د'},
        {0xFEAB, 2, U'ذ'}, {0xFEAD, 2, U'ر'}, {0xFEAF, 2, U'ز'}, {0xFEB1, 4, U'س'}, {0xFEB5, 4, U'ش'},
        {0xFEB9, 4, U'ص'}, {0xFEBD, 4, U'ض'}, {0xFEC1, 4, U'ط'}, {0xFEC5, 4, U'ظ'}, {0xFEC9, 4, U'ع'},
        {0xFECD, 4, U'غ'}, {0xFED1, 4, U'ف'}, {0xFED5, 4, U'ق'}, {0xFED9, 4, U'ك'}, {0xFEDD, 4, U'ل'},
        {0xFEE1, 4, U'م'}, {0xFEE5, 4, U'ن'}, {0xFEE9, 4, U'ه'}, {0xFEED, 2, U'و'}, {0xFEEF, 2, U'ى'},
        {0xFEF1, 4, U'ي'},
    };
    for (const auto& s : spans)
        if (c >= s.first && c < s.first + char32_t(s.count)) return s.letter;
    return 0;
}

std::string Unescape(const std::string& source) {
    std::u32string out;
    const auto text = Decode(source);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'\\' && i + 5 < text.size() && text[i + 1] == U'u') {
            char32_t cp = 0;
            bool hex = true;
            for (std::size_t k = 2; k < 6 && hex; ++k) {
                const char32_t d = text[i + k];
                const int v = d >= U'0' && d <= U'9'   ? int(d - U'0')
                              : d >= U'a' && d <= U'f' ? int(d - U'a' + 10)
                              : d >= U'A' && d <= U'F' ? int(d - U'A' + 10)
                                                       : -1;
                hex = v >= 0;
                cp = cp * 16 + char32_t(v < 0 ? 0 : v);
            }
            if (hex) {
                out.push_back(cp);
                i += 5;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return Encode(out);
}

std::string Unshape(const std::string& utf8) {
    // Runs of presentation forms are stored in visual order: reverse each run.
    std::u32string out, run;
    for (char32_t c : Decode(utf8)) {
        if (const char32_t base = BaseOf(c)) {
            run.insert(run.begin(), base);
            continue;
        }
        out += run;
        run.clear();
        out.push_back(c);
    }
    out += run;
    return Encode(out);
}

}  // namespace
