// The real game driven as a player would, on the virtual clock, with no window.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/localization/Localization.h"
#include "foundation/events/EventManager.h"
#include "foundation/flow/LevelBases.h"
#include "foundation/saves/Saves.h"
#include "pilot/Commands.h"
#include "pilot/Driver.h"
#include "pilot/Play.h"

namespace {

std::filesystem::path FreshFolder(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("swarmline-e2e-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

/// What a run in a child process reports back through its pipe.
struct ChildResult {
    uint64_t hash = 0;  ///< 0 when the game failed to start, logged an error, got stuck or ran short.
    int won = 0, lost = 0, attempts = 0;
    int unplayable = 0;        ///< Attempts on a level kind the build cannot lay out.
    int retriedAfterLoss = 0;  ///< Attempts that followed a lost one.
    char firstLoss[24] = {};   ///< The kind of the first lost level.
    char unplayableKind[24] = {};
    int soundKinds = 0;   ///< Sound events of the summary line's `sounds`...
    int soundStarts = 0;  ///< ...and their starts together.
    int runSounds = 0;    ///< Starts of the crowd's footsteps.
};

/// Runs a fresh game in a child process, as every fresh game must run (the game and its SDK keep
/// process-wide state), and returns what the run reports.
template <class Run>
ChildResult InChild(const std::string& name, uint64_t seed, Run run) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        ChildResult result;
        auto dir = FreshFolder(name);
        std::string error;
        if (auto driver = pilot::Driver::Start({.dataDir = dir, .seed = seed}, error)) {
            const bool ok = run(*driver, result);
            if (ok && driver->Errors() == 0)
                result.hash = driver->StateHash();
            else
                std::fprintf(stderr, "%s: %d errors, %.1f game seconds\n", name.c_str(), driver->Errors(),
                             driver->GameSeconds());
        } else {
            std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
        }
        std::filesystem::remove_all(dir);
        const bool written = ::write(fds[1], &result, sizeof result) == sizeof result;
        ::_exit(written ? 0 : 1);
    }
    ::close(fds[1]);
    ChildResult result;
    if (child < 0 || ::read(fds[0], &result, sizeof result) != sizeof result) result = {};
    ::close(fds[0]);
    int status = 0;
    if (child > 0) ::waitpid(child, &status, 0);
    return result;
}

/// A minute of random play; its state hash.
uint64_t PlayInChild(int run, uint64_t seed) {
    return InChild("monkey" + std::to_string(run), seed,
                   [seed](pilot::Driver& driver, ChildResult&) {
                       pilot::Summary summary = pilot::RunMonkey(driver, {.minutes = 1}, seed);
                       return !summary.Failed(driver) && driver.GameSeconds() >= 60.0;
                   })
        .hash;
}

void CopyName(char (&to)[24], const std::string& from) { std::snprintf(to, sizeof to, "%s", from.c_str()); }

/// Plays levels by touches only; fails the run on errors or a stretch without progress. `before` may
/// seed the saves first, as a returning player's would be.
ChildResult PlayLevelsInChild(const std::string& name, uint64_t seed, pilot::PlayOptions options,
                              const std::function<void(pilot::Driver&)>& before = {}) {
    return InChild(name, seed, [&](pilot::Driver& driver, ChildResult& out) {
        if (before) before(driver);
        bool lostLast = false;
        pilot::Summary summary = pilot::RunPlay(driver, options, seed, [&](const pilot::Attempt& a) {
            ++out.attempts;
            if (lostLast) ++out.retriedAfterLoss;
            lostLast = a.result == "lose";
            if (lostLast && !out.firstLoss[0]) CopyName(out.firstLoss, a.type);
            if (a.result == "unplayable") {
                ++out.unplayable;
                CopyName(out.unplayableKind, a.type);
            }
        });
        out.won = summary.won;
        out.lost = summary.lost;
        nlohmann::ordered_json line;
        summary.WriteTo(line, driver);
        for (const auto& [event, count] : line["sounds"].items()) {
            ++out.soundKinds;
            out.soundStarts += count.get<int>();
        }
        out.runSounds = line["sounds"].value("RUN", 0);
        return !summary.Failed(driver);
    });
}

TEST(Pilot, AMinuteOfRandomPlayLogsNoErrorAndRepeatsExactlyForOneSeed) {
    const uint64_t first = PlayInChild(0, 7);
    const uint64_t second = PlayInChild(1, 7);
    EXPECT_NE(first, 0u);
    EXPECT_EQ(first, second);
}

// The boss and cannon levels are still being made; until their templates land, a run stops on them
// and says so, and what came before must still have been won.
TEST(Pilot, ThreeLevelsPlayedWellAreWonByTouchesAndRepeatExactlyForOneSeed) {
    const pilot::PlayOptions options{.levels = 3, .skill = pilot::Skill::Best};
    const ChildResult first = PlayLevelsInChild("best0", 3, options);
    const ChildResult second = PlayLevelsInChild("best1", 3, options);
    ASSERT_NE(first.hash, 0u);
    EXPECT_EQ(first.lost, 0);
    if (first.unplayable) {
        EXPECT_TRUE(std::string(first.unplayableKind) == "BOSS" || std::string(first.unplayableKind) == "CANNON")
            << first.unplayableKind;
        EXPECT_EQ(first.attempts, first.won + 1);
        EXPECT_GE(first.won, 1);
    } else {
        EXPECT_EQ(first.won, 3);
    }
    EXPECT_EQ(first.hash, second.hash);
    EXPECT_EQ(first.attempts, second.attempts);
    // The summary counts the sounds that started: the crowd's steps on every level, a few others beside.
    EXPECT_GT(first.runSounds, 0);
    EXPECT_GE(first.soundKinds, 3);
    EXPECT_EQ(first.soundStarts, second.soundStarts);
}

// The first levels are hard to lose; the sixth is not: a returning player who never steers runs into the
// enemies too small, loses, and taps through the loss to try again.
TEST(Pilot, APlayerWhoNeverSteersLosesALaterLevelAndRetries) {
    const auto returning = [](pilot::Driver& driver) {
        driver.Seconds(1.0);
        driver.TapButton(engine::Localization::Translate("PRIVACY_ACCEPT"));
        driver.Seconds(1.0);
        swarmline::Saves::LevelCompleteSum().SetValue(5);
        swarmline::Saves::CurrentLevelType().SetValue(static_cast<int>(swarmline::TypeLevel::STAIR));
        swarmline::EventManager::EmitEvent("TAP_TO_RESTART");
        driver.Seconds(1.0);
    };
    const ChildResult run =
        PlayLevelsInChild("idle", 1, {.levels = 1, .attempts = 3, .skill = pilot::Skill::Idle}, returning);
    ASSERT_NE(run.hash, 0u);
    EXPECT_GE(run.lost, 1);
    EXPECT_STRNE(run.firstLoss, "");
    EXPECT_GE(run.retriedAfterLoss, 1);
    EXPECT_EQ(run.attempts, run.won + run.lost);
}

}  // namespace
