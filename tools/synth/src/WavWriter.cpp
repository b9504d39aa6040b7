/*
 * Encodes float samples as mono WAV files, either plain 16-bit or IMA ADPCM. Both writers convert
 * samples through ToPcm, build the whole payload in memory, and send header fields and payload
 * through Out in file order. The ADPCM path also runs every sample after a block's first through
 * ImaState, which tracks what a decoder will have rebuilt so that errors do not pile up.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

namespace synth {

namespace {

// Clamping first prevents overflow in the cast. The scale is symmetric, so -1.0 gives -32767 and
// -32768 is not produced.
int16_t ToPcm(float s) {
    const float c = std::clamp(s, -1.0f, 1.0f);
    return static_cast<int16_t>(std::lround(c * 32767.0f));
}

// Owns the output file and closes it on destruction. Numbers are split by shifts, so they are
// little-endian on any host: U32(22050) writes 22 56 00 00 in hex.
class Out {
public:
    // Binary mode stops newline translation from altering the data on Windows. An existing file is
    // emptied on opening.
    explicit Out(const std::filesystem::path& file) : f_(file, std::ios::binary) {
        if (!f_) throw std::runtime_error("cannot write " + file.string());
    }
    // Reads exactly four characters, so short names need padding, as in "fmt ".
    void Tag(const char* t) { f_.write(t, 4); }
    void U32(uint32_t v) {
        const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                    static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
        f_.write(reinterpret_cast<const char*>(b), 4);
    }
    void U16(uint16_t v) {
        const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
        f_.write(reinterpret_cast<const char*>(b), 2);
    }
    void Bytes(const std::vector<unsigned char>& b) {
        f_.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }

private:
    std::ofstream f_;
};

constexpr int kStepTable[89] = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
// Small codes lower the step index by one and large ones raise it by up to 8. Both halves match
// because the sign bit does not affect step size.
constexpr int kIndexTable[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

struct ImaState {
    int predictor = 0;
    int index = 0;

    // Encodes one sample and advances the state exactly as a decoder will.
    unsigned char Encode(int sample) {
        // Example from predictor 0 and index 0: step is 7 and sample 10 gives code 6 (7 + 3). The
        // predictor becomes 10 and the index 6.
        const int step = kStepTable[index];
        int diff = sample - predictor;
        unsigned char code = 0;
        if (diff < 0) {
            code = 8;
            diff = -diff;
        }
        int s = step;
        if (diff >= s) {
            code |= 4;
            diff -= s;
        }
        s >>= 1;
        if (diff >= s) {
            code |= 2;
            diff -= s;
        }
        s >>= 1;
        if (diff >= s) code |= 1;

        // Rebuilds the difference from the code, not from the real sample, since a decoder has
        // only the code. Each shift truncates separately, and merging them would change the
        // result.
        int dq = step >> 3;
        if (code & 4) dq += step;
        if (code & 2) dq += step >> 1;
        if (code & 1) dq += step >> 2;
        predictor += (code & 8) ? -dq : dq;
        predictor = std::clamp(predictor, -32768, 32767);
        // Keeps the index inside the 89-entry step table.
        index = std::clamp(index + kIndexTable[code], 0, 88);
        return code;
    }
};

}  // namespace

void WavWriter::WritePcm16(const std::filesystem::path& file, const std::vector<float>& samples, int rate) {
    const auto data = static_cast<uint32_t>(samples.size() * 2);
    Out out(file);
    out.Tag("RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36.
    out.U32(36 + data);
    out.Tag("WAVE");
    out.Tag("fmt ");
    out.U32(16);
    out.U16(1);  // PCM
    out.U16(1);  // mono
    out.U32(static_cast<uint32_t>(rate));
    out.U32(static_cast<uint32_t>(rate * 2));
    out.U16(2);
    out.U16(16);
    out.Tag("data");
    out.U32(data);
    std::vector<unsigned char> bytes;
    bytes.reserve(data);
    for (float s : samples) {
        const auto v = static_cast<uint16_t>(ToPcm(s));
        bytes.push_back(static_cast<unsigned char>(v));
        bytes.push_back(static_cast<unsigned char>(v >> 8));
    }
    out.Bytes(bytes);
}

void WavWriter::WriteImaAdpcm(const std::filesystem::path& file, const std::vector<float>& samples, int rate) {
    if (samples.size() % kSamplesPerBlock != 0)
        throw std::runtime_error(file.string() + ": sample count is not a whole number of ADPCM blocks");
    const size_t blocks = samples.size() / kSamplesPerBlock;
    std::vector<unsigned char> data;
    data.reserve(blocks * kBlockAlign);
    // Lives outside the loop so the step index carries over between blocks, while the predictor is
    // reset from each block's first sample.
    ImaState state;
    for (size_t b = 0; b < blocks; ++b) {
        const float* s = samples.data() + b * kSamplesPerBlock;
        // Block header: the first sample verbatim and the step index.
        state.predictor = ToPcm(s[0]);
        const auto first = static_cast<uint16_t>(static_cast<int16_t>(state.predictor));
        data.push_back(static_cast<unsigned char>(first));
        data.push_back(static_cast<unsigned char>(first >> 8));
        data.push_back(static_cast<unsigned char>(state.index));
        data.push_back(0);
        // The remaining 1016 samples pack two per byte into 508 bytes, which with the 4-byte
        // header fills the 512-byte block.
        for (int i = 1; i < kSamplesPerBlock; i += 2) {
            const unsigned char lo = state.Encode(ToPcm(s[i]));
            const unsigned char hi = state.Encode(ToPcm(s[i + 1]));
            // The earlier sample goes in the low half: codes 4 then 9 give 0x94.
            data.push_back(static_cast<unsigned char>(lo | (hi << 4)));
        }
    }
    const auto dataBytes = static_cast<uint32_t>(data.size());
    // Opened only after the length check and encoding, so a rejected input leaves an existing file
    // untouched.
    Out out(file);
    out.Tag("RIFF");
    // Adds "WAVE" and the format, fact and data chunks with their 8-byte headers. One block gives
    // 4 + 28 + 12 + 520 = 564.
    out.U32(4 + (8 + 20) + (8 + 4) + (8 + dataBytes));
    out.Tag("WAVE");
    out.Tag("fmt ");
    out.U32(20);
    out.U16(0x0011);  // IMA ADPCM
    out.U16(1);
    out.U32(static_cast<uint32_t>(rate));
    // Average bytes per second, widened to 64 bits before multiplying. 22050 * 512 / 1017
    // truncates to 11100.
    out.U32(static_cast<uint32_t>(static_cast<uint64_t>(rate) * kBlockAlign / kSamplesPerBlock));
    out.U16(kBlockAlign);
    out.U16(4);
    out.U16(2);  // extra bytes
    out.U16(kSamplesPerBlock);
    out.Tag("fact");
    out.U32(4);
    out.U32(static_cast<uint32_t>(samples.size()));
    out.Tag("data");
    out.U32(dataBytes);
    out.Bytes(data);
}

}  // namespace synth
