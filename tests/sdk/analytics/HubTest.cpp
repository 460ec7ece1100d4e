/*
 * Checks the path of an event through the analytics hub, from the send call to each vendor, with
 * two vendors that get different treatment. StartAnalytics leaves both vendors waiting for their
 * start-up result, so events sent then are queued. Ready reports success for both and runs frames
 * until the SDK is initialized; after that, events arrive at once. Tests choose where to act
 * between these two steps, and one replaces Ready to make a vendor fail.
 */
#include "../SdkHarness.h"
#include "TestVendor.h"
#include "sdk/core/Json.h"

using namespace velkora;
using namespace sdktest;

namespace {

class Hub : public SdkTest {
protected:
    bool UseShippedSettings() const override { return true; }
    std::shared_ptr<TestVendor<0>> a;  // "AppMetrica", one of the Minimal vendors
    std::shared_ptr<TestVendor<1>> b;  // "Firebase"

    // Stops once both vendors have begun to initialize, before either has a result; tests of the
    // queue depend on this gap.
    void StartAnalytics() {
        AnalyticsModuleConfiguration::Configure();
        IServiceLocator& l = Velkora::ServiceLocator();
        l.AddInstaller(std::make_shared<TestVendorInstaller<0>>());
        l.AddInstaller(std::make_shared<TestVendorInstaller<1>>());
        Velkora::Initialize();
        a = l.Resolve<TestVendor<0>>();
        b = l.Resolve<TestVendor<1>>();
        ASSERT_TRUE(a && b);
        ASSERT_TRUE(RunUntil([&] { return a->initializeStarted && b->initializeStarted; }));
    }
    // Both vendors must report, because start-up waits for each of them.
    void Ready() {
        a->Report(InitializationStatus::Success);
        b->Report(InitializationStatus::Success);
        ASSERT_TRUE(RunUntil([] { return Velkora::IsInitialized(); }));
    }
};

TEST_F(Hub, EventSentBeforeReadyArrivesOnceWithGlobalParametersOfDelivery) {
    StartAnalytics();
    auto registry = Velkora::ServiceLocator().Resolve<IAnalyticsGlobalParametersRegistry>();
    Dictionary properties{{"level_number", 3}};
    a->SendEvent("game_start_level", properties);
    b->SendEvent("game_start_level", properties);
    // The queue has to hold its own copy: the vendor must later receive 3, not 99.
    properties.Set("level_number", 99);  // the caller's dictionary changes after the send
    // Set after the send but before delivery, and still expected in the event, so global
    // parameters are joined when the event is delivered, not when it is queued.
    registry->Set("player_level", 7, AnalyticsServicesMask::Minimal);
    EXPECT_TRUE(a->sent.empty());
    EXPECT_EQ(a->CachedEventsCount(), 1u);
    EXPECT_FALSE(Velkora::IsInitialized()) << "start-up waits for the vendors";

    Ready();
    ASSERT_EQ(a->sent.size(), 1u);
    EXPECT_EQ(ToJson(a->sent[0].properties), R"({"level_number":3,"paid_total":0,"player_level":7})");
    ASSERT_EQ(b->sent.size(), 1u);
    EXPECT_EQ(ToJson(b->sent[0].properties), R"({"level_number":3})") << "not a Minimal vendor";

    // An event's own value wins over a global one, with one error.
    a->SendEvent("e", Dictionary{{"player_level", 1}});
    // The event's 1 stays and the global 7 is dropped for this event.
    EXPECT_EQ(a->sent.back().properties.Get("player_level").AsInt(), 1);
    EXPECT_EQ(Count("Global parameter 'player_level' conflicts with event parameter."), 1);
    // Further frames must not deliver the queued event again: the total stays at one queued plus
    // one sent directly.
    Frames(5);
    EXPECT_EQ(a->sent.size(), 2u);
}

TEST_F(Hub, FilterEmptyNamesAndCustomParametersApplyPerVendor) {
    StartAnalytics();
    Ready();
    auto filter = Velkora::ServiceLocator().Resolve<IAnalyticsFilter>();
    struct Blocks final : IEventFilter {
        bool CanSendEvent(std::string_view e) const override { return e != "screen_show"; }
        std::vector<std::string> GetBlockedEvents() const override { return {"screen_show"}; }
    };
    // The filter is set for Firebase alone, so the same event passes at the first vendor and is
    // blocked at the second.
    filter->SetFirebaseAnalyticsFilter(std::make_shared<Blocks>());
    a->SendEvent("screen_show", std::nullopt);
    b->SendEvent("screen_show", std::nullopt);
    EXPECT_EQ(a->sent.size(), 1u);
    EXPECT_TRUE(b->sent.empty());
    EXPECT_TRUE(Has("Firebase : screen_show was blocked by filter"));

    // A name made only of spaces counts as empty: it is logged and not sent, so the total stays at
    // 1.
    a->SendEvent("  ", std::nullopt);
    EXPECT_EQ(a->sent.size(), 1u);
    EXPECT_TRUE(Has("AppMetrica : has empty event name"));

    AnalyticsEventCustomParameters custom;
    // The masked value overrides the general one for Firebase only and leaves it in place for
    // other vendors. The 5 for level clashes with the event's own 1, and the event's value wins.
    custom.Set("k", "all").Set("k", "firebase only", AnalyticsServicesMask::Firebase).Set("level", 5);
    filter->SetFirebaseAnalyticsFilter(nullptr);
    a->SendEvent("x", Dictionary{{"level", 1}}, custom, false);
    b->SendEvent("x", Dictionary{{"level", 1}}, custom, false);
    EXPECT_EQ(a->sent.back().properties.Get("k").AsString(), "all");
    EXPECT_EQ(b->sent.back().properties.Get("k").AsString(), "firebase only");
    EXPECT_EQ(b->sent.back().properties.Get("level").AsInt(), 1);
    EXPECT_EQ(Count("Custom parameter 'level' conflicts with a system parameter."), 2) << "one per vendor";
}

TEST_F(Hub, AVendorThatFailedForGoodDropsItsQueue) {
    StartAnalytics();
    a->SendEvent("early", std::nullopt);
    a->Report(InitializationStatus::Failed);
    b->Report(InitializationStatus::Success);
    // A failed vendor also counts as finished, so it does not hold up start-up for the rest.
    ASSERT_TRUE(RunUntil([] { return Velkora::IsInitialized(); }));
    EXPECT_EQ(a->CachedEventsCount(), 0u);
    // After a failure nothing will empty the queue, so a new event is dropped at once rather than
    // stored.
    a->SendEvent("late", std::nullopt);
    EXPECT_EQ(a->CachedEventsCount(), 0u);
    EXPECT_TRUE(a->sent.empty());
    EXPECT_TRUE(Has("AppMetrica failed to initialize: 1 cached events dropped"));
}

TEST_F(Hub, DisabledInstallerLeavesItsVendorOut) {
    struct Off final : AbstractAnalyticsInstaller<TestVendor<2>> {
        std::string_view TypeName() const override { return "Off"; }
        bool IsEnabled() const override { return false; }
    };
    AnalyticsModuleConfiguration::Configure();
    // The disabled installer is added first to show that skipping it does not end the pass: the
    // next one still binds its vendor.
    Velkora::ServiceLocator().AddInstaller(std::make_shared<Off>());
    Velkora::ServiceLocator().AddInstaller(std::make_shared<TestVendorInstaller<0>>());
    // Runs the installers directly. Only the bindings matter here, so no vendor is started and no
    // frames are needed.
    Velkora::ServiceLocator().ProcessInstallers();
    auto all = Velkora::ServiceLocator().ResolveMany<IAnalytics>();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->ServiceName(), "AppMetrica");
}

}  // namespace
