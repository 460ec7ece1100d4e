#pragma once
// The templates of the crowd and what it meets: the player's and the enemies' figures and crowds, the
// fight point, the camera rig, the death puff, the crowd's flash and the reward coins.
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Template;
class Transform;
}  // namespace engine
namespace swarmline {
class Human;
}

namespace content::run {

extern const engine::Template kHumanPlayer;
extern const engine::Template kHumanEnemy;
extern const engine::Template kCrowdPlayer;
extern const engine::Template kCrowdEnemy;
extern const engine::Template kPointFight;
extern const engine::Template kRedCircle;
extern const engine::Template kCameraRig;
extern const engine::Template kDeathPuff;
extern const engine::Template kBlinkPlayer;
/// The "+N" that rises over the player's crowd when humans join it from a boost or the bonus wheel.
extern const engine::Template kBonusPopup;
/// A handful of coins that leave the spot in the world where the template is made and fly onto the coin
/// counter of the interface.
extern const engine::Template kRewardCoins;

/// The layer that only the interface camera draws: the reward coins on their way to the counter.
inline constexpr int kInterfaceLayer = 5;
/// The level scene's interface camera, which sees the screens' units as its world (a rect's position is
/// where it shows), and the reward coins' way to the coin counter enabled last.
void PlaceInterfaceCamera();

/// The hammer's strike as seen: on the way down a swoosh over the head's path and a puff of dust where it
/// lands, a lighter pair on the way back up (both played by the events "LPlay" and "RPlay" of the animator
/// on `tile`), and the crack it leaves on the deck under `strike`. The head swings in the plane z = `z`
/// about `pivot`, `reach` from it, between the angles `from` and `to` (degrees about z).
void AddHammerEffects(engine::GameObject& tile, engine::Vec3 pivot, float reach, float from, float to,
                      engine::Transform& strike);

/// Builds an enemy figure whose own Human `add` puts on the root (archers derive from the enemy figure).
swarmline::Human& BuildEnemyFigure(engine::GameObject& root, swarmline::Human& (*add)(engine::GameObject&));

/// Figure radius and body settings shared by the figures' templates and the benchmark.
inline constexpr float kFigureRadius = 0.2f;
inline constexpr float kFigureDrag = 3;

}  // namespace content::run
