#pragma once
// A fake clock, an in-memory preferences store and a frame driver for the foundation's tests. Each test
// runs in its own process, so the process-wide registries start fresh.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "platform/MemoryPreferences.h"
#include "platform/Preferences.h"

namespace foundationtest {

struct FakeClock : engine::IClock {
    double now = 0;
    double Now() override { return now; }
};

class FoundationTest : public ::testing::Test {
protected:
    FakeClock clock;
    platform::MemoryPreferences prefs;
    int errorsBefore = 0;

    void SetUp() override {
        platform::SetPrefs(&prefs);
        engine::Engine::Init({&clock, 1});
        engine::Time::SetScale(1);
        errorsBefore = engine::Log::ErrorCount();
    }
    void TearDown() override {
        engine::Engine::Shutdown();
        platform::SetPrefs(nullptr);
    }
    void Frame(double seconds = 1.0 / 60) {
        clock.now += seconds;
        engine::Engine::Frame();
    }
    void Frames(int n, double seconds = 1.0 / 60) {
        for (int i = 0; i < n; ++i) Frame(seconds);
    }
    /// Runs frames for about this many seconds of real time.
    void RunFor(double seconds, double step = 1.0 / 60) {
        for (double t = 0; t < seconds - 1e-9; t += step) Frame(step);
    }
    int NewErrors() const { return engine::Log::ErrorCount() - errorsBefore; }
};

}  // namespace foundationtest
