#include "foundation/types/VibrationConfig.h"

#include <array>

#include "engine/core/Time.h"
#include "foundation/saves/Saves.h"
#include "platform/Haptics.h"

namespace swarmline {
namespace {

struct Pattern {
    std::array<long, 4> timings;  ///< Off, on, off, on, in milliseconds.
    std::array<int, 4> amplitudes;
};

// Short pulses by kind; the stand-in on the desktop records them.
constexpr std::array<Pattern, 7> kPatterns{{
    {{0, 8, 0, 0}, {0, 60, 0, 0}},        // selection
    {{0, 15, 60, 25}, {0, 120, 0, 200}},  // success
    {{0, 25, 80, 25}, {0, 200, 0, 120}},  // warning
    {{0, 30, 60, 30}, {0, 220, 0, 220}},  // failure
    {{0, 12, 0, 0}, {0, 90, 0, 0}},       // light impact
    {{0, 20, 0, 0}, {0, 160, 0, 0}},      // medium impact
    {{0, 30, 0, 0}, {0, 255, 0, 0}},      // heavy impact
}};

}  // namespace

void VibrationConfig::Vibrate() {
    if (Saves::VibrationSetting().Value() <= 0) return;
    const double now = engine::Time::Now();
    if (now < allowVibroTime) return;
    allowVibroTime = now + vibrationDelayAndroid;
    const int kind = static_cast<int>(vibroTypeAndroid);
    if (kind < 0 || kind >= static_cast<int>(kPatterns.size())) return;  // none
    const Pattern& p = kPatterns[kind];
    platform::Haptics().Play(p.timings, p.amplitudes);
}

void VibrationConfig::Init(HapticTypes haptTypes, float delay) {
    vibroTypeIos = vibroTypeAndroid = haptTypes;
    vibrationDelayIos = vibrationDelayAndroid = delay;
}

}  // namespace swarmline
