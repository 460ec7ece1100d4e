#pragma once
// The ship's two counts: seats reserved when a building sends its pedestrians, and pedestrians on board
// as each walker arrives. A full reservation stops the sending; a full ship offers the attack; the
// departure empties both and raises the stored ship level.
#include <optional>

#include "foundation/objectfiles/SaveRecords.h"

namespace swarmline::meta {

/// Ship level from the stored value: at least 1, at most the designer cap.
int ShipLevelOf(int storedShipLevel, int maxLevelShip);
/// 20 seats at level 1, else 30 per level.
int ShipCapacityOf(int level);

class ShipModel {
public:
    static constexpr float DURATION_ATTACK = 3.0f;  ///< Seconds from departure to the ship being ready again.

    int maxLevelShip = 10;

    /// Reads the stored ship level.
    void UpdateCapacity();
    int Capacity() const { return _capacity; }
    int Reserved() const { return _reserved; }
    int Arrived() const { return _arrived; }
    bool IsAttack() const { return _isAttack; }
    /// Seats a building may still send to; 0 while the ship is away (a send then is refused, since
    /// its walkers would board a ship that has gone).
    int FreeSeats() const { return _isAttack ? 0 : _capacity - _reserved; }
    /// Reserves seats; true when the reservation has just become exactly full.
    bool Reserve(int n);
    /// Pedestrians board; true when the ship has just become full.
    bool Board(int n);
    bool IsFull() const { return _arrived >= _capacity; }
    /// The departure: ship level +1, both counts 0.
    void Depart();
    /// Ready again, DURATION_ATTACK after the departure.
    void Return();
    /// Applies the ship's object file; a stored attack flag restores a full ship. Counts are clamped.
    void Load(const std::optional<BuildingSaveData>& record, bool attackStored);
    BuildingSaveData Record() const { return {_isAttack ? 0 : _reserved, {}}; }
    float Fill() const { return _capacity > 0 ? static_cast<float>(_arrived) / static_cast<float>(_capacity) : 0.f; }

private:
    int _capacity = 20;
    int _reserved = 0;
    int _arrived = 0;
    bool _isAttack = false;
};

}  // namespace swarmline::meta
