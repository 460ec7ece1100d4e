#pragma once
// The templates of the crowd and what it meets: the player's and the enemies' figures and crowds, the
// fight point, the camera rig, the death puff and the crowd's flash.
namespace engine {
class GameObject;
class Template;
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

/// Builds an enemy figure whose own Human `add` puts on the root (archers derive from the enemy figure).
swarmline::Human& BuildEnemyFigure(engine::GameObject& root, swarmline::Human& (*add)(engine::GameObject&));

/// Figure radius and body settings shared by the figures' templates and the benchmark.
inline constexpr float kFigureRadius = 0.2f;
inline constexpr float kFigureDrag = 3;

}  // namespace content::run
