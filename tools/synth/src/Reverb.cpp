/*
 * Feeds each sample to four parallel combs, averages them and smears the echoes through two
 * all-passes in series. The delay lines carry over between calls, so a reused object starts with
 * the earlier sound still ringing.
 */
#include "Reverb.h"

namespace synth {

// A roomSize of 0.6 gives feedback 0.868; it must stay below 1 for the echoes to die away.
Reverb::Reverb(double roomSize, double damping)
    : feedback_(static_cast<float>(0.7 + 0.28 * roomSize)), damping_(static_cast<float>(damping)) {
    // Delay lengths (samples at 22050 Hz), mutually prime-ish.
    const size_t combLen[4] = {1116 / 2 + 3, 1188 / 2 + 5, 1277 / 2 + 1, 1356 / 2 + 7};
    const size_t apLen[2] = {556 / 2 + 1, 441 / 2 + 2};
    // Combs get twice the listed length: 561 becomes 1122 samples, about 51 ms.
    for (int i = 0; i < 4; ++i) combs_[i].line.assign(combLen[i] * 2, 0.0f);
    for (int i = 0; i < 2; ++i) allPasses_[i].line.assign(apLen[i], 0.0f);
}

float Reverb::Process(float in) {
    float out = 0;
    for (auto& c : combs_) {
        const float y = c.line[c.pos];
        // A low-pass inside the loop, so each echo returns duller; higher damping dulls faster.
        c.store = y * (1 - damping_) + c.store * damping_;
        c.line[c.pos] = in + c.store * feedback_;
        c.pos = (c.pos + 1) % c.line.size();
        out += y;
    }
    out *= 0.25f;
    for (auto& a : allPasses_) {
        const float buf = a.line[a.pos];
        const float y = -out + buf;
        a.line[a.pos] = out + buf * 0.5f;
        a.pos = (a.pos + 1) % a.line.size();
        out = y;
    }
    return out;
}

Buffer Reverb::Apply(const Buffer& dry, double wet, bool loop) {
    Buffer out(dry.size());
    // For a loop, run once to fill the room with the end of the piece, then keep the second pass.
    const int passes = loop ? 2 : 1;
    for (int p = 0; p < passes; ++p)
        for (size_t i = 0; i < dry.size(); ++i) {
            const float r = Process(dry[i]);
            if (p == passes - 1) out[i] = dry[i] + static_cast<float>(wet) * r;
        }
    return out;
}

Buffer Reverb::ApplyWithTail(const Buffer& dry, double wet, double tailSeconds) {
    Buffer padded = dry;
    // The added silence gives the echoes time to ring out.
    padded.resize(dry.size() + Samples(tailSeconds), 0.0f);
    Buffer out = Apply(padded, wet, false);
    FadeEdges(out, 0.0, tailSeconds * 0.6);
    return out;
}

}  // namespace synth
