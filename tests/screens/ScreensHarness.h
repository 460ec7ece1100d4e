#pragma once
// A bare engine with the shipped balance data and an in-memory preferences store, for the screens' tests.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "foundation/config/GameAssets.h"
#include "foundation/config/GameConfig.h"
#include "platform/Files.h"
#include "platform/MemoryPreferences.h"
#include "platform/Preferences.h"

namespace screenstest {

struct FakeClock : engine::IClock {
    double now = 0;
    double Now() override { return now; }
};

class ScreensTest : public ::testing::Test {
protected:
    FakeClock clock;
    platform::MemoryPreferences prefs;
    int errorsBefore = 0;

    void SetUp() override {
        platform::SetPrefs(&prefs);
        engine::Engine::Init({&clock, 1});
        engine::Time::SetScale(1);
        std::string error;
        ASSERT_TRUE(swarmline::GameAssets::Load(platform::AssetFolder(), error)) << error;
        engine::GameObject::Create("Config").Add<swarmline::GameConfig>();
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
    void RunFor(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) Frame();
    }
    int NewErrors() const { return engine::Log::ErrorCount() - errorsBefore; }
};

}  // namespace screenstest
