// The game killed outright at random moments while it plays and builds: the next start always works and
// no completed level or built building is lost. The pilot's `kills` command runs the long form.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "pilot/Kills.h"

namespace {

TEST(Kill, AGameKilledAtRandomMomentsStartsAgainAndKeepsEveryCompletedLevelAndBuilding) {
    const auto dir = std::filesystem::temp_directory_path() / ("swarmline-e2e-kill-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    const auto summary =
        pilot::RunKills(dir, {}, {.count = 6, .town = true, .minMs = 200, .maxMs = 5000}, 100,
                        [](const pilot::KillRound& r) { EXPECT_EQ(r.Failure(), "") << "kill " << r.index; });
    EXPECT_EQ(summary.rounds, 6);
    EXPECT_EQ(summary.failures, 0);
    EXPECT_GT(summary.last.levels, 0) << "no kill came after a finished level: the test proved nothing";
    std::filesystem::remove_all(dir);
}

}  // namespace
