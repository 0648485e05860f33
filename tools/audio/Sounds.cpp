/*
 * Builds short sound effects in memory, one function per effect, and hands them out by name
 * through MakeSound. Each effect layers tones, noise bursts and synthesizer voices at time offsets
 * with Mix, then passes the sum through Room for a reverb tail. MakeSound levels, trims and fades
 * the result, so the gains inside an effect mostly decide the balance between its layers. Noise
 * seeds are fixed numbers, so a name gives the same samples on each call.
 */
#include "audio/Synth.h"

#include <cmath>
#include <functional>
#include <numbers>

namespace zt::audio {

namespace {

// Both hz and env are called once per sample with the time in seconds. The oscillator keeps its
// own phase, so a pitch that changes over time glides or steps without a jump in the waveform.
Samples Tone(Osc::Shape shape, double seconds, const std::function<double(double)>& hz,
             const std::function<double(double)>& env, double gain = 0.5) {
    Osc o(shape);
    Samples s(std::size_t(Frames(seconds)));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        s[i] = float(o.Next(hz(t)) * env(t) * gain);
    }
    return s;
}

// The two filters in series leave roughly the band between lowHz and highHz. The decay is a rate
// per second: with 60, a 0.05 s burst ends at exp(-3), about 5% of its starting level.
Samples NoiseBurst(double seconds, double lowHz, double highHz, double decay, std::uint64_t seed,
                   double gain) {
    Noise n(seed);
    Biquad hp = Biquad::HighPass(lowHz), lp = Biquad::LowPass(highHz);
    Samples s(std::size_t(Frames(seconds)));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        s[i] = float(lp.Process(hp.Process(n.Next())) * std::exp(-t * decay) * gain);
    }
    return s;
}

// A short room so that effects do not sound dry and synthetic.
Samples Room(Samples dry, double size, double wet) {
    // The reverb needs silent input to ring into, or its tail would stop with the dry sound. A
    // size of 0.6 adds 0.5 s.
    dry.resize(dry.size() + std::size_t(Frames(0.2 + size * 0.5)), 0.0f);
    Reverb rv(size, 0.4);
    Samples out(dry.size());
    for (std::size_t i = 0; i < dry.size(); ++i) {
        // The dry signal stays at full level and wet scales only what is added, so this is not a
        // crossfade.
        out[i] = dry[i] + rv.Process(dry[i]) * float(wet);
    }
    // The tail may still be ringing where the buffer ends, so its last 80 ms are ramped to zero.
    FadeOut(out, 0.08);
    return out;
}

// Note i starts at i * step and rings past its hold, so neighbouring notes overlap and add up. Mix
// grows the buffer as needed; an empty list gives an empty result.
Samples Arp(const std::vector<double>& notes, double step, double hold, bool bell, double velocity) {
    Samples out;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const Samples n =
            bell ? voice::Bell(notes[i], hold, velocity) : voice::Lead(notes[i], hold, velocity, 0.7);
        Mix(out, n, Frames(step * double(i)));
    }
    return out;
}

Samples Select() {
    // The pitch steps up from 1320 to 1760 Hz after 30 ms. The t * 400 ramp reaches full level in
    // 2.5 ms, which avoids a click at the start.
    Samples s = Tone(
        Osc::Shape::Triangle, 0.09, [](double t) { return t < 0.03 ? 1320 : 1760; },
        [](double t) { return std::exp(-t * 30) * std::min(1.0, t * 400); }, 0.55);
    return Room(s, 0.1, 0.15);
}

Samples Cancel() {
    // The pitch slides down in a straight line, from 760 Hz to 616 Hz at 0.16 s.
    Samples s = Tone(
        Osc::Shape::Triangle, 0.16, [](double t) { return 760 - 900 * t; },
        [](double t) { return std::exp(-t * 18) * std::min(1.0, t * 300); }, 0.5);
    return Room(s, 0.1, 0.15);
}

Samples Equip() {
    Samples s = NoiseBurst(0.05, 2500, 9000, 60, 3, 0.35);
    Mix(s, voice::Bell(84, 0.05, 0.5), 0);
    Mix(s, voice::Bell(91, 0.2, 0.45), Frames(0.07));
    Mix(s, voice::Pluck(67, 0.1, 0.6, 4), 0);
    // The bells and the pluck ring for well over a second, so the mix is cut to 0.6 s. The fade
    // has to come after the cut to hide it.
    s.resize(std::size_t(Frames(0.6)));
    FadeOut(s, 0.2);
    return Room(s, 0.3, 0.2);
}

Samples Cash() {
    Samples s;
    const double notes[] = {100, 103, 100, 105};
    for (int i = 0; i < 4; ++i) {
        Samples coin = Tone(
            Osc::Shape::Square, 0.18, [f = NoteHz(notes[i])](double) { return f; },
            [](double t) { return std::exp(-t * 22); }, 0.18);
        // The bell sounds an octave below the square tone and outlasts it, so this call also
        // lengthens coin beyond its 0.18 s.
        Mix(coin, voice::Bell(notes[i] - 12, 0.05, 0.35), 0);
        Mix(s, coin, Frames(0.07 * i));
    }
    Mix(s, NoiseBurst(0.1, 4000, 10000, 40, 8, 0.15), 0);
    return Room(s, 0.3, 0.2);
}

Samples Update() {
    // A rising level-up arpeggio with a sparkle on top.
    Samples s = Arp({72, 76, 79, 84, 88}, 0.075, 0.08, false, 0.7);
    Mix(s, voice::Lead(91, 0.35, 0.6, 0.8), Frames(0.4));
    Mix(s, Arp({96, 100, 103, 108}, 0.04, 0.05, true, 0.3), Frames(0.42));
    return Room(s, 0.4, 0.25);
}

Samples Dead() {
    // A crumbling burst, a low thump and a shimmer dissolving upward.
    Samples s = NoiseBurst(0.6, 200, 3000, 7, 11, 0.5);
    // The thump starts at 180 Hz and drops towards 40 Hz, reaching about 53 Hz at 0.4 s.
    Mix(s,
        Tone(
            Osc::Shape::Sine, 0.4, [](double t) { return 140 * std::exp(-t * 6) + 40; },
            [](double t) { return std::exp(-t * 8); }, 0.8),
        0);
    Mix(s, Arp({84, 88, 91, 96}, 0.06, 0.08, true, 0.25), Frames(0.18));
    return Room(s, 0.5, 0.3);
}

Samples Warning() {
    Samples s;
    // Two rounds of a high and a low beep start at 0, 0.13, 0.26 and 0.39 s. Each beep goes silent
    // after 0.11 s, which leaves a 20 ms gap before the next.
    for (int i = 0; i < 2; ++i) {
        Mix(s,
            Tone(
                Osc::Shape::Square, 0.12, [](double) { return 880; },
                [](double t) { return t < 0.11 ? 1.0 : 0.0; }, 0.22),
            Frames(i * 0.26));
        Mix(s,
            Tone(
                Osc::Shape::Square, 0.12, [](double) { return 660; },
                [](double t) { return t < 0.11 ? 1.0 : 0.0; }, 0.22),
            Frames(i * 0.26 + 0.13));
    }
    // One filter runs over the finished sequence, so its state carries across the beeps while it
    // softens the square edges.
    Biquad lp = Biquad::LowPass(3500);
    for (float& v : s) {
        v = lp.Process(v);
    }
    return Room(s, 0.2, 0.15);
}

Samples SoulGet() {
    Samples s = NoiseBurst(0.5, 800, 6000, 5, 21, 0.12);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        // A half sine makes the noise swell from zero and return to zero at 0.5 s. Together with
        // the burst's own decay, the loudest point falls near 0.14 s. This must happen before the
        // arpeggio is mixed in, or that would be shaped too.
        s[i] *= float(std::sin(std::min(1.0, t / 0.5) * std::numbers::pi));
    }
    Mix(s, Arp({79, 83, 86, 91, 95, 98}, 0.05, 0.1, true, 0.45), Frames(0.05));
    return Room(s, 0.6, 0.35);
}

Samples Gain() {
    Samples s = Arp({84, 91}, 0.07, 0.12, true, 0.55);
    Mix(s, voice::Pluck(72, 0.2, 0.5, 31), 0);
    return Room(s, 0.3, 0.2);
}

Samples Clear() {
    // Ta-ta-ta-taaa: a brass fanfare over a timpani roll.
    Samples s;
    const struct {
        double at, hold;
        std::vector<double> notes;
    } hits[] = {{0.0, 0.1, {67, 72, 76}},
                {0.16, 0.1, {67, 72, 76}},
                {0.32, 0.1, {67, 72, 76}},
                {0.5, 0.9, {72, 76, 79, 84}}};
    for (const auto& h : hits) {
        for (double n : h.notes) {
            Mix(s, voice::Brass(n, h.hold, 0.8), Frames(h.at), 0.6f);
        }
    }
    for (int i = 0; i < 6; ++i) {
        // The strokes grow from velocity 0.5 to 0.9, and each has its own seed so that the noise
        // part differs from stroke to stroke.
        Mix(s, voice::Taiko(0.5 + i * 0.08, 110, 40 + i), Frames(i * 0.07), 0.5f);
    }
    Mix(s, voice::Cymbal(0.7, 50), Frames(0.5));
    Mix(s, Arp({96, 100, 103, 108}, 0.05, 0.06, true, 0.25), Frames(0.6));
    return Room(s, 0.6, 0.3);
}

Samples GameOver() {
    // A slow falling line in minor: the run is over.
    Samples s;
    const double notes[] = {72, 70, 67, 63, 60};
    const double at[] = {0, 0.3, 0.6, 0.9, 1.2};
    for (int i = 0; i < 5; ++i) {
        // The last note is held for 0.8 s instead of 0.25 s to close the phrase.
        Mix(s, voice::Lead(notes[i], i == 4 ? 0.8 : 0.25, 0.55, 0.35), Frames(at[i]));
    }
    Mix(s, voice::Pad(48, 1.4, 0.6, 0.2), 0);
    Mix(s, voice::Pad(51, 1.4, 0.6, 0.2), 0);
    Mix(s, voice::Pad(55, 1.4, 0.6, 0.2), 0);
    return Room(s, 0.7, 0.35);
}

Samples NextMap() {
    // A whoosh into a rising, opening chord.
    Samples s = NoiseBurst(1.0, 300, 5000, 1.2, 61, 0.2);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        s[i] *= float(std::sin(std::min(1.0, t / 1.0) * std::numbers::pi));
    }
    for (double n : {60.0, 67.0, 72.0, 76.0}) {
        Mix(s, voice::Pad(n, 0.8, 0.7, 0.6), Frames(0.25));
    }
    Mix(s, Arp({72, 76, 79, 84, 88, 91}, 0.06, 0.1, true, 0.3), Frames(0.3));
    return Room(s, 0.6, 0.3);
}

Samples Alert(bool last) {
    Samples s;
    if (!last) {
        Mix(s, voice::Taiko(0.9, 90, 71), 0);
        Mix(s, voice::Brass(62, 0.35, 0.7), Frames(0.05), 0.7f);
        Mix(s, voice::Brass(69, 0.35, 0.7), Frames(0.05), 0.5f);
        Mix(s, voice::Taiko(0.7, 90, 72), Frames(0.45));
        return Room(s, 0.5, 0.3);
    }
    // The last wave: heavy double drums and a dissonant horn that rises.
    Mix(s, voice::Taiko(1.0, 70, 73), 0);
    Mix(s, voice::Taiko(1.0, 70, 74), Frames(0.18));
    // Notes 50 and 51 lie a semitone apart, which makes the dissonance.
    for (double n : {50.0, 51.0, 57.0}) {
        Samples horn = voice::Brass(n, 0.9, 0.85);
        Mix(s, horn, Frames(0.2), 0.6f);
    }
    // The saw climbs six semitones per second from note 62. Its level rises for 0.5 s, then falls
    // from 1.0 s on; (1.2 - t) * 5 is 1 at that moment, so the two parts join without a jump.
    Mix(s,
        Tone(
            Osc::Shape::Saw, 1.2, [](double t) { return NoteHz(62 + t * 6); },
            [](double t) { return std::min(1.0, t * 2) * (t > 1.0 ? (1.2 - t) * 5 : 1.0); }, 0.12),
        Frames(0.2));
    Mix(s, voice::Taiko(1.0, 60, 75), Frames(1.1));
    Mix(s, voice::Cymbal(0.6, 76), Frames(1.1));
    return Room(s, 0.6, 0.3);
}

} // namespace

// An unknown name leaves the buffer empty. The finishing steps all accept that, so the caller gets
// an empty result and no error.
Samples MakeSound(const std::string& name) {
    Samples s;
    if (name == "Select") {
        s = Select();
    } else if (name == "Cancel") {
        s = Cancel();
    } else if (name == "Equip") {
        s = Equip();
    } else if (name == "Cash") {
        s = Cash();
    } else if (name == "Update") {
        s = Update();
    } else if (name == "Dead") {
        s = Dead();
    } else if (name == "Warning") {
        s = Warning();
    } else if (name == "SoulGet") {
        s = SoulGet();
    } else if (name == "Gain") {
        s = Gain();
    } else if (name == "Clear") {
        s = Clear();
    } else if (name == "GameOver") {
        s = GameOver();
    } else if (name == "NextMap") {
        s = NextMap();
    } else if (name == "Alert") {
        s = Alert(false);
    } else if (name == "LastAlert") {
        s = Alert(true);
    }
    // Keep every effect a little under full scale, trim what has faded below hearing, and stop by two
    // seconds: effects overlap in play and long tails turn to mud.
    Normalize(s, name == "Select" || name == "Cancel" ? 0.6f : 0.85f);
    std::size_t end = s.size();
    while (end > 0 && std::fabs(s[end - 1]) < 6e-3f) {
        --end;
    }
    s.resize(std::min(end, std::size_t(Frames(2.0))));
    // The fade follows the cut, which may land in a sound that is still loud. It lasts 30% of the
    // length, up to 0.25 s: a 0.5 s effect fades over 0.15 s.
    FadeOut(s, std::min(0.25, double(s.size()) / kRate * 0.3));
    return s;
}

} // namespace zt::audio
