/*
 * Decides which badge, if any, the location button shows. Init asks Decide, which runs its checks
 * in a fixed order and takes the first that holds, so a ready ship hides an affordable building,
 * and that hides full buildings. The building checks reload the location's file through
 * NextFromFile, and the walker checks also load one record per building, so each call costs file
 * reads. The helpers use _location without a null test; Decide makes that test before calling
 * them.
 */
#include "meta/notifications/LocationNotification.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "foundation/objectfiles/Serializer.h"
#include "foundation/saves/Saves.h"
#include "meta/buildings/Production.h"
#include "meta/location/Location.h"
#include "meta/ship/Ship.h"
#include "platform/WallClock.h"

namespace swarmline::meta {
namespace {

bool TutorialHoldsBack() {
    const int step = Saves::BuildTutorial().Value();
    return step == 2 || step == 3;
}

}  // namespace

void LocationNotification::Init(bool isLocked) {
    const int icon = Decide(isLocked);
    if (_notificationLocationShip) _notificationLocationShip->SetActive(icon >= 0);
    // The test for icon >= 0 must come first, as -1 would index outside the array. An icon without
    // a texture leaves the former sprite in place.
    if (icon >= 0 && _iconImageNotification && _iconNotification[icon].texture)
        _iconImageNotification->sprite = _iconNotification[icon];
}

int LocationNotification::Decide(bool isLocked) const {
    if (isLocked || !_location) return -1;
    if (ToCheckedAttackShip()) return 0;
    if (ToChekedNewBuilding()) return 1;
    if (ToChekedMaxPedestrian()) return 2;
    return -1;
}

bool LocationNotification::ToCheckedAttackShip() const { return Saves::AttackShip().Value() == 1; }

// With entries 1, 3 and 7 in the file and levels up to 5 in the location, the result is 3.
int LocationNotification::GetCurrentLevel(const std::optional<LocationSaveData>& data) const {
    if (!data || data->Data.empty()) return 0;
    // Entries of levels the location no longer holds are passed over.
    std::vector<int> levels;
    for (const auto& e : data->Data)
        if (std::any_of(_location->Levels.begin(), _location->Levels.end(),
                        [&](const LocationLevel& l) { return l.Level == e.Level; }))
            levels.push_back(e.Level);
    std::stable_sort(levels.begin(), levels.end());
    return levels.empty() ? 0 : levels.back();
}

// Next means the following entry in the list, not the number plus one. Null stands both for the
// last level and for a level that is not in the list.
const LocationLevel* LocationNotification::GetNextLevel(int currentLevel) const {
    const auto& levels = _location->Levels;
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i].Level == currentLevel) return i + 1 < levels.size() ? &levels[i + 1] : nullptr;
    return nullptr;
}

const LocationLevel* LocationNotification::NextFromFile() const {
    return GetNextLevel(GetCurrentLevel(Serializer::Load<LocationSaveData>(_location->Id)));
}

bool LocationNotification::ToChekedNewBuilding() const {
    const LocationLevel* next = NextFromFile();
    return next && Saves::Diamond().Value() >= next->Cost;
}

bool LocationNotification::ToChekedMaxPedestrian() const {
    const LocationLevel* next = NextFromFile();
    // A fully built location has no next level: only "nothing built yet" says no.
    if ((next && next->Level == 1) || TutorialHoldsBack()) return false;
    const double now = platform::WallClock().LocalSeconds();
    const double factor = LocationCreditDone() ? 1.0 : kFactorBeforeVisit;
    for (const auto& level : _location->Levels)
        for (const auto& group : level._entityData)
            for (const auto& e : group.Entities) {
                const auto record = Serializer::Load<BuildingSaveData>(e.EntityObject);
                // Buildings without a record or already full cannot hold the badge back.
                if (!record || record->CurrentPedestrian >= e.MaxPedestrian) continue;
                const int count = std::max(record->CurrentPedestrian, 0);
                // Adds those who would have come since the record was stored. With 4 of 10 stored,
                // 6 more must have come in that time; a single building that falls short ends the
                // check.
                const int projected = count + PedestriansFor(now - SecondsOf(record->DateTimeCurrent),
                                                             e.TimeSecondsGenerate * factor, e.MaxPedestrian - count);
                if (projected < e.MaxPedestrian) return false;
            }
    return true;
}

bool LocationNotification::ToChekedCurrentPedestrian() const {
    const LocationLevel* next = NextFromFile();
    if ((next && next->Level == 1) || TutorialHoldsBack()) return false;
    int sum = 0;
    for (size_t l = 0; l < _location->Levels.size(); ++l)
        for (const auto& group : _location->Levels[l]._entityData)
            for (const auto& e : group.Entities) {
                const auto record = Serializer::Load<BuildingSaveData>(e.EntityObject);
                if (!record) continue;
                // The first level in the list counts in full. Later buildings count from 40% on:
                // of 10 places, 3 taken add nothing, 4 add 4.
                if (l == 0 || static_cast<float>(record->CurrentPedestrian) >=
                                  kCountedShare * static_cast<float>(e.MaxPedestrian))
                    sum += record->CurrentPedestrian;
            }
    const int shipLevel = Saves::ShipLevel().Value();
    // Level 1 holds 20, level 2 holds 60 and level 10 holds 300, which is also the limit above it.
    const int capacity = shipLevel <= 1 ? 20 : shipLevel > 10 ? 300 : 30 * shipLevel;
    return sum >= capacity;
}

}  // namespace swarmline::meta
