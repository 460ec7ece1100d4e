#pragma once
// The shooting pieces of the track: the locked gate rows with their bow dispensers, locks and removers
// (two sides, three sides, and the double row), the crowd's bows and arrows, the archers' pack and the
// enemy tower, with the homing arrow both of them fire.
namespace engine {
class GameObject;
class Template;
}  // namespace engine

namespace swarmline {
class CrowdBows;
}

namespace content::bows {

extern const engine::Template kBow;         ///< In each armed human's hand.
extern const engine::Template kBowArrow;    ///< "BowArrow": the theme's arrow of the crowd's bows.
extern const engine::Template kEnemyArrow;  ///< The archers' and towers' homing arrow.
extern const engine::Template kHumanArcher;

extern const engine::Template kTileGateLockedTwo;
extern const engine::Template kTileGateLockedThree;
extern const engine::Template kTileGateLockedDouble[2];  ///< First and second row.
extern const engine::Template kTileArchers;
extern const engine::Template kTileTower;

/// Puts the bows on the player's crowd root.
swarmline::CrowdBows& AddCrowdBows(engine::GameObject& crowdRoot);

}  // namespace content::bows
