#pragma once
// The cannon finale's content: the finish piece with the cannon, its three backdrops and the castles with
// their block towers, the final gold block, the effects, and the cannon screen.
#include "engine/core/Component.h"

namespace engine {
class Template;
}
namespace swarmline {
class Payload;
}

namespace content::cannon {

/// On the finish piece: hides the entering crowd's count once it is in the finale.
class CannonCrowdLabel : public engine::Component {
public:
    static constexpr const char* kTypeName = "CannonCrowdLabel";

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void Hide(const swarmline::Payload&);
};

inline constexpr float kCannonLeadIn = 112;  ///< Road between the last chunk and the entry: a breath before the finale.
inline constexpr float kCannonZ = 18 + kCannonLeadIn;  ///< Where the cannon stands in the finish piece.
inline constexpr float kTowerDistance = 14;  ///< From the cannon to the tower's foot; the aim reaches about this far.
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
