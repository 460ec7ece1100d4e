/*
 * Sends level and stage notifications through the common entry points and checks what a test
 * vendor receives. The service keeps the highest completed level as a mark, in memory and in the
 * preferences, and passes each notification on to the bound reporters, which turn it into vendor
 * events. Start must run first in each fixture test, since it fills the vendor and service fields
 * and brings the SDK to its ready state. The last test checks the sequence rule alone, without an
 * engine.
 */
#include "../SdkHarness.h"
#include "TestVendor.h"
#include "sdk/core/Json.h"

using namespace velkora;
using namespace sdktest;

namespace {

class Reporter final : public DeepGameEventsAnalytics {
public:
    using DeepGameEventsAnalytics::DeepGameEventsAnalytics;

protected:
    // With every kind supported, an event missing from the vendor's list was not held back by this
    // mask.
    GameEventsMask SupportedEvents() const override { return GameEventsMask::All; }
};

class GameEvents : public SdkTest {
protected:
    bool UseShippedSettings() const override { return true; }
    std::shared_ptr<TestVendor<0>> vendor;
    std::shared_ptr<IGameEventsAnalyticsService> service;

    // The rule chooses which completed levels are reported; with no rule, the wins at levels 3 and
    // 4 below are both sent.
    void Start(std::optional<EventsSequenceLogicSettings> rule) {
        AnalyticsModuleConfiguration::Configure();
        IServiceLocator& l = Velkora::ServiceLocator();
        l.AddInstaller(std::make_shared<TestVendorInstaller<0>>());
        Velkora::Initialize();
        vendor = l.Resolve<TestVendor<0>>();
        service = l.Resolve<IGameEventsAnalyticsService>();
        auto reporter = std::make_shared<Reporter>(service, vendor, nullptr, rule);
        // One reporter object is bound under both interfaces, yet a win is expected from it once,
        // not once per binding.
        l.Bind<ICoreProgressionAnalytics>().AddInstance(reporter);
        l.Bind<IDeepGameEventsAnalytics>().AddInstance(reporter);
        ASSERT_TRUE(RunUntil([&] { return vendor->initializeStarted; }));
        vendor->Report(InitializationStatus::Success);
        ASSERT_TRUE(RunUntil([] { return Velkora::IsInitialized(); }));
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> n;
        // Skips the one event that is not about a level, so the lists compared below hold only
        // names with level numbers.
        for (const auto& s : vendor->sent)
            if (s.name != "game_ready") n.push_back(s.name + " " + s.properties.Get("level_number").ToText());
        return n;
    }
};

TEST_F(GameEvents, ACompletedLevelIsReportedOnceAndTheMarkNeverDrops) {
    Start(EventsSequenceLogicSettings(5, 100));
    auto complete = [](int level) {
        CommonEvents::NotifyLevelCompleted(LevelAnalyticsParams(level).WithTime(30), true);
    };
    // The first call moves the mark to 5 and is reported, as 5 is a multiple of the step 5. The
    // second is not above the mark, so nothing is sent.
    complete(5);
    complete(5);
    EXPECT_EQ(Names(), (std::vector<std::string>{"game_complete_level 5"}));
    // Replaying a lower level must not lower the mark, or level 5 would be reported again.
    complete(3);
    EXPECT_EQ(service->LastNotifiedLevelCompleteValue(), 5);
    complete(5);
    EXPECT_EQ(Names().size(), 1u);
    // A level the rule skips still moves the mark.
    complete(6);
    EXPECT_EQ(service->LastNotifiedLevelCompleteValue(), 6);
    // 10 is above the mark of 6, a multiple of 5 and within 100, so it passes both the mark and
    // the rule.
    complete(10);
    EXPECT_EQ(Names(), (std::vector<std::string>{"game_complete_level 5", "game_complete_level 10"}));
    EXPECT_EQ(prefs.GetInt(GameEventsAnalyticsService::kLastNotifiedKey), 10);
    // A second service over the same preferences plays the part of the next launch: it has
    // received no notification, so its mark can only come from the store.
    GameEventsAnalyticsService nextRun;
    EXPECT_EQ(nextRun.LastNotifiedLevelCompleteValue(), 10) << "read from the preferences";
}

TEST_F(GameEvents, FailedLevelsAndTheirParameters) {
    Start(std::nullopt);
    // An id of spaces counts as missing and the level number is used as text, "4". A progress of 0
    // is a real value and is kept.
    CommonEvents::NotifyLevelStart(LevelAnalyticsParams(4, "  ").WithProgress(0));
    CommonEvents::NotifyLevelCompleted(LevelAnalyticsParams(4).WithTime(12).WithProgress(40), false);
    CommonEvents::NotifyLevelCompleted(LevelAnalyticsParams(4).WithTime(20).WithProgress(100), true);
    ASSERT_EQ(vendor->sent.size(), 3u);
    EXPECT_EQ(ToJson(vendor->sent[0].properties), R"({"level_number":4,"level_id":"4","progress":0,"paid_total":0})");
    EXPECT_EQ(vendor->sent[1].name, "game_fail_level");
    EXPECT_EQ(ToJson(vendor->sent[1].properties),
              R"({"level_number":4,"level_id":"4","time":12,"progress":40,"paid_total":0})");
    EXPECT_EQ(ToJson(vendor->sent[2].properties), R"({"level_number":4,"level_id":"4","time":20,"paid_total":0})")
        << "no progress once won";
    EXPECT_EQ(service->LastNotifiedLevelCompleteValue(), 4);

    // A missing time costs only that parameter and one log line; the event itself is still sent.
    CommonEvents::NotifyLevelLeave(LevelAnalyticsParams(5));
    EXPECT_EQ(vendor->sent.back().name, "game_leave_level");
    EXPECT_FALSE(vendor->sent.back().properties.Contains("time"));
    EXPECT_EQ(Count("Parameter time was empty. It cannot be null or empty."), 1);

    // No start was notified for level 6. That is logged, but the stage event still goes out.
    CommonEvents::NotifyStageStart(StageAnalyticsParams(6, "", 1, 3));
    EXPECT_TRUE(Has("[GameEvents] game_stage_start without prior level start."));
    EXPECT_EQ(vendor->sent.back().name, "game_stage_start");

    // The forms with a level number and id.
    service->NotifyLevelStart(7, "forest-7", nullptr, nullptr);
    EXPECT_EQ(vendor->sent.back().properties.Get("level_id").AsString(), "forest-7");
    // The false flag alone makes this a failure, and the null arguments are accepted.
    service->NotifyLevelCompleted(7, "forest-7", false, nullptr, nullptr);
    EXPECT_EQ(vendor->sent.back().name, "game_fail_level");
    EXPECT_EQ(vendor->sent.back().properties.Get("level_number").AsInt(), 7);
}

TEST_F(GameEvents, AReporterOfCompletionsOnlyHearsNoFailure) {
    Start(std::nullopt);
    // Both reporters send to the same vendor, so its list mixes their events. The win must reach
    // both, although the first to handle it shares the service and its mark with the second.
    Velkora::ServiceLocator().Bind<ICoreProgressionAnalytics>().AddInstance(
        std::make_shared<CoreProgressionAnalytics>(service, vendor));
    CommonEvents::NotifyLevelCompleted(LevelAnalyticsParams(3).WithTime(5).WithProgress(10), false);
    CommonEvents::NotifyLevelCompleted(LevelAnalyticsParams(3).WithTime(9), true);
    std::vector<std::string> names;
    for (const auto& s : vendor->sent) names.push_back(s.name);
    EXPECT_EQ(names, (std::vector<std::string>{"game_fail_level", "game_complete_level", "game_complete_level"}))
        << "the deep reporter hears both; the completions-only one only the win";
}

TEST(SequenceRule, FormulaListAndZeroStep) {
    EventsSequenceLogicSettings r(10, 100);
    // The last value is included, so 100 passes. 110 is a multiple of 10 but too high, 7 is no
    // multiple, and 105 fails on both counts.
    for (auto [value, reported] :
         {std::pair{10, true}, {20, true}, {100, true}, {105, false}, {110, false}, {7, false}})
        EXPECT_EQ(r.IsShouldNotify(value), reported) << value;
    EventsSequenceLogicSettings wide(10, 300);
    // Steps of 10 up to 300 would make 30 entries, but the list stops at 20, so it ends at 20 * 10
    // = 200.
    ASSERT_EQ(wide.Sequence.size(), 20u);
    EXPECT_EQ(wide.Sequence.front(), 10);
    EXPECT_EQ(wide.Sequence.back(), 200);

    EventsSequenceLogicSettings zero(0, 100);  // would divide by zero
    EXPECT_TRUE(zero.Sequence.empty());
    for (int v : {0, 1, 50}) EXPECT_FALSE(zero.IsShouldNotify(v));

    EventsSequenceLogicSettings list;
    // In list mode only the listed values count: 2 lies between 1 and 3 and is still refused.
    list.LogicType = ESequenceType::List;
    list.Sequence = {1, 3};
    EXPECT_TRUE(list.IsShouldNotify(3));
    EXPECT_FALSE(list.IsShouldNotify(2));
}

}  // namespace
