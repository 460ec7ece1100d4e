#pragma once
// The pilot's commands over the driver.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>

namespace pilot {

class Driver;

/// What the last line of a run reports.
struct Summary {
    int won = 0;
    int lost = 0;
    int attacksWon = 0;
    int stuck = 0;  ///< Stretches of 120 game seconds without progress.
    int shots = 0;
    int negativeBalance = 0;  ///< Times a currency fell below zero (written only when it did).
    /// Fills the last line: won, lost, attacks_won, stuck, errors, game_seconds, state_hash, when drawing
    /// max_draw_calls, and sounds (each sound event that started, with its count).
    void WriteTo(nlohmann::ordered_json& line, const Driver& driver) const;
    /// Errors or stuck stretches make the exit status 1.
    bool Failed(const Driver& driver) const;
};

struct MonkeyOptions {
    double minutes = 1;
};

/// Random taps, drags, pauses and clock jumps for the given game minutes; no debug keys. Counts a dead
/// end (nothing to press and no progress for 120 unscaled seconds) as stuck, and a currency below zero.
Summary RunMonkey(Driver& driver, const MonkeyOptions& options, uint64_t seed);
/// Every screen once, with a picture of each when drawing.
Summary RunTour(Driver& driver);

}  // namespace pilot
