// libFuzzer target: the save file decoder; whatever it accepts must encode back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <span>

#include "progress/GameDataFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto rec = qb::GameDataFile::Decode(std::span<const std::uint8_t>(data, size));
    if (!rec) return 0;
    const auto again = qb::GameDataFile::Encode(rec->data, rec->coinSeal);
    if (again.size() != size || !std::equal(again.begin(), again.end(), data)) __builtin_trap();
    return 0;
}
