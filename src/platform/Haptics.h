#pragma once
// Haptic feedback of the device.
#include <span>
#include <vector>

namespace platform {

class IHaptics {
public:
    virtual ~IHaptics() = default;
    /// Plays a pattern of alternating off/on durations in milliseconds at the given amplitudes (0..255).
    virtual void Play(std::span<const long> timingsMs, std::span<const int> amplitudes) = 0;
    /// The device's platform API level (it decides the first-run vibration default).
    virtual int ApiLevel() const = 0;
};

/// The stand-in of a machine without a vibration motor: it keeps the last pattern and logs each one at
/// info level, so that tests and the pilot can see what a phone would have felt.
class RecordingHaptics final : public IHaptics {
public:
    /// A level of 26 or more keeps vibration on at first run; 25 or less switches it off.
    static constexpr int kDefaultApiLevel = 34;

    explicit RecordingHaptics(int apiLevel = kDefaultApiLevel) : _apiLevel(apiLevel) {}

    void Play(std::span<const long> timingsMs, std::span<const int> amplitudes) override;
    int ApiLevel() const override { return _apiLevel; }
    void SetApiLevel(int level) { _apiLevel = level; }

    const std::vector<long>& LastTimings() const { return _timings; }
    const std::vector<int>& LastAmplitudes() const { return _amplitudes; }
    int PlayCount() const { return _count; }

private:
    int _apiLevel;
    std::vector<long> _timings;
    std::vector<int> _amplitudes;
    int _count = 0;
};

/// The process's haptics: a RecordingHaptics until SetHaptics is called (null restores it).
IHaptics& Haptics();
void SetHaptics(IHaptics* haptics);

}  // namespace platform
