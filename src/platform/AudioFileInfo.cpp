#include "platform/AudioFileInfo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace qb {

namespace {

std::uint32_t U32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t U16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }

// A sound file read in a few pieces at known offsets (no stream buffering: a start reads the
// headers of every sound the game ships).
class Reader {
public:
    explicit Reader(const std::filesystem::path& file) : fd_(::open(file.c_str(), O_RDONLY | O_CLOEXEC)) {
        struct stat st {};
        if (fd_ >= 0 && ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) size_ = std::uintmax_t(st.st_size);
    }
    ~Reader() {
        if (fd_ >= 0) ::close(fd_);
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    std::uintmax_t size() const { return size_; }
    // Exactly n bytes at `offset`, or false.
    bool Read(std::uintmax_t offset, void* to, std::size_t n) const {
        auto* p = static_cast<unsigned char*>(to);
        while (n > 0) {
            const ssize_t got = ::pread(fd_, p, n, off_t(offset));
            if (got <= 0) return false;
            p += got;
            offset += std::uintmax_t(got);
            n -= std::size_t(got);
        }
        return true;
    }

private:
    int fd_;
    std::uintmax_t size_ = 0;
};

// The granule position of the last page that starts in the final `tail` bytes, -1 when none does.
double LastGranule(const Reader& in, std::uintmax_t tail, std::uint32_t rate, bool& found) {
    found = false;
    std::vector<unsigned char> buf(tail);
    if (!in.Read(in.size() - tail, buf.data(), tail)) return -1;
    for (std::size_t i = tail >= 27 ? tail - 27 : 0;; --i) {
        if (std::memcmp(&buf[i], "OggS", 4) == 0 && buf[i + 4] == 0) {
            found = true;
            std::uint64_t granule = 0;
            for (int k = 7; k >= 0; --k) granule = granule << 8 | buf[i + 6 + std::size_t(k)];
            if (granule == ~std::uint64_t(0)) return -1;  // a page that ends no packet
            return double(granule) / rate;
        }
        if (i == 0) break;
    }
    return -1;
}

double OggSeconds(const Reader& in) {
    // The first page carries the identification header: "\x01vorbis", version, channels, rate.
    unsigned char head[27 + 255 + 30];
    if (!in.Read(0, head, 27)) return -1;
    const int segments = head[26];
    if (!in.Read(27, head + 27, std::size_t(segments) + 30)) return -1;
    const unsigned char* id = head + 27 + segments;
    if (id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0) return -1;
    const std::uint32_t rate = U32(id + 12);
    if (rate == 0) return -1;
    // The last page's granule position is the number of samples in the stream. A page is at most
    // 65307 bytes; the last one is nearly always within the final few kilobytes.
    bool found = false;
    for (std::uintmax_t tail : {std::uintmax_t(8192), std::uintmax_t(65536)}) {
        tail = std::min(tail, in.size());
        const double seconds = LastGranule(in, tail, rate, found);
        if (found || tail == in.size()) return seconds;
    }
    return -1;
}

double WavSeconds(const Reader& in) {
    unsigned char riff[12];
    if (!in.Read(0, riff, 12) || std::memcmp(riff + 8, "WAVE", 4) != 0) return -1;
    std::uint16_t format = 0;
    std::uint32_t rate = 0, byteRate = 0, factSamples = 0, dataBytes = 0;
    bool haveFmt = false, haveData = false, haveFact = false;
    unsigned char chunk[8];
    for (std::uintmax_t at = 12; in.Read(at, chunk, 8);) {
        const std::uint32_t n = U32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && n >= 16) {
            unsigned char f[16];
            if (!in.Read(at + 8, f, 16)) return -1;
            format = U16(f);
            rate = U32(f + 4);
            byteRate = U32(f + 8);
            haveFmt = true;
        } else if (std::memcmp(chunk, "fact", 4) == 0 && n >= 4) {
            unsigned char f[4];
            if (!in.Read(at + 8, f, 4)) return -1;
            factSamples = U32(f);
            haveFact = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            dataBytes = n;
            haveData = true;
        }
        at += 8 + std::uintmax_t(n) + (n & 1);
    }
    if (!haveFmt || !haveData || rate == 0) return -1;
    if (format == 1 || format == 3) return byteRate ? double(dataBytes) / byteRate : -1;  // PCM, float
    if (haveFact) return double(factSamples) / rate;
    return -1;
}

}  // namespace

double AudioFileInfo::Seconds(const std::filesystem::path& file) {
    const Reader in(file);
    if (in.size() < 28) return -1;
    char magic[4];
    if (!in.Read(0, magic, 4)) return -1;
    if (std::memcmp(magic, "OggS", 4) == 0) return OggSeconds(in);
    if (std::memcmp(magic, "RIFF", 4) == 0) return WavSeconds(in);
    return -1;
}

}  // namespace qb
