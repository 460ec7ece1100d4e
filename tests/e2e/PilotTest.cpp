// The real game driven as a player would, on the virtual clock, with no window.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "pilot/Commands.h"
#include "pilot/Driver.h"

namespace {

std::filesystem::path FreshFolder(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("swarmline-e2e-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

/// Plays a minute of random play in a child process, as every fresh game must run (the game and its SDK
/// keep process-wide state), and returns the state hash; 0 when the game failed to start, logged an
/// error, got stuck or ran short.
uint64_t PlayInChild(int run, uint64_t seed) {
    int fds[2];
    if (::pipe(fds) != 0) return 0;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        uint64_t result = 0;
        auto dir = FreshFolder("monkey" + std::to_string(run));
        std::string error;
        if (auto driver = pilot::Driver::Start({.dataDir = dir, .seed = seed}, error)) {
            pilot::Summary summary = pilot::RunMonkey(*driver, {.minutes = 1}, seed);
            if (driver->Errors() == 0 && !summary.Failed(*driver) && driver->GameSeconds() >= 60.0)
                result = driver->StateHash();
            else
                std::fprintf(stderr, "run %d: %d errors, %.1f game seconds\n", run, driver->Errors(),
                             driver->GameSeconds());
        } else {
            std::fprintf(stderr, "run %d: %s\n", run, error.c_str());
        }
        std::filesystem::remove_all(dir);
        const bool written = ::write(fds[1], &result, sizeof result) == sizeof result;
        ::_exit(written ? 0 : 1);
    }
    ::close(fds[1]);
    uint64_t hash = 0;
    if (child < 0 || ::read(fds[0], &hash, sizeof hash) != sizeof hash) hash = 0;
    ::close(fds[0]);
    int status = 0;
    if (child > 0) ::waitpid(child, &status, 0);
    return hash;
}

TEST(Pilot, AMinuteOfRandomPlayLogsNoErrorAndRepeatsExactlyForOneSeed) {
    const uint64_t first = PlayInChild(0, 7);
    const uint64_t second = PlayInChild(1, 7);
    EXPECT_NE(first, 0u);
    EXPECT_EQ(first, second);
}

}  // namespace
