#pragma once
// The game's own named events, sent at once to the event service as a name with its parameters as one
// JSON object; the global parameters (player level, total spend) through the SDK; and the milestone
// app events.
#include <optional>
#include <string>
#include <string_view>

#include "sdk/core/Value.h"

namespace swarmline::analytics {

class EventsAnalytics {
public:
    /// Sends one event; the parameters keep the order in which they were added.
    static void LogEvent(std::string_view id, const velkora::Dictionary* data);
    static void LogEvent(std::string_view id, const velkora::Dictionary& data) { LogEvent(id, &data); }

    static void AnalyticsEventUpgrade(std::string_view skillName, std::string_view typePayUpgrade,
                                      int progressLevelUpgrade);
    static void AnalyticsEventCompleteSkinColorChanged(std::string_view type);
    static void AnalyticsEventDiamondTotal(std::string_view placeShow);
    static void AnalyticsEventBuildingEnter(std::string_view placeShow);
    static void AnalyticsEventBuildingExit(std::string_view builidng, std::string_view attack,
                                           std::string_view collect);
    static void AnalyticsEventBuildingAttackShip(std::string_view placeShow);
    static void AnalyticsEventCompleteBuildingComplete(std::string_view placeShow, bool isAds);
    static void AnalyticsEventAttackStart();
    static void AnalyticsEventAttackFinish(std::string_view resultExit, int countAttempts);
};

class AnalyticsGlobalParams {
public:
    /// Once after the first scene has loaded: the player level, then the stored paid total.
    static void Init();
    /// "player_level" = completed levels + 1, for the minimal set of services.
    static void SetPlayerLevel();
    static void AddPaidTotal(float usd);
};

class FacebookEvents {
public:
    /// On every won level, with the new completed-level count: milestones at 10, 15 and 20.
    static void NotifyLevelCompleted(int value);
};

}  // namespace swarmline::analytics
