/*
 * Turns notes and drum hits into mono float buffers and packs such buffers as 16-bit WAV data.
 * Oscillators, noise, filters and reverb carry state from one sample to the next, so they must be
 * stepped once per output sample, in time order; the envelope is a plain function of time. The
 * functions in voice create fresh generators for each call, and all but Pluck compute their
 * samples through Render. Mix, Normalize and FadeOut then work on finished buffers.
 */
#include "audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>

namespace zt::audio {

namespace {

constexpr double kTau = 2 * std::numbers::pi;

// Correction that rounds off a jump of height 2 at phase 0, over one sample on each side; t is the
// phase and dt its advance per sample. It returns -1 right at the jump, climbs back to 0 at t =
// dt, and rises from 0 towards 1 just before the wrap. A square at phase 0 thus gives 1 - 1 = 0,
// the middle of its step.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

} // namespace

// Twelve steps make an octave and 69 is 440 Hz, so 81 gives 880 Hz. Fractions are valid and allow
// smooth slides.
double NoteHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

// A SplitMix64 step: the state advances by a constant and a copy is scrambled, so the sequence
// depends only on the seed.
float Noise::Next() {
    state_ += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits fit a double exactly; scaling by 2 / 2^53 and subtracting 1 spreads them
    // over -1 to 1.
    return float(double(z >> 11) * (2.0 / 9007199254740992.0) - 1.0);
}

float Osc::Next(double hz) {
    // The cap keeps the two PolyBlep zones from overlapping and means that one subtraction is
    // enough to wrap the phase below.
    const double dt = std::min(hz / kRate, 0.45);
    double v = 0;
    switch (shape_) {
    case Shape::Sine:
        v = std::sin(kTau * phase_);
        break;
    case Shape::Saw:
        // The saw jumps down at the wrap, so the correction is subtracted, where the square's
        // rising edge adds it.
        v = 2.0 * phase_ - 1.0 - PolyBlep(phase_, dt);
        break;
    case Shape::Square:
    case Shape::Pulse25: {
        const double width = shape_ == Shape::Square ? 0.5 : 0.25;
        v = phase_ < width ? 1.0 : -1.0;
        v += PolyBlep(phase_, dt);
        // The falling edge sits at width, so the phase is shifted to read 0 there: for width 0.25,
        // phase 0.25 becomes fmod(1.0, 1.0) = 0.
        v -= PolyBlep(std::fmod(phase_ + 1.0 - width, 1.0), dt);
        break;
    }
    case Shape::Triangle: {
        // A leaky integral of the band-limited square.
        double sq = phase_ < 0.5 ? 1.0 : -1.0;
        sq += PolyBlep(phase_, dt);
        sq -= PolyBlep(std::fmod(phase_ + 0.5, 1.0), dt);
        // Half a cycle at +1 adds 0.5 * 4 = 2, the full swing from -1 to 1 at any pitch. The leak
        // removes about 2% per cycle, so a constant offset dies away instead of staying in the
        // sum.
        tri_ = dt * sq * 4.0 + (1.0 - dt * 0.02) * tri_;
        v = tri_;
        break;
    }
    }
    phase_ += dt;
    if (phase_ >= 1.0) {
        phase_ -= 1.0;
    }
    return float(v);
}

// Gives the level at t seconds after the note starts, with the release beginning at hold. A stage
// of zero length is skipped, so it is never divided by.
double Adsr::At(double t, double hold) const {
    const auto held = [&](double u) {
        if (u < attack) {
            return u / attack;
        }
        if (u < attack + decay) {
            return 1.0 - (1.0 - sustain) * (u - attack) / decay;
        }
        return sustain;
    };
    if (t < hold) {
        return held(t);
    }
    const double r = t - hold;
    if (r >= release) {
        return 0.0;
    }
    // The release starts from the level actually reached, not from sustain. With an attack of 0.35
    // and a hold of 0.1 that is about 0.29, so a short note does not jump. Squaring the ramp
    // leaves a quarter of that level halfway through.
    return held(hold) * (1.0 - r / release) * (1.0 - r / release);
}

Biquad Biquad::LowPass(double hz, double q) {
    Biquad b;
    b.SetLowPass(hz, q);
    return b;
}

// Replaces the coefficients but leaves the sample history alone, so Brass and Bass can move the
// cutoff on each sample without restarting the filter.
void Biquad::SetLowPass(double hz, double q) {
    // The clamp keeps the cutoff below half the sample rate, beyond which these formulas no longer
    // describe the wanted filter.
    hz = std::clamp(hz, 20.0, kRate * 0.45);
    const double w = kTau * hz / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
    // All coefficients are divided by a0, so Process needs no division. A constant input passes at
    // gain 1, since b0 + b1 + b2 and 1 + a1 + a2 both equal 2 * (1 - c) / a0.
    const double a0 = 1 + alpha;
    b0_ = (1 - c) / 2 / a0;
    b1_ = (1 - c) / a0;
    b2_ = (1 - c) / 2 / a0;
    a1_ = -2 * c / a0;
    a2_ = (1 - alpha) / a0;
}

Biquad Biquad::HighPass(double hz, double q) {
    Biquad b;
    hz = std::clamp(hz, 20.0, kRate * 0.45);
    const double w = kTau * hz / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
    const double a0 = 1 + alpha;
    // These three sum to zero, so a constant input settles to silence.
    b.b0_ = (1 + c) / 2 / a0;
    b.b1_ = -(1 + c) / a0;
    b.b2_ = (1 + c) / 2 / a0;
    b.a1_ = -2 * c / a0;
    b.a2_ = (1 - alpha) / a0;
    return b;
}

Biquad Biquad::BandPass(double hz, double q) {
    Biquad b;
    hz = std::clamp(hz, 20.0, kRate * 0.45);
    const double w = kTau * hz / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
    const double a0 = 1 + alpha;
    // The gain is 1 at the centre frequency, whatever q is; a larger q only narrows the band.
    b.b0_ = alpha / a0;
    b.b1_ = 0;
    b.b2_ = -alpha / a0;
    b.a1_ = -2 * c / a0;
    b.a2_ = (1 - alpha) / a0;
    return b;
}

float Biquad::Process(float x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older slot must be filled before the newer one is overwritten. The history of y stays in
    // double, and only the returned value is rounded to float.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return float(y);
}

OnePole::OnePole(double hz) : a_(1.0 - std::exp(-kTau * hz / kRate)) {}

float OnePole::LowPass(float x) {
    // Moves the output a fixed fraction of the way to the input; a higher cutoff brings that
    // fraction closer to 1.
    y_ += a_ * (x - y_);
    return float(y_);
}

// Size lengthens both the echoes and their decay. At 0.6 the first comb holds int(1116 * 0.8) =
// 892 samples and feedback is 0.856. Feedback has to stay below 1 or the loops would grow without
// end. The differing lengths keep the echoes from coinciding.
Reverb::Reverb(double size, double damping) : feedback_(float(0.7 + 0.26 * size)), damp_(float(damping)) {
    for (int len : {1116, 1188, 1277, 1356}) {
        combs_.push_back({std::vector<float>(std::size_t(len * (0.5 + size * 0.5))), 0, 0});
    }
    for (int len : {556, 341}) {
        allpasses_.push_back({std::vector<float>(std::size_t(len / 2 + 1)), 0});
    }
}

// Returns only the reverberated part, which stays silent until the shortest comb has gone round
// once; the caller adds the dry signal. The combs run side by side and are summed, then the
// allpasses follow in series and smear the echoes.
float Reverb::Process(float x) {
    float out = 0;
    for (Comb& c : combs_) {
        const float y = c.buf[c.pos];
        // A low-pass inside the feedback loop, so high frequencies fade sooner than low ones on
        // each pass.
        c.store = y * (1 - damp_) + c.store * damp_;
        c.buf[c.pos] = x * 0.25f + c.store * feedback_;
        c.pos = (c.pos + 1) % c.buf.size();
        out += y;
    }
    for (Allpass& a : allpasses_) {
        const float b = a.buf[a.pos];
        a.buf[a.pos] = out + b * 0.5f;
        out = b - out * 0.5f;
        a.pos = (a.pos + 1) % a.buf.size();
    }
    return out;
}

// Adds src into dst from the given frame, extending dst with silence where needed and never
// shortening it. A negative offset drops src entirely. Sums are not limited and may pass 1.0.
void Mix(Samples& dst, const Samples& src, int offset, float gain) {
    if (offset < 0) {
        return;
    }
    if (dst.size() < std::size_t(offset) + src.size()) {
        dst.resize(std::size_t(offset) + src.size(), 0.0f);
    }
    for (std::size_t i = 0; i < src.size(); ++i) {
        dst[std::size_t(offset) + i] += src[i] * gain;
    }
}

void Normalize(Samples& s, float peak) {
    float m = 0;
    for (float v : s) {
        m = std::max(m, std::fabs(v));
    }
    // A silent or empty buffer stays as it is, which avoids a division by almost zero.
    if (m <= 1e-9f) {
        return;
    }
    const float g = peak / m;
    for (float& v : s) {
        v *= g;
    }
}

// Walks back from the end: the last sample is multiplied by 0 and earlier ones by more. A fade
// longer than the buffer is shortened to cover all of it.
void FadeOut(Samples& s, double seconds) {
    const int n = std::min(int(s.size()), Frames(seconds));
    for (int i = 0; i < n; ++i) {
        s[s.size() - 1 - std::size_t(i)] *= float(i) / n;
    }
}

namespace voice {

namespace {

// Calls fn once per frame in time order, which lets the closures step their oscillators and
// filters inside it. The result has at least one frame.
Samples Render(double length, const auto& fn) {
    Samples out(std::size_t(std::max(1, Frames(length))));
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = fn(double(i) / kRate);
    }
    return out;
}

} // namespace

Samples Pluck(double midi, double hold, double velocity, std::uint64_t seed) {
    // Karplus-Strong: a burst of noise circulating in a delay line the length of one period.
    const double hz = NoteHz(midi);
    const int period = std::max(2, int(kRate / hz + 0.5));
    std::vector<float> line(static_cast<std::size_t>(period));
    Noise noise(seed);
    // Harder plucks start brighter: the cutoff goes from 3000 Hz to 6000 Hz as velocity goes from
    // 0 to 1.
    OnePole soften(3000 + velocity * 3000);
    for (float& v : line) {
        v = soften.LowPass(noise.Next());
    }
    const double length = std::max(hold, 0.2) + 1.2;
    Samples out(std::size_t(Frames(length)));
    // Notes above 72 lose more on each pass; note 84 keeps 0.9912 instead of 0.996.
    const float decay = float(0.996 - std::max(0.0, midi - 72) * 0.0004);
    std::size_t pos = 0;
    float prev = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float cur = line[pos];
        // Averaging neighbouring samples is a mild low-pass, so the noise turns into a tone as its
        // high partials die first.
        const float next = 0.5f * (cur + prev) * decay;
        prev = cur;
        line[pos] = next;
        pos = (pos + 1) % line.size();
        const double t = double(i) / kRate;
        const double damp = t > hold + 0.2 ? std::exp(-(t - hold - 0.2) * 6) : 1.0;
        out[i] = float(cur * velocity * 0.8 * damp);
    }
    return out;
}

Samples Bell(double midi, double hold, double velocity) {
    const double hz = NoteHz(midi);
    const double length = std::max(hold, 0.3) + 1.6;
    Osc mod(Osc::Shape::Sine), car(Osc::Shape::Sine), car2(Osc::Shape::Sine);
    return Render(length, [&](double t) {
        const double env = std::exp(-t * 2.6);
        // The modulation fades faster than the loudness, so a bright strike settles into a nearly
        // pure tone. At the start the carrier swings by up to 2.2 * 0.18, about 40% of its pitch.
        const double index = 2.2 * std::exp(-t * 5);
        const double m = mod.Next(hz * 3.5) * index;
        const double v =
            car.Next(hz * (1 + m * 0.18)) * env + car2.Next(hz * 2.0) * env * 0.2 * std::exp(-t * 4);
        return float(v * velocity * 0.55);
    });
}

Samples Lead(double midi, double hold, double velocity, double brightness) {
    const double hz = NoteHz(midi);
    Adsr env{0.012, 0.12, 0.75, 0.18};
    Osc a(Osc::Shape::Pulse25), b(Osc::Shape::Saw, 0.3), vib(Osc::Shape::Sine);
    Biquad lp = Biquad::LowPass(900 + 2600 * brightness, 0.9);
    return Render(env.Length(hold), [&](double t) {
        // The vibrato fades in over the first third of a second and bends the pitch by at most
        // 0.4%.
        const double v = vib.Next(5.2) * 0.004 * std::min(1.0, t * 3);
        const double f = hz * (1 + v);
        const double s = a.Next(f) * 0.6 + b.Next(f * 1.003) * 0.4;
        return float(lp.Process(float(s)) * env.At(t, hold) * velocity * 0.42);
    });
}

Samples Flute(double midi, double hold, double velocity, std::uint64_t seed) {
    const double hz = NoteHz(midi);
    Adsr env{0.06, 0.1, 0.85, 0.15};
    Osc s(Osc::Shape::Sine), o(Osc::Shape::Triangle), vib(Osc::Shape::Sine);
    Noise n(seed);
    // The breath noise is centred an octave above the note, so it follows the pitch.
    Biquad breath = Biquad::BandPass(hz * 2, 2.0);
    return Render(env.Length(hold), [&](double t) {
        const double v = vib.Next(4.8) * 0.006 * std::min(1.0, t * 2);
        const double f = hz * (1 + v);
        const double tone = s.Next(f) * 0.7 + o.Next(f * 2) * 0.12;
        const double air = breath.Process(n.Next()) * 0.35;
        return float((tone + air) * env.At(t, hold) * velocity * 0.5);
    });
}

Samples Brass(double midi, double hold, double velocity) {
    const double hz = NoteHz(midi);
    Adsr env{0.04, 0.15, 0.8, 0.2};
    Osc a(Osc::Shape::Saw), b(Osc::Shape::Saw, 0.5);
    Biquad lp;
    return Render(env.Length(hold), [&](double t) {
        const double e = env.At(t, hold);
        // The cutoff follows the envelope, so louder moments are brighter: at velocity 0.8 it
        // peaks at 2740 Hz.
        lp.SetLowPass(500 + 2800 * e * velocity, 1.1);
        const double s = a.Next(hz) * 0.5 + b.Next(hz * 1.006) * 0.5;
        return float(lp.Process(float(s)) * e * velocity * 0.45);
    });
}

Samples Pad(double midi, double hold, double velocity, double brightness) {
    const double hz = NoteHz(midi);
    Adsr env{0.35, 0.4, 0.8, 0.9};
    Osc a(Osc::Shape::Saw), b(Osc::Shape::Saw, 0.33), c(Osc::Shape::Saw, 0.66), lfo(Osc::Shape::Sine);
    Biquad lp = Biquad::LowPass(600 + 1800 * brightness, 0.7);
    return Render(env.Length(hold), [&](double t) {
        // Slight detuning makes the saws drift against each other, which gives the slow movement
        // of the sound.
        const double s = a.Next(hz * 0.997) + b.Next(hz * 1.004) + c.Next(hz * 2.001) * 0.35;
        const double trem = 1.0 + lfo.Next(0.3) * 0.08;
        return float(lp.Process(float(s)) * env.At(t, hold) * velocity * 0.16 * trem);
    });
}

Samples Bass(double midi, double hold, double velocity, double drive) {
    const double hz = NoteHz(midi);
    Adsr env{0.006, 0.18, 0.65, 0.08};
    Osc tri(Osc::Shape::Triangle), saw(Osc::Shape::Saw), sub(Osc::Shape::Sine);
    Biquad lp;
    return Render(env.Length(hold), [&](double t) {
        const double e = env.At(t, hold);
        // The filter opens at the start and settles quickly: for a drive of 0.5 it falls from 1350
        // to 750 Hz.
        lp.SetLowPass(300 + 900 * drive + 1200 * drive * std::exp(-t * 12), 1.0);
        const double s =
            tri.Next(hz) * (1 - drive * 0.6) + saw.Next(hz) * drive * 0.7 + sub.Next(hz * 0.5) * 0.25;
        // Drive raises the level going into tanh, which bends peaks towards 1 and adds overtones
        // instead of just more volume.
        return float(std::tanh(lp.Process(float(s)) * (1 + drive * 2)) * e * velocity * 0.55);
    });
}

Samples Kick(double velocity) {
    Osc s(Osc::Shape::Sine);
    return Render(0.35, [&](double t) {
        // The pitch drops from 158 Hz to 48 Hz within a fraction of a second, which makes the
        // thud.
        const double f = 48 + 110 * std::exp(-t * 32);
        const double e = std::exp(-t * 9);
        return float(std::tanh(s.Next(f) * 1.6) * e * velocity * 0.9);
    });
}

Samples Snare(double velocity, std::uint64_t seed) {
    Noise n(seed);
    Osc body(Osc::Shape::Triangle);
    Biquad hp = Biquad::HighPass(1200, 0.8);
    return Render(0.25, [&](double t) {
        const double noise = hp.Process(n.Next()) * std::exp(-t * 18);
        const double tone = body.Next(190 - 40 * t) * std::exp(-t * 30);
        return float((noise * 0.7 + tone * 0.5) * velocity * 0.7);
    });
}

Samples Hat(double velocity, bool open, std::uint64_t seed) {
    Noise n(seed);
    Biquad hp = Biquad::HighPass(7000, 0.9);
    // Each rate suits its length, so both hats have faded to about 3 to 4% when the buffer ends.
    const double decay = open ? 9 : 45;
    return Render(open ? 0.35 : 0.08, [&](double t) {
        return float(hp.Process(n.Next()) * std::exp(-t * decay) * velocity * 0.35);
    });
}

Samples Taiko(double velocity, double pitch, std::uint64_t seed) {
    Osc s(Osc::Shape::Sine), s2(Osc::Shape::Sine);
    Noise n(seed);
    Biquad lp = Biquad::LowPass(900, 0.7);
    return Render(0.9, [&](double t) {
        // Here pitch is in Hz, not a note number. A value of 110 starts at 176 Hz and falls to
        // 110.
        const double f = pitch * (1 + 0.6 * std::exp(-t * 25));
        const double e = std::exp(-t * 5.5);
        const double skin = lp.Process(n.Next()) * std::exp(-t * 40) * 0.6;
        return float((s.Next(f) + s2.Next(f * 1.52) * 0.3 * std::exp(-t * 9) + skin) * e * velocity * 0.8);
    });
}

Samples Shaker(double velocity, std::uint64_t seed) {
    Noise n(seed);
    Biquad bp = Biquad::BandPass(6000, 1.2);
    return Render(0.09, [&](double t) {
        // Both branches equal 1 at 15 ms, so the rise meets the decay without a step.
        const double e = t < 0.015 ? t / 0.015 : std::exp(-(t - 0.015) * 40);
        return float(bp.Process(n.Next()) * e * velocity * 0.5);
    });
}

Samples Cymbal(double velocity, std::uint64_t seed) {
    Noise n(seed);
    Biquad hp = Biquad::HighPass(5000, 0.7);
    return Render(
        1.6, [&](double t) { return float(hp.Process(n.Next()) * std::exp(-t * 2.5) * velocity * 0.3); });
}

} // namespace voice

std::string WavBytes(const Samples& samples, int rate) {
    std::string out;
    // Bytes are written lowest first, as WAV requires, whatever the byte order of the machine.
    const auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(char((v >> (8 * i)) & 0xff));
        }
    };
    const auto u16 = [&](std::uint16_t v) {
        out.push_back(char(v & 0xff));
        out.push_back(char((v >> 8) & 0xff));
    };
    const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    out += "RIFF";
    // This size leaves out the first 8 bytes of the file: 100 samples give 200 data bytes, 236
    // here and 244 in total.
    u32(36 + dataBytes);
    out += "WAVE";
    out += "fmt ";
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(std::uint32_t(rate));
    u32(std::uint32_t(rate * 2));
    u16(2);
    u16(16);
    out += "data";
    u32(dataBytes);
    for (float v : samples) {
        // Clamping first makes samples beyond full scale clip instead of wrapping round to the
        // opposite sign.
        const int s = int(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
        u16(std::uint16_t(std::int16_t(s)));
    }
    return out;
}

// A path that cannot be opened puts the stream in a failed state, the write then does nothing, and
// the result is false.
bool WriteWav(const std::string& path, const Samples& samples, int rate) {
    std::ofstream f(path, std::ios::binary);
    const std::string bytes = WavBytes(samples, rate);
    f.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(f);
}

} // namespace zt::audio
