/*
 * Turns the pack list and the level files into playable level data. ParsePackList reads the JSON
 * and hands its packs to NumberPacks, which makes one still unread LevelData per file. Load fills
 * such an entry at most once, passing the file's text to Parse. Parse also checks the words
 * against what the board can hold; a failure is kept in `error`, so a level can be marked as
 * loaded and still not be playable.
 */
#include "wordstack/LevelData.h"

#include <algorithm>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "wordstack/BoardData.h"

namespace qb::wordstack {

namespace {
std::string Trim(std::string_view s) {
    const char* ws = " \t\v\f";
    const auto b = s.find_first_not_of(ws);
    // A blank line ends here as an empty string; without this check substr would get npos as its
    // start and throw.
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(ws);
    return std::string(s.substr(b, e - b + 1));
}
}  // namespace

bool LevelFiles::BoardLetter(std::string_view letter) {
    auto l = SplitLetters(letter);
    if (l.size() != 1 || letter.size() != 2) return false;
    // Puts the code point together from a two-byte UTF-8 letter: five bits of the first byte, six
    // of the second. For the bytes D8 A8 this gives 0x600 | 0x28 = 0x0628, which is inside the
    // first range below.
    const unsigned cp =
        ((static_cast<unsigned char>(letter[0]) & 0x1Fu) << 6) | (static_cast<unsigned char>(letter[1]) & 0x3Fu);
    // The gap between the ranges shuts out the stretching character 0x0640, and the end at 0x064A
    // shuts out the vowel marks that follow. Arabic-script letters beyond it, such as 0x067E, are
    // refused too.
    return (cp >= 0x0621 && cp <= 0x063A) || (cp >= 0x0641 && cp <= 0x064A);
}

void LevelData::Parse(std::string_view text) {
    hint.clear();
    words.clear();
    error.clear();
    std::vector<std::string> lines;
    size_t start = 0;
    // start may equal the size: "a\n" gives "a" and then an empty last line. Empty text gives no
    // lines at all, so the hint stays empty as well.
    while (start <= text.size() && !text.empty()) {
        size_t end = text.find('\n', start);
        std::string line(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
        lines.push_back(Trim(line));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    if (!lines.empty()) hint = lines[0];
    std::set<std::string> seen;
    for (size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        // insert reports false for a word already seen, so the first occurrence stays and later
        // ones are dropped. Lines were trimmed before, so copies that differ just in outer spaces
        // count as the same word.
        if (!seen.insert(lines[i]).second) {
            Log::Warning("[LevelData] The word \"" + lines[i] + "\" is duplicated in level \"" + levelFile +
                         "\", removing one of the duplicates.");
            continue;
        }
        words.push_back(lines[i]);
    }
    // Length is counted in letters, not bytes, because an Arabic letter takes two bytes in UTF-8.
    // The stable sort keeps words of equal length in file order.
    std::stable_sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
        return SplitLetters(a).size() < SplitLetters(b).size();
    });
    numLettersInLevel = 0;
    maxWordLength = 0;
    for (auto& w : words) {
        const int n = static_cast<int>(SplitLetters(w).size());
        numLettersInLevel += n;
        maxWordLength = std::max(maxWordLength, n);
    }
    // Set before the checks, so a refused level counts as loaded too and Load does not read it
    // again.
    isLevelFileLoaded = true;

    // A level the board cannot be built from is refused with the reason.
    std::string why;
    if (words.empty()) {
        error = "الملف لا يحوي كلمات";
        why = "it has no words";
    } else if (words.size() < 2) {
        error = "المرحلة تحتاج كلمتين على الأقل";
        why = "it has only one word";
    } else {
        for (auto& w : words) {
            auto letters = SplitLetters(w);
            // A word must have 2 to kMaxWordLetters letters. The loop stops at the first bad word,
            // so the error and the log name one reason even when several words are bad.
            if (letters.size() < 2 || static_cast<int>(letters.size()) > LevelFiles::kMaxWordLetters) {
                error = "طول إحدى الكلمات غير مناسب للوحة";
                why = "the word \"" + w + "\" has " + std::to_string(letters.size()) + " letters";
                break;
            }
            if (!std::all_of(letters.begin(), letters.end(), [](auto& l) { return LevelFiles::BoardLetter(l); })) {
                error = "إحدى الكلمات فيها حرف لا تعرضه اللوحة";
                why = "the word \"" + w + "\" has a character that is not an Arabic letter";
                break;
            }
        }
    }
    if (!error.empty()) Log::Error("[LevelData] Level \"" + levelFile + "\" cannot be played: " + why);
}

void LevelData::Load(const std::filesystem::path& assetsDir) {
    // A failed read sets the flag as well, so a missing or oversized file is reported once and not
    // tried again by this object.
    if (isLevelFileLoaded) return;
    const auto path = assetsDir / levelFile;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        isLevelFileLoaded = true;
        error = "تعذّرت قراءة ملف المرحلة";
        Log::Error("[LevelData] Level \"" + levelFile + "\" cannot be read from " + path.string());
        return;
    }
    // Asks for one byte more than allowed, to tell a full-size file from a larger one without
    // reading the rest: 65536 bytes pass, while 65537 fill the buffer and are refused. gcount then
    // cuts the buffer to what was really read.
    std::string text(LevelFiles::kMaxFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > LevelFiles::kMaxFileBytes) {
        isLevelFileLoaded = true;
        words.clear();
        error = "ملف المرحلة أكبر من المسموح";
        Log::Error("[LevelData] Level \"" + levelFile + "\" cannot be played: the file is larger than " +
                   std::to_string(LevelFiles::kMaxFileBytes) + " bytes");
        return;
    }
    Parse(text);
}

void LevelFiles::NumberPacks(std::vector<PackInfo>& packs) {
    int next = 1;
    for (auto& p : packs) {
        // Packs of 3 and 2 files get the levels 1 to 3 and 4 to 5. A pack without files gets a
        // last number one below its first, and the next pack starts at that same first number.
        p.FromLevelNumber = next;
        p.ToLevelNumber = next + static_cast<int>(p.levelFiles.size()) - 1;
        // The entries are rebuilt from the file names, so numbering packs again throws away words
        // already loaded.
        p.LevelDatas.clear();
        for (auto& f : p.levelFiles) {
            LevelData d;
            d.levelFile = f;
            d.levelNumber = next++;
            p.LevelDatas.push_back(std::move(d));
        }
    }
}

std::vector<PackInfo> LevelFiles::ParsePackList(std::string_view text, std::string* why) {
    std::vector<PackInfo> packs;
    // With exceptions turned off, broken text yields a discarded value, which fails the array test
    // below like any other wrong type.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_array()) {
        if (why) *why = "the pack list is not a JSON array";
        return {};
    }
    for (auto& p : j) {
        if (!p.is_object() || !p.contains("levelFiles") || !p["levelFiles"].is_array()) {
            if (why) *why = "a pack has no level files";
            return {};
        }
        PackInfo info;
        info.displayName = p.value("displayName", std::string());
        // An entry that is not a string is skipped and takes no level number, whereas a pack
        // without a levelFiles array rejects the whole list.
        for (auto& f : p["levelFiles"])
            if (f.is_string()) info.levelFiles.push_back(f.get<std::string>());
        packs.push_back(std::move(info));
    }
    NumberPacks(packs);
    return packs;
}

}  // namespace qb::wordstack
