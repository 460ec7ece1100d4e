/*
 * Holds one process-wide volume in decibels, clamped on the way in and turned into a linear gain
 * on request. The named-parameter calls lead to that same value, and a process reset puts it back
 * to 0 dB.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/ProcessState.h"

namespace engine::AudioMixer {

namespace {
float g_masterDb = 0;
// Everything plays into Master; the run's sounds pass through BeforeFinish on their way.
constexpr std::array<AudioMixerGroup, 2> kGroups{AudioMixerGroup{"Master"}, AudioMixerGroup{"BeforeFinish"}};
[[maybe_unused]] const bool kReset = OnProcessReset(ResetStage::AfterObjects, [] { g_masterDb = 0; });
}  // namespace

void SetMasterVolume(float decibels) { g_masterDb = std::clamp(decibels, kSilentDb, kMaxDb); }
float MasterVolume() { return g_masterDb; }
// For example, -20 dB gives 10^-1 = 0.1. At -80 dB the formula would still give 0.0001, hence the
// separate case for silence.
float MasterGain() { return g_masterDb <= kSilentDb ? 0.0f : std::pow(10.0f, g_masterDb / 20.0f); }

bool GetFloat(std::string_view parameter, float& value) {
    if (parameter != kMasterParameter) return false;
    value = MasterVolume();
    return true;
}

bool SetFloat(std::string_view parameter, float value) {
    if (parameter != kMasterParameter) return false;
    SetMasterVolume(value);
    return true;
}

const AudioMixerGroup* FindGroup(std::string_view name) {
    for (const AudioMixerGroup& g : kGroups)
        if (g.Name() == name) return &g;
    return nullptr;
}

}  // namespace engine::AudioMixer
