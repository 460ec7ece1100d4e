#pragma once
// The cannon finale's content: the finish piece with the cannon, its three backdrops and the castles with
// their block towers, the final gold block, the effects, and the cannon screen.
namespace engine {
class Template;
}

namespace content::cannon {

inline constexpr float kCannonZ = 18;        ///< Where the cannon stands in the finish piece.
inline constexpr float kTowerDistance = 22;  ///< From the cannon to the tower's foot.
inline constexpr int kCastleCount = 3;

/// The finish piece of a CANNON level.
extern const engine::Template kCannonFinale;
/// The castles, each with its own tower of uniquely named blocks.
extern const engine::Template kCastles[kCastleCount];
extern const engine::Template kFinalGoldBlock;

/// Registers "PanelCannon" (the CANNON panel) on first call.
void PanelTemplates();
const engine::Template& PanelCannon();

}  // namespace content::cannon
