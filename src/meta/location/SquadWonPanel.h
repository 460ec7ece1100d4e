#pragma once
// The location's reward for a won attack: crystals scaled by the ship level, more for a rewarded video,
// held back in DIAMOND_SQUADE until the claim.
#include "engine/core/Component.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace swarmline::meta {

/// The ship factor: 1 below level 2, else the level (at most 10).
int ShipFactor(int shipLevel);

class SquadWonPanel : public engine::Component {
public:
    static constexpr const char* kTypeName = "SquadWonPanel";
    static constexpr float TIME_DELAY = 0.0f;           ///< Before the count animation.
    static constexpr float TIME_DURATION_COUNT = 0.3f;  ///< Seconds of the count animation.
    static constexpr int START_DIAMOND = 50;
    int _countWonStart = 5;   ///< Crystals per ship level.
    int _countRewardWon = 2;  ///< Multiple paid after the video.
    engine::ui::Text* _earnedWon = nullptr;
    engine::ui::Text* _rewardWon = nullptr;
    engine::ui::Button* _claimBtn = nullptr;
    engine::ui::Button* _rewardBtn = nullptr;
    engine::Ref<engine::GameObject> _fxDiamond;  ///< Shown at the claim.

    int CountWon() const { return _countWon; }
    /// Holds back the earned crystals until the claim.
    void AddDiamond();
    /// Shows the panel; the claim shows the build button again when isActiveBuild.
    void UpdateUI(engine::ui::Button* buttonBuild, bool isActiveBuild);
    void OnClickClaim();
    void OnClickReward();
    /// Counts the earned amount up (or down) to countDiamond over 0.3 s; the buttons wait for it.
    void DoAddDiamond(int countDiamond);
    int CountDiamond() const { return _countDiamond; }

private:
    void OnEnabled() override;
    /// The texts read what the claim and the video would pay now.
    void ShowAmounts();
    engine::Routine CountTo(int target);
    int _countWon = 0;
    int _countDiamond = 0;
    engine::ui::Button* _buildButton = nullptr;
    bool _isActive = false;
    engine::RoutineHandle _corDoCount;
};

}  // namespace swarmline::meta
