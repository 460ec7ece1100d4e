/*
 * Turns recipes of oscillator layers into samples. RenderSamples sizes one buffer to the end of
 * the latest layer, lets RenderLayer add the layers into it in list order, then scales the sum to
 * the recipe's peak. The layers draw from one shared noise source, so their order affects the
 * result. Note, Transpose and Arpeggio render nothing; they work out frequencies and layers to put
 * into a recipe.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>

namespace engine::synth {

namespace {

constexpr double kRate = AudioClip::kSampleRate;
constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr float kMaxPeak = 0.95f;

/// The synthesiser's own noise source: a fixed generator seeded by the recipe, so that rendering a sound
/// never draws from (and never disturbs) the game's random source.
struct Noise {
    uint32_t state;
    // A state of 0 would stay 0 through the shifts and xors for ever, so a zero seed is swapped
    // for a fixed nonzero one.
    explicit Noise(uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Dividing by 2^31 maps the state to 0..2 and the subtraction centres it: 0x80000000 gives
        // 0.
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

/// Smooths the step of a saw or square at phase 0, so high notes do not alias into hiss.
double PolyBlep(double t, double dt) {
    // Here t is the phase in 0..1 and dt its advance per sample. The correction is -1 at phase 0
    // and nears +1 just before 1, so a saw meets at 0 from both sides of its jump; it fades to 0
    // one sample away.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

/// Level of an envelope at time t (seconds since the layer's start) for a note held for hold seconds.
double EnvelopeAt(const Envelope& e, double t, double hold) {
    // A zero attack or decay fails its comparison, so neither division sees a zero.
    auto held = [&](double time) {
        if (time < e.attack) return time / e.attack;
        time -= e.attack;
        if (time < e.decay) return 1 - (1 - e.sustain) * time / e.decay;
        return static_cast<double>(e.sustain);
    };
    if (t < hold) return held(t);
    if (e.release <= 0) return 0;
    // The release falls from the level reached at hold, not from sustain: with an attack of 0.1
    // and a hold of 0.05 it starts at 0.5.
    return std::max(0.0, held(hold) * (1 - (t - hold) / e.release));
}

/// An RBJ biquad in direct form I.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    // Changes the coefficients but leaves the past samples alone, so the cutoff can glide in the
    // middle of a sound without restarting the filter.
    void Set(Filter::Kind kind, double cutoff, double q) {
        // Keeps w strictly between 0 and pi, where the sine is positive; with q above 0, alpha is
        // then positive and the filter stable.
        cutoff = std::clamp(cutoff, 20.0, 0.45 * kRate);
        q = std::max(q, 0.1);
        double w = kTwoPi * cutoff / kRate, cs = std::cos(w), alpha = std::sin(w) / (2 * q);
        double a0 = 1 + alpha;
        switch (kind) {
            case Filter::Kind::LowPass:
                b0 = (1 - cs) / 2, b1 = 1 - cs, b2 = (1 - cs) / 2;
                break;
            case Filter::Kind::HighPass:
                b0 = (1 + cs) / 2, b1 = -(1 + cs), b2 = (1 + cs) / 2;
                break;
            case Filter::Kind::BandPass:
                b0 = alpha, b1 = 0, b2 = -alpha;
                break;
            case Filter::Kind::None:
                b0 = a0, b1 = b2 = 0;
                break;
        }
        b0 /= a0, b1 /= a0, b2 /= a0;
        a1 = -2 * cs / a0;
        a2 = (1 - alpha) / a0;
    }
    double Process(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older values must be shifted before the newer ones overwrite them.
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// Moves by equal ratios: from 400 to 100, u = 0.5 gives 200. The start must not be 0, which is why
// the callers raise it to at least 1.
double Glide(double from, double to, double u) { return to > 0 ? from * std::pow(to / from, u) : from; }

void RenderLayer(const Layer& layer, Noise& noise, std::span<float> out) {
    const size_t first = static_cast<size_t>(std::lround(std::max(0.0f, layer.start) * kRate));
    const double length = std::max(0.0f, layer.Length());
    const size_t count = static_cast<size_t>(std::lround(length * kRate));
    const double baseHz = std::max(1.0f, layer.frequency);
    const bool filtered = layer.filter.kind != Filter::Kind::None;
    const double cutoff = std::max(1.0f, layer.filter.cutoff);

    Biquad filter;
    if (filtered) filter.Set(layer.filter.kind, cutoff, layer.filter.resonance);
    double phase = 0;
    // Drawn whatever the wave, as is the value at each phase wrap, so adding, lengthening or
    // retuning a layer changes the noise of those after it.
    float held = noise.Next();
    // Start and length are rounded separately here but together for the buffer: 10.5 + 10.5
    // samples give 11 + 11 against 21. The second test stops such a layer at the buffer's end.
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = i / kRate;
        const double u = length > 0 ? t / length : 0;
        double hz = Glide(baseHz, layer.frequencyEnd, u);
        // The depth is in semitones, so a depth of 12 swings the pitch between half and double.
        if (layer.vibratoDepth != 0) hz *= std::exp2(layer.vibratoDepth * std::sin(kTwoPi * layer.vibratoHz * t) / 12);
        // Oscillators stop at the Nyquist rate; noise may draw a new value every sample.
        const double dt = std::min(hz / kRate, layer.wave == Wave::Noise ? 1.0 : 0.5);

        double v = 0;
        switch (layer.wave) {
            case Wave::Sine:
                v = std::sin(kTwoPi * phase);
                break;
            case Wave::Saw:
                v = 2 * phase - 1 - PolyBlep(phase, dt);
                break;
            case Wave::Triangle:
                v = 1 - 4 * std::abs(phase - 0.5);
                break;
            case Wave::Square: {
                const double duty = std::clamp(static_cast<double>(layer.duty), 0.01, 0.99);
                // The second correction shifts the phase so that the falling edge sits at 0: with
                // a duty of 0.25, phase 0.25 becomes 0.
                v = (phase < duty ? 1 : -1) + PolyBlep(phase, dt) - PolyBlep(std::fmod(phase + 1 - duty, 1.0), dt);
                break;
            }
            case Wave::Noise:
                v = held;
                break;
        }
        phase += dt;
        // As dt is at most 1, one subtraction brings the phase back below 1. Noise at a quarter of
        // the sample rate holds a value for four samples.
        if (phase >= 1) {
            phase -= 1;
            held = noise.Next();
        }

        if (filtered) {
            // A gliding cutoff is updated every 16th sample, which spares the power, sine and
            // cosine on the others.
            if (layer.filter.cutoffEnd > 0 && i % 16 == 0)
                filter.Set(layer.filter.kind, Glide(cutoff, layer.filter.cutoffEnd, u), layer.filter.resonance);
            v = filter.Process(v);
        }
        out[first + i] += static_cast<float>(v * EnvelopeAt(layer.envelope, t, layer.hold) * layer.gain);
    }
}

}  // namespace

float Recipe::Length() const {
    float end = 0;
    // Negative starts and lengths count as 0, just as in RenderLayer, so that the buffer fits what
    // is rendered.
    for (const Layer& layer : layers) end = std::max(end, std::max(0.0f, layer.start) + std::max(0.0f, layer.Length()));
    return end;
}

std::vector<float> RenderSamples(const Recipe& recipe) {
    std::vector<float> samples(static_cast<size_t>(std::lround(recipe.Length() * kRate)), 0.0f);
    Noise noise(recipe.seed);
    for (const Layer& layer : recipe.layers) RenderLayer(layer, noise, samples);

    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    // A silent or empty mix stays as it is, since its peak of 0 cannot be divided by. Otherwise
    // quiet mixes are raised as well as loud ones lowered: a peak of 2 with a wanted 0.7 gives a
    // gain of 0.35.
    if (peak > 0) {
        const float gain = std::clamp(recipe.peak, 0.0f, kMaxPeak) / peak;
        for (float& s : samples) s *= gain;
    }
    return samples;
}

ClipRef Render(const Recipe& recipe) { return std::make_shared<AudioClip>(recipe.name, RenderSamples(recipe)); }

float Note(float rootHz, Scale scale, int degree) {
    static constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
    static constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};
    static constexpr std::array<int, 5> kMajorPentatonic{0, 2, 4, 7, 9};
    static constexpr std::array<int, 5> kMinorPentatonic{0, 3, 5, 7, 10};
    std::span<const int> steps;
    switch (scale) {
        case Scale::Major:
            steps = kMajor;
            break;
        case Scale::Minor:
            steps = kMinor;
            break;
        case Scale::MajorPentatonic:
            steps = kMajorPentatonic;
            break;
        case Scale::MinorPentatonic:
            steps = kMinorPentatonic;
            break;
    }
    const int n = static_cast<int>(steps.size());
    // Rounds the division down for negative degrees too, so that index stays in 0..n-1. Degree -1
    // in a major scale gives octave -1 and index 6, so -12 + 11 = -1 semitone.
    const int octave = degree >= 0 ? degree / n : -((-degree + n - 1) / n);
    const int index = degree - octave * n;
    return Transpose(rootHz, static_cast<float>(octave * 12 + steps[static_cast<size_t>(index)]));
}

float Transpose(float hz, float semitones) { return hz * std::exp2(semitones / 12.0f); }

std::vector<Layer> Arpeggio(const Layer& layer, const std::vector<float>& frequencies, float step) {
    std::vector<Layer> layers;
    for (size_t i = 0; i < frequencies.size(); ++i) {
        Layer note = layer;
        note.frequency = frequencies[i];
        // Keeps the sweep's ratio: a layer going from 400 to 200 gives a 600 Hz note that ends at
        // 300. The layer's own frequency must not be 0 here.
        if (layer.frequencyEnd > 0) note.frequencyEnd = layer.frequencyEnd * frequencies[i] / layer.frequency;
        note.start = layer.start + step * static_cast<float>(i);
        layers.push_back(note);
    }
    return layers;
}

}  // namespace engine::synth
