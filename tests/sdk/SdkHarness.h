#pragma once
// What the SDK's tests share: a running engine on a fake clock, an in-memory preferences store, the
// shipped settings (or none), and the log lines written since the test began.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "platform/Files.h"
#include "platform/MemoryPreferences.h"
#include "platform/Preferences.h"
#include "platform/desktop/analytics/Outbox.h"
#include "sdk/core/Settings.h"

namespace sdktest {

struct FakeClock : engine::IClock {
    double now = 0;
    double Now() override { return now; }
};

/// The shipped assets folder (CTest passes it); the SDK's settings live in its "sdk" folder.
inline std::filesystem::path AssetsFolder() {
    const char* env = std::getenv("SWARMLINE_ASSETS");
    return env ? std::filesystem::path(env) : std::filesystem::path("assets");
}

class SdkTest : public ::testing::Test {
protected:
    FakeClock clock;
    platform::MemoryPreferences prefs;
    std::vector<std::string> lines;
    int errorsBefore = 0;

    /// Settings come from an empty folder unless a test asks for the shipped ones.
    virtual bool UseShippedSettings() const { return false; }

    /// A data folder of this process's own, emptied for each test; the vendors' outboxes go there.
    std::filesystem::path dataFolder;

    void SetUp() override {
        engine::Engine::Init({&clock, 1});
        platform::SetPrefs(&prefs);
        dataFolder = std::filesystem::path(::testing::TempDir()) / ("sdk-data-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataFolder);
        std::filesystem::create_directories(dataFolder);
        platform::SetDataFolder(dataFolder);
        platform::desktop::InstallDesktopAnalyticsBackEnds();
        // The SDK's information lines are part of what tests check, in release builds too.
        prefs.SetString("VelkoraSDK.Logging.LogLevel", "Info");
        if (UseShippedSettings())
            velkora::Resources::SetFolder(AssetsFolder() / "sdk");
        else
            velkora::Resources::SetFolder(std::filesystem::path(::testing::TempDir()) / "no-sdk-settings");
        engine::Log::SetSink([this](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
        errorsBefore = engine::Log::ErrorCount();
    }
    void TearDown() override {
        engine::Log::SetSink({});
        engine::Engine::Shutdown();
        platform::desktop::RemoveDesktopAnalyticsBackEnds();
        platform::SetDataFolder({});
        std::filesystem::remove_all(dataFolder);
        platform::SetPrefs(nullptr);
    }

    void Frame(double seconds = 1.0 / 60) {
        clock.now += seconds;
        engine::Engine::Frame();
    }
    void Frames(int n, double seconds = 1.0 / 60) {
        for (int i = 0; i < n; ++i) Frame(seconds);
    }
    /// Runs frames until the condition holds; false after `maxFrames`.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    int NewErrors() const { return engine::Log::ErrorCount() - errorsBefore; }
    /// How many lines since the test began contain the text.
    int Count(std::string_view text) const {
        int n = 0;
        for (const auto& l : lines) n += l.find(text) != std::string::npos;
        return n;
    }
    bool Has(std::string_view text) const { return Count(text) > 0; }
    void ClearLines() { lines.clear(); }
};

}  // namespace sdktest
