#pragma once
// The sound synthesiser: small recipes of layered oscillators with pitch sweeps, envelopes and filters,
// rendered to clips. Every render is normalised to the recipe's peak, which stays below 1, so no sound
// of the game ever clips; the same recipe always gives the same samples.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::synth {

enum class Wave { Sine, Square, Saw, Triangle, Noise };

/// Attack, decay and release in seconds; sustain is a level in 0..1.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.08f;
};

/// A resonant two-pole filter whose cutoff may glide (exponentially) over the layer.
struct Filter {
    enum class Kind { None, LowPass, HighPass, BandPass };
    Kind kind = Kind::None;
    float cutoff = 2000;     ///< Hz at the layer's start.
    float cutoffEnd = 0;     ///< Hz at its end; 0 keeps the cutoff.
    float resonance = 0.7f;  ///< Q; 0.7 is flat, higher rings.
};

/// One voice of a recipe.
struct Layer {
    Wave wave = Wave::Sine;
    float frequency = 440;   ///< Hz at the start; for noise, the rate at which new values are drawn.
    float frequencyEnd = 0;  ///< Hz at the end (an exponential glide); 0 keeps the frequency.
    float start = 0;         ///< Seconds after the clip's start.
    float hold = 0.1f;       ///< Seconds from the start of the attack to the start of the release.
    float gain = 1;          ///< Loudness relative to the other layers.
    float duty = 0.5f;       ///< Square waves: the part of a period spent high.
    float vibratoHz = 0;     ///< Rate of a pitch wobble.
    float vibratoDepth = 0;  ///< Its depth in semitones.
    Envelope envelope;
    Filter filter;

    float Length() const { return hold + envelope.release; }  ///< Seconds.
};

struct Recipe {
    std::string name;
    std::vector<Layer> layers;
    float peak = 0.7f;  ///< Normalised peak; clamped below 1.
    uint32_t seed = 1;  ///< Seed of the noise, so that a recipe always sounds the same.

    float Length() const;  ///< Seconds: the end of the last layer.
};

/// Renders a recipe at AudioClip::kSampleRate.
std::vector<float> RenderSamples(const Recipe& recipe);
ClipRef Render(const Recipe& recipe);

enum class Scale { Major, Minor, MajorPentatonic, MinorPentatonic };
/// The frequency of a scale degree above a root (0 is the root; degrees past the scale's length, or below
/// 0, move whole octaves), in equal temperament.
float Note(float rootHz, Scale scale, int degree);
/// A frequency moved by semitones.
float Transpose(float hz, float semitones);
/// Copies of a layer, one per frequency, each starting step seconds after the one before: an arpeggio.
std::vector<Layer> Arpeggio(const Layer& layer, const std::vector<float>& frequencies, float step);

}  // namespace engine::synth
