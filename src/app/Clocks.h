#pragma once
// The real-time sources of the main loop: the machine's monotonic clock for the game, and a clock that
// moves one frame at a time for the pilot and the end-to-end tests.
#include "engine/core/Time.h"

namespace app {

class SteadyClock final : public engine::IClock {
public:
    double Now() override;
};

/// Advances by exactly 1 / fps each time the frame asks, so a run depends on its input alone.
class VirtualClock final : public engine::IClock {
public:
    explicit VirtualClock(int fps) : _step(1.0 / (fps > 0 ? fps : 60)) {}
    double Now() override { return _now; }
    void Tick() { _now += _step; }
    /// Moves real time on without frames (a stalled device, a long pause).
    void Jump(double seconds) { _now += seconds; }
    double Step() const { return _step; }

private:
    double _now = 0;
    double _step;
};

}  // namespace app
