#pragma once
// The tour's pictures of the track's pieces: every obstacle, the locked gate rows, the archers and the
// tower, each on a stretch of road with the player's crowd in front of it, through the four themes.
namespace pilot {

class Driver;

/// Takes one picture a piece; returns how many it took. Leaves a scene of its own active.
int TourHazards(Driver& driver);
/// Pictures of the harbour town, the world map and the ship attack; leaves the attack's scene active.
int TourTown(Driver& driver);

}  // namespace pilot
