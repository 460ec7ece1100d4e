/*
 * Checks the process-wide clock, vibration and preferences services and the built-in objects that
 * answer when nothing else is set. All three work alike: a setter puts in an object that the
 * caller keeps alive, the getter returns it, and null brings the built-in one back. Each test
 * passes null before its local object goes out of scope.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/core/Log.h"
#include "platform/Haptics.h"
#include "platform/MemoryPreferences.h"
#include "platform/Preferences.h"
#include "platform/WallClock.h"

TEST(WallClock, SystemClockGivesLocalTime) {
    // TZ strings count westwards from UTC, so the signs turn round: XST-2 lies two hours east and
    // gives 7200, while YST+5:30 gives -(5 * 3600 + 30 * 60) = -19800.
    const std::pair<const char*, double> zones[] = {{"UTC0", 0}, {"XST-2", 7200}, {"YST+5:30", -19800}};
    for (auto [zone, offset] : zones) {
        ::setenv("TZ", zone, 1);
        ::tzset();
        platform::SystemWallClock clock;
        // The two clocks are read one after the other, so a tolerance of 2 seconds covers a tick
        // in between.
        EXPECT_NEAR(clock.LocalSeconds() - static_cast<double>(std::time(nullptr)), offset, 2) << zone;
    }
    ::unsetenv("TZ");
    ::tzset();
}

TEST(WallClock, TheProcessClockCanBeReplacedAndRestored) {
    platform::SettableWallClock clock(86400);
    platform::SetWallClock(&clock);
    clock.Advance(30);
    EXPECT_EQ(platform::WallClock().LocalSeconds(), 86430);
    platform::SetWallClock(nullptr);
    EXPECT_GT(platform::WallClock().LocalSeconds(), 1.7e9);
}

TEST(Haptics, TheStandInKeepsTheLastPatternAndLogsIt) {
    std::vector<std::string> lines;
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Info) lines.emplace_back(text);
    });
    platform::IHaptics& haptics = platform::Haptics();
    EXPECT_EQ(haptics.ApiLevel(), platform::RecordingHaptics::kDefaultApiLevel);
    const long timings[] = {0, 40, 60, 40};
    const int amplitudes[] = {0, 255, 0, 128};
    haptics.Play(timings, amplitudes);
    // The sink holds a reference to the local lines, so it must be removed before the test ends.
    engine::Log::SetSink({});
    auto& standIn = dynamic_cast<platform::RecordingHaptics&>(haptics);
    EXPECT_EQ(standIn.LastTimings(), (std::vector<long>{0, 40, 60, 40}));
    EXPECT_EQ(standIn.LastAmplitudes(), (std::vector<int>{0, 255, 0, 128}));
    EXPECT_EQ(standIn.PlayCount(), 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("0, 40, 60, 40"), std::string::npos) << lines[0];

    platform::RecordingHaptics oldPhone(25);
    platform::SetHaptics(&oldPhone);
    EXPECT_EQ(platform::Haptics().ApiLevel(), 25);
    platform::SetHaptics(nullptr);
    EXPECT_EQ(&platform::Haptics(), &standIn);
}

TEST(Preferences, AStoreInMemoryAnswersUntilOneIsSet) {
    platform::Prefs().SetInt("SoundSetting", 0);
    platform::MemoryPreferences device;
    platform::SetPrefs(&device);
    EXPECT_FALSE(platform::Prefs().HasKey("SoundSetting"));
    platform::Prefs().SetInt("SoundSetting", 1);
    EXPECT_EQ(device.GetInt("SoundSetting"), 1);
    platform::SetPrefs(nullptr);
    // Getting 0, and neither the fallback of -1 nor the 1 written to device, shows that the
    // built-in store kept its own value all along.
    EXPECT_EQ(platform::Prefs().GetInt("SoundSetting", -1), 0);
}
