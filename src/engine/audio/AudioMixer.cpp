#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ProcessState.h"

namespace engine::AudioMixer {

namespace {
float g_masterDb = 0;
[[maybe_unused]] const bool kReset = OnProcessReset(ResetStage::AfterObjects, [] { g_masterDb = 0; });
}  // namespace

void SetMasterVolume(float decibels) { g_masterDb = std::clamp(decibels, kSilentDb, kMaxDb); }
float MasterVolume() { return g_masterDb; }
float MasterGain() { return g_masterDb <= kSilentDb ? 0.0f : std::pow(10.0f, g_masterDb / 20.0f); }

}  // namespace engine::AudioMixer
