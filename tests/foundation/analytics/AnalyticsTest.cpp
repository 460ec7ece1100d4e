/*
 * Checks the exact events that the game hands to its analytics vendors. A recorder takes the place
 * of both vendor interfaces and stores each call, so a test can compare names, parameters and
 * order with fixed text. Some events are sent directly and others start from a game flow report
 * that a component passes on. Many values come from the saves, which therefore have to be set
 * before the event is sent. The last test covers the global parameters, which go to a registry in
 * the service locator and not to the recorder.
 */
#include <fmt/core.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../Harness.h"
#include "foundation/analytics/AnalyticsVendors.h"
#include "foundation/analytics/EventsAnalytics.h"
#include "foundation/analytics/GameFlowReports.h"
#include "foundation/flow/GameManager.h"
#include "foundation/saves/Saves.h"
#include "platform/Files.h"
#include "sdk/analytics/AnalyticsTypes.h"
#include "sdk/core/Velkora.h"

using namespace swarmline;
using namespace swarmline::analytics;
using foundationtest::FoundationTest;

namespace {

// One object serves both interfaces but keeps their events in separate lists, so a test can tell
// which vendor was called.
struct Recorder final : IAppMetrica, IFacebookAppEvents {
    std::vector<std::pair<std::string, std::string>> events;  ///< Name and parameters ("-" for none).
    int sends = 0;
    std::vector<std::string> appEvents;
    void ReportEvent(std::string_view name, std::optional<std::string_view> json) override {
        // The views are copied into strings, because the text behind them need not outlive the
        // call. An absent parameter text becomes "-", which keeps it apart from an empty JSON
        // object.
        events.emplace_back(name, json ? std::string(*json) : "-");
    }
    void SendEventsBuffer() override { ++sends; }
    void LogAppEvent(std::string_view name, std::optional<double> value) override {
        // A value is joined to the name, so 15.0 is noted as "fb_mobile_level_achieved=15";
        // without one the name stands alone.
        appEvents.push_back(value ? fmt::format("{}={}", name, *value) : std::string(name));
    }
};

}  // namespace

class AnalyticsTest : public FoundationTest {
protected:
    Recorder recorder;
    void SetUp() override {
        FoundationTest::SetUp();
        SetAppMetrica(&recorder);
        SetFacebookAppEvents(&recorder);
    }
    void TearDown() override {
        // The vendors hold plain pointers to the fixture's recorder, so both are cleared before it
        // is destroyed.
        SetAppMetrica(nullptr);
        SetFacebookAppEvents(nullptr);
        FoundationTest::TearDown();
    }
};

TEST_F(AnalyticsTest, EventsCarryTheirParametersInOrderAsOneJsonObject) {
    // Four completed levels appear as level_number 5, the level being played. The
    // building_complete event differs: its current_level_number is the plain 4.
    Saves::LevelCompleteSum().SetValue(4);
    Saves::ShipLevel().SetValue(3);
    Saves::CountOpenShipAttack().SetValue(2);
    EventsAnalytics::AnalyticsEventUpgrade("income", "coins", 3);
    EventsAnalytics::AnalyticsEventAttackFinish("lose_", 5);
    EventsAnalytics::AnalyticsEventAttackFinish("win_", 2);
    EventsAnalytics::AnalyticsEventAttackFinish("exit_", 0);
    // The amount is passed as text and stays a quoted string in the JSON, unlike the skill level 3
    // above.
    EventsAnalytics::AnalyticsEventDiamondTotal("12");
    // The argument does not reach the event, whose only parameter is the level number.
    EventsAnalytics::AnalyticsEventBuildingEnter("ignored");
    // The quote inside the building name must come out escaped, or the JSON text would end the
    // string too early.
    EventsAnalytics::AnalyticsEventBuildingExit("b\"1", "a", "c");
    EventsAnalytics::AnalyticsEventBuildingAttackShip("ignored");
    EventsAnalytics::AnalyticsEventCompleteBuildingComplete("7", false);
    EventsAnalytics::AnalyticsEventAttackStart();
    EventsAnalytics::AnalyticsEventCompleteSkinColorChanged("ads");
    // A null parameter set sends the bare name, which the recorder notes as "-".
    EventsAnalytics::LogEvent("Purchase", nullptr);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"upgrade", R"({"skill_name":"income","skill_level_number":3,"skill_pay_type":"coins"})"},
        {"attack_finish", R"({"result":"lose_2","attempts":5})"},
        {"attack_finish", R"({"result":"win_0","attempts":2})"},
        {"attack_finish", R"({"result":"exit_0","attempts":0})"},
        {"total_cristals", R"({"level_number":5,"cristals_count":"12"})"},
        {"building_enter", R"({"level_number":5})"},
        {"building_exit", R"({"building":"b\"1","attack":"a","collect":"c"})"},
        {"building_attack", R"({"attack_count":3})"},
        {"building_complete", R"({"building_number":"7","building_pay_type":"cristals","current_level_number":4})"},
        {"attack_start", R"({"attack_number":2})"},
        {"shop", R"({"skin_color_change":"ads"})"},
        {"Purchase", "-"},
    };
    // The vectors are compared element by element, so the order of events counts as well as their
    // text.
    EXPECT_EQ(recorder.events, expected);
    EXPECT_EQ(recorder.sends, static_cast<int>(expected.size()));  // each one sent at once
}

TEST_F(AnalyticsTest, LevelMilestonesGoToAppEvents) {
    // Only 10, 15 and 20 of these levels give events, and 15 gives two. Their neighbours 9, 11, 16
    // and 21 show that a milestone needs the exact level, not merely one at or above it.
    for (int level : {9, 10, 11, 15, 16, 20, 21}) FacebookEvents::NotifyLevelCompleted(level);
    EXPECT_EQ(recorder.appEvents, (std::vector<std::string>{"level_achieved10", "fb_mobile_level_achieved=15",
                                                            "level_achieved15", "level_achieved20"}));
}

TEST_F(AnalyticsTest, TheGameFlowsReportsBecomeDiamondEventsAndMilestones) {
    engine::SceneManager::Register(0, "A", [] {});
    engine::SceneManager::Load(0);
    Frame();
    // The component passes on the reports invoked below, so it has to exist before they are
    // raised.
    engine::GameObject::Create("Reports").Add<GameFlowReports>();
    Saves::LevelCompleteSum().SetValue(2);
    GameManager::OnDiamondMilestone().Invoke(1000);
    GameManager::OnLevelCompletedReport().Invoke(15);
    // The size is asserted before the first element is read. It also shows that the completed
    // level adds nothing here and goes to the app events alone.
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].first, "total_cristals");
    EXPECT_EQ(recorder.events[0].second, R"({"level_number":3,"cristals_count":"1000"})");
    EXPECT_EQ(recorder.appEvents, (std::vector<std::string>{"fb_mobile_level_achieved=15", "level_achieved15"}));
}

TEST_F(AnalyticsTest, GlobalParametersReachTheSdkOnlyWhenItHasARegistry) {
    AnalyticsGlobalParams::Init();  // no registry: nothing happens
    // The payment is added to the saved total even without a registry; only passing it on to the
    // SDK is left out.
    AnalyticsGlobalParams::AddPaidTotal(2.99f);
    auto registry = std::make_shared<velkora::AnalyticsGlobalParametersRegistry>();
    velkora::Velkora::ServiceLocator().Bind<velkora::IAnalyticsGlobalParametersRegistry>().FromInstance(registry);
    Saves::LevelCompleteSum().SetValue(6);
    // Init is called again because the earlier call found no registry. By now the registry is
    // bound and the level sum of 6 is saved, which gives player_level 7.
    AnalyticsGlobalParams::Init();
    AnalyticsGlobalParams::AddPaidTotal(2.99f);
    // Both payments count, the one before the registry was bound too: 2.99 + 2.99 = 5.98. The
    // tolerance allows for float rounding.
    EXPECT_NEAR(Saves::PaidTotal().Value(), 5.98f, 1e-4f);
    const auto snapshots = registry->GetAllSnapshots();
    for (const char* vendor : {"AppMetrica", "Orvanta"}) {
        SCOPED_TRACE(vendor);
        ASSERT_TRUE(snapshots.contains(vendor));
        const velkora::Dictionary& params = snapshots.at(vendor);
        ASSERT_TRUE(params.Contains("player_level"));
        EXPECT_EQ(params.Get("player_level").AsInt(), 7);
        ASSERT_TRUE(params.Contains("paid_total"));
        EXPECT_NEAR(params.Get("paid_total").AsFloat(), 5.98, 1e-4);
    }
    // Firebase may have no snapshot at all or one without the level. The contains test comes first
    // because at would throw for a missing vendor.
    EXPECT_FALSE(snapshots.contains("Firebase") && snapshots.at("Firebase").Contains("player_level"));
}
