/*
 * Plays the game in a forked child, kills it, then starts it in a second child on the same folder
 * and compares what is found with what was reported. The children send Progress records through
 * pipes, and the parent keeps the highest values seen as the floor for later rounds. The parent
 * starts no game itself, so each child begins with fresh process-wide state. The folder carries
 * over from round to round, so progress builds up.
 */
#include "pilot/Kills.h"

#include <fmt/core.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <system_error>

#include "foundation/objectfiles/SaveRecords.h"
#include "foundation/objectfiles/Serializer.h"
#include "foundation/saves/Saves.h"
#include "pilot/Driver.h"
#include "pilot/Play.h"

namespace pilot {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A record is far smaller than the size up to which POSIX keeps pipe writes whole, so the reader
// does not see half of one.
bool Send(int fd, const Progress& p) { return ::write(fd, &p, sizeof p) == sizeof p; }

/// Starts the game on the folder in a child process, plays until killed and sends what it has stored
/// through the pipe whenever that changes.
pid_t PlayUntilKilled(const DriverOptions& options, const KillOptions& kills, int pipeOut) {
    // Only the parent returns from here. The child leaves through _exit, which skips the exit
    // handlers and stream buffers it inherited.
    const pid_t child = ::fork();
    if (child != 0) return child;
    std::string error;
    auto driver = Driver::Start(options, error);
    if (!driver) ::_exit(2);
    // Minus one matches no real count, so the first finished attempt is reported even at zero
    // levels and buildings.
    Progress sent{-1, -1};
    PlayOptions play{.levels = 100000, .attempts = 1000000, .skill = Skill::Best, .town = kills.town};
    RunPlay(*driver, play, options.seed, [&](const Attempt&) {
        const Progress now = StoredProgress(options.dataDir);
        // A report that could not be sent leaves sent as it was, so the next attempt tries again.
        if ((now.levels != sent.levels || now.buildings != sent.buildings) && Send(pipeOut, now)) sent = now;
    });
    ::_exit(0);
}

/// Starts the game once more on the folder and reads what it stored; false when it could not start or
/// logged an error on the way.
bool StartAndRead(const DriverOptions& options, Progress& stored) {
    int fds[2];
    if (::pipe(fds) != 0) return false;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        std::string error;
        // Stays at minus one when the start fails or logs an error, which the parent reads as not
        // started.
        Progress p{-1, -1};
        if (auto driver = Driver::Start(options, error)) {
            driver->Seconds(1.0);
            if (driver->Errors() == 0) p = StoredProgress(options.dataDir);
        }
        ::_exit(Send(fds[1], p) ? 0 : 1);
    }
    ::close(fds[1]);
    Progress p{-1, -1};
    // If the child dies before writing, its end of the pipe closes and the read comes back short
    // instead of waiting.
    if (child < 0 || ::read(fds[0], &p, sizeof p) != sizeof p) p = {-1, -1};
    ::close(fds[0]);
    int status = 0;
    if (child > 0) ::waitpid(child, &status, 0);
    stored = p;
    return p.levels >= 0;
}

// Takes each field by itself: {4, 2} and {3, 5} give {4, 5}.
Progress Max(const Progress& a, const Progress& b) {
    return {std::max(a.levels, b.levels), std::max(a.buildings, b.buildings)};
}

}  // namespace

std::string KillRound::Failure() const {
    // Checked first, because after a failed start the stored counts are -1 and would read as lost
    // levels.
    if (!started) return fmt::format("the start after kill {} ({} ms in) failed or logged an error", index, afterMs);
    // Only less than reported is a loss: 4 stored of 5 fails, while 6 passes, since the kill can
    // fall between storing and reporting.
    if (stored.levels < reported.levels)
        return fmt::format("kill {} ({} ms in) lost completed levels: {} stored of {}", index, afterMs, stored.levels,
                           reported.levels);
    if (stored.buildings < reported.buildings)
        return fmt::format("kill {} ({} ms in) lost buildings: {} stored of {}", index, afterMs, stored.buildings,
                           reported.buildings);
    return {};
}

Progress StoredProgress(const fs::path& dataDir) {
    Progress p;
    // This count comes through Saves, which is given no folder, so the game must already be
    // running here on dataDir.
    p.levels = swarmline::Saves::LevelCompleteSum().Value();
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty range and so no
    // buildings.
    for (const auto& entry : fs::directory_iterator(dataDir, ec)) {
        if (entry.path().extension() != ".dat") continue;
        if (auto location = swarmline::Serializer::Load<swarmline::LocationSaveData>(entry.path().stem().string()))
            p.buildings += static_cast<int>(location->Data.size());
    }
    return p;
}

KillSummary RunKills(const fs::path& dataDir, const fs::path& assetDir, const KillOptions& options, uint64_t seed,
                     const std::function<void(const KillRound&)>& sink) {
    std::mt19937 rng(static_cast<uint32_t>(seed * 2654435761u + 20261229u));
    KillSummary summary;
    Progress reported;  // the most any run reported as stored
    for (int round = 0; round < options.count; ++round) {
        int fds[2];
        if (::pipe(fds) != 0) break;
        // Each round plays with its own seed, while the checking start below uses the plain one.
        const DriverOptions driverOptions{.dataDir = dataDir, .assetDir = assetDir, .seed = seed + round};
        const Clock::time_point start = Clock::now();
        const pid_t child = PlayUntilKilled(driverOptions, options, fds[1]);
        ::close(fds[1]);
        // Most kills land anywhere, start-up included; every third waits for a level to end and lands a
        // moment after it, while the next screen and the saves are under way.
        const bool afterLevel = round % 3 == 2;
        const Progress before = reported;
        Clock::time_point deadline =
            start + std::chrono::milliseconds(
                        afterLevel ? 120000 : std::uniform_int_distribution<int>(options.minMs, options.maxMs)(rng));
        // Rounds 2, 5 and 8 of ten start unarmed: their 120 s is only a cap until a new level is
        // reported, which moves the deadline to at most 1.5 s later.
        bool armed = !afterLevel;
        while (Clock::now() < deadline) {
            pollfd p{fds[0], POLLIN, 0};
            // The 10 ms timeout brings the loop back to check the deadline while the child is
            // silent.
            if (::poll(&p, 1, 10) <= 0) continue;
            Progress now;
            if (::read(fds[0], &now, sizeof now) != sizeof now) break;  // the child ended
            reported = Max(reported, now);
            if (!armed && reported.levels > before.levels) {
                armed = true;
                deadline = Clock::now() + std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 1500)(rng));
            }
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Collects reports still in the pipe at the kill, as they count as promised too. It ends
        // because the child is dead and the parent has closed its own write end.
        for (Progress now; ::read(fds[0], &now, sizeof now) == sizeof now;) reported = Max(reported, now);
        ::close(fds[0]);

        KillRound r;
        r.index = round;
        r.afterMs =
            static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
        r.reported = reported;
        r.started = StartAndRead({.dataDir = dataDir, .assetDir = assetDir, .seed = seed}, r.stored);
        ++summary.rounds;
        if (!r.Failure().empty()) ++summary.failures;
        // Levels stored but not reported before the kill raise the floor as well, so the next
        // round does not take them for new ones. The round's own reported value stays as it was.
        if (r.started) reported = Max(reported, r.stored);
        summary.last = reported;
        sink(r);
    }
    return summary;
}

}  // namespace pilot
