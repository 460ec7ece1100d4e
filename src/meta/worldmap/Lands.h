#pragma once
// The world map's lands: their stored states, the sectors that group them and the prize a completed
// sector pays. Lands are conquered one at a time in map order; the land counter n is the number of
// conquered lands and also the index of the land to attack next.
#include <optional>
#include <vector>

#include "foundation/objectfiles/SaveRecords.h"

namespace swarmline::meta {

enum class TypeDataSetOpening { NONE = -1, SIMPLE_OPEN = 0, ATTACK = 1, WON = 2, BACK_FROM_ATTACK = 3, DEFEATE = 4 };
enum class TypeStateLand { NONE = -1, CLOSE = 0, OPEN = 1, ATTACK = 2, MY = 3 };

/// The stored land states, "WORLD_LANDS_SAVES".
class SaveLandComponent {
public:
    static constexpr const char* WORLD_LANDS_SAVES = "WORLD_LANDS_SAVES";

    explicit SaveLandComponent(int countStates) : _countStates(countStates < 1 ? 1 : countStates) {}

    /// Reads the file; a missing file, or one that does not hold one valid state per land, gives a fresh
    /// record (the first land open) that is written at once.
    const LandsSaveData& LoadSave();
    void Save();
    /// The first open land becomes the player's and the next one opens; false (nothing written) when
    /// every land is already conquered.
    bool OpenNext();
    int GetNextIDToSeizeland();
    int GetLastIDSeizedLand();
    bool IsAllMapMy() const;
    bool IsHasMyLands() const;
    /// Deletes the file and forgets the record in memory.
    void DeleteSave();
    int CountStates() const { return _countStates; }
    TypeStateLand State(int i) const;

private:
    const LandsSaveData& Data();
    int _countStates;
    std::optional<LandsSaveData> _saveDataCash;
};

/// Sectors as counts of lands, in map order.
struct MapLayout {
    std::vector<int> sectorLands;

    int Total() const;
    int StartOf(int sector) const;
    /// The sector holding land n; the last sector for n at or past the end.
    int SectorOf(int n) const;
    /// Conquered share of the sector holding the land to attack next (0 on a fully conquered map).
    float Progress(int n) const;
    /// Whether conquering land n completes its sector.
    bool CompletesSector(int n) const;
};

/// The diamond prize of a completed sector, paid exactly once: an animation may be closed half-way
/// (the pending prize is paid then) and the last sector's prize is paid when its last land falls.
class SectorPrize {
public:
    int rewardDiamonds = 50;

    /// A sector was completed: its prize becomes due.
    void Due() { ++_due; }
    int Pending() const { return _due; }
    /// Pays every due prize.
    void Pay();

private:
    int _due = 0;
};

}  // namespace swarmline::meta
