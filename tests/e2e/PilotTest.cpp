// The real game driven as a player would, on the virtual clock, with no window.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "pilot/Commands.h"
#include "pilot/Driver.h"

namespace {

std::filesystem::path FreshFolder(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("swarmline-e2e-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

std::unique_ptr<pilot::Driver> Start(const std::filesystem::path& dir, uint64_t seed) {
    std::string error;
    auto driver = pilot::Driver::Start({.dataDir = dir, .seed = seed}, error);
    EXPECT_TRUE(driver) << error;
    return driver;
}

TEST(Pilot, AMinuteOfRandomPlayLogsNoErrorAndRepeatsExactlyForOneSeed) {
    uint64_t hashes[2] = {};
    for (int run = 0; run < 2; ++run) {
        auto dir = FreshFolder("monkey" + std::to_string(run));
        auto driver = Start(dir, 7);
        ASSERT_TRUE(driver);
        pilot::Summary summary = pilot::RunMonkey(*driver, {.minutes = 1}, 7);
        EXPECT_EQ(driver->Errors(), 0);
        EXPECT_FALSE(summary.Failed(*driver));
        EXPECT_GE(driver->GameSeconds(), 60.0);
        hashes[run] = driver->StateHash();
        driver.reset();
        std::filesystem::remove_all(dir);
    }
    EXPECT_EQ(hashes[0], hashes[1]);
}

}  // namespace
