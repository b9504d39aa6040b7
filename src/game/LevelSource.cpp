/*
 * Turns a world, sub-world and level number into a checked GameLevel. Load builds the path, reads
 * the text, has Parse validate it, then has RemoveBlocked drop refused words using the list from
 * Blocklist. A record is accepted or rejected as a whole, so callers get either a level that
 * passed the checks or nothing. Load leaves the reason for a failure in two file-wide strings and
 * clears them on success, while Parse reports only through its own error argument.
 */
#include "game/LevelSource.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

#include "platform/Log.h"
#include "ui/CUtils.h"

namespace qb::Tavimo {

namespace {
// Level counts by world, then sub-world.
const std::vector<std::vector<int>> kNumLevels = {{420}};
// Written only by Load, as a pair, so both describe the same call.
std::string g_lastError;
std::string g_lastMessage;

// Far beyond any real level (the shipped ones stay under 1 KB, 7 letters, 12 answers, 39 words; the grid lays out far more).
constexpr std::size_t kMaxRecordBytes = 64 * 1024;
constexpr std::size_t kMaxWheelLetters = 12;
constexpr std::size_t kMaxAnswers = 200;
constexpr std::size_t kMaxValidWords = 500;
// Counted in bytes, not characters: an Arabic letter takes two bytes in UTF-8, so this is room for
// about 500 letters.
constexpr std::size_t kMaxMeaningBytes = 1000;

// The code points of UTF-8 text; false when it is not valid UTF-8.
bool CodePoints(std::string_view s, std::vector<char32_t>& out) {
    // On failure `out` keeps what was decoded before the bad byte, so callers use it only when the
    // result is true.
    out.clear();
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The high bits of the first byte give the sequence length, and 0 marks a byte that cannot
        // start one. For the bytes D8 A7, D8 >> 5 is 6, so n is 2; the payload 0x18 shifted by 6
        // and joined with 0x27 gives U+0627.
        int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        // Checked before the inner loop, which would otherwise read past the end of a cut-off
        // sequence.
        if (n == 0 || i + static_cast<std::size_t>(n) > s.size()) return false;
        char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
        for (int k = 1; k < n; ++k) {
            const auto t = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((t >> 6) != 2) return false;
            c = (c << 6) | (t & 0x3F);
        }
        out.push_back(c);
        i += static_cast<std::size_t>(n);
    }
    return true;
}

// A letter of the Arabic alphabet (hamza to yeh, without the tatweel).
bool IsArabicLetter(char32_t c) { return (c >= 0x0621 && c <= 0x063A) || (c >= 0x0641 && c <= 0x064A); }

// Why `word` cannot be a word of a level whose wheel holds `wheel`, or "".
std::string WordProblem(const std::string& word, const std::vector<char32_t>& wheel) {
    // The returned phrase is the tail of a sentence: Parse puts "answer 3 " or "valid word 3 " in
    // front of it.
    std::vector<char32_t> letters;
    if (!CodePoints(word, letters)) return "is not valid UTF-8";
    for (char32_t c : letters)
        if (!IsArabicLetter(c)) return "holds a character that is not an Arabic letter";
    if (letters.size() < 2) return "has fewer than two letters";
    if (letters.size() > wheel.size()) return "is longer than the wheel";
    // Each letter found is removed from this copy, so a tile serves once per word: a wheel with a
    // single beh refuses a word with two.
    std::vector<char32_t> left = wheel;
    for (char32_t c : letters) {
        auto it = std::find(left.begin(), left.end(), c);
        if (it == left.end()) return "cannot be spelled from the wheel";
        left.erase(it);
    }
    return {};
}

// True for control characters (tab and line break included), zero-width and direction marks, the
// byte order mark, and everything from U+1F000 up.
bool IsHiddenOrControl(char32_t c) {
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF || c >= 0x1F000;
}

std::string JoinBars(const std::vector<std::string>& words) {
    // The bar is added only once `out` has text, so two words give "a|b", and an empty list gives
    // empty text.
    std::string out;
    for (const auto& w : words) {
        if (!out.empty()) out += '|';
        out += w;
    }
    return out;
}
}  // namespace

std::string Utils::ResourcePath(int world, int subWorld, int level) {
    return "World_" + std::to_string(world) + "/SubWorld_" + std::to_string(subWorld) + "/Level_" +
           std::to_string(level);
}

// The first failed check ends the parse. `error` may be null and is written only on failure.
std::optional<GameLevel> Utils::Parse(const std::string& text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<GameLevel> {
        if (error) *error = why;
        return std::nullopt;
    };
    // Comes before the JSON parser, so an oversized text is never parsed.
    if (text.size() > kMaxRecordBytes)
        return fail("the record is larger than " + std::to_string(kMaxRecordBytes) + " bytes");
    // The last argument turns exceptions off: bad JSON comes back as a discarded value, tested on
    // the next line.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    GameLevel level;
    for (auto [field, out] :
         {std::pair{"word", &level.word}, {"answers", &level.answers}, {"validWords", &level.validWords}}) {
        if (!j.contains(field)) continue;  // a missing list reads as empty
        if (!j[field].is_string()) return fail(std::string("field '") + field + "' is not text");
        *out = j[field].get<std::string>();
    }
    // A missing list is let through here but fails the count check at the end, since a level must
    // have at least one answer.
    if (j.contains("mean")) {
        if (!j["mean"].is_array()) return fail("field 'mean' is not a list");
        for (auto& m : j["mean"]) {
            if (!m.is_string()) return fail("a meaning is not text");
            level.mean.push_back(m.get<std::string>());
        }
    }
    if (level.LetterCount() < 2) return fail("the wheel has fewer than two letters");
    std::vector<char32_t> wheel;
    // The decoded wheel is the stock of letters that every answer and valid word is tested against
    // below.
    if (!CodePoints(level.TrimmedWord(), wheel)) return fail("the wheel is not valid UTF-8");
    if (wheel.size() > kMaxWheelLetters)
        return fail("the wheel has more than " + std::to_string(kMaxWheelLetters) + " letters");
    for (char32_t c : wheel)
        if (!IsArabicLetter(c)) return fail("the wheel holds a character that is not an Arabic letter");
    if (level.AnswerList().empty()) return fail("the level has no answers");
    const auto answers = level.AnswerList();
    const auto valid = level.ValidWordList();
    if (answers.size() > kMaxAnswers) return fail("more than " + std::to_string(kMaxAnswers) + " answers");
    if (valid.size() > kMaxValidWords) return fail("more than " + std::to_string(kMaxValidWords) + " valid words");
    for (std::size_t i = 0; i < answers.size(); ++i) {
        if (std::string why = WordProblem(answers[i], wheel); !why.empty())
            return fail("answer " + std::to_string(i + 1) + " " + why);
        // Searches only the answers before this one; getting the end of that range back means no
        // earlier copy. With a, b, a the third finds the first and is reported as answer 3. Valid
        // words get no such test.
        if (std::find(answers.begin(), answers.begin() + static_cast<std::ptrdiff_t>(i), answers[i]) !=
            answers.begin() + static_cast<std::ptrdiff_t>(i))
            return fail("answer " + std::to_string(i + 1) + " is given twice");
    }
    for (std::size_t i = 0; i < valid.size(); ++i)
        if (std::string why = WordProblem(valid[i], wheel); !why.empty())
            return fail("valid word " + std::to_string(i + 1) + " " + why);
    std::vector<char32_t> cps;
    for (std::size_t i = 0; i < level.mean.size(); ++i) {
        const std::string& m = level.mean[i];
        if (m.size() > kMaxMeaningBytes || !CodePoints(m, cps))
            return fail("meaning " + std::to_string(i + 1) + " is too long or not valid UTF-8");
        for (char32_t c : cps)
            if (IsHiddenOrControl(c))
                return fail("meaning " + std::to_string(i + 1) + " holds a hidden or control character");
    }
    // Meanings belong to answers by position, so unequal counts would leave a word without its
    // meaning.
    if (level.AnswerList().size() != level.mean.size())
        return fail("answers and meanings differ in number (" + std::to_string(level.AnswerList().size()) + " and " +
                    std::to_string(level.mean.size()) + ")");
    return level;
}

std::optional<GameLevel> Utils::Load(int world, int subWorld, int level) {
    std::string path = ResourcePath(world, subWorld, level);
    auto text = CUtils::ReadFileContent("levels/" + path + ".json");
    if (!text) {
        g_lastError = "No level record at " + path;
        g_lastMessage = "بيانات هذه المرحلة غير موجودة";
        Log::Error(g_lastError);
        return std::nullopt;
    }
    std::string why;
    auto parsed = Parse(*text, &why);
    // Runs only on a record that parsed, and edits it in place. Filling `why` here sends a
    // well-formed record with no usable answers down the same failure path as a malformed one.
    if (parsed && !RemoveBlocked(*parsed, Blocklist())) why = "every answer is a refused word";
    if (!parsed || why.size()) {
        g_lastError = "Level record " + path + " is malformed: " + why;
        g_lastMessage = "بيانات هذه المرحلة تالفة";
        Log::Error(g_lastError);
        return std::nullopt;
    }
    g_lastError.clear();
    g_lastMessage.clear();
    return parsed;
}

int Utils::GetNumLevels(int world, int subWorld) {
    // The order matters: `world` is proven in range before it indexes the table. With the present
    // table only 0/0 passes, giving 420.
    if (world < 0 || world >= static_cast<int>(kNumLevels.size()) || subWorld < 0 ||
        subWorld >= static_cast<int>(kNumLevels[world].size()))
        throw std::out_of_range("no sub-world " + std::to_string(world) + "/" + std::to_string(subWorld));
    return kNumLevels[world][subWorld];
}

// The reference is to the shared string, so its text changes with the next Load.
const std::string& Utils::LastError() { return g_lastError; }

const std::string& Utils::LastErrorMessage() { return g_lastMessage; }

bool Utils::RemoveBlocked(GameLevel& level, const WordBlocklist& blocklist) {
    const auto valid = level.ValidWordList();
    const auto kept = blocklist.Filter(valid);
    // Rewritten only when a word was dropped; otherwise the record's own text stays untouched.
    if (kept.size() != valid.size()) level.validWords = JoinBars(kept);
    const auto answers = level.AnswerList();
    // Filled in step to keep each answer beside its meaning: if the second of three answers is
    // refused, the first and third meanings remain.
    std::vector<std::string> keptAnswers, keptMeanings;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        if (blocklist.Blocks(answers[i])) {
            Log::Warning("Refused answer taken out of a level record");
            continue;
        }
        keptAnswers.push_back(answers[i]);
        keptMeanings.push_back(i < level.mean.size() ? level.mean[i] : std::string());
    }
    if (keptAnswers.size() != answers.size()) {
        level.answers = JoinBars(keptAnswers);
        level.mean = keptMeanings;
    }
    return !keptAnswers.empty();
}

const WordBlocklist& Utils::Blocklist() {
    // Read through the resource loader every time (the game data folder may change between
    // engines, as in the tests) and parsed again only when the text differs.
    static std::string cachedText;
    // Callers get a reference to this object, and a later call may replace its contents.
    static WordBlocklist cached;
    static bool loaded = false;
    auto text = CUtils::ReadFileContent("content/blocklist.txt");
    if (!text) text = std::string();
    // `loaded` is needed because `cachedText` starts out empty: an empty or missing file would
    // otherwise look already parsed on the first call.
    if (!loaded || *text != cachedText) {
        std::string why;
        auto list = WordBlocklist::FromText(*text, &why);
        if (!list) Log::Error("content/blocklist.txt: " + why);
        cached = list ? std::move(*list) : WordBlocklist();
        // Kept even when the list was rejected, so the same bad text is logged once and not parsed
        // again on each call.
        cachedText = std::move(*text);
        loaded = true;
    }
    return cached;
}

}  // namespace qb::Tavimo
