#pragma once
// The game's master volume, in decibels: 0 dB leaves every sound as it is, each -6 dB about halves its
// amplitude, and -80 dB (kSilentDb) or less is silence. The mixer exposes it as the parameter "Master",
// reached by name through any of the mixer's groups.
#include <string_view>

namespace engine {

class AudioMixerGroup;

namespace AudioMixer {

inline constexpr float kSilentDb = -80;
inline constexpr float kMaxDb = 20;
/// The exposed parameter of the master volume.
inline constexpr std::string_view kMasterParameter = "Master";

/// Decibels, clamped to kSilentDb..kMaxDb.
void SetMasterVolume(float decibels);
float MasterVolume();
/// The master volume as a linear gain: 10^(dB/20), and exactly 0 at kSilentDb.
float MasterGain();

/// An exposed parameter by name; false, and `value` untouched, when the mixer exposes none by that name.
bool GetFloat(std::string_view parameter, float& value);
/// False when the mixer exposes no parameter by that name.
bool SetFloat(std::string_view parameter, float value);

/// One of the mixer's groups ("Master", "BeforeFinish"), or null.
const AudioMixerGroup* FindGroup(std::string_view name);

}  // namespace AudioMixer

/// A group of the game's mixer, which designers point at to reach the mixer's exposed parameters.
class AudioMixerGroup {
public:
    constexpr explicit AudioMixerGroup(std::string_view name) : _name(name) {}
    std::string_view Name() const { return _name; }
    bool GetFloat(std::string_view parameter, float& value) const { return AudioMixer::GetFloat(parameter, value); }
    bool SetFloat(std::string_view parameter, float value) const { return AudioMixer::SetFloat(parameter, value); }

private:
    std::string_view _name;
};

}  // namespace engine
