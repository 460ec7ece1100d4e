#pragma once
// Beside the game flow in the level scene: turns its reports into analytics. Each new multiple of 500
// lifetime diamonds becomes a "total_cristals" event; each won level goes to the level milestones.
#include "engine/core/Component.h"

namespace swarmline::analytics {

class GameFlowReports : public engine::Component {
public:
    static constexpr const char* kTypeName = "GameFlowReports";

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDiamondMilestone(int diamonds);
    void OnLevelCompleted(int completed);
};

}  // namespace swarmline::analytics
