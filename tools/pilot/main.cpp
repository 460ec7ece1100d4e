// swarmline-pilot: plays the real game on a virtual clock for tests. Logs go to standard error; results are
// JSON lines on standard output.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "pilot/Commands.h"
#include "pilot/Driver.h"
#include "pilot/Kills.h"
#include "pilot/Play.h"

// The exit status tells a calling script how the run went: 0 for a clean pass or a help request, 1
// when the run failed or the game could not start, 2 when the command line was wrong.
int main(int argc, char** argv) {
    CLI::App cli{"Drives the real game for tests"};
    // Exactly one subcommand must be named. None, or two at once, is a parse error, and the
    // dispatch further down relies on this.
    cli.require_subcommand(1);
    pilot::DriverOptions options;
    std::string dataDir, assetDir, shots;
    cli.add_option("--data-dir", dataDir, "Folder for the run's saves")->required();
    cli.add_option("--asset-dir", assetDir, "Folder of the game's assets");
    cli.add_option("--seed", options.seed, "Random seed of the game and of the pilot");
    // The check runs while parsing, so --fps 5 ends with status 2 before any game starts.
    cli.add_option("--fps", options.fps, "Frames per second of the virtual clock")->check(CLI::Range(10, 240));
    cli.add_option("--shots", shots, "Draw, and save pictures in this folder");

    pilot::MonkeyOptions monkey;
    auto* monkeyCmd = cli.add_subcommand("monkey", "Random taps, drags, pauses and clock jumps");
    monkeyCmd->add_option("--minutes", monkey.minutes, "Game minutes")->check(CLI::PositiveNumber);

    auto* tourCmd = cli.add_subcommand("tour", "Every screen once, with a picture of each");

    pilot::PlayOptions play;
    // Stays text until parsing is over; this value stands when --skill is not given.
    std::string skill = "best";
    auto* playCmd = cli.add_subcommand("play", "Plays levels as a player would");
    playCmd->add_option("--levels", play.levels, "Stop after this many more wins")
        ->required()
        ->check(CLI::PositiveNumber);
    playCmd->add_option("--skill", skill, "best, careless or idle")->check(CLI::IsMember({"best", "careless", "idle"}));
    playCmd->add_flag("--town", play.town, "Also build, fill the ship and attack between levels");
    playCmd->add_option("--lands", play.lands, "With --town, stop once this many lands are taken")
        ->check(CLI::PositiveNumber);
    playCmd->add_option("--attempts", play.attempts, "Stop after this many attempts (default five per level)")
        ->check(CLI::PositiveNumber);

    pilot::KillOptions kills;
    auto* killsCmd = cli.add_subcommand("kills", "Kills the playing game at random moments and starts it again");
    killsCmd->add_option("--count", kills.count, "How many kills")->check(CLI::PositiveNumber);
    killsCmd->add_option("--max-ms", kills.maxMs, "Latest moment of a kill, in real milliseconds")
        ->check(CLI::PositiveNumber);

    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) { return cli.exit(e); } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "swarmline-pilot: %s\n", e.what());
        return 2;
    }
    options.dataDir = dataDir;
    options.assetDir = assetDir;
#ifdef SWARMLINE_ASSET_DIR
    // The asset folder is chosen in order: --asset-dir, then the environment variable, then the
    // folder built in here. The variable counts by being set at all; its value is not read here,
    // and options.assetDir then stays empty.
    if (options.assetDir.empty() && !std::getenv("SWARMLINE_ASSETS")) options.assetDir = SWARMLINE_ASSET_DIR;
#endif
    if (!shots.empty()) options.shots = shots;

    // This branch must return before Driver::Start below. RunKills gets only the folders, the seed
    // and the kill settings, so --fps and --shots do not reach it.
    if (killsCmd->parsed()) {
        // Each round is a game of its own in a child process: none may start in this one.
        const auto summary =
            pilot::RunKills(options.dataDir, options.assetDir, kills, options.seed, [](const pilot::KillRound& r) {
                nlohmann::ordered_json line;
                line["kill"] = r.index;
                line["after_ms"] = r.afterMs;
                line["started"] = r.started;
                line["levels"] = r.stored.levels;
                line["buildings"] = r.stored.buildings;
                // The key is written only for a failed round, so a reader can test for its
                // presence.
                if (const std::string failure = r.Failure(); !failure.empty()) line["failure"] = failure;
                std::printf("%s\n", line.dump().c_str());
                // Output to a pipe is buffered in blocks; the flush lets a reader see each round
                // as it ends.
                std::fflush(stdout);
            });
        nlohmann::ordered_json last;
        last["kills"] = summary.rounds;
        last["failures"] = summary.failures;
        last["levels"] = summary.last.levels;
        last["buildings"] = summary.last.buildings;
        std::printf("%s\n", last.dump().c_str());
        // One bad round fails the whole run: 20 rounds with 1 failure give status 1.
        return summary.failures > 0 ? 1 : 0;
    }

    std::string error;
    // On failure the driver is null and the reason is in error; standard output then gets no JSON
    // line.
    auto driver = pilot::Driver::Start(options, error);
    if (!driver) {
        std::fprintf(stderr, "swarmline-pilot: %s\n", error.c_str());
        return 1;
    }
    pilot::Summary summary;
    // At most one of these three branches runs, since one subcommand was parsed and kills has
    // already returned.
    if (monkeyCmd->parsed()) summary = pilot::RunMonkey(*driver, monkey, options.seed);
    if (tourCmd->parsed()) summary = pilot::RunTour(*driver);
    if (playCmd->parsed()) {
        // The dereference relies on the IsMember check of --skill: a name added to that list must
        // also be known to SkillFromName.
        play.skill = *pilot::SkillFromName(skill);
        summary = pilot::RunPlay(*driver, play, options.seed, [](const pilot::Attempt& attempt) {
            nlohmann::ordered_json line;
            attempt.WriteTo(line);
            std::printf("%s\n", line.dump().c_str());
            std::fflush(stdout);
        });
    }

    nlohmann::ordered_json last;
    // The summary reads the driver both here and for the exit status, so the driver has to stay
    // alive until main returns.
    summary.WriteTo(last, *driver);
    std::printf("%s\n", last.dump().c_str());
    std::fflush(stdout);
    return summary.Failed(*driver) ? 1 : 0;
}
