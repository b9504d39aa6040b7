#include "platform/AudioFileInfo.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace qb {

namespace {

std::uint32_t U32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t U16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }

double OggSeconds(std::ifstream& in, std::uintmax_t size) {
    // The first page carries the identification header: "\x01vorbis", version, channels, rate.
    unsigned char head[27 + 255 + 30];
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(head), 27)) return -1;
    const int segments = head[26];
    if (!in.read(reinterpret_cast<char*>(head + 27), segments + 30)) return -1;
    const unsigned char* id = head + 27 + segments;
    if (id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0) return -1;
    const std::uint32_t rate = U32(id + 12);
    if (rate == 0) return -1;
    // The last page's granule position is the number of samples in the stream.
    const std::uintmax_t tail = std::min<std::uintmax_t>(size, 65536);
    std::vector<unsigned char> buf(tail);
    in.seekg(std::streamoff(size - tail));
    if (!in.read(reinterpret_cast<char*>(buf.data()), std::streamsize(tail))) return -1;
    for (std::size_t i = tail >= 27 ? tail - 27 : 0;; --i) {
        if (std::memcmp(&buf[i], "OggS", 4) == 0 && buf[i + 4] == 0) {
            std::uint64_t granule = 0;
            for (int k = 7; k >= 0; --k) granule = granule << 8 | buf[i + 6 + std::size_t(k)];
            if (granule == ~std::uint64_t(0)) return -1;  // a page that ends no packet
            return double(granule) / rate;
        }
        if (i == 0) break;
    }
    return -1;
}

double WavSeconds(std::ifstream& in) {
    unsigned char riff[12];
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff + 8, "WAVE", 4) != 0) return -1;
    std::uint16_t format = 0;
    std::uint32_t rate = 0, byteRate = 0, factSamples = 0, dataBytes = 0;
    bool haveFmt = false, haveData = false, haveFact = false;
    unsigned char chunk[8];
    while (in.read(reinterpret_cast<char*>(chunk), 8)) {
        const std::uint32_t n = U32(chunk + 4);
        const std::streamoff next = std::streamoff(in.tellg()) + std::streamoff(n + (n & 1));
        if (std::memcmp(chunk, "fmt ", 4) == 0 && n >= 16) {
            unsigned char f[16];
            if (!in.read(reinterpret_cast<char*>(f), 16)) return -1;
            format = U16(f);
            rate = U32(f + 4);
            byteRate = U32(f + 8);
            haveFmt = true;
        } else if (std::memcmp(chunk, "fact", 4) == 0 && n >= 4) {
            unsigned char f[4];
            if (!in.read(reinterpret_cast<char*>(f), 4)) return -1;
            factSamples = U32(f);
            haveFact = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            dataBytes = n;
            haveData = true;
        }
        in.seekg(next);
    }
    if (!haveFmt || !haveData || rate == 0) return -1;
    if (format == 1 || format == 3) return byteRate ? double(dataBytes) / byteRate : -1;  // PCM, float
    if (haveFact) return double(factSamples) / rate;
    return -1;
}

}  // namespace

double AudioFileInfo::Seconds(const std::filesystem::path& file) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size < 28) return -1;
    std::ifstream in(file, std::ios::binary);
    char magic[4];
    if (!in.read(magic, 4)) return -1;
    if (std::memcmp(magic, "OggS", 4) == 0) return OggSeconds(in, size);
    if (std::memcmp(magic, "RIFF", 4) == 0) return WavSeconds(in);
    return -1;
}

}  // namespace qb
