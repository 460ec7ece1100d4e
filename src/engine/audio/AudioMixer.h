#pragma once
// The game's master volume, in decibels: 0 dB leaves every sound as it is, each -6 dB about halves its
// amplitude, and -80 dB (kSilentDb) or less is silence.
namespace engine::AudioMixer {

inline constexpr float kSilentDb = -80;
inline constexpr float kMaxDb = 20;

/// Decibels, clamped to kSilentDb..kMaxDb.
void SetMasterVolume(float decibels);
float MasterVolume();
/// The master volume as a linear gain: 10^(dB/20), and exactly 0 at kSilentDb.
float MasterGain();

}  // namespace engine::AudioMixer
