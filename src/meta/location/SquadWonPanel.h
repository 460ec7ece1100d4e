#pragma once
// The location's reward for a won attack: crystals scaled by the ship level, more for a rewarded video,
// held back in DIAMOND_SQUADE until the claim.
#include "engine/core/Component.h"

namespace engine::ui {
class Text;
}

namespace swarmline::meta {

/// The ship factor: 1 below level 2, else the level (at most 10).
int ShipFactor(int shipLevel);

class SquadWonPanel : public engine::Component {
public:
    static constexpr const char* kTypeName = "SquadWonPanel";
    int _countWonStart = 5;   ///< Crystals per ship level.
    int _countRewardWon = 2;  ///< Multiple paid after the video.
    engine::ui::Text* _earnedWon = nullptr;
    engine::ui::Text* _rewardWon = nullptr;

    int CountWon() const { return _countWon; }
    /// Holds back the earned crystals until the claim.
    void AddDiamond();
    void OnClickClaim();
    void OnClickReward();

private:
    void OnEnabled() override;
    int _countWon = 0;
    int _countDiamond = 0;
};

}  // namespace swarmline::meta
