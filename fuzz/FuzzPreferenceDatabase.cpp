// libFuzzer target: opening the preference database from arbitrary file bytes, read-only (as the
// progress report does) and for writing (as the game does, setting an unreadable file aside). It
// must never crash, and a database it opened for writing must take a value and keep it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Log.h"
#include "platform/PreferenceDatabase.h"
#include "platform/Settings.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path dir = fs::temp_directory_path() / ("qb-fuzz-db-" + std::to_string(::getpid()));
    static bool quiet = [] {
        qb::Log::SetSink([](qb::Log::Level, std::string_view) {});
        return true;
    }();
    (void)quiet;
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / qb::PreferenceDatabase::kFileName;
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        auto options = qb::PreferenceDatabase::OptionsFromSettings(qb::Settings::Shared());
        options.readOnly = true;
        auto db = qb::PreferenceDatabase::Open(file, options);
        (void)db->Size(qb::PreferenceDatabase::Store::Plain);
    }
    {
        auto db =
            qb::PreferenceDatabase::Open(file, qb::PreferenceDatabase::OptionsFromSettings(qb::Settings::Shared()));
        db->Set(qb::PreferenceDatabase::Store::Protected, "fuzz", std::int32_t{7});
        const bool kept = db->Commit();
        if (db->IsPersistent() && !kept) __builtin_trap();
    }
    return 0;
}
