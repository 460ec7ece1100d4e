/*
 * Exercises the Orvanta integration at two levels. OrvantaClient tests drive the client or its id
 * reporter without starting the SDK, with RecordingPlatform keeping the client's calls as text.
 * OrvantaVendor tests go through the services and read the orvanta outbox, where order matters as
 * much as content: a held level must follow init, and system parameters precede the caller's data.
 * The global parameter paid_total is expected at the end of the exact property lists.
 */
#include "../vendors/VendorsHarness.h"
#include "platform/OrvantaPlatform.h"
#include "sdk/analytics/Performance.h"
#include "sdk/analytics/orvanta/Orvanta.h"
#include "sdk/core/ads/VelkoraAdvertising.h"

using namespace velkora;
using namespace sdktest;

namespace {

/// Records each platform call as one text.
struct RecordingPlatform final : platform::IOrvantaPlatform {
    // Kept in call order, so a test can compare the whole sequence. Most entries leave out the
    // instance name; init keeps it because a test checks it.
    std::vector<std::string> calls;
    void Add(std::string s) { calls.push_back(std::move(s)); }
    void Init(std::string_view i, std::string_view key) override { Add(fmt::format("init {} {}", i, key)); }
    void EnableLog(std::string_view, bool d) override { Add(fmt::format("setDebug {}", d)); }
    void SetTrackingOptions(std::string_view, std::string_view j) override {
        Add("setTrackingOptions " + std::string(j));
    }
    void LogEvent(std::string_view, std::string_view e) override { Add("logEvent " + std::string(e)); }
    void LogEvent(std::string_view, std::string_view e, std::string_view j) override {
        Add(fmt::format("logEvent {} {}", e, j));
    }
    void LogEvent(std::string_view, std::string_view e, std::string_view j, bool o) override {
        Add(fmt::format("logEvent {} {} {}", e, j, o));
    }
    void SetAbProperties(std::string_view, std::string_view a, std::string_view j) override {
        Add(fmt::format("setAbProperties {} {}", a, j));
    }
    void ClearAbProperties(std::string_view) override { Add("clearAbProperties"); }
    void SetServer(std::string_view, std::string_view v) override { Add("setServer " + std::string(v)); }
    void SetMinTimeBetweenSessionsMillis(std::string_view, int64_t v) override { Add(fmt::format("setMin {}", v)); }
    void SetLibraryName(std::string_view, std::string_view v) override { Add("setLibraryName " + std::string(v)); }
    // The version query is not added to calls, so expected sequences do not contain it. The value
    // is odd enough to be recognised in the log.
    std::string GetLibraryVersion(std::string_view) override { return "9.9.9"; }
    void SetCoppaEnabled(std::string_view, bool e) override { Add(e ? "enableCoppaControl" : "disableCoppaControl"); }
    void SetAppsFlyerId(std::string_view, std::string_view id) override { Add("setAppsFlyerId " + std::string(id)); }
    void ForceSendEvents(std::string_view) override { Add("forceSendEvents"); }
    void SetGameLevelNumber(std::string_view, int l, std::optional<int> s) override {
        // A missing second number is left out of the text, so "setGameLevelNumber 7" and
        // "setGameLevelNumber 7 2" tell the two cases apart.
        Add(s ? fmt::format("setGameLevelNumber {} {}", l, *s) : fmt::format("setGameLevelNumber {}", l));
    }
};

class OrvantaClient : public SdkTest {
protected:
    RecordingPlatform platform;
};

TEST_F(OrvantaClient, CallsReachThePlatformAsTheyStand) {
    Orvanta client(&platform);
    client.SendEvent("x", nullptr);
    client.SetGameLevelNumber(7, std::nullopt);
    client.SetGameLevelNumber(7, 2);
    client.SetPrivacyRestrictionCoppa(false);
    client.SetTrackingOptions(nullptr);
    client.SetAbProperties("fbs", nullptr);
    // The constructor sends the library name itself. Null properties arrive as {} for SendEvent
    // and SetAbProperties, whereas null tracking options produce no platform call, so six entries
    // stand for one construction and six calls.
    EXPECT_EQ(platform.calls,
              (std::vector<std::string>{"setLibraryName orvanta-swarmline", "logEvent x {}", "setGameLevelNumber 7",
                                        "setGameLevelNumber 7 2", "disableCoppaControl", "setAbProperties fbs {}"}));
}

TEST_F(OrvantaClient, LogsFollowTheSwitchAndNeverShowTheKey) {
    Orvanta client(&platform);
    // Logging is switched off first so that the next EnableLog call runs under a silent setting.
    // Clearing the lines then removes whatever this call wrote.
    client.EnableLog(false);
    ClearLines();
    client.EnableLog(true);
    EXPECT_FALSE(Has("EnableLog")) << "written under the previous setting";
    client.Init("SECRET-KEY");
    EXPECT_TRUE(Has("ORVANTA Native library version: 9.9.9"));
    EXPECT_TRUE(Has("1.12.0"));
    for (const auto& l : lines) EXPECT_EQ(l.find("SECRET-KEY"), std::string::npos) << l;
    // The secret must be missing from every log line yet present in the platform call. Checking
    // both rules out a client that hides the key by never passing it on.
    EXPECT_EQ(platform.calls.back(), "init $default_instance SECRET-KEY") << "the key still reaches the platform";
}

class OrvantaVendor : public VendorsTest {
protected:
    // Reduces each outbox entry to one text that can be counted. Three calls get the value that
    // identifies them, such as "logEvent cmp_choice"; the others are given by name alone.
    std::vector<std::string> OrvantaCalls() const {
        std::vector<std::string> out;
        for (const auto& c : Calls("orvanta")) {
            const std::string& call = c.Get("call").AsString();
            const std::string_view member = call == "logEvent"             ? "event"
                                            : call == "setGameLevelNumber" ? "level"
                                            : call == "setAppsFlyerId"     ? "value"
                                                                           : "";
            out.push_back(member.empty() ? call : fmt::format("{} {}", call, c.Get(member).ToText()));
        }
        return out;
    }
};

TEST_F(OrvantaVendor, ALevelReportedBeforeTheClientExistsIsHeldUntilInitialisation) {
    // The service is built by hand and Start is not called, so there is a period in which no
    // client exists to receive the level.
    OrvantaService service;
    service.SetGameLevelNumber(12, std::nullopt);
    service.SetGameLevelNumber(13, std::nullopt);
    EXPECT_TRUE(Calls("orvanta").empty());
    service.Initialize(false);
    auto calls = OrvantaCalls();
    auto init = std::find(calls.begin(), calls.end(), "init");
    ASSERT_NE(init, calls.end());
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "setGameLevelNumber 12"), 0);
    // Counting from init onwards shows that 13 was sent after it, because an earlier call would
    // fall outside the range. Level 12 was overwritten while waiting and is never sent.
    EXPECT_EQ(std::count(init, calls.end(), "setGameLevelNumber 13"), 1) << "the latest level, after init";
    EXPECT_TRUE(service.IsInitialized());
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(OrvantaVendor, IdsAreReportedOncePerChangeAndConsentResultsCarryTheirTime) {
    Start();
    auto users = Velkora::ServiceLocator().Resolve<IUserAnalyticsService>();
    // Each report reaches the vendor's id reporter, which tells new, changed and unchanged ids apart.
    auto ids = Velkora::ServiceLocator().ResolveMany<IUserIdAnalytics>();
    ASSERT_FALSE(ids.empty());
    for (const auto& reporter : ids) {
        // Each id is sent twice in a row: the client should receive both, but only the first may
        // produce a change event.
        reporter->SendAppsFlyerID("id-2");
        reporter->SendAppsFlyerID("id-2");
        reporter->SendFirebaseID("fb-1");
        reporter->SendFirebaseID("fb-1");
    }
    CmpFormInfo cmp;
    cmp.FormNumber = 2;
    cmp.Data.Set("tcf_string", "CPtcf");
    cmp.Data.Set("additional_consents", "2~89");
    // Chosen to show the rounding: 3.14159 is reported as the text "3.14", and 12.3456 in the US
    // result below as "12.35".
    cmp.Data.Set("time", 3.14159);
    Velkora::ServiceLocator().Resolve<IAnalyticsFilter>()->SetOrvantaFilter(nullptr);  // the shipped list blocks it
    users->SendCmpClosed(cmp);
    // A US result as the consent module read it: a sale opt-out field of 0 reads false; an undecoded
    // sharing field stays null.
    UsPrivacyFormInfo us;
    us.FormNumber = 1;
    us.Time = 12.3456f;
    us.GppString = "DBABLA~BVQqAAAAAg";
    us.GppSegmentsIds = "7";
    us.SaleOptOut = false;
    // Longer than the reported limit: of these 2000 characters the event is expected to carry the
    // first 1024.
    us.ParseError = std::string(2000, 'x');
    users->SendUsPrivacyClosed(us);

    auto calls = OrvantaCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "setAppsFlyerId id-2"), 2) << "the client hears it each time";
    // The attribution id of the start-up watch came first, so this one is a change.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "logEvent sdk_appsflyer_id_changed"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "logEvent sdk_fbs_app_instance_id_changed"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "logEvent cmp_choice"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "logEvent us_privacy_choice"), 1);
    for (const auto& c : Calls("orvanta"))
        if (c.Get("event").AsString() == "cmp_choice") {
            // The property names differ from the input keys: additional_consents is sent as
            // addtl_consents, and the form number as num.
            EXPECT_EQ(ToJson(c.Get("properties")),
                      R"({"num":2,"tcf_string":"CPtcf","addtl_consents":"2~89","time":"3.14","paid_total":0})");
        } else if (c.Get("event").AsString() == "us_privacy_choice") {
            EXPECT_EQ(ToJson(c.Get("properties")),
                      R"({"num":1,"time":"12.35","gpp_string":"DBABLA~BVQqAAAAAg","gpp_segment_ids":"7",)"
                      R"("us_sale_opt_out":false,"us_sharing_opt_out":null,"parse_error":")" +
                          std::string(1024, 'x') + R"(","paid_total":0})");
        }
}

TEST_F(OrvantaClient, OldIdKeysMoveOnceToTheNewOnes) {
    prefs.SetInt("appsFlyerUserId", 5);
    OrvantaUser first{nullptr};  // the migration runs as the reporter is made
    // The old value 5 is copied to the new key. There was no old Firebase id, so no new key is
    // created for it, and the marker records that the migration has run.
    EXPECT_EQ(prefs.GetInt("Velkora.Analytics.Orvanta.AppsFlyerUserIdHash"), 5);
    EXPECT_FALSE(prefs.HasKey("Velkora.Analytics.Orvanta.FirebaseUserIdHash"));
    EXPECT_EQ(prefs.GetInt("Velkora.Orvanta.OldIdKeysMigrated"), 1);
    // A changed old key must not be copied again. The second reporter finds the marker set, so the
    // new key keeps 5 and not 6.
    prefs.SetInt("appsFlyerUserId", 6);
    OrvantaUser second{nullptr};
    EXPECT_EQ(prefs.GetInt("Velkora.Analytics.Orvanta.AppsFlyerUserIdHash"), 5);
}

}  // namespace

TEST_F(OrvantaVendor, GameReadyCarriesTheStartUpTimeAndThresholdAheadOfTheCallersDataAndIsSentOnce) {
    Start();
    // The first key deliberately clashes with a value the reporter supplies, and -1 is a value
    // that a real start-up time cannot have.
    const Dictionary data{{"time_since_startup", -1}, {"source", "boot"}};
    auto events = Velkora::ServiceLocator().Resolve<IGameEventsAnalyticsService>();
    ASSERT_TRUE(events);
    events->NotifyGameReady(&data, nullptr);
    events->NotifyGameReady(&data, nullptr);
    std::vector<Dictionary> ready;
    for (const Dictionary& c : Calls("orvanta"))
        if (c.Get("call").AsString() == "logEvent" && c.Get("event").AsString() == "game_ready")
            ready.push_back(c.Get("properties").AsDictionary());
    // Two notifications were made with the same data, but only the first is reported.
    ASSERT_EQ(ready.size(), 1u);
    std::vector<std::string> keys;
    for (const auto& [k, v] : ready[0]) keys.push_back(k);
    // Only the first three keys are compared, in order: two system parameters, then the caller's
    // remaining one. Later parameters may follow without breaking the test.
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 3),
              (std::vector<std::string>{"time_since_startup", "fps_drop_threshold", "source"}));
    // The reporter's own value stands; the caller's clashing one is refused with an error line.
    EXPECT_GE(ready[0].Get("time_since_startup").AsFloat(-1), 0);
    EXPECT_TRUE(
        Has("[GameEventsAnalytics] Event data parameter 'time_since_startup' conflicts with a system "
            "parameter."));
}

TEST_F(OrvantaVendor, AnInterstitialStandingInForAMissingRewardedVideoIsReportedAsNoFill) {
    ads.AttachToEngine();
    Start();
    // Only the rewarded format is withdrawn, so an interstitial can still be shown in its place.
    ads.SetAvailable(platform::AdFormat::Rewarded, false);
    bool done = false;
    VelkoraAdvertising::ShowRewardVideo("chest", [&](AdActionResultType) { done = true; });
    // The callback accepts whatever result arrives. The wait only makes sure that the show has
    // ended before the outbox is read.
    ASSERT_TRUE(RunUntil([&] { return done; }, 1200));
    const Dictionary* replaced = nullptr;
    // Calls returns a new vector, and replaced points into it. The copy must be kept in a named
    // variable, or the pointer would dangle after the loop.
    std::vector<Dictionary> calls = Calls("orvanta");
    for (const Dictionary& c : calls)
        if (c.Get("call").AsString() == "logEvent" && c.Get("event").AsString() == "ad_reward_replaced_with_inter")
            replaced = &c;
    ASSERT_TRUE(replaced);
    const Dictionary& p = replaced->Get("properties").AsDictionary();
    std::vector<std::string> keys;
    for (const auto& [k, v] : p) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"ad_network", "placement", "replacement_reason", "revenue_inter",
                                              "paid_total"}))
        << "the rewarded video never loaded, so it has no revenue; the global parameter follows";
    EXPECT_EQ(p.Get("placement").AsString(), "chest");
    EXPECT_EQ(p.Get("replacement_reason").AsString(), "no_fill");
    EXPECT_FALSE(Has("Unknown replacement type"));
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(OrvantaVendor, GameEventsCarryFrameRateDataOnceSamplingIsOn) {
    Start();
    auto events = Velkora::ServiceLocator().Resolve<IGameEventsAnalyticsService>();
    auto remotes = Velkora::ServiceLocator().Resolve<PerformanceAnalyticsRemotes>();
    ASSERT_TRUE(events && remotes);
    // Selects events by the level_number property and not by event name. The list is rebuilt from
    // the outbox on each call, so index 0 is the first level start and index 1 the second.
    auto levelStarts = [&] {
        std::vector<Dictionary> out;
        for (const Dictionary& c : Calls("orvanta"))
            if (c.Get("call").AsString() == "logEvent" && c.Get("properties").IsDictionary() &&
                c.Get("properties").AsDictionary().Contains("level_number"))
                out.push_back(c.Get("properties").AsDictionary());
        return out;
    };
    events->NotifyGameReady(nullptr, nullptr);  // observation starts here
    const LevelAnalyticsParams level(3);
    events->NotifyLevelStart(level, nullptr, nullptr);
    ASSERT_EQ(levelStarts().size(), 1u);
    EXPECT_FALSE(levelStarts()[0].Contains("fps_range_counters")) << "the shipped switches are off";

    remotes->FPSAnalyticsOn = true;
    // The switch is changed after start-up, so the listeners have to be notified before the new
    // setting is relied on. The frames run next give the sampler something to measure before the
    // second level start.
    remotes->UpdateNotify();
    Frames(5);
    events->NotifyLevelStart(level, nullptr, nullptr);  // no caller data: the samples still come
    ASSERT_EQ(levelStarts().size(), 2u);
    EXPECT_TRUE(levelStarts()[1].Contains("fps_range_counters"));
    EXPECT_TRUE(levelStarts()[1].Contains("frames_count"));
}
