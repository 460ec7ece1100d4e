#pragma once
// The pilot in the harbour town and in the ship attack: what a player does between levels once the town
// is open. It reads what the screens show and acts only through the driver's finger.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace pilot {

class Driver;

/// What became of one visit to the town, from the start screen's TOWN button back to the start screen.
struct TownVisit {
    int built = 0;               ///< Buildings paid for, with diamonds or a rewarded video.
    int builtByVideo = 0;        ///< Of those, the ones a rewarded video paid for.
    int sent = 0;                ///< Buildings whose people were sent to the ship.
    int leftBuildings = 0;       ///< Walkers taken from the buildings' counts by those sends.
    int boarded = 0;             ///< Of them, the ones seen boarding the ship.
    int attacks = 0;             ///< Attacks started from a full ship.
    int attacksWon = 0;          ///< Attacks that took a land.
    bool attackOffered = false;  ///< The ship was full and the town offered the attack.
    bool attackScene = true;     ///< False when an attack started but its scene never came.
    bool reachedTown = false;
    bool cameBack = false;
};

/// Visits the town when the start screen offers it: builds what the diamonds pay for, sends the people
/// of the buildings to the ship, and when the ship is full attacks and plays the attack; then comes back
/// to the level's start screen. A visit without the TOWN button does nothing.
TownVisit VisitTown(Driver& driver);

/// Plays the attack scene to its end: a path drawn through the best gates for every try, one rewarded
/// video for two more tries after a defeat, the claim after a win. Whether the land was taken.
bool PlayAttack(Driver& driver);

/// The number a gate's label shows applied to a crowd: "+12" adds, "-5" takes away, "x2" multiplies.
/// A label that is none of these leaves the crowd as it is.
int ApplyGateLabel(std::string_view label, int crowd);

/// The columns of the best path through three lines of three gate labels for a starting crowd: the path
/// that ends with the most humans, moving at most one column from a line to the next, as a finger can
/// draw it without leaving the gates. A crowd wiped out on the way stays wiped out.
std::array<int, 3> BestGateColumns(const std::array<std::array<std::string, 3>, 3>& labels, int crowd);

}  // namespace pilot
