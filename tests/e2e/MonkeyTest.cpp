// The short form of the monkey: random taps, drags, pauses and clock jumps, from a fresh folder and from
// an advanced player's, end with no error, no dead end and no balance below zero.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>

#include "ChildProcess.h"
#include "pilot/Commands.h"
#include "pilot/Driver.h"

namespace {

namespace fs = std::filesystem;

struct Result {
    bool ran = false;
    int errors = -1, stuck = -1, negative = -1;
};

/// Ten game minutes of the monkey on the folder, in a child process.
Result MonkeyInChild(const fs::path& dir, uint64_t seed) {
    return e2e::InChildProcess<Result>([&] {
        Result r;
        std::string error;
        if (auto driver = pilot::Driver::Start({.dataDir = dir, .seed = seed}, error)) {
            const pilot::Summary s = pilot::RunMonkey(*driver, {.minutes = 10}, seed);
            r = {driver->GameSeconds() >= 600, driver->Errors(), s.stuck, s.negativeBalance};
        }
        return r;
    });
}

TEST(Monkey, TenMinutesOfRandomPlayFromFreshAndAdvancedSavesEndWell) {
    const fs::path base = fs::temp_directory_path() / ("swarmline-e2e-monkey-" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::create_directories(base);
    for (const auto& [advanced, seed] : {std::pair{false, 3u}, std::pair{true, 7u}}) {
        SCOPED_TRACE((advanced ? "advanced, seed " : "fresh, seed ") + std::to_string(seed));
        const fs::path dir = base / "run";
        fs::remove_all(dir);
        if (advanced) fs::copy(fs::path(SWARMLINE_TEST_DATA) / "advanced-saves", dir, fs::copy_options::recursive);
        const Result r = MonkeyInChild(dir, seed);
        EXPECT_TRUE(r.ran);
        EXPECT_EQ(r.errors, 0);
        EXPECT_EQ(r.stuck, 0) << "a dead end";
        EXPECT_EQ(r.negative, 0) << "a balance below zero";
    }
    fs::remove_all(base);
}

}  // namespace
