#pragma once
// The boss level's end: the arena tile with the boss, its equipment sets and animations, its hit-point
// bar, the entry that starts the fight and the zone that draws the crowd in.
#include <memory>

namespace engine {
class AnimatorController;
class Template;
}  // namespace engine

namespace content::boss {

inline constexpr float kBossScale = 3.6f;  ///< Of a crowd figure.
inline constexpr float kArenaLenght = 44;  ///< Track taken by the arena tile.
inline constexpr float kBossZ = 26;        ///< Where the boss stands in the tile.
inline constexpr int kEquipmentSets = 3;

/// The arena tile, the level generator's last piece on a boss level.
extern const engine::Template kBossArena;
/// The boss's crowd with the boss, as the arena places it.
extern const engine::Template kBossCrowd;

/// The animations of an equipment set: its own attack, the shared idle, ready, death and dance.
std::shared_ptr<const engine::AnimatorController> BossAnimations(int set);

}  // namespace content::boss
