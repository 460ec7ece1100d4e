// The game killed outright at random moments while it plays: the next start always works and no
// completed level is lost.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "foundation/saves/Saves.h"
#include "pilot/Driver.h"
#include "pilot/Play.h"

namespace {

/// Starts the game on the folder in a child process, plays until killed, and reports each completed
/// level count through the pipe as it changes.
pid_t PlayUntilKilled(const std::filesystem::path& dir, uint64_t seed, int pipeOut) {
    const pid_t child = ::fork();
    if (child != 0) return child;
    std::string error;
    auto driver = pilot::Driver::Start({.dataDir = dir, .seed = seed}, error);
    if (!driver) ::_exit(2);
    int reported = -1;
    pilot::RunPlay(*driver, {.levels = 100, .skill = pilot::Skill::Best}, seed, [&](const pilot::Attempt&) {
        const int done = swarmline::Saves::LevelCompleteSum().Value();
        if (done != reported && ::write(pipeOut, &done, sizeof done) == sizeof done) reported = done;
    });
    ::_exit(0);
}

/// Starts the game once more on the folder and reads what it stored: -1 when it could not start.
int CompletedAfterStart(const std::filesystem::path& dir) {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        std::string error;
        int done = -1;
        if (auto driver = pilot::Driver::Start({.dataDir = dir, .seed = 1}, error)) {
            driver->Seconds(1.0);
            done = driver->Errors() == 0 ? swarmline::Saves::LevelCompleteSum().Value() : -1;
        }
        ::_exit(::write(fds[1], &done, sizeof done) == sizeof done ? 0 : 1);
    }
    ::close(fds[1]);
    int done = -1;
    if (child < 0 || ::read(fds[0], &done, sizeof done) != sizeof done) done = -1;
    ::close(fds[0]);
    int status = 0;
    if (child > 0) ::waitpid(child, &status, 0);
    return done;
}

TEST(Kill, AGameKilledAtRandomMomentsStartsAgainAndKeepsEveryCompletedLevel) {
    const auto dir = std::filesystem::temp_directory_path() / ("swarmline-e2e-kill-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::mt19937 rng(20261229);
    int completed = 0;  // the most levels a child reported as completed
    for (int kill = 0; kill < 4; ++kill) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = PlayUntilKilled(dir, 100 + kill, fds[1]);
        ::close(fds[1]);
        // Most kills land anywhere, start-up included; every third waits for a level to end and then
        // lands a moment after it, while the next screen and the save are under way.
        const bool afterLevel = kill % 3 == 2;
        int ms = std::uniform_int_distribution<int>(200, 5000)(rng);
        const int reportedBefore = completed;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(afterLevel ? 120000 : ms);
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{fds[0], POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            int done = 0;
            if (::read(fds[0], &done, sizeof done) != sizeof done) break;  // the child ended
            completed = std::max(completed, done);
            if (afterLevel && completed > reportedBefore) {
                ms = std::uniform_int_distribution<int>(0, 1500)(rng);
                deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
            }
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        for (int done = 0; ::read(fds[0], &done, sizeof done) == sizeof done;) completed = std::max(completed, done);
        ::close(fds[0]);

        const int stored = CompletedAfterStart(dir);
        ASSERT_GE(stored, 0) << "the start after kill " << kill << " (after " << ms << " ms) failed";
        EXPECT_GE(stored, completed) << "a completed level was lost by kill " << kill;
        completed = std::max(completed, stored);
    }
    EXPECT_GT(completed, 0) << "no kill came after a finished level: the test proved nothing";
    std::filesystem::remove_all(dir);
}

}  // namespace
