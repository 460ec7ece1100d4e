#pragma once
// Haptic feedback of the device.
#include <span>

namespace platform {

class IHaptics {
public:
    virtual ~IHaptics() = default;
    /// Plays a pattern of alternating off/on durations in milliseconds at the given amplitudes (0..255).
    virtual void Play(std::span<const long> timingsMs, std::span<const int> amplitudes) = 0;
    /// The device's platform API level (it decides the first-run vibration default).
    virtual int ApiLevel() const = 0;
};

IHaptics& Haptics();
void SetHaptics(IHaptics* haptics);

}  // namespace platform
