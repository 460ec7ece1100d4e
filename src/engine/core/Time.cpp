#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/CoreInternal.h"

namespace engine {

namespace {
struct TimeState {
    float delta = 0;
    float unscaledDelta = 0;
    double now = 0;
    double realNow = 0;
    float scale = 1;
    float step = Time::kPhysicsStep;
    int64_t frames = 0;
    bool inPhysics = false;
    double accumulator = 0;  ///< Scaled seconds not yet covered by physics steps.
};
TimeState g_time;
}  // namespace

namespace Time {
float Delta() { return g_time.inPhysics ? g_time.step : g_time.delta; }
float UnscaledDelta() { return g_time.unscaledDelta; }
double Now() { return g_time.now; }
double RealNow() { return g_time.realNow; }
float Scale() { return g_time.scale; }
void SetScale(float scale) { g_time.scale = std::max(scale, 0.f); }
float PhysicsStep() { return g_time.step; }
void SetPhysicsStep(float seconds) {
    if (seconds > 0) g_time.step = seconds;
}
int64_t FrameCount() { return g_time.frames; }
bool InPhysicsStep() { return g_time.inPhysics; }
}  // namespace Time

namespace detail {
float AdvanceTime(double realDelta) {
    // Real time is real: a wait or an ease in real seconds ends on time however long the frames are.
    // Only game time is cut, so that one long frame cannot throw the simulation far ahead.
    const double real = std::max(realDelta, 0.0);
    const double capped = std::min(real, static_cast<double>(Time::kMaxFrameTime));
    ++g_time.frames;
    g_time.unscaledDelta = static_cast<float>(real);
    g_time.realNow += real;
    g_time.delta = static_cast<float>(capped * g_time.scale);
    g_time.now += static_cast<double>(g_time.delta);
    return g_time.delta;
}
void SetInPhysicsStep(bool inside) { g_time.inPhysics = inside; }

void ResetTime() { g_time = TimeState{}; }

void DropPartialStep() { g_time.accumulator = 0; }

int TakePhysicsSteps(float scaledDelta) {
    g_time.accumulator += scaledDelta;
    double step = g_time.step;
    // A hair of slack, so that 0.1 s of 1/60 s frames make exactly 5 steps despite rounding.
    int steps = static_cast<int>((g_time.accumulator + 1e-7) / step);
    if (steps > Time::kMaxPhysicsSteps) {
        steps = Time::kMaxPhysicsSteps;
        g_time.accumulator = 0;
    } else {
        g_time.accumulator -= steps * step;
        if (g_time.accumulator < 0) g_time.accumulator = 0;
    }
    return steps;
}
}  // namespace detail

}  // namespace engine
