/*
 * Packs a player's whole progress into one JSON text and puts such a text back in place of the
 * current progress. Export and Read mirror each other: a digest over the compact JSON is added
 * last on the way out, and on the way in it is checked before the save file and rows are decoded.
 * Apply takes the Package that Read returns, writes the current progress aside, then replaces the
 * shared stores and finally the save file. Refusals come back as Arabic text for the player.
 */
#include "progress/ProgressTransfer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <sstream>

#include "platform/AtomicFile.h"
#include "platform/Base64.h"
#include "platform/Log.h"
#include "platform/Sha256.h"
#include "progress/GameBackUpDataController.h"
#include "progress/GameDataFile.h"

namespace qb {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// Indexed by PreferenceDatabase::Store cast to and from int, so the order must follow that enum.
// The names are also keys in files already written, so renaming one makes Read refuse them.
constexpr const char* kStoreNames[] = {"plain", "protected"};

json ValueJson(const PreferenceDatabase::Value& v) {
    return std::visit(
        [&](const auto& x) -> json {
            using T = std::decay_t<decltype(x)>;
            // JSON does not tell an int from a long, so the type travels with the value: a 32-bit
            // 5 becomes {"type":"int","value":5}, and JsonValue restores the same variant
            // alternative from it.
            const char* type = std::is_same_v<T, std::int32_t>  ? "int"
                               : std::is_same_v<T, float>       ? "float"
                               : std::is_same_v<T, std::string> ? "string"
                               : std::is_same_v<T, bool>        ? "bool"
                                                                : "long";
            return json{{"type", type}, {"value", x}};
        },
        v);
}

bool JsonValue(const json& j, PreferenceDatabase::Value& out) {
    if (!j.is_object() || !j.contains("type") || !j.contains("value") || !j["type"].is_string()) return false;
    const std::string type = j["type"];
    const json& v = j["value"];
    if (type == "int" && v.is_number_integer()) {
        const auto n = v.get<std::int64_t>();
        // 3000000000 tagged "int" is refused here instead of being cut to 32 bits; tagged "long"
        // it is accepted.
        if (n < INT32_MIN || n > INT32_MAX) return false;
        out = static_cast<std::int32_t>(n);
    } else if (type == "long" && v.is_number_integer()) {
        out = v.get<std::int64_t>();
    } else if (type == "float" && v.is_number()) {
        out = v.get<float>();
    } else if (type == "string" && v.is_string()) {
        out = v.get<std::string>();
    } else if (type == "bool" && v.is_boolean()) {
        out = v.get<bool>();
    } else {
        return false;
    }
    return true;
}

std::string UtcNow() {
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

}  // namespace

std::string ProgressTransfer::Export(const std::vector<std::uint8_t>& saveFile, const PreferenceDatabase& prefs) {
    json body;
    body["format"] = kFormat;
    body["version"] = kVersion;
    body["exported"] = UtcNow();
    body["saveFile"] = Base64::Encode(std::span<const std::uint8_t>(saveFile));
    for (int s = 0; s < 2; ++s) {
        json rows = json::object();  // sorted by key, so the same progress gives the same text
        prefs.ForEach(static_cast<PreferenceDatabase::Store>(s),
                      [&](const std::string& key, const PreferenceDatabase::Value& v) { rows[key] = ValueJson(v); });
        body["stores"][kStoreNames[s]] = std::move(rows);
    }
    // The digest covers the compact dump without the "sha256" member itself. The indented text
    // returned below is only for display: Read parses it and dumps it compactly again, so
    // whitespace does not affect the sum.
    body["sha256"] = Sha256::HexDigest(body.dump());
    return body.dump(1);
}

std::string ProgressTransfer::ExportCurrent(const fs::path& dataDir) {
    std::vector<std::uint8_t> bytes;
    AtomicFile::Read(GameDataFile::PathIn(dataDir), bytes);
    return Export(bytes, PreferenceDatabase::Shared());
}

std::variant<ProgressTransfer::Package, std::string> ProgressTransfer::Read(std::string_view text) {
    const std::string notOurs = "هذا الملف ليس ملف تقدّم من هذه اللعبة.";
    const std::string damaged = "ملف التقدّم تالف أو معدَّل، فلم يُستورد شيء.";
    if (text.size() > kMaxFileBytes) return notOurs;
    json body = json::parse(text, nullptr, false);
    if (body.is_discarded() || !body.is_object() || body.value("format", "") != kFormat) return notOurs;
    // Checked before the digest, so a file with a higher version gets the advice to update even if
    // its content is summed differently.
    if (!body["version"].is_number_integer() || body["version"].get<int>() > kVersion)
        return std::string("هذا الملف من إصدار أحدث من اللعبة؛ حدّث اللعبة ثم حاول مرة أخرى.");
    if (!body["sha256"].is_string()) return damaged;
    const std::string sum = body["sha256"];
    // Export took the digest before this member existed, so it has to go before the content is
    // dumped and compared.
    body.erase("sha256");
    if (Sha256::HexDigest(body.dump()) != sum) return damaged;

    Package p;
    if (!body["saveFile"].is_string()) return damaged;
    auto save = Base64::Decode(body["saveFile"].get<std::string>());
    // A matching digest only shows that the text is unchanged; the save must also decode. The
    // bytes are what the package keeps, and Apply decodes them again.
    if (!save || !GameDataFile::Decode(*save)) return damaged;
    p.saveFile = std::move(*save);
    p.summary = Summarise(p.saveFile);
    const json& stores = body["stores"];
    if (!stores.is_object()) return damaged;
    for (int s = 0; s < 2; ++s) {
        const json& rows = stores[kStoreNames[s]];
        if (!rows.is_object()) return damaged;
        for (const auto& [key, value] : rows.items()) {
            Row row{static_cast<PreferenceDatabase::Store>(s), key, {}};
            // One bad row refuses the whole package, so Apply never gets part of a file's rows.
            // Keys run from 1 to 256 bytes.
            if (key.empty() || key.size() > 256 || !JsonValue(value, row.value)) return damaged;
            p.rows.push_back(std::move(row));
        }
    }
    return p;
}

std::variant<ProgressTransfer::Package, std::string> ProgressTransfer::ReadFile(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::string("لم يُعثر على ملف التقدّم.");
    // Checked before the content is loaded into memory. If the size cannot be read, file_size
    // returns the largest possible value, so that file is refused here too.
    if (fs::file_size(file, ec) > kMaxFileBytes) return std::string("هذا الملف ليس ملف تقدّم من هذه اللعبة.");
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // A file that could not be opened has its fail bit set and stops here.
    if (!in.good() && !in.eof()) return std::string("تعذّرت قراءة ملف التقدّم.");
    return Read(text.str());
}

ProgressTransfer::Summary ProgressTransfer::Summarise(const std::vector<std::uint8_t>& saveFile) {
    Summary s;
    if (auto record = GameDataFile::Decode(saveFile)) {
        s.lastLevelCompleted = record->data.lastLevelCompletedNumber();
        s.coins = record->data.coins();
    }
    return s;
}

ProgressTransfer::Summary ProgressTransfer::SummariseCurrent(const fs::path& dataDir) {
    std::vector<std::uint8_t> bytes;
    AtomicFile::Read(GameDataFile::PathIn(dataDir), bytes);
    return Summarise(bytes);
}

fs::path ProgressTransfer::WriteCurrent(const fs::path& dataDir, const fs::path& folder, const std::string& stem) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::string text = ExportCurrent(dataDir);
    std::string name = stem + "-" + UtcNow() + kExtension;
    // The time in the name contains colons, which some file systems do not accept: 10:20:30
    // becomes 10-20-30.
    for (char& c : name)
        if (c == ':') c = '-';
    fs::path file = folder / name;
    // An existing file is not overwritten: if the timed name is taken, the stem is tried with -2,
    // then -3, until a name is free.
    for (int i = 2; fs::exists(file, ec); ++i) file = folder / (stem + "-" + std::to_string(i) + kExtension);
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    if (!AtomicFile::Write(file, bytes)) return {};
    return file;
}

fs::path ProgressTransfer::Apply(const Package& package, const fs::path& dataDir, std::string* error) {
    fs::path aside = WriteCurrent(dataDir, dataDir / "replaced", "progress");
    if (aside.empty()) {
        if (error) *error = "تعذّر حفظ نسخة من تقدّمك الحالي، فلم يُستورد شيء.";
        return {};
    }
    // The imported save is numbered after everything this folder has seen, so that whichever of
    // the stores and the save file survives a cut between their writes, the next start takes the
    // imported progress.
    auto record = GameDataFile::Decode(package.saveFile);
    // Decoded before the stores are touched, so a bad save leaves the current progress in place.
    // The record is also needed to change its generation and encode it again.
    if (!record) {
        if (error) *error = "ملف التقدّم تالف أو معدَّل، فلم يُستورد شيء.";
        return {};
    }
    std::vector<std::uint8_t> current;
    AtomicFile::Read(GameDataFile::PathIn(dataDir), current);
    std::int64_t generation = GameBackUpDataController::GetSaveGeneration();
    if (auto old = GameDataFile::Decode(current)) generation = std::max(generation, old->generation);
    // With 7 in the stores, 9 in the current save and 4 in the package, the imported save becomes
    // 10, above all three.
    record->generation = std::max(generation, record->generation) + 1;
    const std::vector<std::uint8_t> bytes = GameDataFile::Encode(*record);

    PreferenceDatabase& prefs = PreferenceDatabase::Shared();
    // Rows are added to empty stores, so a key that the package lacks does not survive from the
    // old progress.
    prefs.DeleteAll();
    for (const Row& row : package.rows) prefs.Set(row.store, row.key, row.value);
    GameBackUpDataController::SetSaveGeneration(record->generation);
    // The order matters: the save file is written only once the stores are committed, so a failed
    // commit leaves the old save file as it was.
    if (!prefs.Commit() || !AtomicFile::Write(GameDataFile::PathIn(dataDir), bytes)) {
        if (error) *error = "تعذّرت كتابة التقدّم المستورد. تقدّمك السابق محفوظ جانباً في مجلد بيانات اللعبة.";
        Log::Error("Importing progress failed after the old progress was kept in " + aside.string());
        return {};
    }
    Log::Info("Progress imported; the replaced progress is kept in " + aside.string());
    return aside;
}

}  // namespace qb
