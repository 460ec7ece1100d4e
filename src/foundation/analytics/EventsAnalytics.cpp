/*
 * Builds the game's analytics events from call arguments and saved values, and hands them to the
 * vendor services. The named events build a dictionary and go through LogEvent, which turns it
 * into JSON, reports it and flushes the buffer. The player level and paid total take another path,
 * through the SDK's parameter registry and purchase events, while level milestones go to the
 * app-events service. Saves is the source for both level and spend, so a save must be updated
 * before the call that reports it.
 */
#include "foundation/analytics/EventsAnalytics.h"

#include <fmt/core.h>

#include <algorithm>
#include <limits>
#include <string>

#include "foundation/analytics/AnalyticsVendors.h"
#include "foundation/saves/Saves.h"
#include "sdk/analytics/AnalyticsTypes.h"
#include "sdk/analytics/PurchaseEvents.h"
#include "sdk/core/Json.h"
#include "sdk/core/Velkora.h"

namespace swarmline::analytics {

namespace {
/// Completed levels + 1, saturating rather than overflowing.
int NextLevel() {
    const int done = Saves::LevelCompleteSum().Value();
    return done == std::numeric_limits<int>::max() ? done : done + 1;
}
}  // namespace

void EventsAnalytics::LogEvent(std::string_view id, const velkora::Dictionary* data) {
    IAppMetrica& metrica = AppMetrica();
    // A null dictionary sends the event with no parameters at all, which differs from sending an
    // empty object.
    if (data)
        metrica.ReportEvent(id, velkora::JsonUtility::Serialize(*data));
    else
        metrica.ReportEvent(id, std::nullopt);
    // Flushed after each event, so it does not wait in the buffer for later ones.
    metrica.SendEventsBuffer();
}

void EventsAnalytics::AnalyticsEventUpgrade(std::string_view skillName, std::string_view typePayUpgrade,
                                            int progressLevelUpgrade) {
    LogEvent("upgrade", velkora::Dictionary{{"skill_name", skillName},
                                            {"skill_level_number", progressLevelUpgrade},
                                            {"skill_pay_type", typePayUpgrade}});
}

void EventsAnalytics::AnalyticsEventCompleteSkinColorChanged(std::string_view type) {
    LogEvent("shop", velkora::Dictionary{{"skin_color_change", type}});
}

void EventsAnalytics::AnalyticsEventDiamondTotal(std::string_view placeShow) {
    LogEvent("total_cristals", velkora::Dictionary{{"level_number", NextLevel()}, {"cristals_count", placeShow}});
}

void EventsAnalytics::AnalyticsEventBuildingEnter(std::string_view) {
    LogEvent("building_enter", velkora::Dictionary{{"level_number", NextLevel()}});
}

void EventsAnalytics::AnalyticsEventBuildingExit(std::string_view builidng, std::string_view attack,
                                                 std::string_view collect) {
    LogEvent("building_exit", velkora::Dictionary{{"building", builidng}, {"attack", attack}, {"collect", collect}});
}

void EventsAnalytics::AnalyticsEventBuildingAttackShip(std::string_view) {
    LogEvent("building_attack", velkora::Dictionary{{"attack_count", Saves::ShipLevel().Value()}});
}

void EventsAnalytics::AnalyticsEventCompleteBuildingComplete(std::string_view placeShow, bool isAds) {
    // current_level_number is the plain completed count, while level_number in other events is one
    // higher: after 7 completed levels this sends 7 and total_cristals sends 8.
    LogEvent("building_complete", velkora::Dictionary{{"building_number", placeShow},
                                                      {"building_pay_type", isAds ? "ads" : "cristals"},
                                                      {"current_level_number", Saves::LevelCompleteSum().Value()}});
}

void EventsAnalytics::AnalyticsEventAttackStart() {
    LogEvent("attack_start", velkora::Dictionary{{"attack_number", Saves::CountOpenShipAttack().Value()}});
}

void EventsAnalytics::AnalyticsEventAttackFinish(std::string_view resultExit, int countAttempts) {
    // In integers: the half of (attempts - 1), never negative; no overflow for any count.
    const int n = countAttempts > 1 ? static_cast<int>((static_cast<long long>(countAttempts) - 1) / 2) : 0;
    // The number is glued to the result text: "win" with 5 attempts gives (5 - 1) / 2 = 2, so
    // "win2"; 1 or 2 attempts give "win0". The attempts field carries the count unchanged.
    LogEvent("attack_finish",
             velkora::Dictionary{{"result", fmt::format("{}{}", resultExit, n)}, {"attempts", countAttempts}});
}

void AnalyticsGlobalParams::SetPlayerLevel() {
    auto registry = velkora::Velkora::ServiceLocator().Resolve<velkora::IAnalyticsGlobalParametersRegistry>();
    // With no registry resolved the level is simply not published; a later call reads the save
    // afresh.
    if (!registry) return;
    registry->Set("player_level", NextLevel(), velkora::AnalyticsServicesMask::Minimal);
}

void AnalyticsGlobalParams::Init() {
    SetPlayerLevel();
    velkora::PurchaseEvents::SetPaidTotal(Saves::PaidTotal().Value());
}

void AnalyticsGlobalParams::AddPaidTotal(float usd) {
    // The save is updated first and then read back, so the SDK gets the full stored total, not
    // just this payment.
    Saves::PaidTotal().Add(usd);
    velkora::PurchaseEvents::SetPaidTotal(Saves::PaidTotal().Value());
}

void FacebookEvents::NotifyLevelCompleted(int value) {
    IFacebookAppEvents& facebook = FacebookAppEvents();
    // Matched by equality, so a count that jumps from 9 to 11 reports no milestone. 15 logs two
    // events: one under the shared name with 15 as its value, and one under its own name.
    switch (value) {
        case 10:
        case 20:
            facebook.LogAppEvent(fmt::format("level_achieved{}", value), std::nullopt);
            break;
        case 15:
            facebook.LogAppEvent("fb_mobile_level_achieved", 15.0);
            facebook.LogAppEvent("level_achieved15", std::nullopt);
            break;
        default:
            break;
    }
}

}  // namespace swarmline::analytics
