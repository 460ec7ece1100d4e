#pragma once
// The device's local wall-clock time, injected so that tests and the pilot can move it.
#include <cstdint>

namespace platform {

class IWallClock {
public:
    virtual ~IWallClock() = default;
    /// Seconds since 1970-01-01 00:00 in local time (the offset already applied).
    virtual double LocalSeconds() = 0;
};

/// The real local time of the machine, from the system clock and the time zone's current offset.
class SystemWallClock final : public IWallClock {
public:
    double LocalSeconds() override;
};

/// A clock that moves only when told: for the pilot and tests.
class SettableWallClock final : public IWallClock {
public:
    explicit SettableWallClock(double localSeconds = 0) : _now(localSeconds) {}
    double LocalSeconds() override { return _now; }
    void Set(double localSeconds) { _now = localSeconds; }
    void Advance(double seconds) { _now += seconds; }

private:
    double _now;
};

/// The process's clock: the system's until SetWallClock is called (null restores the system's).
IWallClock& WallClock();
void SetWallClock(IWallClock* clock);

}  // namespace platform
