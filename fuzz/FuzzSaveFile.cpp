// libFuzzer target: the save file decoder; whatever it accepts must encode back to the same bytes.
// An input whose first byte is odd is taken as a payload and wrapped in a valid header and
// checksum first, so the fuzzer reaches the field decoding behind the checksum.
#include <openssl/evp.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "progress/GameDataFile.h"

namespace {

std::vector<std::uint8_t> Wrap(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> f = {'Q', 'B', 'S', 'V', static_cast<std::uint8_t>(data[0] & 2 ? 1 : 2), 0, 0, 0};
    const auto n = static_cast<std::uint32_t>(size - 1);
    for (int i = 0; i < 4; ++i) f.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
    f.insert(f.end(), data + 1, data + size);
    unsigned char digest[32];
    unsigned int len = 0;
    EVP_Digest(f.data(), f.size(), digest, &len, EVP_sha256(), nullptr);
    f.insert(f.end(), digest, digest + 32);
    return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    if (size > 0 && (data[0] & 1)) bytes = Wrap(data, size);
    auto rec = qb::GameDataFile::Decode(bytes);
    if (!rec) return 0;
    const auto again = qb::GameDataFile::Encode(*rec);
    if (rec->version == qb::GameDataFile::kFormatVersion && again != bytes) __builtin_trap();
    // Older versions are written in the current one; that must read back the same.
    auto back = qb::GameDataFile::Decode(again);
    if (!back || qb::GameDataFile::Encode(*back) != again) __builtin_trap();
    return 0;
}
