// libFuzzer target: the stored configuration reader on arbitrary text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "progress/GameConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto c = qb::GameConfig::FromJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (c && !(qb::GameConfig::FromJson(c->ToJson()).value() == *c)) __builtin_trap();
    return 0;
}
