#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace synth {

using Buffer = std::vector<float>;

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// Deterministic noise source (xorshift32).
struct Rng {
    uint32_t state;
    explicit Rng(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    // Uniform in [-1, 1).
    float Next();
};

double MidiHz(double note);
size_t Samples(double seconds);
Buffer Silence(double seconds);

// Adds src into dst starting at sample `at`, scaled by gain. With wrap, what runs
// past the end of dst continues at its start (for seamless loops); otherwise dst grows.
void MixInto(Buffer& dst, const Buffer& src, size_t at, float gain = 1.0f, bool wrap = false);
void MixAt(Buffer& dst, const Buffer& src, double seconds, float gain = 1.0f, bool wrap = false);

// Instruments: one note each, sized to their own tail.
Buffer Bell(double hz, double decay, double brightness = 1.0);
Buffer Marimba(double hz, double decay = 0.35);
Buffer Pluck(double hz, double seconds, double damping = 0.996, uint32_t seed = 1);
Buffer Pad(double hz, double seconds, double attack, double release, double cutoffHz = 1800);
Buffer Bass(double hz, double seconds);
Buffer Blip(double hz0, double hz1, double seconds, double decay);
Buffer SoftSquare(double hz, double seconds, double decay, double cutoffHz = 2500);
Buffer NoiseSweep(double seconds, double hz0, double hz1, double q, uint32_t seed, double attack = 0.01);
Buffer Kick(double gain = 1.0);
Buffer Hat(double seconds = 0.05, uint32_t seed = 7);
Buffer Shaker(double seconds = 0.09, uint32_t seed = 11);

// One-pole low-pass in place.
void LowPass(Buffer& b, double cutoffHz);
void HighPass(Buffer& b, double cutoffHz);
// Short fade at the start and a fade to silence over the last `tail` seconds.
void FadeEdges(Buffer& b, double in = 0.002, double tail = 0.03);
// Scales so the RMS is rmsDb (dBFS), then pulls the gain down if the peak would pass peakDb.
void Normalize(Buffer& b, double rmsDb, double peakDb);
double RmsDb(const Buffer& b);
// RMS of the loudest window of `window` seconds: how loud a short effect sounds.
double ShortTermDb(const Buffer& b, double window = 0.1);
// Like Normalize, but on the loudest short window instead of the whole clip.
void NormalizeShortTerm(Buffer& b, double rmsDb, double peakDb);
// Cuts the tail once it stays below floorDb, ending with a short fade.
void TrimTail(Buffer& b, double floorDb = -60.0);
double PeakDb(const Buffer& b);

}  // namespace synth
