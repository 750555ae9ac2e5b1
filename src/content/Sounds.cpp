#include "content/Sounds.h"

#include <algorithm>
#include <cmath>

#include "core/Math.h"
#include "core/Random.h"

namespace sq {

namespace {

constexpr int kRate = 44100;

// A clip being built in floats, about -1..1.
struct Voice {
    std::vector<float> s;
    explicit Voice(float seconds) : s(static_cast<size_t>(seconds * kRate), 0.0f) {}
    float T(size_t i) const { return static_cast<float>(i) / kRate; }
    float Length() const { return static_cast<float>(s.size()) / kRate; }
};

// A sine whose pitch glides exponentially from f0 to f1 over the clip, with a percussive
// envelope: fast rise, exponential fall with the given time constant.
void AddBloop(Voice& v, float start, float f0, float f1, float glide, float decay, float gain,
              float harmonic = 0.0f) {
    double phase = 0;
    for (size_t i = 0; i < v.s.size(); ++i) {
        float t = v.T(i) - start;
        if (t < 0) continue;
        float f = f1 + (f0 - f1) * std::exp(-t / glide);
        phase += 2 * kPi * f / kRate;
        float env = (1 - std::exp(-t / 0.003f)) * std::exp(-t / decay);
        float x = std::sin(static_cast<float>(phase)) +
                  harmonic * std::sin(2 * static_cast<float>(phase));
        v.s[i] += gain * env * x;
    }
}

// Noise through a resonant band-pass whose centre slides from f0 down to f1, with an
// amplitude wobble, for the wet part of a squish.
void AddSquelch(Voice& v, uint64_t seed, float f0, float f1, float q, float decay, float wobble,
                float gain) {
    Random rng(seed);
    float low = 0, band = 0;
    for (size_t i = 0; i < v.s.size(); ++i) {
        float t = v.T(i);
        float f = f1 + (f0 - f1) * std::exp(-t / (v.Length() * 0.35f));
        float k = 2 * std::sin(kPi * f / kRate);
        float in = rng.Range(-1.0f, 1.0f);
        float high = in - low - band / q;
        band += k * high;
        low += k * band;
        float env = (1 - std::exp(-t / 0.004f)) * std::exp(-t / decay);
        float lfo = 1 - wobble * 0.5f * (1 + std::sin(2 * kPi * 34 * t));
        v.s[i] += gain * env * lfo * band;
    }
}

// Fades in over 3 ms and out over the last 12 ms so no clip clicks, then scales to 80 % of
// full scale.
ClipPcm Finish(std::string name, Voice& v) {
    size_t in = kRate * 3 / 1000, out = kRate * 12 / 1000;
    for (size_t i = 0; i < v.s.size(); ++i) {
        float g = 1;
        if (i < in) g = 0.5f - 0.5f * std::cos(kPi * i / in);
        size_t left = v.s.size() - 1 - i;
        if (left < out) g *= 0.5f - 0.5f * std::cos(kPi * left / out);
        v.s[i] *= g;
    }
    float peak = 1e-6f;
    for (float x : v.s) peak = std::max(peak, std::fabs(x));
    ClipPcm clip{std::move(name), kRate, {}};
    clip.samples.reserve(v.s.size());
    for (float x : v.s)
        clip.samples.push_back(static_cast<int16_t>(std::lround(x / peak * 0.8f * 32767)));
    return clip;
}

}  // namespace

const std::vector<ClipPcm>& GameSounds() {
    static const std::vector<ClipPcm> clips = [] {
        std::vector<ClipPcm> out;
        {
            Voice v(0.14f);
            AddBloop(v, 0, 980, 240, 0.03f, 0.045f, 1.0f, 0.15f);
            AddSquelch(v, 11, 3200, 900, 3, 0.02f, 0, 0.35f);
            out.push_back(Finish("Pop", v));
        }
        {
            Voice v(0.22f);
            AddBloop(v, 0, 640, 130, 0.045f, 0.07f, 1.0f, 0.3f);
            AddSquelch(v, 12, 1800, 420, 2.5f, 0.08f, 0.5f, 0.45f);
            out.push_back(Finish("PopDeep", v));
        }
        {
            Voice v(0.26f);
            AddSquelch(v, 13, 2600, 500, 5, 0.09f, 0.8f, 1.0f);
            AddBloop(v, 0.01f, 260, 110, 0.06f, 0.08f, 0.35f);
            out.push_back(Finish("Squish", v));
        }
        {
            Voice v(0.3f);
            AddSquelch(v, 14, 1400, 300, 6, 0.12f, 0.9f, 1.0f);
            AddBloop(v, 0.03f, 420, 180, 0.04f, 0.06f, 0.4f);
            AddBloop(v, 0.12f, 360, 150, 0.04f, 0.05f, 0.3f);
            out.push_back(Finish("Squelch", v));
        }
        {
            Voice v(0.12f);
            AddBloop(v, 0, 520, 1300, 0.012f, 0.02f, 0.5f);
            AddBloop(v, 0.025f, 1200, 300, 0.025f, 0.035f, 1.0f, 0.1f);
            out.push_back(Finish("Plip", v));
        }
        return out;
    }();
    return clips;
}

const ClipPcm& TickSound() {
    static const ClipPcm tick = [] {
        // A woody knock: a bright partial that dies within a few milliseconds over a lower body.
        Voice v(0.08f);
        AddBloop(v, 0, 2600, 2100, 0.01f, 0.006f, 0.6f);
        AddBloop(v, 0, 1250, 1050, 0.01f, 0.012f, 1.0f, 0.2f);
        return Finish("Tick", v);
    }();
    return tick;
}

}  // namespace sq
