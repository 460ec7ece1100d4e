#pragma once
// The world map's shared vocabulary: the payload and mode the map panel opens with, the states of a
// land and the stored record of all of them. Lands are conquered one at a time in map order.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "foundation/objectfiles/SaveRecords.h"

namespace swarmline::meta {

class LocationController;

/// The mode the world map opens in; the attack screens also record an attack's outcome in it.
enum class TypeDataSetOpening { NONE = -1, SIMPLE_OPEN = 0, ATTACK = 1, WON = 2, BACK_FROM_ATTACK = 3, DEFEATE = 4 };
/// OPEN is the land to attack next, MY a conquered one; ATTACK is read like OPEN and never written.
enum class TypeStateLand { NONE = -1, CLOSE = 0, OPEN = 1, ATTACK = 2, MY = 3 };

/// The world map's opening payload: the mode and the location scene's controller, whose look the map
/// switches. A payload without one reads as SIMPLE_OPEN without controller.
struct DataSetOpening {
    DataSetOpening() = default;
    DataSetOpening(meta::TypeDataSetOpening type, meta::LocationController* controller);

    meta::TypeDataSetOpening TypeDataSetOpening() const { return _typeDataSetOpening; }
    /// The controller, or none once it is gone.
    meta::LocationController* LocationController() const;

private:
    meta::TypeDataSetOpening _typeDataSetOpening = meta::TypeDataSetOpening::SIMPLE_OPEN;
    engine::Ref<engine::Component> _locationController;
};

/// The stored land states, "WORLD_LANDS_SAVES": loads, advances and saves them.
class SaveLandComponent : public engine::Component {
public:
    static constexpr const char* kTypeName = "SaveLandComponent";
    static constexpr const char* WORLD_LANDS_SAVES = "WORLD_LANDS_SAVES";

    int _countStates = 1;          ///< Number of lands; at least 1, and as many as the drawn map has.
    std::function<void()> OnSave;  ///< Called after every save when set.

    /// Reads the file; a missing or unreadable file, or one with an unknown state, gives a fresh record
    /// (the first land open) that is written at once. A record of another number of lands is fitted to
    /// this map, its conquered lands kept.
    const LandsSaveData& LoadSave();
    void Save();
    /// The first open land becomes the player's and the next one opens; nothing changes (and nothing is
    /// written) when every land is already conquered.
    void OpenNext();
    /// The lowest open land, or -1.
    int GetNextIDToSeizeland();
    /// The highest conquered land, or -1.
    int GetLastIDSeizedLand();
    /// Gives the last conquered land back: it is open again and the land before it is the player's.
    void PutAwayState();
    /// Deletes the file and forgets the record in memory.
    void DeleteSave();

    /// The record, loaded first when none is in memory.
    const LandsSaveData& SaveData();
    int CountStates() const { return std::max(_countStates, 1); }
    /// The last land of the record in memory is the player's.
    bool IsAllMapMy() const;
    /// Some land of the record in memory is the player's.
    bool IsHasMyLands() const;
    TypeStateLand State(int i) const;

private:
    std::optional<LandsSaveData> _saveDataCash;
};

}  // namespace swarmline::meta
