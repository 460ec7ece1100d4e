/*
 * Renders small sound recipes to samples and measures the result: length, peak, pitch, brightness
 * and silence between layers. The recipe functions supply varied material for the general checks,
 * while the later tests build plain recipes that isolate one property. Because samples cannot be
 * compared with a reference sound, the helpers reduce them to single numbers: Peak for loudness,
 * Crossings for pitch and Brightness for the balance of high and low frequencies. Note and
 * Transpose are checked directly against known frequencies.
 */
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine::synth;

namespace {

// Kept as a float so that the divisions by it and the products with it are not done in integers.
constexpr float kRate = engine::AudioClip::kSampleRate;

// A few sounds of the kinds the game needs, as a designer would write them.
Recipe Pop() {
    return {.name = "pop",
            .layers = {{.wave = Wave::Sine,
                        .frequency = 320,
                        .frequencyEnd = 900,
                        .hold = 0.05f,
                        .envelope = {.attack = 0.003f, .decay = 0.03f, .sustain = 0.4f, .release = 0.06f}}}};
}

Recipe Coin() {
    // The pattern has no pitch of its own; Arpeggio is given the pitches. Degree 3 of the major
    // scale is five semitones up, so the second note is about 1319 Hz.
    Layer note{.wave = Wave::Square,
               .hold = 0.06f,
               .gain = 0.5f,
               .duty = 0.25f,
               .envelope = {.attack = 0.002f, .decay = 0.04f, .sustain = 0.5f, .release = 0.12f}};
    return {.name = "coin",
            .layers = Arpeggio(note, {Note(987.8f, Scale::Major, 0), Note(987.8f, Scale::Major, 3)}, 0.07f),
            .peak = 0.6f};
}

// The only recipe here that sets a seed; SameRecipeSameSamples changes it to get different noise.
Recipe Puff() {
    return {.name = "puff",
            .layers = {{.wave = Wave::Noise,
                        .frequency = 12000,
                        .hold = 0.08f,
                        .envelope = {.attack = 0.01f, .decay = 0.06f, .sustain = 0.3f, .release = 0.15f},
                        .filter = {.kind = Filter::Kind::LowPass, .cutoff = 3000, .cutoffEnd = 300}}},
            .peak = 0.5f,
            .seed = 7};
}

Recipe Click() {
    return {.name = "click",
            .layers = {{.wave = Wave::Triangle,
                        .frequency = 1800,
                        .frequencyEnd = 900,
                        .hold = 0.01f,
                        .envelope = {.attack = 0.001f, .decay = 0.008f, .sustain = 0.2f, .release = 0.02f}}},
            .peak = 0.5f};
}

Recipe Fanfare() {
    Layer note{.wave = Wave::Saw,
               .hold = 0.18f,
               .vibratoHz = 5,
               .vibratoDepth = 0.15f,
               .envelope = {.attack = 0.01f, .decay = 0.1f, .sustain = 0.6f, .release = 0.25f},
               .filter = {.kind = Filter::Kind::LowPass, .cutoff = 2500, .resonance = 1.2f}};
    std::vector<float> notes;
    // A major chord closed by the octave: degree 7 is the first note again at twice the frequency,
    // 1046.5 Hz.
    for (int degree : {0, 2, 4, 7}) notes.push_back(Note(523.25f, Scale::Major, degree));
    Recipe r{.name = "fanfare", .layers = Arpeggio(note, notes, 0.12f), .peak = 0.8f};
    // Relies on the layers being in the order of the notes, so that the last layer is the highest
    // note.
    r.layers.back().hold = 0.5f;  // the last note rings
    return r;
}

// Two layers that start together, a falling low tone and a short burst of filtered noise, so the
// peak is that of a mixture and not of a single wave.
Recipe Hit() {
    return {.name = "hit",
            .layers = {{.wave = Wave::Sine,
                        .frequency = 160,
                        .frequencyEnd = 50,
                        .hold = 0.06f,
                        .envelope = {.attack = 0.001f, .decay = 0.05f, .sustain = 0.5f, .release = 0.1f}},
                       {.wave = Wave::Noise,
                        .frequency = 20000,
                        .hold = 0.02f,
                        .gain = 0.6f,
                        .envelope = {.attack = 0.001f, .decay = 0.02f, .sustain = 0.2f, .release = 0.03f},
                        .filter = {.kind = Filter::Kind::BandPass, .cutoff = 1500, .resonance = 0.8f}}},
            .peak = 1.5f};  // asks for too much: the render still stays below 1
}

// An empty vector gives 0.
float Peak(const std::vector<float>& s) {
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::abs(v));
    return peak;
}

// Sign changes per second over a window: twice the pitch of a plain tone.
float Crossings(const std::vector<float>& s, size_t from, size_t count) {
    int n = 0;
    // Zero counts as positive, so a wave that only touches zero from above adds no crossing. The
    // window must lie inside the samples, as the indices are not checked.
    for (size_t i = from + 1; i < from + count; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    // A tone of 440 Hz changes sign twice in a period and gives 880, which is why the callers
    // halve the result.
    return n * kRate / count;
}

// The size of the steps from one sample to the next against the size of the samples: high for bright
// sounds, low for dull ones, whatever the loudness.
float Brightness(const std::vector<float>& s) {
    // Samples alternating between 1 and -1 come out near 2, a constant level at 0. The input must
    // not be silent, as the sum of the levels is the divisor.
    double steps = 0, level = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        steps += std::abs(s[i] - s[i - 1]);
        level += std::abs(s[i]);
    }
    return static_cast<float>(steps / level);
}

}  // namespace

TEST(Synth, EverySoundIsSoftShortAndNeverClips) {
    for (const Recipe& r : {Pop(), Coin(), Puff(), Click(), Fanfare(), Hit()}) {
        SCOPED_TRACE(r.name);
        engine::ClipRef clip = Render(r);
        const auto& s = clip->Samples();
        EXPECT_EQ(clip->Name(), r.name);
        // One sample of tolerance, since a clip holds a whole number of samples.
        EXPECT_NEAR(clip->Length(), r.Length(), 1.0 / kRate);
        EXPECT_LT(clip->Length(), 2.0);
        EXPECT_LT(Peak(s), 1.0f);
        // The render reaches the peak the recipe asks for, up to a ceiling of 0.95: Hit asks for
        // 1.5 and gets 0.95.
        EXPECT_NEAR(Peak(s), std::min(r.peak, 0.95f), 1e-4);
        // Peak would miss a NaN, because std::max keeps its first argument when the comparison
        // with the second is false. The assertion stops at the first bad sample instead of
        // reporting thousands.
        for (float v : s) ASSERT_TRUE(std::isfinite(v));
        // Enveloped at both ends: no click where the sound starts or stops.
        EXPECT_LT(std::abs(s.front()), 0.05f);
        EXPECT_LT(std::abs(s.back()), 0.02f);
    }
}

TEST(Synth, SameRecipeSameSamples) {
    EXPECT_EQ(RenderSamples(Puff()), RenderSamples(Puff()));
    Recipe other = Puff();
    other.seed = 8;
    EXPECT_NE(RenderSamples(Puff()), RenderSamples(other));
}

TEST(Synth, SweepMovesThePitchOverTheLayer) {
    // Without a release the layer ends with its hold, so the sweep fills exactly one second.
    Recipe r{.layers = {{.frequency = 200, .frequencyEnd = 800, .hold = 1.0f, .envelope = {.release = 0}}}};
    auto s = RenderSamples(r);
    const size_t window = 2205;  // 50 ms
    // The sweep is exponential, 200 * 4^t, and the window's middle is at t = 0.025, where the
    // pitch is about 207 Hz. The last window mirrors this at about 773 Hz. One crossing more or
    // less in 50 ms shifts the result by 10 Hz, hence the wide tolerances.
    EXPECT_NEAR(Crossings(s, 0, window) / 2, 200 * std::pow(4.0f, 0.025f), 15);
    EXPECT_NEAR(Crossings(s, s.size() - window - 1, window) / 2, 800 / std::pow(4.0f, 0.025f), 30);
    Recipe steady{.layers = {{.frequency = 440, .hold = 0.5f}}};
    // Measured from 0.1 s to 0.3 s, well inside the hold and away from both ends.
    EXPECT_NEAR(Crossings(RenderSamples(steady), 4410, 8820) / 2, 440, 6);
}

TEST(Synth, LowPassDullsAndHighPassBrightens) {
    Layer noise{.wave = Wave::Noise, .frequency = 44100, .hold = 0.3f};
    // Every render uses the same layer and the same default seed, so a difference in brightness
    // can only come from the filter.
    auto render = [&](Filter filter) {
        Layer l = noise;
        l.filter = filter;
        return Brightness(RenderSamples({.layers = {l}}));
    };
    float raw = render({});
    float low = render({.kind = Filter::Kind::LowPass, .cutoff = 500});
    float high = render({.kind = Filter::Kind::HighPass, .cutoff = 8000});
    EXPECT_LT(low, raw * 0.3f);
    EXPECT_GT(high, raw * 1.2f);
}

TEST(Synth, LayersStartAtTheirOwnTime) {
    Recipe r{.layers = {{.hold = 0.1f, .envelope = {.release = 0.05f}},
                        {.frequency = 880, .start = 0.3f, .hold = 0.1f, .envelope = {.release = 0.05f}}}};
    auto s = RenderSamples(r);
    // The last layer sets the length: start 0.3 + hold 0.1 + release 0.05.
    ASSERT_EQ(s.size(), static_cast<size_t>(std::lround(0.45 * kRate)));
    // Silence between the end of the first layer (0.15 s) and the start of the second (0.3 s).
    EXPECT_EQ(Peak({s.begin() + 0.16 * kRate, s.begin() + 0.29 * kRate}), 0.0f);
    // The second layer must sound after the gap; without this check a render that dropped it would
    // still pass the silence test.
    EXPECT_GT(Peak({s.begin() + 0.32 * kRate, s.end()}), 0.3f);
}

TEST(Synth, ScaleDegreesInEqualTemperament) {
    // Degrees count the notes of the scale, not semitones. Major degree 2 is four semitones up,
    // 440 * 2^(4/12) = 554.37, and degree -1 is the seventh note one octave down, a semitone below
    // the root. A pentatonic scale has five notes, so its octave is degree 5, where major needs 7.
    const std::tuple<Scale, int, float> cases[] = {
        {Scale::Major, 0, 440.0f},           {Scale::Major, 2, 554.37f},           {Scale::Major, 7, 880.0f},
        {Scale::Major, -1, 415.30f},         {Scale::Minor, 2, 523.25f},           {Scale::MajorPentatonic, 3, 659.26f},
        {Scale::MinorPentatonic, 5, 880.0f}, {Scale::MinorPentatonic, -5, 220.0f},
    };
    for (auto [scale, degree, hz] : cases) EXPECT_NEAR(Note(440, scale, degree), hz, 0.01f) << degree;
    // Transpose counts in semitones, so -12 is one octave down and halves the frequency.
    EXPECT_NEAR(Transpose(440, -12), 220, 1e-3);
}
