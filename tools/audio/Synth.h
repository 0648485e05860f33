#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zt::audio {

// Every sound of the game is mono at this rate: small files, and phone speakers are mono anyway.
constexpr int kRate = 22050;

using Samples = std::vector<float>;

double NoteHz(double midi);
inline int Frames(double seconds) {
    return int(seconds * kRate + 0.5);
}

// A deterministic noise source (the same bytes every run).
class Noise {
public:
    explicit Noise(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    float Next(); // -1..1

private:
    std::uint64_t state_;
};

// Band-limited oscillators (PolyBLEP on the edges) so that high notes do not whistle.
class Osc {
public:
    enum class Shape { Sine, Triangle, Saw, Square, Pulse25 };
    Osc(Shape shape, double phase = 0) : shape_(shape), phase_(phase) {}
    float Next(double hz);

private:
    Shape shape_;
    double phase_;
    double tri_ = 0;
};

struct Adsr {
    double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.2;
    // Level at time t of a note held for `hold` seconds.
    double At(double t, double hold) const;
    double Length(double hold) const { return hold + release; }
};

// Robert Bristow-Johnson's biquad in direct form I.
class Biquad {
public:
    static Biquad LowPass(double hz, double q = 0.707);
    static Biquad HighPass(double hz, double q = 0.707);
    static Biquad BandPass(double hz, double q);
    void SetLowPass(double hz, double q = 0.707);
    float Process(float x);

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

class OnePole {
public:
    explicit OnePole(double hz);
    float LowPass(float x);
    float HighPass(float x) { return x - LowPass(x); }

private:
    double a_;
    double y_ = 0;
};

// A small Schroeder hall: four combs into two allpasses.
class Reverb {
public:
    Reverb(double size, double damping);
    float Process(float x);

private:
    struct Comb {
        std::vector<float> buf;
        std::size_t pos = 0;
        float store = 0;
    };
    struct Allpass {
        std::vector<float> buf;
        std::size_t pos = 0;
    };
    std::vector<Comb> combs_;
    std::vector<Allpass> allpasses_;
    float feedback_;
    float damp_;
};

// Adds `src` into `dst` at `offset` (frames) with gain, growing `dst` as needed.
void Mix(Samples& dst, const Samples& src, int offset, float gain = 1.0f);
// Scales to the given peak and rounds gently into range.
void Normalize(Samples& s, float peak);
void FadeOut(Samples& s, double seconds);

// Instruments: each renders one note of `hold` seconds at `midi` with velocity 0..1, tail included.
namespace voice {
Samples Pluck(double midi, double hold, double velocity, std::uint64_t seed); // harp / koto
Samples Bell(double midi, double hold, double velocity);                      // FM chime
Samples Lead(double midi, double hold, double velocity, double brightness);   // soft square lead
Samples Flute(double midi, double hold, double velocity, std::uint64_t seed);
Samples Brass(double midi, double hold, double velocity);
Samples Pad(double midi, double hold, double velocity, double brightness); // detuned saws
Samples Bass(double midi, double hold, double velocity, double drive);
Samples Kick(double velocity);
Samples Snare(double velocity, std::uint64_t seed);
Samples Hat(double velocity, bool open, std::uint64_t seed);
Samples Taiko(double velocity, double pitch, std::uint64_t seed);
Samples Shaker(double velocity, std::uint64_t seed);
Samples Cymbal(double velocity, std::uint64_t seed);
} // namespace voice

// 16-bit PCM mono RIFF/WAVE bytes.
std::string WavBytes(const Samples& samples, int rate = kRate);
bool WriteWav(const std::string& path, const Samples& samples, int rate = kRate);

// The named effects ("Select", "Cash", "Clear" ...) and music loops ("Menu", "0".."4"); empty when unknown.
Samples MakeSound(const std::string& name);
Samples MakeMusic(const std::string& name);

} // namespace zt::audio
