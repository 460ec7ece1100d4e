/*
 * Subscribes to the game flow's two static events while the component is enabled and forwards each
 * report to the matching analytics call.
 */
#include "foundation/analytics/GameFlowReports.h"

#include <fmt/core.h>

#include "foundation/analytics/EventsAnalytics.h"
#include "foundation/flow/GameManager.h"

namespace swarmline::analytics {

void GameFlowReports::OnEnabled() {
    GameManager::OnDiamondMilestone().Add(this, &GameFlowReports::OnDiamondMilestone);
    GameManager::OnLevelCompletedReport().Add(this, &GameFlowReports::OnLevelCompleted);
}

void GameFlowReports::OnDisabled() {
    // Mirrors OnEnabled pair by pair; a subscription added there must also be removed here, or it
    // would outlast the component's enabled time.
    GameManager::OnDiamondMilestone().Remove(this, &GameFlowReports::OnDiamondMilestone);
    GameManager::OnLevelCompletedReport().Remove(this, &GameFlowReports::OnLevelCompleted);
}

void GameFlowReports::OnDiamondMilestone(int diamonds) {
    EventsAnalytics::AnalyticsEventDiamondTotal(fmt::format("{}", diamonds));
}

void GameFlowReports::OnLevelCompleted(int completed) { FacebookEvents::NotifyLevelCompleted(completed); }

}  // namespace swarmline::analytics
