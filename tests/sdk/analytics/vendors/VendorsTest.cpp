// The vendors together on the shipped SDK: what each outbox receives for the same play.
#include "VendorsHarness.h"
#include "platform/FirebaseSdk.h"
#include "sdk/analytics/AnalyticsModule.h"
#include "sdk/analytics/GameEvents.h"
#include "sdk/analytics/PurchaseEvents.h"

using namespace velkora;
using namespace sdktest;

namespace {

class Vendors : public VendorsTest {};

// Sets both show counts to the same number, so that calling it with 1 to 5 imitates a player's
// first five ads. The count is what leads to the fifth-ad milestone events.
AdActionParams FullyWatched(AdType type, int lifetime) {
    AdActionParams p;
    p.Type = type;
    p.MediationName = "Editor";
    p.AdNetworkName = "Placeholder";
    p.ShowInLifetimeCount = lifetime;
    p.ShowInSessionCount = lifetime;
    p.Revenue = 0.01;
    return p;
}

TEST_F(Vendors, EveryVendorStartsAndNoKeyLeavesTheMachineOrReachesTheLog) {
    Start();
    EXPECT_EQ(NewErrors(), 0);
    // The hub as a whole: started, with the category services the module bound.
    IServiceLocator& locator = Velkora::ServiceLocator();
    auto manager = locator.Resolve<IAnalyticsManager>();
    ASSERT_TRUE(manager);
    EXPECT_TRUE(manager->IsInitialized());
    // Shared pointers are compared by address, so this demands the same instance and not merely an
    // equivalent service.
    EXPECT_EQ(manager->MediationAnalyticsService(), locator.Resolve<IMediationAnalyticsService>());
    EXPECT_EQ(manager->AbTestsAnalyticsService(), locator.Resolve<IAbTestsAnalyticsService>());
    // The interface and the concrete class must resolve to one object. Two registrations with
    // separate instances would split the hub's state.
    EXPECT_EQ(std::dynamic_pointer_cast<AnalyticsManager>(manager), locator.Resolve<AnalyticsManager>());
    // Asking for the member "call" makes Events return the call's own name, so this only tests
    // that the call was made at least once.
    EXPECT_TRUE(Contains(Events("appsflyer", "initSDK", "call"), "initSDK"));
    EXPECT_TRUE(Contains(Events("appsflyer", "startSDK", "call"), "startSDK"));
    EXPECT_TRUE(Contains(Events("appmetrica", "activate", "call"), "activate"));
    EXPECT_TRUE(Contains(Events("facebook", "activateApp", "call"), "activateApp"));
    EXPECT_TRUE(Contains(Events("gameanalytics", "initialize", "call"), "initialize"));
    // Each vendor's level reporter announces itself as it is built.
    for (std::string_view reporter :
         {"FirebaseGameEventsAnalytics", "AppsFlyerGameEventsAnalytics", "AppsFlyerNewGameEventsAnalytics",
          "AppMetricaGameEventsAnalytics", "OrvGameEventsAnalytics"})
        EXPECT_EQ(Count("Velkora:I: [Analytics] " + std::string(reporter) + " created"), 1) << reporter;
    // The client's configuration reaches the platform in its fixed order.
    std::vector<std::string> orvanta;
    for (const auto& c : Calls("orvanta")) orvanta.push_back(c.Get("call").AsString());
    const std::vector<std::string> configuration{"setLibraryName",          "setDebug",          "setServer",
                                                 "disableCoppaControl",     "getLibraryVersion", "init",
                                                 "enableForegroundTracking"};
    // Must stop the test when the list is too short, since the next line takes seven elements
    // without checking.
    ASSERT_GE(orvanta.size(), configuration.size());
    EXPECT_EQ(std::vector<std::string>(orvanta.begin(), orvanta.begin() + 7), configuration);

    // The raw outbox text is searched and not the parsed calls, because Calls skips lines it
    // cannot parse and a match there would go unnoticed.
    for (std::string_view vendor : {"appsflyer", "appmetrica", "facebook", "firebase", "gameanalytics", "orvanta"})
        EXPECT_EQ(OutboxText(vendor).find("PLACEHOLDER"), std::string::npos) << vendor;
    for (const auto& l : lines) EXPECT_EQ(l.find("PLACEHOLDER"), std::string::npos) << l;
}

TEST_F(Vendors, AFailedServiceResponseIsReportedAndASuccessfulOneOnlyLogged) {
    Start();
    auto responses = Velkora::ServiceLocator().Resolve<IServiceResponseAnalyticsService>();
    ASSERT_TRUE(responses);
    // Counts afresh on each use, because the outbox is read again every time.
    auto reported = [&] {
        const auto names = Events("orvanta", "logEvent", "event");
        return std::count(names.begin(), names.end(), "service_response");
    };
    // Start-up may already have reported responses, so the checks compare with this number and not
    // with zero.
    const auto before = reported();
    responses->SendResponseFromService("AppsFlyer", "Start", 200, "");
    EXPECT_EQ(reported(), before);
    EXPECT_TRUE(Has("Ignore response from AppsFlyer because it was successful (code 200)"));
    // Code 500 adds exactly one event, while the 200 above leaves only a log line.
    responses->SendResponseFromService("AppsFlyer", "Start", 500, "down");
    EXPECT_EQ(reported(), before + 1);
}

TEST_F(Vendors, LevelsAdsAndAPurchaseReachEachVendorUnderItsOwnNames) {
    Start();
    // Five levels are needed to reach the milestone at 5, and the five interstitials below serve
    // the same purpose for ads.
    for (int level = 1; level <= 5; ++level) {
        CommonEvents::NotifyLevelStart(LevelAnalyticsParams(level));
        CommonEvents::NotifyLevelCompleted(LevelAnalyticsParams(level).WithTime(30), true);
    }
    auto ads = Velkora::ServiceLocator().Resolve<IMediationAnalyticsService>();
    for (int n = 1; n <= 5; ++n) ads->SendAdFullyWatched(FullyWatched(AdType::Interstitial, n));
    // This one impression is checked under several names: ad revenue in AppsFlyer, and both
    // custom_ad_impression and ad_impression in Firebase.
    ads->SendAdImpressionReceived(FullyWatched(AdType::RewardedVideo, 1));
    PurchaseEvents::LogPurchaseSuccess(
        PurchaseAnalyticsParams("store", "google", "inapp", "store", "no_ads", "No ads", "USD", 4.99f, 4.99f)
            .WithTransactionData("tr-1", "NonConsumable", "receipt", true, "", "", ""));

    const auto af = Events("appsflyer", "sendEvent", "name");
    // Levels 1 to 4 give one entry each. Level 5 gives two, with the milestone name ahead of the
    // plain one, which makes six.
    const std::vector<std::string> afLevels{"af_level_achieved", "af_level_achieved",  "af_level_achieved",
                                            "af_level_achieved", "af_level_achieved5", "af_level_achieved"};
    std::vector<std::string> afLevelEvents;
    for (const auto& e : af)
        if (e.rfind("af_level", 0) == 0) afLevelEvents.push_back(e);
    EXPECT_EQ(afLevelEvents, afLevels) << "every level, and the fifth as a milestone";
    EXPECT_TRUE(Contains(af, "af_ad_interstitial5"));
    EXPECT_TRUE(Contains(Events("appsflyer", "logAdRevenue", "monetizationNetwork"), "Placeholder"));
    EXPECT_TRUE(Contains(Events("appsflyer", "validateAndSendInAppPurchase", "productId"), "no_ads"));

    const auto fb = Events("firebase", "logEvent", "name");
    EXPECT_TRUE(Contains(fb, "af_level_achieved5"));
    // Unlike AppsFlyer, Firebase gets no event for level 4 here, only the milestone at 5.
    EXPECT_FALSE(Contains(fb, "af_level_achieved4"));
    EXPECT_TRUE(Contains(fb, "af_ad_interstitial5"));
    EXPECT_TRUE(Contains(fb, "custom_ad_impression"));
    EXPECT_TRUE(Contains(fb, "ad_impression"));

    // AppMetrica flushes each level report at once.
    std::vector<std::string> am;
    // Any call other than activate and reportEvent is written as "flush", so another kind of call
    // among the first four would also appear under that name.
    for (const auto& c : Calls("appmetrica"))
        if (c.Get("call").AsString() != "activate")
            am.push_back(c.Get("call").AsString() == "reportEvent" ? c.Get("name").AsString() : "flush");
    ASSERT_GE(am.size(), 4u);
    // These four entries are the start and completion of level 1, each followed by its own flush.
    EXPECT_EQ(std::vector<std::string>(am.begin(), am.begin() + 4),
              (std::vector<std::string>{"game_start_level", "flush", "game_complete_level", "flush"}));

    // Orvanta hears the level before each level event.
    std::vector<std::string> orv;
    // The other Orvanta calls are left out, so the entry just before an event is either a level or
    // another event.
    for (const auto& c : Calls("orvanta"))
        if (c.Get("call").AsString() == "setGameLevelNumber" || c.Get("call").AsString() == "logEvent")
            orv.push_back(c.Get("call").AsString() == "logEvent" ? c.Get("event").AsString() : "level");
    auto start = std::find(orv.begin(), orv.end(), "game_start_level");
    ASSERT_NE(start, orv.end());
    // Without this check, stepping back one element from the first entry would be undefined.
    ASSERT_NE(start, orv.begin());
    EXPECT_EQ(*(start - 1), "level");

    const auto ga = Calls("gameanalytics");
    ASSERT_FALSE(ga.empty());
    // The purchase is the last thing the test does, so its event must be the last call. The amount
    // is the price 4.99 in hundredths.
    EXPECT_EQ(ga.back().Get("call").AsString(), "businessEventGooglePlay");
    EXPECT_EQ(ga.back().Get("amount").AsInt(), 499);
    EXPECT_EQ(Events("facebook", "logEvent", "name").size(), 0u) << "Facebook takes no events";
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(Vendors, ABlockListKeepsAnEventFromOneVendorOnly) {
    Start();
    struct Blocks final : IEventFilter {
        // Both methods describe the same single event, so the filter gives a consistent answer
        // whichever one is consulted.
        bool CanSendEvent(std::string_view e) const override { return e != "game_start_level"; }
        std::vector<std::string> GetBlockedEvents() const override { return {"game_start_level"}; }
    };
    // The filter is installed after start-up and still applies to the next event. The same level
    // start must appear in Orvanta, which shows that the event was raised at all.
    Velkora::ServiceLocator().Resolve<IAnalyticsFilter>()->SetAppMetricaAnalyticsFilter(std::make_shared<Blocks>());
    CommonEvents::NotifyLevelStart(LevelAnalyticsParams(1));
    EXPECT_FALSE(Contains(Events("appmetrica", "reportEvent", "name"), "game_start_level"));
    EXPECT_TRUE(Contains(Events("orvanta", "logEvent", "event"), "game_start_level"));
}

TEST_F(Vendors, OneVendorFailingStopsNeitherStartUpNorTheOthers) {
    struct Broken final : platform::IFirebaseSdk {
        void CheckAndFixDependencies(DependencyCallback done) override {
            // Answers at once, within the call, with a failed dependency check and no further
            // value, so start-up meets the failure without waiting.
            done(platform::FirebaseDependencyStatus::UnavailableInvalid, std::nullopt);
        }
        void SetLogLevel(platform::FirebaseLogLevel) override {}
        void LogEvent(std::string_view, const std::vector<platform::FirebaseParameter>&) override { ++events; }
        void SetConsent(
            const std::vector<std::pair<platform::FirebaseConsentType, platform::FirebaseConsentStatus>>&) override {}
        void SetAnalyticsCollectionEnabled(bool) override {}
        void GetAnalyticsInstanceId(IdCallback) override {}
        void CrashSetCustomKey(std::string_view, std::string_view) override {}
        void CrashLog(std::string_view) override {}
        int events = 0;
    } broken;
    // Registered before Start, because the dependency check whose failure matters here is made
    // during start-up.
    platform::SetFirebaseSdk(&broken);
    Start();
    EXPECT_TRUE(Has("Could not resolve all Firebase dependencies: UnavailableInvalid"));
    CommonEvents::NotifyLevelStart(LevelAnalyticsParams(1));
    // The level start must not reach the Firebase SDK after the failed check, while the two
    // vendors below still receive it.
    EXPECT_EQ(broken.events, 0);
    EXPECT_TRUE(Contains(Events("appmetrica", "reportEvent", "name"), "game_start_level"));
    EXPECT_TRUE(Contains(Events("orvanta", "logEvent", "event"), "game_start_level"));
}

}  // namespace
