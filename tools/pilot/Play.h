#pragma once
// The pilot's `play` command: plays levels as a player would until enough of them are won.
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "pilot/Commands.h"

namespace pilot {

class Driver;

/// How well the player plays. Best picks gates, dodges and buys upgrades; careless steers at random;
/// idle never steers and touches only to start and to leave panels.
enum class Skill { Best, Careless, Idle };
std::optional<Skill> SkillFromName(std::string_view name);

struct PlayOptions {
    int levels = 1;    ///< Stop after this many more wins...
    int attempts = 0;  ///< ...or this many attempts; 0 means five per level.
    Skill skill = Skill::Best;
    bool town = false;  ///< Also build, fill the ship and attack between levels.
    int lands = 0;      ///< With town: stop once this many lands are taken; 0 plays on.
};

/// What became of one attempt.
struct Attempt {
    int level = 0;          ///< 1 for the first level.
    const char* type = "";  ///< The level kind's name.
    std::string result;     ///< "win", "lose", "stuck", or "unplayable" for a kind the game cannot build yet.
    double seconds = 0;     ///< Game seconds from the start tap to the outcome.
    int peakFigures = 0;    ///< The most figures of the player's crowd at once.
    void WriteTo(nlohmann::ordered_json& line) const;
};

using AttemptSink = std::function<void(const Attempt&)>;

/// Plays until options.levels more wins or the attempt limit; each attempt goes to sink as it ends.
Summary RunPlay(Driver& driver, const PlayOptions& options, uint64_t seed, const AttemptSink& sink);

}  // namespace pilot
