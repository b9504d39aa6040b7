/*
 * Renders single notes and noises as mono float buffers at kRate, with the mixing, filtering,
 * fading and level tools that shape them. Instruments work out each sample from its time t = i /
 * kRate and keep phase, filter and noise state in locals, so equal arguments give equal buffers.
 * Notes are placed by time in a growing or looping buffer, and the sum is then filtered, faded and
 * scaled in place. Levels are in dB relative to an amplitude of 1.0, with -120 standing for
 * silence.
 */
#include "Dsp.h"

#include <algorithm>
#include <cmath>

namespace synth {

// Each step needs a nonzero state, because the shifts and XORs would keep zero at zero; the
// constructor swaps a zero seed for that reason. Dividing by 2^31 and subtracting 1 centres the
// output, so state 2147483648 gives 0.
float Rng::Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state / 2147483648.0 - 1.0);
}

// Twelve semitones double the frequency: note 69 gives 440 Hz and 81 gives 880 Hz. Fractional
// notes work too, for slight detuning.
double MidiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }
size_t Samples(double seconds) { return static_cast<size_t>(std::lround(std::max(0.0, seconds) * kRate)); }
Buffer Silence(double seconds) { return Buffer(Samples(seconds), 0.0f); }

// With wrap, a 4-sample src at index 8 of a 10-sample dst lands on 8, 9, 0 and 1; the length of
// dst stays fixed.
void MixInto(Buffer& dst, const Buffer& src, size_t at, float gain, bool wrap) {
    if (wrap) {
        // The modulo below would divide by zero on an empty dst.
        if (dst.empty()) return;
        for (size_t i = 0; i < src.size(); ++i) dst[(at + i) % dst.size()] += src[i] * gain;
        return;
    }
    // Growth fills with silence, so a caller can start from an empty buffer and leave gaps between
    // notes.
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[at + i] += src[i] * gain;
}

void MixAt(Buffer& dst, const Buffer& src, double seconds, float gain, bool wrap) {
    MixInto(dst, src, Samples(seconds), gain, wrap);
}

namespace {

// Linear ramp from 0 to 1 over `a` seconds, which avoids a click at the onset. Zero or less means
// no ramp, and the test also guards the division.
double Attack(double t, double a) { return a > 0 && t < a ? t / a : 1.0; }

}  // namespace

// Phase modulation by a sine at 3.5 times the pitch gives the metallic overtones. The length of
// five decay constants lets the envelope fall to e^-5, about 0.7%, before the buffer ends.
Buffer Bell(double hz, double decay, double brightness) {
    const double len = decay * 5.0;
    Buffer b(Samples(len));
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = Attack(t, 0.003) * std::exp(-t / decay);
        // The modulation depth dies in about a third of the note's decay time, so the strike is
        // bright and the ring ends close to a pure tone.
        const double index = brightness * 2.2 * std::exp(-t / (decay * 0.35));
        const double mod = std::sin(2 * kPi * hz * 3.5 * t) * index;
        const double partial = 0.25 * std::sin(2 * kPi * hz * 2.0 * t) * std::exp(-t / (decay * 0.5));
        b[i] = static_cast<float>((std::sin(2 * kPi * hz * t + mod) + partial) * env * 0.6);
    }
    return b;
}

// Three sines where the higher partials die sooner: with decay 0.35 the time constants are 0.35 s,
// 0.042 s and a fixed 0.006 s for the knock.
Buffer Marimba(double hz, double decay) {
    Buffer b(Samples(decay * 5.0));
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double body = std::sin(2 * kPi * hz * t) * std::exp(-t / decay);
        const double strike = 0.35 * std::sin(2 * kPi * hz * 3.98 * t) * std::exp(-t / (decay * 0.12));
        const double knock = 0.15 * std::sin(2 * kPi * hz * 9.9 * t) * std::exp(-t / 0.006);
        b[i] = static_cast<float>((body + strike + knock) * Attack(t, 0.002) * 0.7);
    }
    return b;
}

// Karplus-Strong string: a noise burst circulates in a ring one period long and is smoothed a
// little on each lap. The seed sets the burst, and so the exact tone colour.
Buffer Pluck(double hz, double seconds, double damping, uint32_t seed) {
    Rng rng(seed);
    // The period is a whole number of samples, so pitch is approximate, more so for high notes:
    // 440 Hz gives 50.11, rounded to 50. The minimum of 2 keeps pos and next distinct.
    const auto period = std::max<size_t>(2, static_cast<size_t>(std::lround(kRate / hz)));
    std::vector<float> ring(period);
    for (auto& s : ring) s = rng.Next() * 0.5f;
    // Soften the excitation for a rounder tone.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 1; i < ring.size(); ++i) ring[i] = 0.5f * (ring[i] + ring[i - 1]);
    Buffer b(Samples(seconds));
    size_t pos = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const size_t next = (pos + 1) % period;
        const float out = ring[pos];
        // Averaging with the neighbour removes high frequencies faster than low ones; damping
        // below 1 also shrinks the whole loop, so the string dies away.
        ring[pos] = static_cast<float>(damping * 0.5 * (ring[pos] + ring[next]));
        pos = next;
        b[i] = out;
    }
    // The string may still be ringing where the buffer stops. The cap keeps the fade to 30% of a
    // short note.
    FadeEdges(b, 0.001, std::min(0.05, seconds * 0.3));
    return b;
}

// The note holds for `seconds` and then releases, so the buffer is longer than `seconds` by
// `release`. Three slightly detuned oscillators beat against each other for a wide, moving tone.
Buffer Pad(double hz, double seconds, double attack, double release, double cutoffHz) {
    Buffer b(Samples(seconds + release));
    const double detune[3] = {-0.006, 0.0, 0.0071};
    double phase[3] = {0.0, 0.33, 0.71};
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double env = Attack(t, attack);
        if (t > seconds) env *= std::max(0.0, 1.0 - (t - seconds) / release);
        double s = 0;
        for (int k = 0; k < 3; ++k) {
            phase[k] += hz * (1.0 + detune[k]) / kRate;
            // Keeps the phase in [0, 1), the range both wave formulas below rely on.
            phase[k] -= std::floor(phase[k]);
            // Triangle plus a little sawtooth: warm, not buzzy.
            const double tri = 4.0 * std::fabs(phase[k] - 0.5) - 1.0;
            const double saw = 2.0 * phase[k] - 1.0;
            s += 0.8 * tri + 0.2 * saw;
        }
        // Squaring the envelope softens its start and end: halfway through the attack, 0.5 becomes
        // 0.25.
        b[i] = static_cast<float>(s / 3.0 * env * env * 0.5);
    }
    // Two one-pole passes roll off the highs more steeply than one.
    LowPass(b, cutoffHz);
    LowPass(b, cutoffHz * 1.5);
    return b;
}

Buffer Bass(double hz, double seconds) {
    Buffer b(Samples(seconds + 0.08));
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double env = Attack(t, 0.008) * (0.6 + 0.4 * std::exp(-t / 0.15));
        if (t > seconds) env *= std::max(0.0, 1.0 - (t - seconds) / 0.08);
        const double s =
            std::sin(2 * kPi * hz * t) + 0.25 * std::sin(2 * kPi * hz * 2 * t) + 0.08 * std::sin(2 * kPi * hz * 3 * t);
        b[i] = static_cast<float>(s * env * 0.55);
    }
    return b;
}

Buffer Blip(double hz0, double hz1, double seconds, double decay) {
    Buffer b(Samples(seconds));
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The glide is even in pitch rather than in Hz: 900 to 260 Hz passes about 484 Hz halfway.
        // Both frequencies must be above zero.
        const double hz = hz0 * std::pow(hz1 / hz0, std::min(1.0, t / seconds));
        // Summing the phase keeps the wave continuous while hz changes; sin(2 * pi * hz * t) would
        // bend the pitch wrongly.
        phase += 2 * kPi * hz / kRate;
        b[i] = static_cast<float>(std::sin(phase) * Attack(t, 0.002) * std::exp(-t / decay) * 0.8);
    }
    FadeEdges(b, 0.001, std::min(0.02, seconds * 0.3));
    return b;
}

Buffer SoftSquare(double hz, double seconds, double decay, double cutoffHz) {
    Buffer b(Samples(seconds));
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Tanh flattens the sine's peaks, adding odd harmonics like a square wave's but without
        // hard edges.
        const double s = std::tanh(2.5 * std::sin(2 * kPi * hz * t));
        b[i] = static_cast<float>(s * Attack(t, 0.003) * std::exp(-t / decay) * 0.5);
    }
    LowPass(b, cutoffHz);
    FadeEdges(b, 0.001, std::min(0.03, seconds * 0.3));
    return b;
}

Buffer NoiseSweep(double seconds, double hz0, double hz1, double q, uint32_t seed, double attack) {
    Rng rng(seed);
    Buffer b(Samples(seconds));
    double low = 0, band = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double x = t / seconds;
        const double hz = hz0 * std::pow(hz1 / hz0, x);
        // The cap at kRate / 6, 3675 Hz, holds f at or below 1, since this filter turns unstable
        // as f grows.
        const double f = 2.0 * std::sin(kPi * std::min(hz, kRate / 6.0) / kRate);
        const double in = rng.Next();
        // Chamberlin state-variable filter, band-pass output.
        low += f * band;
        // Uses the low value just updated and the band value from the previous sample; this order
        // is part of the filter. A larger q damps less and narrows the band.
        const double high = in - low - band / q;
        band += f * high;
        // The half sine brings the sweep back to zero at its end, so no closing fade is needed.
        const double env = Attack(t, attack) * std::sin(kPi * std::min(1.0, x));
        b[i] = static_cast<float>(band * env * 0.9);
    }
    return b;
}

Buffer Kick(double gain) {
    Buffer b(Samples(0.28));
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The pitch drops from 135 Hz towards 45 Hz within a few hundredths of a second, which
        // gives the thump.
        const double hz = 45.0 + 90.0 * std::exp(-t / 0.03);
        phase += 2 * kPi * hz / kRate;
        b[i] = static_cast<float>(std::sin(phase) * std::exp(-t / 0.09) * Attack(t, 0.001) * gain);
    }
    FadeEdges(b, 0.0005, 0.03);
    return b;
}

Buffer Hat(double seconds, uint32_t seed) {
    Rng rng(seed);
    Buffer b(Samples(seconds));
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        b[i] = static_cast<float>(rng.Next() * std::exp(-t / (seconds * 0.25)) * 0.5);
    }
    HighPass(b, 6000);
    return b;
}

Buffer Shaker(double seconds, uint32_t seed) {
    Rng rng(seed);
    Buffer b(Samples(seconds));
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Zero at both ends and squared below, so the noise swells and fades without a click.
        const double env = std::sin(kPi * t / seconds);
        b[i] = static_cast<float>(rng.Next() * env * env * 0.35);
    }
    HighPass(b, 4000);
    return b;
}

void LowPass(Buffer& b, double cutoffHz) {
    // Share of the gap to the input closed on each sample: a cutoff of 1800 Hz gives about 0.40.
    const double a = 1.0 - std::exp(-2 * kPi * cutoffHz / kRate);
    double y = 0;
    for (auto& s : b) {
        y += a * (s - y);
        s = static_cast<float>(y);
    }
}

// Runs the same one-pole low-pass and keeps what it leaves out.
void HighPass(Buffer& b, double cutoffHz) {
    const double a = 1.0 - std::exp(-2 * kPi * cutoffHz / kRate);
    double y = 0;
    for (auto& s : b) {
        y += a * (s - y);
        s = static_cast<float>(s - y);
    }
}

// The closing ramp is indexed from the end, so the last sample becomes exactly 0. In a short
// buffer the ramps may overlap and multiply; a zero length skips its loop and the division.
void FadeEdges(Buffer& b, double in, double tail) {
    const size_t nIn = std::min(b.size(), Samples(in));
    for (size_t i = 0; i < nIn; ++i) b[i] *= static_cast<float>(i) / static_cast<float>(nIn);
    const size_t nOut = std::min(b.size(), Samples(tail));
    for (size_t i = 0; i < nOut; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(nOut);
}

double RmsDb(const Buffer& b) {
    double sum = 0;
    for (float s : b) sum += static_cast<double>(s) * s;
    const double rms = b.empty() ? 0 : std::sqrt(sum / static_cast<double>(b.size()));
    // The logarithm of zero is minus infinity, so silent and empty buffers report -120 instead.
    return rms > 0 ? 20 * std::log10(rms) : -120;
}

double ShortTermDb(const Buffer& b, double window) {
    const size_t n = std::max<size_t>(1, Samples(window));
    double sum = 0, best = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        sum += static_cast<double>(b[i]) * b[i];
        // Drops the sample that has just left the window, so the running sum needs one pass
        // whatever the window length.
        if (i >= n) sum -= static_cast<double>(b[i - n]) * b[i - n];
        best = std::max(best, sum);
    }
    // A clip shorter than the window is averaged over its own length, so 1000 samples are not
    // diluted across 2205.
    const double rms = std::sqrt(best / static_cast<double>(std::min(n, std::max<size_t>(1, b.size()))));
    return rms > 0 ? 20 * std::log10(rms) : -120;
}

void NormalizeShortTerm(Buffer& b, double rmsDb, double peakDb) {
    const double current = ShortTermDb(b);
    // Leaves silence and near-silence alone instead of boosting it enormously.
    if (current <= -119) return;
    // The smaller gain wins: +10 dB wanted for loudness but only +5 dB left below the peak limit
    // gives +5 dB.
    const double gainDb = std::min(rmsDb - current, peakDb - PeakDb(b));
    const auto gain = static_cast<float>(std::pow(10.0, gainDb / 20.0));
    for (auto& s : b) s *= gain;
}

// Scans back from the end, so quiet gaps inside the sound survive.
void TrimTail(Buffer& b, double floorDb) {
    const auto floor = static_cast<float>(std::pow(10.0, floorDb / 20.0));
    size_t end = b.size();
    while (end > 0 && std::fabs(b[end - 1]) < floor) --end;
    // Gives back up to 10 ms after the last loud sample, leaving room for the fade.
    end = std::min(b.size(), end + Samples(0.01));
    b.resize(end);
    FadeEdges(b, 0.0, std::min(0.03, static_cast<double>(end) / kRate * 0.2));
}

double PeakDb(const Buffer& b) {
    float peak = 0;
    for (float s : b) peak = std::max(peak, std::fabs(s));
    return peak > 0 ? 20 * std::log10(peak) : -120;
}

// Measures the whole clip, pauses included, so it suits continuous sound better than short hits.
void Normalize(Buffer& b, double rmsDb, double peakDb) {
    const double current = RmsDb(b);
    if (current <= -119) return;
    double gainDb = rmsDb - current;
    gainDb = std::min(gainDb, peakDb - PeakDb(b));
    const auto gain = static_cast<float>(std::pow(10.0, gainDb / 20.0));
    for (auto& s : b) s *= gain;
}

}  // namespace synth
