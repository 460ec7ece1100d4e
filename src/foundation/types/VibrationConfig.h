#pragma once
// One kind of haptic feedback and the least time between two of them. Shared by every component that
// holds it, so a rush of events (many figures dying in one step) gives one haptic.
#include <cstdint>

namespace swarmline {

/// The device's haptic kinds, stored as 32-bit integers.
enum class HapticTypes : int32_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    None = 7,
};

class VibrationConfig {
public:
    HapticTypes vibroTypeIos = HapticTypes::LightImpact;  ///< Kept with the asset; not used here.
    HapticTypes vibroTypeAndroid = HapticTypes::LightImpact;
    float vibrationDelayIos = 0.1f;      ///< Seconds; kept with the asset; not used here.
    float vibrationDelayAndroid = 0.1f;  ///< Least scaled seconds between two haptics of this asset.
    double allowVibroTime = 0;           ///< Scaled game time of the earliest next haptic.

    /// Plays the haptic unless vibration is off or the last one was too recent.
    void Vibrate();
    void Init(HapticTypes haptTypes, float delay);
};

}  // namespace swarmline
