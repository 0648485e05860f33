/*
 * Composes and renders looping background music from compact song tables. MakeMusic checks the
 * name, SongFor supplies tempo, scale, chords and instrument choices, Melody writes a note list
 * from seeded dice, and Render turns notes, chords and drum patterns into samples. Time stays in
 * beats until Render converts it to seconds, and chords and scales stay relative to the key until
 * a pitch is needed. Render lays two passes of the song into a dry buffer and a reverb-send
 * buffer, runs the reverb across both passes, and cuts out the second one as the loop.
 */
#include "audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

namespace zt::audio {

namespace {

// Pseudo-random choices for the melody writer, seeded per song.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : noise_(seed) {}
    double Uniform() { return (noise_.Next() + 1.0) * 0.5; }
    // Both ends are included. The min matters when Uniform returns exactly 1: Int(2, 5) would
    // otherwise give 2 + 4 = 6.
    int Int(int lo, int hi) { return lo + std::min(hi - lo, int(Uniform() * (hi - lo + 1))); }
    bool Chance(double p) { return Uniform() < p; }

private:
    Noise noise_;
};

enum class Quality { Major, Minor, Dim, Sus4 };

struct Chord {
    int root; // semitones above the key's tonic
    Quality quality;
    // Tones are not folded into one octave: a major chord on 7 gives 7, 11 and 14. Callers reduce
    // them modulo 12 where they need a pitch class.
    std::vector<int> Tones() const {
        switch (quality) {
        case Quality::Major:
            return {root, root + 4, root + 7};
        case Quality::Minor:
            return {root, root + 3, root + 7};
        case Quality::Dim:
            return {root, root + 3, root + 6};
        case Quality::Sus4:
            return {root, root + 5, root + 7};
        }
        return {root};
    }
};

enum class Lead { Flute, Square, Bell, Brass, Saw };
enum class Arp { None, Harp8, Harp16, Bell8, Pulse16 };
enum class Drums { Soft, Pop, Sparse, Taiko, Battle };
enum class BassLine { Whole, RootFifth, Bounce, Eighths };

// SongFor fills this by position, so the order of the fields is part of every song table. One
// chord lasts one bar of four beats, and Melody works in groups of four bars, so bars beyond a
// multiple of four would get no melody.
struct Song {
    double bpm;
    int key;                // midi of the tonic, in the bass register
    std::vector<int> scale; // the melody's notes, semitones over the tonic
    std::vector<Chord> bars;
    Lead lead;
    Arp arp;
    Drums drums;
    BassLine bass;
    double padBrightness;
    double bassDrive;
    double reverb; // send amount
    std::uint64_t seed;
    int melodyOctave = 2; // octaves above `key`
    bool countermelody = false;
};

struct Note {
    double beat;   // start, in beats from the loop's start
    double length; // in beats
    double midi;
    double velocity;
};

// Rhythms for one bar, in eighth notes.
std::vector<int> Rhythm(int kind) {
    // Each pattern adds up to 8 eighths, a full bar. Phrase relies on that to find beats and to
    // reach the next bar on time, so a new pattern has to keep the sum. The modulo lets callers
    // add an offset to a kind without checking it.
    switch (kind % 8) {
    case 0:
        return {2, 1, 1, 2, 2};
    case 1:
        return {3, 1, 2, 2};
    case 2:
        return {2, 2, 1, 1, 2};
    case 3:
        return {1, 1, 2, 1, 1, 2};
    case 4:
        return {3, 3, 2};
    case 5:
        return {2, 1, 1, 4};
    case 6:
        return {1, 1, 1, 1, 2, 2};
    default:
        return {4, 2, 2};
    }
}

// The melody as scale steps: degree d is scale[d mod n] plus octaves.
int DegreeToSemitone(const std::vector<int>& scale, int d) {
    const int n = int(scale.size());
    // Rounds down for negative degrees, where plain division would round toward zero. In a
    // seven-note major scale degree -1 gives octave -1 and index 6, so 11 - 12 = -1, the note just
    // under the tonic.
    const int oct = d >= 0 ? d / n : -((-d + n - 1) / n);
    return scale[std::size_t(d - oct * n)] + 12 * oct;
}

// The scale degree of a chord tone closest to `near`.
int NearestChordDegree(const std::vector<int>& scale, const Chord& chord, int near) {
    // If no chord tone lies in the scale, `near` comes back unchanged.
    int best = near, bestDist = 1000;
    const auto tones = chord.Tones();
    for (int d = near - 7; d <= near + 7; ++d) {
        const int semi = ((DegreeToSemitone(scale, d) % 12) + 12) % 12;
        for (int t : tones) {
            // Compares pitch classes, so the octave of the tone does not matter. The strict
            // comparison while scanning upward lets the lower degree win a tie: for a major chord
            // on the tonic, degree 1 lies one step from both 0 and 2 and becomes 0.
            if (((t % 12) + 12) % 12 == semi && std::abs(d - near) < bestDist) {
                best = d;
                bestDist = std::abs(d - near);
            }
        }
    }
    return best;
}

// Writes one four-bar phrase. Strong beats land on chord tones; the rest walk by step along an arch.
std::vector<Note> Phrase(const Song& song, Dice& dice, int firstBar, int rhythmKind, int start, int register_,
                         bool resolve) {
    std::vector<Note> out;
    int d = start + register_;
    const int n = int(song.scale.size());
    for (int b = 0; b < 4; ++b) {
        const Chord& chord = song.bars[std::size_t((firstBar + b) % int(song.bars.size()))];
        // The third bar switches to another rhythm for contrast, and the fourth always slows to
        // two long notes, so that the phrase has an audible end.
        std::vector<int> rhythm = b == 3 ? std::vector<int>{4, 4} : Rhythm(rhythmKind + (b == 2 ? 3 : 0));
        if (b == 3 && dice.Chance(0.5)) {
            rhythm = {2, 6};
        }
        int pos = 0;
        for (std::size_t i = 0; i < rhythm.size(); ++i) {
            const bool strong = pos == 0 || pos == 4;
            // Position within the phrase from 0 to 1. The line climbs until 0.55 and then falls;
            // the first note start past that point is the third eighth of the third bar, at 18/32
            // = 0.5625.
            const double t = (b * 8 + pos) / 32.0;
            const int dir = t < 0.55 ? 1 : -1;
            if (strong) {
                // Takes a step along the arch six times in ten, then snaps to the closest chord
                // tone, so the harmony stays clear on the first and third beats.
                d = NearestChordDegree(song.scale, chord, d + (dice.Chance(0.6) ? dir : 0));
            } else {
                // Off the strong beats: 70% one step along the arch, 15% one step back, 8% a jump
                // of two steps, and 7% a repeated note.
                const double r = dice.Uniform();
                d += r < 0.7 ? dir : r < 0.85 ? -dir : r < 0.93 ? 2 * dir : 0;
            }
            // Keeps the walk from drifting away over four bars. For a seven-note scale and
            // register 0 the range is degrees -2 to 10. The closing note is picked after this
            // limit.
            d = std::clamp(d, register_ - 2, register_ + n + 3);
            const bool last = b == 3 && i + 1 == rhythm.size();
            if (last) {
                // Close on the tonic when the phrase resolves, on the chord's third or fifth when it asks.
                d = resolve ? NearestChordDegree(song.scale, Chord{0, song.bars[0].quality}, d)
                            : NearestChordDegree(song.scale, chord, d);
            }
            const double beat = (firstBar + b) * 4 + pos * 0.5;
            const double len = rhythm[i] * 0.5;
            // A breath before some bars.
            if (!(b > 0 && i == 0 && rhythm[i] == 1 && dice.Chance(0.3))) {
                // Notes sound shorter than written so that repeated pitches separate: half a beat
                // becomes 0.4, two beats become 1.84. The stored length is therefore the sounding
                // one, which later length tests have to allow for.
                out.push_back({beat, len * (len >= 1.5 ? 0.92 : 0.8),
                               double(song.key + 12 * song.melodyOctave + DegreeToSemitone(song.scale, d)),
                               strong ? 0.9 : 0.72});
            }
            // Advances even when the note was left out, so the breath becomes a rest and the
            // following notes keep their place.
            pos += rhythm[i];
        }
    }
    return out;
}

std::vector<Note> Melody(const Song& song) {
    Dice dice(song.seed);
    const int phrases = int(song.bars.size()) / 4;
    // The offset of 2 to 5, taken modulo 8, can never land on rhythmA again, so the B section
    // always has a rhythm kind of its own.
    const int rhythmA = dice.Int(0, 7), rhythmB = (rhythmA + dice.Int(2, 5)) % 8;
    std::vector<Note> out;
    std::vector<Note> a, a2;
    for (int p = 0; p < phrases; ++p) {
        // Forms: A A' B A' for four phrases, A A' B B' A A' for six.
        const bool isB = phrases >= 6 ? (p == 2 || p == 3) : (phrases >= 4 && p == 2);
        const int bar = p * 4;
        std::vector<Note> phrase;
        if (!isB && p == 0) {
            a = Phrase(song, dice, bar, rhythmA, 2, 0, false);
            phrase = a;
        } else if (!isB && a2.empty()) {
            // The answer repeats the question's first half, then resolves.
            Dice tail(song.seed * 31 + 7);
            // Separate dice keep the answer from using up draws of the main sequence, so the B
            // phrase does not depend on how many draws the answer took. A whole phrase is written,
            // but only its last two bars are used.
            auto answer = Phrase(song, tail, bar, rhythmA, 2, 0, true);
            for (const Note& n : a) {
                // Eight beats are two bars. `a` starts at beat 0, so its notes need only the
                // phrase offset: in the second phrase bar is 4, and beat 3 moves to 19.
                if (n.beat < 8) {
                    Note c = n;
                    c.beat += bar * 4;
                    phrase.push_back(c);
                }
            }
            for (const Note& n : answer) {
                if (n.beat >= bar * 4 + 8) {
                    phrase.push_back(n);
                }
            }
            a2 = phrase;
            // Stored relative to its own start, like `a`, so that later repeats can be shifted to
            // any phrase.
            for (Note& n : a2) {
                n.beat -= bar * 4;
            }
        } else if (!isB) {
            const bool question = phrases >= 6 && p == 4;
            // Repeats keep their pitches as written and are not fitted again to the chords of the
            // bars they land on. In the six-phrase form the fifth phrase asks again and the sixth
            // answers.
            for (const Note& n : question ? a : a2) {
                Note c = n;
                c.beat += bar * 4;
                phrase.push_back(c);
            }
        } else {
            // Starts at degree 6 instead of 2, which lifts the middle section above the A phrases.
            // It resolves when A follows directly: at once in the four-phrase form, and on its
            // second phrase in the six-phrase one.
            phrase = Phrase(song, dice, bar, rhythmB, 4, 2, p == 3 || phrases < 6);
        }
        out.insert(out.end(), phrase.begin(), phrase.end());
    }
    return out;
}

struct Track {
    Samples dry;
    Samples send;
};

void Place(Track& track, const Samples& note, double seconds, float gain, float send) {
    // The send copy is scaled by both gains, so turning an instrument up or down keeps its share
    // of reverb the same.
    const int at = Frames(seconds);
    Mix(track.dry, note, at, gain);
    Mix(track.send, note, at, gain * send);
}

// Renders the song twice over and keeps the second pass: tails from the end flow into the start, so the loop
// is seamless.
Samples Render(const Song& song) {
    const double beat = 60.0 / song.bpm;
    const int bars = int(song.bars.size());
    const double loopBeats = bars * 4.0;
    const int loopFrames = Frames(loopBeats * beat);
    Track mix;
    // Room for two passes plus three seconds, in which notes and drums near the end of the second
    // pass can ring out. At 84 bpm, 16 bars are 64 beats, or about 45.7 seconds a pass.
    mix.dry.assign(std::size_t(loopFrames * 2 + Frames(3)), 0.0f);
    mix.send = mix.dry;
    const std::vector<Note> melody = Melody(song);
    // Raised before each use and never reset between passes, so repeated shakers, hats and plucks
    // do not reuse one seed.
    std::uint64_t seed = song.seed * 1000;

    for (int pass = 0; pass < 2; ++pass) {
        const double base = pass * loopBeats;
        // Turns a beat within the loop into seconds in the buffer, moved by a whole loop on the
        // second pass.
        const auto at = [&](double b) { return (base + b) * beat; };
        // Lead melody.
        for (const Note& n : melody) {
            const double hold = n.length * beat;
            const double v = n.velocity;
            switch (song.lead) {
            case Lead::Flute:
                Place(mix, voice::Flute(n.midi, hold, v, ++seed), at(n.beat), 0.85f, 0.35f);
                break;
            case Lead::Square:
                Place(mix, voice::Lead(n.midi, hold, v, 0.45), at(n.beat), 0.7f, 0.25f);
                break;
            case Lead::Bell:
                Place(mix, voice::Bell(n.midi, hold, v), at(n.beat), 0.75f, 0.45f);
                Place(mix, voice::Flute(n.midi - 12, hold, v * 0.6, ++seed), at(n.beat), 0.5f, 0.35f);
                break;
            case Lead::Brass:
                Place(mix, voice::Brass(n.midi, hold, v), at(n.beat), 0.7f, 0.3f);
                break;
            case Lead::Saw:
                Place(mix, voice::Lead(n.midi, hold, v, 0.85), at(n.beat), 0.6f, 0.25f);
                Place(mix, voice::Brass(n.midi - 12, hold, v * 0.7), at(n.beat), 0.35f, 0.2f);
                break;
            }
            // The length is the trimmed one from Phrase: a three-beat close is 2.76 and gets the
            // second voice, while a two-beat note is 1.84 and does not. The voice enters half a
            // beat after the lead.
            if (song.countermelody && n.length >= 2) {
                // A third below on the long notes, for warmth.
                Place(mix, voice::Flute(n.midi - 4, hold, v * 0.45, ++seed), at(n.beat + 0.5), 0.4f, 0.4f);
            }
        }
        for (int b = 0; b < bars; ++b) {
            const Chord& c = song.bars[std::size_t(b)];
            const auto tones = c.Tones();
            const double bar = b * 4.0;
            const bool phraseEnd = b % 4 == 3;
            // Pad: the chord held, voiced around middle C.
            for (int t : tones) {
                // Folding the tones into the octave above key + 12 keeps successive chords close
                // together instead of sliding up with the root. In key 50 the chord on 7 becomes
                // 69, 73 and 64.
                const int midi = song.key + 12 + ((t % 12) + 12) % 12;
                Place(mix, voice::Pad(midi, 4 * beat * 0.98, 0.55, song.padBrightness), at(bar), 0.55f, 0.5f);
            }
            // Bass.
            int root = song.key - 12 + ((c.root % 12) + 12) % 12;
            // One octave is enough for the keys in the tables: the lowest, 40, gives 28 on its
            // tonic and is raised to 40, while a root of 36 stays.
            if (root < 36) {
                root += 12; // phone speakers have nothing below this
            }
            // `pos` and `len` are in beats within the bar and `semis` counts above the chord root,
            // so 7 is the fifth and 12 the octave.
            const auto bass = [&](double pos, double len, int semis, double vel) {
                Place(mix, voice::Bass(root + semis, len * beat, vel, song.bassDrive), at(bar + pos), 0.8f,
                      0.05f);
            };
            switch (song.bass) {
            case BassLine::Whole:
                bass(0, 3.8, 0, 0.8);
                break;
            case BassLine::RootFifth:
                bass(0, 1.4, 0, 0.85);
                bass(2, 1.4, 7, 0.7);
                if (phraseEnd) {
                    bass(3.5, 0.4, 12, 0.6);
                }
                break;
            case BassLine::Bounce:
                bass(0, 0.9, 0, 0.85);
                bass(1.5, 0.4, 0, 0.6);
                bass(2, 0.9, 7, 0.7);
                bass(3, 0.4, 12, 0.6);
                bass(3.5, 0.4, 7, 0.55);
                break;
            case BassLine::Eighths:
                for (int i = 0; i < 8; ++i) {
                    // Seven eighths hold the root and the last steps to the fifth to lead into the
                    // next bar. At the end of a phrase the seventh eighth jumps up an octave as
                    // well. Eighths on the beat are played harder.
                    bass(i * 0.5, 0.42, (i == 6 && phraseEnd) ? 12 : (i == 7 ? 7 : 0),
                         i % 2 == 0 ? 0.9 : 0.7);
                }
                break;
            }
            // Arpeggio over the chord.
            std::vector<int> arpNotes;
            for (int oct = 0; oct < 2; ++oct) {
                for (int t : tones) {
                    arpNotes.push_back(song.key + 24 + 12 * oct + ((t % 12) + 12) % 12);
                }
            }
            const auto arpAt = [&](int i) {
                // Goes up and back down without sounding the end notes twice. Six notes give a
                // cycle of 10: indices 0 to 5, then 4 down to 1. The count restarts with each bar,
                // so eight steps stop on index 3 on the way down.
                const int cycle = int(arpNotes.size()) * 2 - 2;
                const int k = i % cycle;
                return arpNotes[std::size_t(k < int(arpNotes.size()) ? k : cycle - k)];
            };
            switch (song.arp) {
            case Arp::None:
                break;
            case Arp::Harp8:
                for (int i = 0; i < 8; ++i) {
                    Place(mix, voice::Pluck(arpAt(i), 0.45 * beat, i % 2 == 0 ? 0.55 : 0.42, ++seed),
                          at(bar + i * 0.5), 0.5f, 0.45f);
                }
                break;
            case Arp::Harp16:
                for (int i = 0; i < 16; ++i) {
                    Place(mix, voice::Pluck(arpAt(i), 0.22 * beat, i % 4 == 0 ? 0.55 : 0.38, ++seed),
                          at(bar + i * 0.25), 0.42f, 0.4f);
                }
                break;
            case Arp::Bell8:
                for (int i = 0; i < 8; ++i) {
                    // Leaves out steps 2 and 5, so the bells sound on 0, 1, 3, 4, 6 and 7 and the
                    // pattern breathes.
                    if (i % 3 != 2) {
                        Place(mix, voice::Bell(arpAt(i) + 12, 0.3 * beat, 0.35), at(bar + i * 0.5), 0.32f,
                              0.6f);
                    }
                }
                break;
            case Arp::Pulse16:
                for (int i = 0; i < 16; ++i) {
                    // Cycles through three notes while the accent falls on every fourth step, so
                    // the accent moves to a different chord tone each beat and the figure feels
                    // restless.
                    Place(mix, voice::Lead(arpAt(i % 3), 0.18 * beat, i % 4 == 0 ? 0.5 : 0.35, 0.3),
                          at(bar + i * 0.25), 0.32f, 0.2f);
                }
                break;
            }
            // Drums, in sixteenths, with a fill closing each phrase.
            const auto hit = [&](const Samples& s, double pos, float gain, float send) {
                // Positions are in beats from the start of the bar, so a sixteenth is 0.25.
                Place(mix, s, at(bar + pos), gain, send);
            };
            switch (song.drums) {
            case Drums::Soft:
                hit(voice::Kick(0.55), 0, 0.6f, 0.05f);
                for (int i = 0; i < 8; ++i) {
                    hit(voice::Shaker(i % 2 == 0 ? 0.5 : 0.35, ++seed), i * 0.5, 0.45f, 0.1f);
                }
                if (phraseEnd) {
                    hit(voice::Taiko(0.5, 140, ++seed), 3, 0.4f, 0.2f);
                    hit(voice::Taiko(0.45, 120, ++seed), 3.5, 0.4f, 0.2f);
                }
                break;
            case Drums::Pop:
                hit(voice::Kick(0.8), 0, 0.75f, 0.05f);
                hit(voice::Kick(0.6), 2.5, 0.7f, 0.05f);
                hit(voice::Snare(0.6, ++seed), 1, 0.55f, 0.15f);
                hit(voice::Snare(0.6, ++seed), 3, 0.55f, 0.15f);
                for (int i = 0; i < 8; ++i) {
                    hit(voice::Hat(i % 2 == 0 ? 0.5 : 0.35, false, ++seed), i * 0.5, 0.5f, 0.05f);
                }
                if (phraseEnd) {
                    // Four sixteenths over the last beat, with velocity growing from 0.35 to 0.65
                    // into the next phrase. They are added on top of the regular snare on that
                    // beat.
                    for (int i = 0; i < 4; ++i) {
                        hit(voice::Snare(0.35 + i * 0.1, ++seed), 3 + i * 0.25, 0.45f, 0.15f);
                    }
                }
                break;
            case Drums::Sparse:
                hit(voice::Taiko(0.55, 70, ++seed), 0, 0.6f, 0.4f);
                // The second drum comes every other bar, which makes a two-bar pattern and leaves
                // space for the long reverb.
                if (b % 2 == 1) {
                    hit(voice::Taiko(0.35, 95, ++seed), 2.5, 0.5f, 0.4f);
                }
                for (int i = 0; i < 4; ++i) {
                    hit(voice::Shaker(0.3, ++seed), i + 0.5, 0.35f, 0.3f);
                }
                break;
            case Drums::Taiko:
                hit(voice::Taiko(0.95, 80, ++seed), 0, 0.7f, 0.2f);
                hit(voice::Taiko(0.6, 110, ++seed), 1.5, 0.5f, 0.2f);
                hit(voice::Taiko(0.8, 80, ++seed), 2, 0.6f, 0.2f);
                hit(voice::Snare(0.55, ++seed), 1, 0.45f, 0.15f);
                hit(voice::Snare(0.55, ++seed), 3, 0.5f, 0.15f);
                for (int i = 0; i < 8; ++i) {
                    hit(voice::Hat(i % 2 == 0 ? 0.45 : 0.3, false, ++seed), i * 0.5, 0.45f, 0.05f);
                }
                if (phraseEnd) {
                    // Six sixteenths from beat 2.5 to 3.75, with velocity rising from 0.5 to 0.9
                    // and the second argument from 100 to 140, for a fill that builds.
                    for (int i = 0; i < 6; ++i) {
                        hit(voice::Taiko(0.5 + i * 0.08, 100 + i * 8, ++seed), 2.5 + i * 0.25, 0.5f, 0.2f);
                    }
                }
                // Marks the start of every second phrase; the battle pattern below does so at each
                // phrase.
                if (b % 8 == 0) {
                    hit(voice::Cymbal(0.7, ++seed), 0, 0.5f, 0.2f);
                }
                break;
            case Drums::Battle:
                for (int i = 0; i < 4; ++i) {
                    hit(voice::Kick(0.9), i, 0.8f, 0.03f);
                }
                hit(voice::Kick(0.6), 3.5, 0.6f, 0.03f);
                hit(voice::Snare(0.75, ++seed), 1, 0.6f, 0.12f);
                hit(voice::Snare(0.75, ++seed), 3, 0.6f, 0.12f);
                for (int i = 0; i < 16; ++i) {
                    // The accent falls halfway between the beats, against the kick on each beat.
                    // The flag is true on steps 6 and 14, at beats 1.5 and 3.5.
                    hit(voice::Hat(i % 4 == 2 ? 0.5 : 0.28, i % 8 == 6, ++seed), i * 0.25, 0.4f, 0.03f);
                }
                hit(voice::Taiko(0.8, 75, ++seed), 0, 0.55f, 0.2f);
                if (phraseEnd) {
                    for (int i = 0; i < 8; ++i) {
                        hit(voice::Taiko(0.45 + i * 0.06, 90 + i * 6, ++seed), 2 + i * 0.25, 0.5f, 0.2f);
                    }
                }
                if (b % 4 == 0) {
                    hit(voice::Cymbal(0.8, ++seed), 0, 0.45f, 0.2f);
                }
                break;
            }
        }
    }

    // The hall, then keep the second pass.
    Reverb hall(0.75, 0.35);
    Samples full(mix.dry.size());
    const float wet = float(song.reverb);
    // The reverb carries its state from frame to frame, so it has to run in order through the
    // first pass as well. Cutting the loop out beforehand would start it without the hall still
    // sounding from the last bars.
    for (std::size_t i = 0; i < full.size(); ++i) {
        full[i] = mix.dry[i] + hall.Process(mix.send[i]) * wet;
    }
    // The cut falls on the frame where the second pass places its first beat, since both come from
    // the same length in beats. The result is exactly one loop long, and the ringing after it is
    // dropped.
    Samples loop(full.begin() + loopFrames, full.begin() + 2 * loopFrames);
    // What rings past the end is not lost: the start of the second pass already holds the same tail, left by
    // the first pass's last bars.
    // Gentle bus compression by soft clipping, then a fixed headroom.
    Normalize(loop, 1.25f);
    // Loud samples are pressed down much more than quiet ones: 1.25 becomes about 0.85, while 0.3
    // stays near 0.29. The level set just before decides how hard this works, so changing it
    // changes the sound and not just the volume.
    for (float& v : loop) {
        v = std::tanh(v);
    }
    // Has to follow the tanh, which alters the levels, so that the finished loops come out at a
    // common level.
    Normalize(loop, 0.89f);
    return loop;
}

// These two keep the chord tables short. The argument counts semitones above the key and not scale
// steps, so in D, with key 50, Ma(7) is A major.
Chord Ma(int r) {
    return {r, Quality::Major};
}
Chord Mi(int r) {
    return {r, Quality::Minor};
}

// Any name not matched below falls through to the last table, which is how "4" is reached.
// MakeMusic therefore filters the names first. The values after the bass line are pad brightness,
// bass drive, reverb, seed, melody octave and countermelody.
Song SongFor(std::string_view name) {
    const std::vector<int> major = {0, 2, 4, 5, 7, 9, 11};
    const std::vector<int> minor = {0, 2, 3, 5, 7, 8, 10};
    // The seventh is raised from 10 to 11, so the melody can land on the third of the major chord
    // on 7, which the plain minor scale lacks.
    const std::vector<int> harmonic = {0, 2, 3, 5, 7, 8, 11};
    if (name == "Menu") {
        // D major, unhurried: harp, flute and strings.
        return {84,
                50,
                major,
                {Ma(0), Ma(7), Mi(9), Ma(5), Ma(0), Ma(7), Ma(5), Ma(7), Mi(9), Ma(5), Ma(0), Ma(7), Ma(5),
                 Ma(7), Ma(0), Ma(0)},
                Lead::Flute,
                Arp::Harp8,
                Drums::Soft,
                BassLine::Whole,
                0.3,
                0.05,
                0.55,
                11,
                2,
                true};
    }
    // Key 43 puts the tonic bass at 31, under the limit in Render, so it sounds at 43 instead.
    if (name == "0") {
        // The meadow: G major, light-footed.
        return {112,
                43,
                major,
                {Ma(0), Ma(5), Ma(7), Ma(0), Mi(9), Ma(5), Ma(7), Ma(7), Ma(5), Ma(7), Mi(4), Mi(9), Ma(5),
                 Ma(7), Ma(0), Ma(0)},
                Lead::Square,
                Arp::Harp8,
                Drums::Pop,
                BassLine::Bounce,
                0.45,
                0.2,
                0.4,
                23,
                2,
                false};
    }
    // The major chord on 7 holds an 11 that this scale does not have. The melody settles on 7 or 2
    // over it, while the pad and the arpeggio do play the 11.
    if (name == "1") {
        // The crystal cave: A minor, glassy and slow.
        return {88,
                45,
                minor,
                {Mi(0), Ma(8), Ma(10), Mi(7), Mi(0), Ma(8), Mi(5), Ma(7), Ma(8), Ma(10), Mi(7), Mi(0), Ma(8),
                 Ma(10), Ma(7), Ma(7)},
                Lead::Bell,
                Arp::Bell8,
                Drums::Sparse,
                BassLine::Whole,
                0.2,
                0.0,
                0.7,
                37,
                2,
                false};
    }
    // With 24 bars this takes the six-phrase form, where the 16-bar songs take the four-phrase
    // one. At 132 bpm the loop lasts about 43.6 seconds.
    if (name == "2") {
        // The volcanic ridge: E minor, drums and brass pushing uphill.
        return {132,
                40,
                minor,
                {Mi(0), Ma(8), Ma(10), Ma(7), Mi(0), Ma(8), Mi(5), Ma(7), Ma(8), Ma(10), Mi(7), Mi(0),
                 Mi(0), Ma(8), Ma(10), Ma(7), Mi(0), Ma(8), Mi(5), Ma(7), Ma(8), Ma(10), Ma(7), Ma(7)},
                Lead::Brass,
                Arp::Harp16,
                Drums::Taiko,
                BassLine::Eighths,
                0.5,
                0.55,
                0.35,
                41,
                2,
                false};
    }
    // Uses the same chords as the menu song. The key, tempo, instruments and seed set it apart,
    // and the seed gives the melody dice a different start.
    if (name == "3") {
        // The sky ruins: E flat major, airy bells over strings.
        return {100,
                51,
                major,
                {Ma(0), Ma(7), Mi(9), Ma(5), Ma(0), Ma(7), Ma(5), Ma(7), Mi(9), Ma(5), Ma(0), Ma(7), Ma(5),
                 Ma(7), Ma(0), Ma(0)},
                Lead::Bell,
                Arp::Harp8,
                Drums::Soft,
                BassLine::RootFifth,
                0.55,
                0.1,
                0.6,
                59,
                2,
                true};
    }
    // The end dragon's lair: C harmonic minor, driving and tense.
    return {152,
            48,
            harmonic,
            {Mi(0), Ma(8), Mi(5), Ma(7), Mi(0), Ma(1), Ma(10), Ma(7), Ma(8), Ma(10), Mi(7), Mi(0),
             Mi(0), Ma(8), Mi(5), Ma(7), Mi(0), Ma(1), Ma(10), Ma(7), Ma(8), Ma(1),  Ma(7), Ma(7)},
            Lead::Saw,
            Arp::Pulse16,
            Drums::Battle,
            BassLine::Eighths,
            0.35,
            0.85,
            0.3,
            71,
            2,
            false};
}

} // namespace

Samples MakeMusic(const std::string& name) {
    // An unknown name returns empty samples instead of the fallback song. A new song needs its
    // name here as well as a branch in SongFor.
    if (name != "Menu" && name != "0" && name != "1" && name != "2" && name != "3" && name != "4") {
        return {};
    }
    return Render(SongFor(name));
}

} // namespace zt::audio
