/*
 * Converts store prices to whole hundredths and checks which events GameAnalytics accepts: plain
 * hub events are refused with a log line, while typed progression events reach the outbox with the
 * global parameters added.
 */
#include "../vendors/VendorsHarness.h"
#include "sdk/analytics/gameanalytics/GameAnalytics.h"

using namespace velkora;
using namespace sdktest;

namespace {

TEST(GameAnalyticsPurchase, TheAmountIsThePriceInHundredths) {
    // "4.99" becomes 499. Empty or non-numeric text gives 0, and so does 99999999999.00, whose
    // hundredths would not fit in a 32-bit int.
    const std::pair<std::string_view, int> cases[] = {
        {"12.00", 1200}, {"0.99", 99}, {"4.99", 499}, {"", 0}, {"free", 0}, {"99999999999.00", 0},
    };
    for (auto [price, amount] : cases) EXPECT_EQ(GAInAppPurchasesAnalytics::AmountOf(price), amount) << price;
}

class GameAnalytics : public VendorsTest {};

TEST_F(GameAnalytics, PlainHubEventsAreRefusedAndTypedEventsCarryTheGlobalParameters) {
    Start();
    auto ga = Velkora::ServiceLocator().Resolve<GAAnalyticsService>();
    ASSERT_TRUE(ga);
    // Start-up has already written calls to this outbox, so the refusal is shown by an unchanged
    // size and not by an empty list.
    const size_t before = Calls("gameanalytics").size();
    ga->SendEvent("game_start_level", Dictionary{{"level", 1}});
    EXPECT_EQ(Count("GameAnalytics event sending not supported"), 1);
    EXPECT_EQ(Calls("gameanalytics").size(), before);

    Velkora::ServiceLocator().Resolve<IAnalyticsGlobalParametersRegistry>()->Set("player_level", 3,
                                                                                 AnalyticsServicesMask::GameAnalytics);
    ga->SendGameEvent("Complete", "level_3", Dictionary{{"time", 20}});
    const auto last = Calls("gameanalytics").back();
    // The text comparison also fixes the order: the caller's fields come first and the global
    // parameter follows.
    EXPECT_EQ(
        ToJson(last),
        R"({"call":"progressionEvent","status":"Complete","progression01":"level_3","fields":{"time":20,"player_level":3}})");
}

}  // namespace
