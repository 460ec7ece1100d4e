#pragma once
// The pilot's `kills` command: the game killed outright (SIGKILL) at random moments while it plays, each
// time started again on the same folder to see that it starts and has lost no completed level and no
// built building.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace pilot {

struct KillOptions {
    int count = 10;
    bool town = true;  ///< Also build and attack between levels, so that buildings are at stake.
    int minMs = 200;   ///< Bounds of the random moment of a kill, in real milliseconds after the start.
    int maxMs = 6000;
};

/// What the game had stored, as far as kills go.
struct Progress {
    int levels = 0;     ///< Completed levels.
    int buildings = 0;  ///< Built location levels, over every location record in the folder.
};

/// The outcome of one kill and the start after it.
struct KillRound {
    int index = 0;
    int afterMs = 0;              ///< When the kill came, after the start.
    bool started = false;         ///< The next start worked without an error.
    Progress reported;            ///< The most any run had reported as stored so far.
    Progress stored;              ///< What the next start found.
    std::string Failure() const;  ///< Empty when the round passed.
};

struct KillSummary {
    int rounds = 0;
    int failures = 0;
    Progress last;
};

/// Reads the progress the folder holds, in this process.
Progress StoredProgress(const std::filesystem::path& dataDir);

/// Runs the kills on dataDir (created when missing). Each round goes to sink as it ends. Forks: call it
/// before any game is started in this process.
KillSummary RunKills(const std::filesystem::path& dataDir, const std::filesystem::path& assetDir,
                     const KillOptions& options, uint64_t seed, const std::function<void(const KillRound&)>& sink);

}  // namespace pilot
