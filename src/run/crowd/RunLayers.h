#pragma once
// The physics layers of the run, tested by name.
namespace swarmline::RunLayers {

inline constexpr int kDefault = 0;
inline constexpr int kPlayer = 8;           ///< The player's figures and crowd.
inline constexpr int kEnemy = 9;            ///< Enemy figures.
inline constexpr int kRoad = 10;            ///< The track surface.
inline constexpr int kNotPlayerCrowd = 11;  ///< Figures knocked out of a crowd.
inline constexpr int kBlock = 12;           ///< The blocks of the cannon's tower.

/// Names the layers; idempotent.
void Define();

}  // namespace swarmline::RunLayers
