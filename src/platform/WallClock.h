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

IWallClock& WallClock();
void SetWallClock(IWallClock* clock);

}  // namespace platform
