#include "Effects.h"

#include <cmath>

#include "Reverb.h"

namespace synth {

namespace {

// Loudness targets, measured on the loudest 100 ms: effects sit around -15 dBFS
// and never peak above -1 dBFS; clicks and ticks are held lower so repeated
// taps and counting do not tire the ear.
constexpr double kEffectRms = -15.0;
constexpr double kTickRms = -21.0;
constexpr double kPeak = -1.0;

Buffer Finish(Buffer b, double wet, double tail, double rms = kEffectRms) {
    HighPass(b, 60);
    if (wet > 0) b = Reverb(0.6, 0.35).ApplyWithTail(b, wet, tail);
    FadeEdges(b, 0.001, std::min(0.04, static_cast<double>(b.size()) / kRate * 0.2));
    NormalizeShortTerm(b, rms, kPeak);
    TrimTail(b, -54.0);
    return b;
}

Buffer Arpeggio(const std::vector<double>& notes, double gap, double decay, double brightness, double rise = 0) {
    Buffer b;
    for (size_t i = 0; i < notes.size(); ++i)
        MixAt(b, Bell(MidiHz(notes[i]), decay, brightness), gap * static_cast<double>(i),
              static_cast<float>(1.0 + rise * static_cast<double>(i)));
    return b;
}

Buffer Coin(double note1, double note2, double gap = 0.07) {
    Buffer b;
    MixAt(b, SoftSquare(MidiHz(note1), gap + 0.02, 0.05, 5000), 0, 0.7f);
    MixAt(b, SoftSquare(MidiHz(note2), 0.35, 0.12, 5000), gap, 0.8f);
    MixAt(b, Bell(MidiHz(note2 + 12), 0.12, 0.4), gap, 0.25f);
    return b;
}

Buffer Chord(const std::vector<double>& notes, double seconds, double strum) {
    Buffer b;
    for (size_t i = 0; i < notes.size(); ++i)
        MixAt(b, Pluck(MidiHz(notes[i]), seconds, 0.997, static_cast<uint32_t>(17 + i)), strum * static_cast<double>(i),
              0.8f);
    return b;
}

Buffer Click(double hz, double seconds) {
    Buffer b = Blip(hz, hz * 0.7, seconds, seconds * 0.3);
    MixInto(b, Hat(0.01, 3), 0, 0.3f);
    return b;
}

}  // namespace

std::vector<Clip> MakeEffects() {
    std::vector<Clip> clips;
    auto add = [&](const char* name, Buffer b) { clips.push_back({name, std::move(b)}); };

    // Button click: a soft, short wooden pop.
    add("click", Finish(Click(1100, 0.06), 0, 0, -19));

    add("Match", Finish(Arpeggio({79, 86}, 0.08, 0.18, 0.8), 0.25, 0.4));  // G5 -> D6, bright and light
    {
        // Win: a rising C major fanfare, then a held chord with a shimmer.
        Buffer b = Arpeggio({72, 76, 79, 84}, 0.11, 0.3, 0.9, 0.05);
        MixAt(b, Pad(MidiHz(72), 0.9, 0.05, 0.5, 2600), 0.44, 0.5f);
        MixAt(b, Pad(MidiHz(76), 0.9, 0.05, 0.5, 2600), 0.44, 0.4f);
        MixAt(b, Pad(MidiHz(79), 0.9, 0.05, 0.5, 2600), 0.44, 0.4f);
        MixAt(b, Arpeggio({96, 100, 103, 108}, 0.05, 0.15, 0.5), 0.5, 0.3f);
        add("Win", Finish(b, 0.3, 0.6));
    }
    add("Button", Finish(Click(820, 0.07), 0, 0, -19));
    add("ExtraMatch", Finish(Arpeggio({88, 91, 95}, 0.06, 0.2, 1.1), 0.3, 0.4));  // E6 G6 B6 sparkle
    {
        // Wrong word: two soft falling tones, low and round.
        Buffer b;
        MixAt(b, SoftSquare(MidiHz(57), 0.16, 0.08, 900), 0);
        MixAt(b, SoftSquare(MidiHz(52), 0.26, 0.12, 800), 0.12);
        add("unComplete", Finish(b, 0.1, 0.2));
    }
    {
        Buffer b;  // alert: two short triangle-ish beeps on A5
        MixAt(b, Blip(MidiHz(81), MidiHz(81), 0.09, 0.06), 0);
        MixAt(b, Blip(MidiHz(81), MidiHz(81), 0.12, 0.08), 0.13);
        add("alert", Finish(b, 0.1, 0.2));
    }
    add("coin", Finish(Coin(83, 88), 0.15, 0.3));  // B5 -> E6
    add("close", Finish(NoiseSweep(0.24, 2600, 300, 1.4, 5, 0.02), 0.1, 0.15));
    {
        Buffer b = Arpeggio({72, 76, 79, 84, 88, 91}, 0.07, 0.22, 0.9, 0.04);
        MixAt(b, Bell(MidiHz(96), 0.5, 0.6), 0.42, 0.7f);
        MixAt(b, Pad(MidiHz(84), 0.6, 0.05, 0.4, 3000), 0.42, 0.35f);
        add("levelUp", Finish(b, 0.3, 0.6));
    }
    add("Star1", Finish(Arpeggio({84, 96}, 0.04, 0.3, 0.8), 0.3, 0.5));
    add("Star2", Finish(Arpeggio({88, 100}, 0.04, 0.3, 0.8), 0.3, 0.5));
    {
        Buffer b = Arpeggio({91, 103}, 0.04, 0.35, 0.9);
        MixAt(b, Arpeggio({96, 100, 103, 108}, 0.04, 0.12, 0.5), 0.1, 0.35f);
        add("Star3", Finish(b, 0.35, 0.6));
    }
    {
        // Vortex: a whirl of filtered noise rising and falling, with a wobbling tone.
        Buffer b = NoiseSweep(0.8, 300, 3000, 4.0, 9, 0.05);
        Buffer tone(Samples(0.8));
        double phase = 0;
        for (size_t i = 0; i < tone.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double hz = 400 + 500 * t + 60 * std::sin(2 * kPi * 9 * t);
            phase += 2 * kPi * hz / kRate;
            tone[i] = static_cast<float>(std::sin(phase) * std::sin(kPi * t / 0.8) * 0.25);
        }
        MixInto(b, tone, 0);
        add("vortex", Finish(b, 0.2, 0.3));
    }
    {
        Buffer b;
        MixAt(b, Bell(MidiHz(93), 0.08, 0.6), 0);
        MixAt(b, Bell(MidiHz(98), 0.12, 0.6), 0.05);
        add("coinCollect", Finish(b, 0.1, 0.2, -17));
    }
    {
        // Lightning: a bright crack, then a low rolling rumble.
        Buffer b = NoiseSweep(0.12, 6000, 1500, 0.8, 21, 0.001);
        Buffer rumble = NoiseSweep(1.2, 180, 60, 1.5, 23, 0.05);
        MixAt(b, rumble, 0.05, 1.6f);
        MixAt(b, Kick(0.8), 0.04);
        add("tunderLight", Finish(b, 0.25, 0.5));
    }
    {
        Buffer b = Arpeggio({86, 93}, 0.06, 0.16, 1.0);
        MixAt(b, Arpeggio({91, 98}, 0.06, 0.2, 1.0), 0.2);
        add("TwiceExtra", Finish(b, 0.3, 0.4));
    }
    {
        Buffer b;  // cascade of coins
        const double notes[6] = {83, 88, 86, 91, 88, 95};
        for (int i = 0; i < 6; ++i) MixAt(b, Coin(notes[i], notes[i] + 5, 0.05), 0.09 * i, 0.7f);
        add("prizeCoin", Finish(b, 0.2, 0.4));
    }
    {
        // Encouragement: a bright major strum with a sparkle on top.
        Buffer b = Chord({60, 64, 67, 72, 76}, 0.9, 0.03);
        MixAt(b, Arpeggio({88, 91, 96}, 0.05, 0.2, 0.7), 0.15, 0.5f);
        add("tashviq", Finish(b, 0.3, 0.5));
    }
    {
        // Fireball: a rushing whoosh that lands on a soft boom.
        Buffer b = NoiseSweep(0.55, 400, 4500, 1.2, 31, 0.2);
        MixAt(b, Kick(1.0), 0.48);
        MixAt(b, NoiseSweep(0.4, 900, 120, 1.0, 33, 0.005), 0.48, 0.8f);
        add("fireBall", Finish(b, 0.25, 0.4));
    }
    add("Score", Finish(Blip(MidiHz(96), MidiHz(96), 0.05, 0.02), 0, 0, kTickRms));
    add("tileSelected", Finish(Marimba(MidiHz(79), 0.05), 0, 0, -19));
    add("tileDeselected", Finish(Marimba(MidiHz(72), 0.05), 0, 0, -19));
    // One note per connected letter, climbing a major scale from G5, so a longer word rises.
    {
        const int steps[] = {79, 81, 83, 84, 86, 88, 90, 91, 93, 95};
        for (int k = 0; k < 10; ++k)
            add(("connect_" + std::to_string(k + 1)).c_str(), Finish(Marimba(MidiHz(steps[k]), 0.05), 0, 0, -19));
    }
    {
        Buffer b;  // already found: a neutral, muted double tap
        MixAt(b, Marimba(MidiHz(69), 0.08), 0);
        MixAt(b, Marimba(MidiHz(69), 0.08), 0.12);
        add("word_already_found", Finish(b, 0.1, 0.2));
    }
    {
        Buffer b;
        MixAt(b, Marimba(MidiHz(76), 0.2), 0);
        MixAt(b, Marimba(MidiHz(83), 0.3), 0.09);
        add("word_correct", Finish(b, 0.2, 0.3));
    }
    add("word_extra", Finish(Arpeggio({84, 88, 91, 96}, 0.045, 0.15, 1.0), 0.3, 0.4));
    {
        Buffer b;
        MixAt(b, SoftSquare(MidiHz(50), 0.22, 0.1, 700), 0);
        MixAt(b, SoftSquare(MidiHz(50.4), 0.22, 0.1, 700), 0, 0.7f);
        add("word_invalid", Finish(b, 0.1, 0.2));
    }
    {
        // Hint: a magic glissando upward.
        Buffer b;
        for (int i = 0; i < 10; ++i) MixAt(b, Bell(MidiHz(79 + 2 * i), 0.1, 0.7), 0.035 * i, 0.6f + 0.03f * i);
        add("hint_used", Finish(b, 0.35, 0.5));
    }
    {
        Buffer b;
        const double notes[5] = {88, 91, 93, 96, 100};
        for (int i = 0; i < 5; ++i) MixAt(b, Coin(notes[i] - 5, notes[i], 0.045), 0.07 * i, 0.7f);
        add("coins_awarded", Finish(b, 0.2, 0.4));
    }
    add("menu_popping", Finish(Blip(900, 260, 0.14, 0.06), 0.1, 0.15));
    {
        // Challenge: a minor chord that resolves to major, brass-like.
        Buffer b;
        for (double n : {57.0, 60.0, 64.0}) MixAt(b, Pad(MidiHz(n), 0.35, 0.02, 0.1, 2200), 0, 0.6f);
        for (double n : {60.0, 64.0, 67.0, 72.0}) MixAt(b, Pad(MidiHz(n), 0.6, 0.02, 0.35, 2600), 0.42, 0.6f);
        MixAt(b, Kick(0.6), 0.42);
        add("challenge", Finish(b, 0.3, 0.5));
    }
    add("comment", Finish(Arpeggio({84, 88, 91}, 0.1, 0.22, 0.7), 0.3, 0.4));
    // The prize wheel's pegs: three dry wooden ticks a little apart in pitch, played in turn.
    add("wheel_tick_0", Finish(Click(2200, 0.03), 0, 0, kTickRms));
    add("wheel_tick_1", Finish(Click(1950, 0.03), 0, 0, kTickRms));
    add("wheel_tick_2", Finish(Click(2450, 0.03), 0, 0, kTickRms));
    return clips;
}

}  // namespace synth
