// The town and the ship attack played by touches: from a fresh folder the player wins levels, builds,
// fills the ship and attacks until two lands are conquered. The run is its own child process, as the
// game keeps process-wide state.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "pilot/Commands.h"
#include "pilot/Driver.h"
#include "pilot/Play.h"
#include "pilot/Town.h"

namespace {

TEST(TownPlay, GateLabelsReadAsThePlayerSeesThem) {
    struct Case {
        const char* label;
        int crowd, expected;
    };
    for (const Case& c :
         {Case{"+12", 20, 32}, Case{"-5", 20, 15}, Case{"x2", 20, 40}, Case{"X3", 10, 30}, Case{" + 4 ", 1, 5},
          Case{"\xc3\x97"
               "2",
               7, 14},
          Case{"", 9, 9}, Case{"+", 9, 9}, Case{"x2y", 9, 9}, Case{"12", 9, 9}})
        EXPECT_EQ(pilot::ApplyGateLabel(c.label, c.crowd), c.expected) << '"' << c.label << '"';
}

TEST(TownPlay, TheBestPathIsTheRichestAFingerCanDraw) {
    // For a big crowd the richest chain, x5 then x5 from column 0 to column 2 (7500), skips a column: out
    // of the finger's reach. Which chain is best depends on the crowd the first line receives.
    const std::array<std::array<std::string, 3>, 3> labels{{
        {"x5", "+10", "-30"},
        {"+1", "-25", "x5"},
        {"x9", "+40", "x3"},
    }};
    EXPECT_EQ(pilot::BestGateColumns(labels, 1), (std::array<int, 3>{1, 2, 2}));    // (1 + 10) * 5 * 3 = 165
    EXPECT_EQ(pilot::BestGateColumns(labels, 100), (std::array<int, 3>{0, 0, 0}));  // (500 + 1) * 9 = 4509
}

/// Plays with the town from a fresh folder in a child process until two attacks are won; reports the
/// levels won, or -1 when the run failed (errors, a stall, a town that could not be left).
int ConquerTwoLandsInChild(uint64_t seed) {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        auto dir = std::filesystem::temp_directory_path() / ("swarmline-e2e-town-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        int result = -1;
        std::string error;
        if (auto driver = pilot::Driver::Start({.dataDir = dir, .seed = seed}, error)) {
            int won = 0, attacksWon = 0;
            bool failed = false;
            for (int round = 0; round < 30 && attacksWon < 2 && !failed; ++round) {
                const pilot::Summary s =
                    pilot::RunPlay(*driver, {.levels = 1, .town = true}, seed, [](const pilot::Attempt&) {});
                won += s.won;
                attacksWon += s.attacksWon;
                failed = s.Failed(*driver) || s.won == 0;
            }
            if (!failed && attacksWon >= 2) result = won;
            if (result < 0)
                std::fprintf(stderr, "town run: %d levels, %d attacks won, %d errors, %.0f game s\n", won, attacksWon,
                             driver->Errors(), driver->GameSeconds());
        } else {
            std::fprintf(stderr, "%s\n", error.c_str());
        }
        std::filesystem::remove_all(dir);
        const bool written = ::write(fds[1], &result, sizeof result) == sizeof result;
        ::_exit(written ? 0 : 1);
    }
    ::close(fds[1]);
    int result = -1;
    if (child < 0 || ::read(fds[0], &result, sizeof result) != sizeof result) result = -1;
    ::close(fds[0]);
    int status = 0;
    if (child > 0) ::waitpid(child, &status, 0);
    return result;
}

// Many levels of real play on the virtual clock take minutes of machine time: run it on demand with
// --gtest_also_run_disabled_tests.
TEST(TownPlay, DISABLED_AFreshPlayerConquersTwoLandsByTouchesAlone) {
    const int levels = ConquerTwoLandsInChild(1);
    EXPECT_GT(levels, 0) << "the run failed; its log is above";
}

}  // namespace
