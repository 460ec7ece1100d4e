#pragma once
// A fresh engine on a hand-driven clock, for tests that need whole frames.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine::testing {

class ManualClock : public IClock {
public:
    double Now() override { return now; }
    double now = 0;
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Init({.clock = &_clock, .seed = 7});
        Engine::Frame();
    }
    void TearDown() override { Engine::Shutdown(); }

    /// One frame of dt real seconds.
    void Step(double dt) {
        _clock.now += dt;
        Engine::Frame();
    }
    /// Frames of dt until at least `seconds` have passed.
    void Run(double seconds, double dt = 1.0 / 64) {
        for (double t = 0; t < seconds - 1e-9; t += dt) Step(dt);
    }

private:
    ManualClock _clock;
};

}  // namespace engine::testing
