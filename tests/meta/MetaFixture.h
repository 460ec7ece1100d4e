#pragma once
// A fresh store, data folder and wall clock for the meta game's tests; each test runs in its own process.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "foundation/saves/Saves.h"
#include "platform/Files.h"
#include "platform/MemoryPreferences.h"
#include "platform/Preferences.h"
#include "platform/WallClock.h"

namespace metatest {

struct FakeClock : engine::IClock {
    double now = 0;
    double Now() override { return now; }
};

class MetaTest : public ::testing::Test {
protected:
    FakeClock clock;
    platform::MemoryPreferences prefs;
    platform::SettableWallClock wall{1.8e9};
    std::filesystem::path folder;
    int errorsBefore = 0;

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "swarmline-meta-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        platform::SetDataFolder(folder);
        platform::SetPrefs(&prefs);
        platform::SetWallClock(&wall);
        engine::Engine::Init({&clock, 1});
        errorsBefore = engine::Log::ErrorCount();
    }
    void TearDown() override {
        engine::Engine::Shutdown();
        platform::SetWallClock(nullptr);
        platform::SetPrefs(nullptr);
        std::filesystem::remove_all(folder);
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

}  // namespace metatest
