/*
 * Encodes mono samples by passing them through libvorbis analysis in blocks, turning the results
 * into packets, gathering those into Ogg pages and writing each page as it comes out. The three
 * header packets must enter the stream before any audio. A failed open, encoder setup or page
 * write throws std::runtime_error, which can leave a partial file behind.
 */
#include "OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace synth {

namespace {

constexpr int kSerial = 0x51424C5A;  // fixed: the same file every time
constexpr long kBlock = 1024;

// Closes the handle on every way out of Write, exceptions included.
struct File {
    std::FILE* f;
    ~File() {
        if (f) std::fclose(f);
    }
};

void WritePage(std::FILE* f, const ogg_page& page) {
    if (std::fwrite(page.header, 1, size_t(page.header_len), f) != size_t(page.header_len) ||
        std::fwrite(page.body, 1, size_t(page.body_len), f) != size_t(page.body_len))
        throw std::runtime_error("write failed");
}

}  // namespace

void OggWriter::Write(const std::filesystem::path& file, const std::vector<float>& samples, int rate, float quality) {
    File out{std::fopen(file.string().c_str(), "wb")};
    if (!out.f) throw std::runtime_error("cannot write " + file.string());

    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, rate, quality) != 0) {
        // Only vi exists at this point, so the shared cleanup below cannot be used yet.
        vorbis_info_clear(&vi);
        throw std::runtime_error("vorbis encoder refused " + std::to_string(rate) + " Hz");
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "qb-synth");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, kSerial);

    // Clears in reverse order of setup, because the block depends on the DSP state and that on vi.
    auto cleanup = [&] {
        ogg_stream_clear(&os);
        vorbis_block_clear(&vb);
        vorbis_dsp_clear(&vd);
        vorbis_comment_clear(&vc);
        vorbis_info_clear(&vi);
    };
    try {
        ogg_packet header, comments, codebooks;
        vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
        ogg_stream_packetin(&os, &header);
        ogg_stream_packetin(&os, &comments);
        ogg_stream_packetin(&os, &codebooks);
        ogg_page page;
        // The audio starts on a page of its own.
        while (ogg_stream_flush(&os, &page) != 0) WritePage(out.f, page);

        bool eos = false;
        size_t at = 0;
        while (!eos) {
            // 2500 samples go in as 1024, 1024 and 452, then 0 signals the end. Empty input
            // signals it at once.
            const long n = long(std::min<size_t>(size_t(kBlock), samples.size() - at));
            if (n == 0) {
                vorbis_analysis_wrote(&vd, 0);  // end of stream
            } else {
                // Asks for a full block even when fewer samples remain; the count passed to
                // vorbis_analysis_wrote says how many are real.
                float** buffer = vorbis_analysis_buffer(&vd, kBlock);
                for (long i = 0; i < n; ++i) buffer[0][i] = std::clamp(samples[at + size_t(i)], -1.0f, 1.0f);
                vorbis_analysis_wrote(&vd, int(n));
                at += size_t(n);
            }
            // One block of input may yield no analysis block or several, so drain them before
            // adding more.
            while (vorbis_analysis_blockout(&vd, &vb) == 1) {
                vorbis_analysis(&vb, nullptr);
                vorbis_bitrate_addblock(&vb);
                ogg_packet packet;
                while (vorbis_bitrate_flushpacket(&vd, &packet) == 1) {
                    ogg_stream_packetin(&os, &packet);
                    while (ogg_stream_pageout(&os, &page) != 0) {
                        WritePage(out.f, page);
                        // The encoder marks its last packet, and the page carrying that mark ends
                        // the outer loop.
                        if (ogg_page_eos(&page)) eos = true;
                    }
                }
            }
        }
    } catch (...) {
        cleanup();
        throw;
    }
    cleanup();
}

}  // namespace synth
