#pragma once
// Game time. Clocks are injected (the pilot runs on a virtual one); game time never resets.
#include <cstdint>

namespace engine {

/// The real-time source of the main loop: seconds since an arbitrary start, monotonic.
class IClock {
public:
    virtual ~IClock() = default;
    virtual double Now() = 0;
};

namespace Time {
inline constexpr float kPhysicsStep = 0.02f;  ///< Scaled seconds per physics step.
/// Real seconds of one frame that game time follows at most; a longer frame is cut to this for game time
/// only (unscaled time and the real clock keep the whole frame).
inline constexpr float kMaxFrameTime = 0.1f;
inline constexpr int kTargetFrameRate = 60;
/// Physics steps a frame may run at most; the surplus of a longer frame is dropped, not caught up later.
inline constexpr int kMaxPhysicsSteps = 10;

float Delta();          ///< Scaled seconds of this frame (kPhysicsStep inside a physics step).
float UnscaledDelta();  ///< Real seconds of this frame, the whole of a long one.
double Now();           ///< Scaled seconds since start.
double RealNow();       ///< Real seconds since start, as the clock tells them at this frame's start.
float Scale();
void SetScale(float scale);  ///< Clamped to >= 0.
float PhysicsStep();         ///< Scaled seconds per step; kPhysicsStep unless a test changes it.
void SetPhysicsStep(float seconds);
int64_t FrameCount();
bool InPhysicsStep();  ///< True while physics step callbacks and contacts run.
}  // namespace Time

}  // namespace engine
