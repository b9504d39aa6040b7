/*
 * Composes background music loops from chord lists and returns them as clips. MakeTracks holds the
 * table of track specs and passes each one to Render, which walks the bars in order, layering pad,
 * bass, arpeggio, melody and drums at sample offsets. Pitched parts go into one buffer and drums
 * into another, so only the former gets reverb. Melody choices come from one seeded generator
 * whose draws run on through the whole track, so adding or removing a draw changes the notes that
 * follow.
 */
#include "Tracks.h"

#include <cmath>
#include <functional>
#include <string>

#include "Reverb.h"
#include "WavWriter.h"

namespace synth {

namespace {

enum class Lead { Bell, Marimba, Pluck, None };

struct Chord {
    int root;                // MIDI note of the root, around octave 4
    // Must not be empty: the arpeggio takes a remainder by its size.
    std::vector<int> tones;  // intervals above the root
};

struct TrackSpec {
    const char* name;
    int blocksPerBeat;  // beat length in ADPCM blocks, sets the tempo
    // One chord per four-beat bar. At least one is needed, because Render reads bars[0] before its
    // loop.
    std::vector<Chord> bars;
    std::vector<int> scale;  // pitch classes for the melody
    Lead lead;
    bool drums;
    bool arpeggio;
    double padCutoff;
    // Used as is on even eighths and scaled by 0.55 on odd ones: 0.6 gives 0.6 and 0.33.
    double leadDensity;  // chance of a melody note on each eighth
    uint32_t seed;
};

// Scales the note length to suit each voice: the marimba ignores it, the bell caps its value at
// 0.6, and the pluck asks for 1.8 times the length so that notes overlap. Only the pluck uses the
// seed.
Buffer LeadNote(Lead lead, double hz, double seconds, uint32_t seed) {
    switch (lead) {
        case Lead::Bell:
            return Bell(hz, std::min(0.6, seconds * 1.5), 0.6);
        case Lead::Marimba:
            return Marimba(hz, 0.3);
        case Lead::Pluck:
            return Pluck(hz, seconds * 1.8, 0.995, seed);
        case Lead::None:
            break;
    }
    return {};
}

// The double remainder keeps negative notes in 0 to 11: -1 becomes 11. The order of the scale's
// entries does not matter.
bool InScale(int note, const std::vector<int>& scale) {
    for (int pc : scale)
        if (((note % 12) + 12) % 12 == pc) return true;
    return false;
}

Clip Render(const TrackSpec& track) {
    // Counting beats in whole ADPCM blocks makes every loop length a multiple of kSamplesPerBlock,
    // which WriteImaAdpcm demands. With 16 blocks a beat is 16 * 1017 = 16272 samples, about 0.74
    // s at 22050 Hz.
    const size_t beat = static_cast<size_t>(track.blocksPerBeat) * WavWriter::kSamplesPerBlock;
    const double beatSec = static_cast<double>(beat) / kRate;
    const size_t bar = beat * 4;
    Buffer mix(bar * track.bars.size(), 0.0f);
    Buffer drums(mix.size(), 0.0f);
    Rng rng(track.seed);

    int lastNote = track.bars[0].root + 12;
    for (size_t b = 0; b < track.bars.size(); ++b) {
        const Chord& chord = track.bars[b];
        const size_t start = b * bar;
        const bool lastBar = b + 1 == track.bars.size();

        // Pad: the chord held over the bar, tails ringing into the next one.
        for (int t : chord.tones) {
            Buffer pad = Pad(MidiHz(chord.root + t), beatSec * 4, beatSec * 0.6, beatSec * 1.2, track.padCutoff);
            MixInto(mix, pad, start, 0.22f, true);
        }
        // Bass on beats 1 and 3 (and a pickup on the "and" of 4).
        MixInto(mix, Bass(MidiHz(chord.root - 24), beatSec * 1.6), start, 0.5f, true);
        // Beat 3 moves to the chord's second tone, or stays on the root if there is only one:
        // Maj(60) gives 60 - 24 + 4 = 40.
        MixInto(mix, Bass(MidiHz(chord.root - 24 + (chord.tones.size() > 1 ? chord.tones[1] : 0)), beatSec * 1.4),
                start + 2 * beat, 0.42f, true);
        if (track.drums)
            MixInto(mix, Bass(MidiHz(chord.root - 24 + 7), beatSec * 0.4), start + 3 * beat + beat / 2, 0.3f, true);

        // Arpeggio of chord tones in eighths, quietly.
        if (track.arpeggio) {
            const int pattern[8] = {0, 1, 2, 3, 2, 1, 2, 1};
            for (int e = 0; e < 8; ++e) {
                // Pattern value 3 is past the end of a three-tone chord, so it wraps to tone 0 and
                // the next line lifts it by 12. A four-tone chord plays its own fourth tone
                // without the lift.
                const int idx = pattern[e] % static_cast<int>(chord.tones.size());
                const int octave = pattern[e] >= static_cast<int>(chord.tones.size()) ? 12 : 0;
                Buffer n = Pluck(MidiHz(chord.root + 12 + chord.tones[static_cast<size_t>(idx)] + octave), beatSec,
                                 0.993, track.seed + static_cast<uint32_t>(b * 8 + e));
                // Multiplying before halving avoids drift when the beat is odd: for 13221 samples,
                // eighth 7 starts at 46273, while 7 * (beat / 2) would give 46270.
                MixInto(mix, n, start + static_cast<size_t>(e) * beat / 2, e % 2 ? 0.1f : 0.14f, true);
            }
        }

        // Melody: steps through the scale, leaning on chord tones, resting now and then;
        // the loop's last bar comes home to the root.
        if (track.lead != Lead::None) {
            for (int e = 0; e < 8; ++e) {
                const bool strong = e % 2 == 0;
                const double chance = track.leadDensity * (strong ? 1.0 : 0.55);
                // A rest leaves before the step is drawn, so it uses one random value and a scale
                // step uses two.
                if ((rng.Next() * 0.5 + 0.5) > chance) continue;
                if (lastBar && e >= 4) {
                    if (e == 4) {
                        // The first bar's root an octave up is also where lastNote began, so the
                        // end of the loop leads back into its start. Later eighths of this bar
                        // stay silent.
                        const int home = track.bars[0].root + 12;
                        MixInto(mix, LeadNote(track.lead, MidiHz(home), beatSec * 2, track.seed + 99), start + 2 * beat,
                                0.3f, true);
                        lastNote = home;
                    }
                    continue;
                }
                int step = static_cast<int>(std::lround(rng.Next() * 3.0));
                int note = lastNote + step;
                // Keep to the scale and to a singable range.
                for (int k = 0; k < 3 && !InScale(note, track.scale); ++k) note += step >= 0 ? 1 : -1;
                // Folding by an octave keeps the pitch class, so the note stays in the scale. With
                // root 60, note 81 is above 79 and becomes 69.
                if (note > chord.root + 19) note -= 12;
                if (note < chord.root + 7) note += 12;
                // On strong eighths prefer the nearest chord tone.
                if (strong) {
                    // Tries each chord tone in three octaves. The strict comparison keeps the
                    // first candidate on a tie: over Maj(60), note 74 is two away from both 72 and
                    // 76 and becomes 72.
                    int best = note, bestDist = 99;
                    for (int t : chord.tones)
                        for (int o : {0, 12, 24}) {
                            const int c = chord.root + t + o;
                            if (std::abs(c - note) < bestDist) bestDist = std::abs(c - note), best = c;
                        }
                    note = best;
                }
                // Stores the note after folding and snapping, so the next step starts from the
                // pitch actually played.
                lastNote = note;
                MixInto(mix, LeadNote(track.lead, MidiHz(note), beatSec * 0.9, track.seed + static_cast<uint32_t>(e)),
                        start + static_cast<size_t>(e) * beat / 2, strong ? 0.3f : 0.22f, true);
            }
        }

        if (track.drums) {
            for (int q = 0; q < 4; ++q) {
                if (q == 0 || q == 2) MixInto(drums, Kick(0.7), start + static_cast<size_t>(q) * beat, 0.55f, true);
                MixInto(drums, Hat(0.04, track.seed + static_cast<uint32_t>(q)),
                        start + static_cast<size_t>(q) * beat + beat / 2, 0.18f, true);
                // The offset of 5 keeps the shaker seeds apart from the hat seeds, which use
                // offsets 0 to 3.
                MixInto(drums, Shaker(beatSec * 0.3, track.seed + static_cast<uint32_t>(q + 5)),
                        start + static_cast<size_t>(q) * beat, q % 2 ? 0.12f : 0.08f, true);
            }
        }
    }

    Buffer wet = Reverb(0.85, 0.4).Apply(mix, 0.45, true);
    // Adding the drums after the reverb keeps them dry. The index relies on the reverb returning
    // no more samples than the mix had.
    for (size_t i = 0; i < wet.size(); ++i) wet[i] += drums[i];
    // Filter two rounds of the loop and keep the second, so the filter has no start-up seam.
    Buffer twice = wet;
    twice.insert(twice.end(), wet.begin(), wet.end());
    HighPass(twice, 40);
    wet.assign(twice.begin() + static_cast<std::ptrdiff_t>(wet.size()), twice.end());
    // Levels are set last because the reverb, drums and filter all change them.
    Normalize(wet, -20.0, -3.0);
    return {track.name, std::move(wet)};
}

// Chords as root + intervals.
Chord Maj(int root) { return {root, {0, 4, 7}}; }
Chord Min(int root) { return {root, {0, 3, 7}}; }
Chord Maj7(int root) { return {root, {0, 4, 7, 11}}; }
Chord Min7(int root) { return {root, {0, 3, 7, 10}}; }
// The ninth is written as 14, an octave above the second, which places it over the fifth.
Chord Add9(int root) { return {root, {0, 4, 7, 14}}; }

}  // namespace

std::vector<Clip> MakeTracks() {
    const std::vector<int> cMajor = {0, 2, 4, 5, 7, 9, 11};
    const std::vector<int> fMajor = {5, 7, 9, 10, 0, 2, 4};
    const std::vector<int> gMajor = {7, 9, 11, 0, 2, 4, 6};
    const std::vector<int> dMajor = {2, 4, 6, 7, 9, 11, 1};
    // The widest gap here is three semitones, as from 7 to 10. Render tries at most three moves to
    // reach the scale, so a gap above four could leave a note outside it.
    const std::vector<int> ebPenta = {3, 5, 7, 10, 0};

    // Entries are filled by position, so their order must follow the fields of TrackSpec.
    const std::vector<TrackSpec> trackList = {
        // Home screen: calm, warm, bells over an arpeggio, ~81 bpm.
        {"Menu",
         16,
         {Maj(65), Min(62), Maj(58), Maj(60), Maj(65), Min(62), Maj(58), Maj(60)},
         fMajor,
         Lead::Bell,
         false,
         true,
         1600,
         0.45,
         101},
        // Game screen, three moods at ~100, ~108 and ~93 bpm.
        {"Main_0",
         13,
         {Maj(60), Maj(55), Min(57), Maj(65), Maj(60), Maj(55), Maj(65), Maj(55), Min(57), Maj(65), Maj(60), Maj(55)},
         cMajor,
         Lead::Marimba,
         true,
         false,
         1800,
         0.6,
         202},
        {"Main_1",
         12,
         {Maj(55), Min(64), Maj(60), Maj(62), Maj(55), Min(59), Maj(60), Maj(62), Min(64), Maj(60), Maj(55), Maj(62)},
         gMajor,
         Lead::Pluck,
         true,
         true,
         2000,
         0.5,
         303},
        {"Main_2",
         14,
         {Add9(62), Maj(57), Min(59), Maj(55), Min(64), Maj(55), Maj(57), Maj(57), Add9(62), Min(59), Maj(55), Maj(57)},
         dMajor,
         Lead::Bell,
         true,
         false,
         1700,
         0.55,
         404},
        // Quiet background: slow seventh chords, sparse bells, no drums.
        {"MainBg",
         16,
         {Maj7(63), Min7(60), Maj7(56), Maj(58), Maj7(63), Min7(60), Maj7(56), Maj(58)},
         ebPenta,
         Lead::Bell,
         false,
         false,
         1200,
         0.25,
         505},
    };
    std::vector<Clip> clips;
    for (const auto& s : trackList) clips.push_back(Render(s));
    return clips;
}

}  // namespace synth
