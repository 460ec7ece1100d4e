/*
 * Both counts stop at the capacity, so a surplus is dropped: with 50 of 60 aboard, boarding 15
 * gives 60. The capacity is a cached value that changes only in UpdateCapacity, so a new stored
 * level has no effect until that runs.
 */
#include "meta/ship/Ship.h"

#include <algorithm>

#include "foundation/saves/Saves.h"

namespace swarmline::meta {

int ShipLevelOf(int stored, int maxLevelShip) { return stored < 1 ? 1 : std::min(stored, std::max(maxLevelShip, 1)); }

int ShipCapacityOf(int level) { return level <= 1 ? 20 : 30 * level; }

void ShipModel::UpdateCapacity() { _capacity = ShipCapacityOf(ShipLevelOf(Saves::ShipLevel().Value(), maxLevelShip)); }

bool ShipModel::Reserve(int n) {
    if (n <= 0 || _isAttack) return false;
    const int before = _reserved;
    _reserved = std::min(_reserved + n, _capacity);
    return before < _capacity && _reserved == _capacity;
}

bool ShipModel::Board(int n) {
    if (n <= 0) return false;
    const bool wasFull = IsFull();
    _arrived = std::min(_arrived + n, _capacity);
    return !wasFull && IsFull();
}

void ShipModel::Depart() {
    Saves::ShipLevel().Add(1);
    UpdateCapacity();
    _arrived = 0;
    _reserved = 0;
    _isAttack = true;
}

void ShipModel::Return() {
    _isAttack = false;
    _arrived = 0;
    _reserved = 0;
}

void ShipModel::Load(const std::optional<BuildingSaveData>& record, bool attackStored) {
    if (!record) return;
    // The stored flag outranks the stored count: at 60 seats a record of 12 loads as 60.
    const int n = attackStored ? _capacity : std::clamp(record->CurrentPedestrian, 0, _capacity);
    _reserved = n;
    _arrived = n;
}

}  // namespace swarmline::meta
