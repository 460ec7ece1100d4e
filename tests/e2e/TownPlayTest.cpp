// How the pilot plays the town and the ship attack: it reads the attack's gates as a player sees them and
// picks the path a finger can draw; and from a fresh folder it gets to two conquered lands by touches.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>

#include "foundation/objectfiles/SaveRecords.h"
#include "foundation/objectfiles/Serializer.h"
#include "meta/worldmap/Lands.h"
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

/// What the two-land run reports back from its child process.
struct LandsRun {
    int won = 0, lost = 0, attacksWon = 0, stuck = 0, errors = 0;
    int landsOwned = -1;  ///< Lands the stored map gives the player; -1 when it could not be read.
};

TEST(TownPlay, AFreshPlayerTakesTwoLandsByTouches) {
    const auto dir = std::filesystem::temp_directory_path() / ("swarmline-e2e-lands-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        // The game keeps process-wide state: a fresh game runs in its own process.
        ::close(fds[0]);
        LandsRun run;
        std::string error;
        if (auto driver = pilot::Driver::Start({.dataDir = dir, .seed = 1}, error)) {
            pilot::PlayOptions options{.levels = 30, .skill = pilot::Skill::Best, .town = true, .lands = 2};
            const pilot::Summary summary = pilot::RunPlay(*driver, options, 1, [](const pilot::Attempt&) {});
            run = {summary.won, summary.lost, summary.attacksWon, summary.stuck, driver->Errors()};
            if (auto lands = swarmline::Serializer::Load<swarmline::LandsSaveData>(
                    swarmline::meta::SaveLandComponent::WORLD_LANDS_SAVES)) {
                run.landsOwned = 0;
                for (int state : lands->states)
                    if (state == static_cast<int>(swarmline::meta::TypeStateLand::MY)) ++run.landsOwned;
            }
        } else {
            std::fprintf(stderr, "%s\n", error.c_str());
        }
        const bool written = ::write(fds[1], &run, sizeof run) == sizeof run;
        ::_exit(written ? 0 : 1);
    }
    ::close(fds[1]);
    LandsRun run;
    const bool read = ::read(fds[0], &run, sizeof run) == sizeof run;
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(read) << "the run failed; its log is above";
    EXPECT_GE(run.attacksWon, 2) << run.won << " levels won, " << run.lost << " lost";
    EXPECT_EQ(run.landsOwned, run.attacksWon) << "every won attack took a land, and the map kept it";
    EXPECT_EQ(run.stuck, 0);
    EXPECT_EQ(run.errors, 0);
}

}  // namespace
