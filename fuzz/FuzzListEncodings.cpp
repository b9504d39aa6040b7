// libFuzzer target: the three list decoders of the preference stores on arbitrary stored text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "progress/ArrayPrefs.h"
#include "progress/CPlayerPrefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (qb::Log::SetSink([](qb::Log::Level, std::string_view) {}), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    qb::CPlayerPrefs::_useRijndael = false;  // the string list reader sees the text as stored
    qb::CPlayerPrefs::SetString("k", text);
    for (const auto& e : qb::ArrayPrefs::GetStringArray("k"))
        if (qb::ArrayPrefs::Utf16Length(e) > 255) __builtin_trap();
    qb::PlayerPrefs::SetString("k", text);
    const auto bools = qb::ArrayPrefs::GetBoolArray("k");
    const auto floats = qb::ArrayPrefs::GetFloatArray("k");
    if (bools.size() > size * 8 || floats.size() > size) __builtin_trap();
    return 0;
}
