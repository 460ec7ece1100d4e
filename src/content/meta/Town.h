#pragma once
// The harbour town: its build levels, buildings and the ship, as designer data.
#include "meta/location/Location.h"

namespace content {

/// The one location of the game, level 0 (seeded as built) first.
const swarmline::meta::Location& HarbourTown();
/// The ship's object name; its object file bears it.
inline constexpr const char* kShipObject = "Ships";
/// Lands per sector of the world map, in map order.
const std::vector<int>& WorldMapSectors();

}  // namespace content
