// The hub's base reporters for the economy, the user and its ids, conversions, remote values, service
// responses and health, and the category services that fan out to them.
#include <gtest/gtest.h>

#include "../SdkHarness.h"
#include "platform/WallClock.h"
#include "sdk/analytics/Reporters.h"
#include "sdk/core/HostComponents.h"
#include "sdk/core/Json.h"
#include "sdk/core/Velkora.h"

using namespace velkora;

namespace {

/// A vendor service that keeps what reaches it.
struct Recorder final : IAnalytics {
    // Holds copies of one call's arguments. The flag is stored beside the merged properties so a
    // test can tell a forced event from an ordinary one.
    struct Event {
        std::string name;
        Dictionary properties;
        bool force;
    };
    std::vector<Event> events;
    std::string_view ServiceName() const override { return "Orvanta"; }
    void SendEvent(std::string_view name, std::optional<Dictionary> properties, std::optional<Dictionary> custom,
                   bool force) override {
        // Absent properties become an empty dictionary, so a test can read them without asking
        // first. Custom entries are set after the properties, and the expected JSON texts depend
        // on that order.
        Dictionary p = properties.value_or(Dictionary{});
        if (custom)
            for (const auto& [k, v] : *custom) p.Set(k, v);
        events.push_back({std::string(name), std::move(p), force});
    }
    // `at` throws on a missing index, so a test that expected more events fails there instead of
    // reading past the end of the list.
    std::string Json(size_t i) const { return ToJson(events.at(i).properties); }
};

// Gives the abstract id reporter the least it needs to be built. The senders are empty because its
// test looks at the preference key and the change status, never at what is sent.
struct IdReporter final : AbstractUserIdAnalytics {
    std::string_view SaveKeyPrefix() const override { return "Test"; }
    void SendAppsFlyerID(std::string_view) override {}
    void SendFirebaseID(std::string_view) override {}
};

// A conversion source that the test fires by hand. The event is returned by reference, so the
// hub's subscription and the test's `Invoke` act on the same object.
struct Source final : IConversionSource {
    engine::Event<IConversionSource&, const Dictionary&> received;
    std::string_view ServiceName() const override { return "AppsFlyer"; }
    engine::Event<IConversionSource&, const Dictionary&>& OnConversionDataReceived() override { return received; }
    void Dispose() override {}
};

class Reporters : public sdktest::SdkTest {
protected:
    // Shared, because the reporters under test are handed the same pointer. googletest builds a
    // new fixture for each test, so the list of events starts empty.
    std::shared_ptr<Recorder> vendor = std::make_shared<Recorder>();
    void TearDown() override {
        // The locator is reached through a static call, so bindings left in it could be seen by
        // the next test. The clock pointer is dropped for a similar reason: the background test
        // installs a local clock, which no longer exists when this runs.
        Velkora::ServiceLocator().Dispose();
        platform::SetWallClock(nullptr);
        SdkTest::TearDown();
    }
};

TEST_F(Reporters, CurrencyEventsCarryTheirPropertiesInOrderAndTheBalanceUnlessEmptied) {
    IServiceLocator& l = Velkora::ServiceLocator();
    // The static `EconomicsEvents` calls find their way through the locator, so both layers are
    // bound before the first one: the service that fans out, and one reporter in front of the
    // recorder.
    l.Bind<IEconomicsAnalyticsService>().AsSingleton<EconomicsAnalyticsService>();
    l.Bind<IEconomicsAnalytics>().AddInstance(std::make_shared<AbstractEconomicsAnalytics>(vendor));

    Dictionary balance{{"coins", 120}, {"diamonds", 3}};
    EconomicsEvents::SetCurrenciesBalance(&balance);
    // The two numbers differ on purpose: 120 must come out as `current_value` and 50 as `value`,
    // so swapping them would show in the JSON below.
    const VirtualCurrencyAnalyticsParams spend{"coins", std::string(VirtualCurrencyCategoryPresets::BUY), "store", 120,
                                               50,      std::string(VirtualCurrencyTypePresets::SOFT)};
    EconomicsEvents::SendVirtualCurrencySpend(spend);
    // The balance goes in by pointer, and null empties it. The same parameters are then sent
    // again, so the balance is the one property expected to disappear.
    EconomicsEvents::SetCurrenciesBalance(nullptr);
    EconomicsEvents::SendVirtualCurrencyEarn(spend);

    ASSERT_EQ(vendor->events.size(), 2u);
    EXPECT_EQ(vendor->events[0].name, "virtual_currency_spend");
    EXPECT_FALSE(vendor->events[0].force);
    // Comparing the whole text checks the order of the properties as well as their values, with
    // the balance nested at the end.
    EXPECT_EQ(vendor->Json(0), R"({"name":"coins","category":"buy","placement":"store","current_value":120,"value":50,)"
                               R"("type":"soft","balance":{"coins":120,"diamonds":3}})");
    EXPECT_EQ(vendor->events[1].name, "virtual_currency_earn");
    EXPECT_FALSE(vendor->events[1].properties.Contains("balance")) << "an emptied balance is left out";
    EXPECT_TRUE(EconomicsEvents::GetCurrenciesBalance().Empty());
}

TEST_F(Reporters, AnIdIsNewThenUnchangedThenChangedAlsoAfterARestart) {
    IdReporter ids;
    EXPECT_EQ(ids.GetPrefsKey("AppsFlyerUserIdHash"), "Velkora.Analytics.Test.AppsFlyerUserIdHash");
    // The check also stores what it saw: the first call finds nothing and answers `New`, and the
    // second, with the same id, already answers `NoChanges`.
    EXPECT_EQ(ids.CheckDataForChanges("af-1", "AppsFlyerUserIdHash"), DataStatus::New);
    EXPECT_EQ(ids.CheckDataForChanges("af-1", "AppsFlyerUserIdHash"), DataStatus::NoChanges);
    // A second object with the same prefix builds the same key, which is what makes it stand for a
    // restart.
    IdReporter afterRestart;  // the hashes live in the stored preferences
    EXPECT_EQ(afterRestart.CheckDataForChanges("af-1", "AppsFlyerUserIdHash"), DataStatus::NoChanges);
    // A changed id replaces the stored hash too, so "af-2" is reported as changed once and is then
    // the known value.
    EXPECT_EQ(afterRestart.CheckDataForChanges("af-2", "AppsFlyerUserIdHash"), DataStatus::Changed);
    EXPECT_EQ(afterRestart.CheckDataForChanges("af-2", "AppsFlyerUserIdHash"), DataStatus::NoChanges);
}

TEST_F(Reporters, ABackgroundStayIsReportedInSecondsToTwoDecimalsAndOnlyAfterABackground) {
    platform::SettableWallClock wall(1000);
    // The clock has to be in place before the app goes to the background, since both ends of the
    // stay are measured on it.
    platform::SetWallClock(&wall);
    AbstractUserAnalytics user(vendor);
    user.SendAppForeground();
    EXPECT_TRUE(vendor->events.empty()) << "no background report in this run";
    user.SendAppBackground();
    // The stay runs from 1000 to 1002.345, which is 2.345 seconds and is reported as 2.35.
    wall.Advance(2.345);
    user.SendAppForeground();
    ASSERT_EQ(vendor->events.size(), 1u);
    EXPECT_EQ(vendor->events[0].name, "app_fg");
    EXPECT_FALSE(vendor->events[0].force);
    const Value& t = vendor->events[0].properties.Get("time_in_bg");
    EXPECT_TRUE(t.IsNumber()) << "a number, not text";
    // The tolerance absorbs floating-point error but not missing rounding: an unrounded 2.345
    // would be off by 0.005.
    EXPECT_NEAR(t.AsFloat(), 2.35, 1e-6);
}

TEST_F(Reporters, IdChangesAndConversionsReachTheVendorsOncePerChangeAndSource) {
    IServiceLocator& l = Velkora::ServiceLocator();
    l.Bind<UserInfo>().AsSingleton<UserInfo>();
    l.Bind<IUserAnalyticsService>().AsSingleton<UserAnalyticsService>();
    // Implements the interface directly, without the stored hash check of
    // `AbstractUserIdAnalytics`. A repeated id that doesn't arrive here was therefore stopped
    // before it reached the reporter.
    struct Ids final : IUserIdAnalytics {
        std::vector<std::string> seen;
        void SendAppsFlyerID(std::string_view id) override { seen.push_back("af " + std::string(id)); }
        void SendFirebaseID(std::string_view id) override { seen.push_back("fb " + std::string(id)); }
    };
    auto ids = std::make_shared<Ids>();
    l.Bind<IUserIdAnalytics>().AddInstance(ids);
    l.Bind<IConversionAnalytics>().AddInstance(std::make_shared<AbstractConversionAnalytics>(vendor));
    // The service is resolved after the reporters are bound and before the ids are set, so the
    // whole chain is in place when the first change happens.
    auto users = l.Resolve<IUserAnalyticsService>();
    auto info = l.Resolve<UserInfo>();

    info->SetAppsFlyerID("a");
    // Setting the same id again must not count as a change: three calls leave two entries in
    // `seen`.
    info->SetAppsFlyerID("a");
    info->SetFirebaseID("f");
    EXPECT_EQ(ids->seen, (std::vector<std::string>{"af a", "fb f"}));
    EXPECT_EQ(info->AppsFlyerID(), "a");

    auto source = std::make_shared<Source>();
    users->RegisterConversionSource(source);
    // Registers the same object twice. One `Invoke` would give two events if the second
    // registration subscribed again.
    users->RegisterConversionSource(source);
    source->received.Invoke(*source, Dictionary{{"af_status", "Organic"}});
    ASSERT_EQ(vendor->events.size(), 1u) << "a source registered twice is handled once";
    EXPECT_EQ(vendor->events[0].name, "conversion_info");
    // Conversions are sent with the force flag set, unlike the currency, background, remote,
    // response and health events checked in the other tests.
    EXPECT_TRUE(vendor->events[0].force);
    // The source's own `ServiceName` is put in front of the data it delivered, as `_service`.
    EXPECT_EQ(vendor->Json(0), R"({"_service":"AppsFlyer","af_status":"Organic"})");
}

TEST_F(Reporters, RemoteResponseAndHealthEventsNameTheirParameters) {
    // The three reporters share one recorder, so their events line up in the order of the calls,
    // and the comparison by index below relies on that.
    AbstractRemoteConfigAnalytics remote(vendor);
    remote.SendRemotesRequested("Firebase");
    remote.SendRemotesResponse("Firebase", Dictionary{{"BoostShow", true}});
    remote.SendRemotesResponseError("Firebase", "timeout");
    remote.SendRemotesUpdate("Firebase", Dictionary{{"BoostAmount", 20}});
    AbstractServicesResponseAnalytics responses(vendor);
    // An empty request name and an empty message are left out of the event, while the code is
    // written even when it is 0.
    responses.SendServiceResponse("AppsFlyer", "", 0, "");
    responses.SendServiceResponse("AppsFlyer", "Start", 500, "down");
    AbstractApplicationHealthAnalytics health(vendor);
    health.LogLowMemoryEvent(Dictionary{{"time_since_startup", 1.5}});

    const std::vector<std::pair<std::string, std::string>> expected = {
        {"remote_config_request", R"({"source":"Firebase"})"},
        {"remote_config_response", R"({"source":"Firebase","config_params":{"BoostShow":true}})"},
        {"remote_config_response_error", R"({"source":"Firebase","error_type":"timeout"})"},
        {"remote_config_update", R"({"source":"Firebase","config_params":{"BoostAmount":20}})"},
        {"service_response", R"({"service_name":"AppsFlyer","code":0})"},
        {"service_response", R"({"service_name":"AppsFlyer","request_name":"Start","code":500,"message":"down"})"},
        {"low_memory_detected", R"({"time_since_startup":1.5})"},
    };
    // The loop indexes both lists without a bounds check, so a difference in size has to end the
    // test here.
    ASSERT_EQ(vendor->events.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(vendor->events[i].name, expected[i].first);
        EXPECT_EQ(vendor->Json(i), expected[i].second) << expected[i].first;
        EXPECT_FALSE(vendor->events[i].force);
    }
}

TEST_F(Reporters, TheHealthServiceLetsHangsThroughAsFarAsTheWatchdogsVerbositySays) {
    IServiceLocator& l = Velkora::ServiceLocator();
    l.Bind<IApplicationHealthAnalyticsService>().AsSingleton<ApplicationHealthAnalyticsService>();
    l.Bind<IApplicationHealthAnalytics>().AddInstance(std::make_shared<AbstractApplicationHealthAnalytics>(vendor));
    // Resolved once and kept for all rounds, so a new level must take effect on a service that is
    // already in use.
    auto health = l.Resolve<IApplicationHealthAnalyticsService>();
    using Level = AnrCheckerAnalyticsVerbosityLevel;
    // Low memory passes at each level, because the setting governs hang reports alone. The names
    // stand in the order of the calls below, so at `All` the previous session's hang comes last
    // although `Minimal` already lets it through.
    const std::vector<std::pair<Level, std::vector<std::string>>> cases = {
        {Level::None, {"low_memory_detected"}},
        {Level::Minimal, {"low_memory_detected", "anr_previous_session_error"}},
        {Level::All,
         {"low_memory_detected", "anr_detected", "anr_false_positive_detected", "anr_previous_session_error"}},
    };
    for (const auto& [level, expected] : cases) {
        // Without this, the names of the previous round would be counted in this one.
        vendor->events.clear();
        health->SetAnrCheckerEventVerbosityLevel(level);
        const Dictionary p{{"title", "main"}};
        health->LogLowMemoryEvent(p);
        health->LogAnrDetected(p);
        health->LogAnrFalsePositive(p);
        health->LogAnrPreviousSession(p);
        std::vector<std::string> names;
        for (const auto& e : vendor->events) names.push_back(e.name);
        EXPECT_EQ(names, expected) << int(level);
    }
}

}  // namespace

TEST_F(Reporters, TheDeviceInformationHoldsEveryGroupsKeysInOrderAsTexts) {
    // Neither a consent nor a reachability service is bound yet, so this collects what is
    // available without them.
    const Dictionary info = UserAnalyticsInfo().Collect();
    // The order is part of the check: a key added to a group must be inserted here at the same
    // position, not appended at the end.
    const std::vector<std::string> expected = {"model",
                                               "battery_level",
                                               "battery_status",
                                               "is_rooted",
                                               "is_emulator",  // device
                                               "gpu_name",
                                               "gpu_vendor",
                                               "graphics_api",
                                               "gpu_is_multithreaded",
                                               "gpu_size",  // graphics
                                               "cpu_info",
                                               "cpu_name",
                                               "cpu_type",
                                               "cpu_vendor",
                                               "cpu_cores",
                                               "cpu_frequency_min",  // processor
                                               "cpu_frequency_max",
                                               "ram_free",
                                               "ram_total",  // memory
                                               "screen_orientation",
                                               "dpi",
                                               "screen_width",
                                               "screen_height",
                                               "brightness",  // screen
                                               "storage_main_free",
                                               "storage_main_total",
                                               "storage_sd_free",
                                               "storage_sd_total",  // storage
                                               "locale",
                                               "time",
                                               "conn_type",
                                               "conn_carrier",
                                               "headphones_plugged",  // locale ...
                                               "engine_version",
                                               "sdk_version",
                                               "volume_music_value",
                                               "volume_music_muted"};  // ... sound
    std::vector<std::string> keys;
    for (const auto& [key, value] : info) {
        keys.push_back(key);
        // Even counts and flags such as `cpu_cores` and `is_rooted` have to arrive as text.
        EXPECT_TRUE(value.IsString()) << key;
    }
    EXPECT_EQ(keys, expected) << "without a consent service there is no GDPR flag";
    // The volume is written with two decimals, so full volume reads "1.00" and not "1".
    EXPECT_EQ(info.Get("volume_music_value").AsString(), "1.00");
    EXPECT_EQ(info.Get("sdk_version").AsString(), "3.3.0");
    EXPECT_EQ(info.Get("conn_type").AsString(), "NotReachable") << "no reachability service bound";

    struct Reachable final : IInternetReachabilityService {
        // Nothing raises this event. It exists because the interface returns a reference and needs
        // an object to refer to.
        engine::Event<NetworkReachability> changed;
        engine::Event<NetworkReachability>& InternetReachabilityChanged() override { return changed; }
        NetworkReachability Reachability() const override { return NetworkReachability::ReachableViaLocalAreaNetwork; }
    };
    // The same collection gave "NotReachable" before this binding. With it, the value is the name
    // of the state as text, not its number.
    Velkora::ServiceLocator().Bind<IInternetReachabilityService>().FromInstance(std::make_shared<Reachable>());
    EXPECT_EQ(UserAnalyticsInfo().Collect().Get("conn_type").AsString(), "ReachableViaLocalAreaNetwork");
}
