#pragma once
// The obstacle pieces of the track: rotors, saws, swatters, the button swatter, thorns, the hammer, pits,
// the ramp and walls, each a ten-unit tile with its own stretch of road, and the hand-picked lists that
// introduce them over the first levels.
#include <vector>

namespace engine {
class Template;
}

namespace content::hazards {

/// Every obstacle template, for the tag pools of the level generator.
const std::vector<const engine::Template*>& ObstacleSet();
/// One list per completed-level count: what the first levels meet, in order of introduction.
const std::vector<std::vector<const engine::Template*>>& IntroLists();

/// Where a corridor's blocks begin along the tile: the figures reach the gap past that line.
constexpr float kCorridorFace = 3.0f;

}  // namespace content::hazards
