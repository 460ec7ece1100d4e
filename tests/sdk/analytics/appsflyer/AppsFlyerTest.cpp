/*
 * Drives the AppsFlyer integration with made-up vendor callbacks and local files, then judges it
 * by recorded vendor calls, log lines and stored preferences. Most tests start the whole SDK
 * first, and settings or attribution files must be written before that. Conversion data and deep
 * links enter through the static `AppsFlyerEvents` and are looked for again at other vendors, such
 * as Orvanta and AppMetrica. The text hash, the click link and the splitting of links into parts
 * are tested without a running SDK.
 */
#include <fstream>

#include "../vendors/VendorsHarness.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "platform/AppsFlyerSdk.h"
#include "sdk/analytics/GameEvents.h"
#include "sdk/analytics/PurchaseEvents.h"
#include "sdk/analytics/TextHash.h"
#include "sdk/analytics/appsflyer/AppsFlyer.h"
#include "sdk/services/privacy/PrivacyPolicy.h"

using namespace velkora;
using namespace sdktest;

namespace {

TEST(StableTextHash, RunsOverUtf16CodeUnitsUpToTheFirstZero) {
    // The literal with the emoji is split because a hex escape takes in all hex digits that
    // follow, and the "b" would become part of it. The text with a zero inside is given its length
    // of 5, since a plain literal would end at the zero. It must hash like "ab".
    const std::pair<std::string_view, int32_t> cases[] = {
        {"", 371857150},
        {"abc", 1099313834},
        {"\xC3\xA9", 372029253},  // one unit
        {"a\xF0\x9F\x98\x80"
         "b",
         -909217562},  // a surrogate pair is two units
        {std::string_view("ab\0cd", 5), 1093630535},
        {"ab", 1093630535},
    };
    for (auto [text, hash] : cases) EXPECT_EQ(StableTextHash(text), hash) << text;
}

TEST(AppsFlyerClickLink, ThePromotedAppIdIsOnePathSegment) {
    // The id contains a slash, a question mark, an equals sign and a hash, which would otherwise
    // start new path segments, a query or a fragment. Escaped, they stay inside one segment, and
    // the query begins at the first parameter. A space in a value becomes `%20`.
    const std::string link = AppsFlyerCrossPromoClickProcessor::ClickLink(
        "com.game/../evil?x=1#f", {{"af_adset", "Banner"}, {"af_ad", "spring sale"}, {"af_siteid", "Swarmline"}});
    EXPECT_EQ(link, std::string(AppsFlyerCrossPromoClickProcessor::ClickLinkEndpoint) +
                        "com.game%2F..%2Fevil%3Fx%3D1%23f?af_adset=Banner&af_ad=spring%20sale&af_siteid=Swarmline");
}

class AppsFlyer : public VendorsTest {
protected:
    // Call it before `Start`. The stream is a temporary that closes at the end of its statement,
    // so the text is in the file by the time the SDK looks for it.
    void Feed(std::string_view json) {
        std::filesystem::create_directories(dataFolder / "attribution");
        std::ofstream(dataFolder / "attribution" / "appsflyer.json") << json;
    }
    // Returns the properties of the matching events in the order they were logged. The kind of
    // call is tested first, so the event name is read from `logEvent` entries alone.
    std::vector<Dictionary> OrvantaEvents(std::string_view name) const {
        std::vector<Dictionary> out;
        for (const auto& c : Calls("orvanta"))
            if (c.Get("call").AsString() == "logEvent" && c.Get("event").AsString() == name)
                out.push_back(c.Get("properties").AsDictionary());
        return out;
    }
    // Hands out a reference to the service's own data, so each use sees the current state. The
    // resolved pointer is a temporary, and the reference relies on the locator keeping the service
    // alive.
    AppsFlyerDeepLinkData& Install() {
        return Velkora::ServiceLocator().Resolve<IAppsFlyerDeepLinkService>()->InstallDeepLinkData();
    }
    static platform::AppsFlyerDeepLink Deferred(std::string_view value) {
        platform::AppsFlyerDeepLink l;
        l.Status = platform::AppsFlyerDeepLinkStatus::Found;
        l.IsDeferred = true;
        // The value is pasted into the JSON without escaping, so pass plain text without quotes or
        // backslashes.
        l.DeepLinkJson = std::string(R"({"deep_link_value":")") + std::string(value) + R"("})";
        return l;
    }
};

TEST_F(AppsFlyer, ConversionDataFromTheLocalFileReachesTheUserAnalyticsOnceWithoutAdvertisingIds) {
    Feed(R"({"conversion": {"media_source": "organic", "advertising_id": "ad-id-1", "is_first_launch": true}})");
    Start();
    auto conversions = OrvantaEvents("conversion_info");
    ASSERT_EQ(conversions.size(), 1u);
    // The advertising id from the file is gone, and `paid_total` appears as 0 although the file
    // has no such entry.
    EXPECT_EQ(ToJson(conversions[0]),
              R"({"_service":"AppsFlyer","is_first_launch":true,"media_source":"organic","paid_total":0})");

    // The same payload again, or one differing only in the first-launch flag, changes nothing.
    AppsFlyerEvents::OnConversionDataSuccess(
        R"({"media_source": "organic", "advertising_id": "ad-id-1", "is_first_launch": true})");
    AppsFlyerEvents::OnConversionDataSuccess(
        R"({"media_source": "organic", "advertising_id": "ad-id-1", "is_first_launch": false})");
    // Advertising ids alone are not a conversion and leave the stored hash alone.
    const int64_t hash = prefs.GetInt(AppsFlyerConversionSource::ConversionHashKey);
    AppsFlyerEvents::OnConversionDataSuccess(R"({"idfa": "x", "advertising_id": "y"})");
    EXPECT_EQ(prefs.GetInt(AppsFlyerConversionSource::ConversionHashKey), hash);
    EXPECT_EQ(OrvantaEvents("conversion_info").size(), 1u);

    // A different media source is a real change and gives a second event, which shows that the
    // repeats above were held back for being equal.
    AppsFlyerEvents::OnConversionDataSuccess(R"({"media_source": "campaign"})");
    EXPECT_EQ(OrvantaEvents("conversion_info").size(), 2u);
}

TEST_F(AppsFlyer, UnreadableConversionDataIsLoggedWithoutItsText) {
    Start();
    // The text breaks off after a comma, so parsing fails while the id is already in it. The loop
    // then searches each logged line, not just the error.
    AppsFlyerEvents::OnConversionDataSuccess(R"({"advertising_id": "SECRET-AD-ID", )");
    EXPECT_TRUE(Has("AppsFlyerEvents: Error while parsing ConversionData!"));
    for (const auto& l : lines) EXPECT_EQ(l.find("SECRET-AD-ID"), std::string::npos) << l;
}

TEST_F(AppsFlyer, AFinalInstallDeepLinkIsReplacedNeitherByAConversionNorByALaterDeferredLink) {
    Start();
    // AppMetrica is used as the gauge because it passes on this vendor's deep links. The calls are
    // read anew each time, so `count` gives the number at that moment.
    auto deepLinkEvents = [&] { return Events("appmetrica", "reportEvent", "name"); };
    auto count = [&] {
        auto e = deepLinkEvents();
        return std::count(e.begin(), e.end(), "appsflyer_deeplink_received");
    };
    // A deferred link with tracking allowed waits for the conversion to report it.
    AppsFlyerEvents::OnDeepLinkReceived(Deferred("first"));
    EXPECT_TRUE(Install().IsActivated());
    EXPECT_TRUE(Install().IsCanBeUpdated());
    EXPECT_EQ(count(), 0);

    // The conversion replaces "first" with "second", closes the data to further updates and
    // triggers the one report.
    AppsFlyerEvents::OnConversionDataSuccess(R"({"deep_link_value": "second", "idfa": "x"})");
    EXPECT_EQ(Install().DeepLinkValue(), "second");
    EXPECT_FALSE(Install().IsCanBeUpdated());
    EXPECT_EQ(count(), 1);

    // Tries both ways in again, a conversion and a deferred link. Neither may change the value or
    // add a report.
    AppsFlyerEvents::OnConversionDataSuccess(R"({"deep_link_value": "third"})");
    AppsFlyerEvents::OnDeepLinkReceived(Deferred("fourth"));
    EXPECT_EQ(Install().DeepLinkValue(), "second");
    EXPECT_EQ(count(), 1);
    // The flag is stored together with the data, so the cache also tells that the link is final.
    // The `idfa` that came with the conversion is not in it.
    EXPECT_EQ(prefs.GetString(AppsFlyerDeepLinkService::CACHED_INSTALL_DATA_KEY),
              R"({"IsCanBeUpdated":false,"Data":{"deep_link_value":"second"}})");
}

TEST_F(AppsFlyer, TheEventsHandOutTheRegisteredServicesDeepLinkDataElseSayItIsMissing) {
    Start();
    AppsFlyerEvents::SetDeepLinkService(nullptr);
    EXPECT_EQ(AppsFlyerEvents::GetDeepLinkData(DeepLinkType::Install), nullptr);
    // The message ends with the kind of link that was asked for, and the answer is null instead of
    // an empty object.
    EXPECT_EQ(Count("Velkora:E: AppsFlyerEvents: Deep link data not found or not initialized yet: Install"), 1);
    AppsFlyerEvents::SetDeepLinkService(Velkora::ServiceLocator().Resolve<IAppsFlyerDeepLinkService>());
    // Comparing addresses shows that callers get the service's own object, not a copy. The count
    // below stays at 1 because a successful lookup logs no error.
    EXPECT_EQ(AppsFlyerEvents::GetDeepLinkData(DeepLinkType::Install), &Install());
    EXPECT_EQ(Count("Deep link data not found"), 1);
}

TEST_F(AppsFlyer, TheVendorWaitsForTheTermsAndAMissingListenerFailsTheServiceOnly) {
    // A first start: the terms window waits for the player.
    velkora::AdvertisingModuleConfiguration::SetBackEnd(&ads);
    // The startup steps are run one by one, in the order of their load times, so the test can stop
    // and look before the terms are accepted.
    for (auto t : {HookLoadTime::BeforeSplashScreen, HookLoadTime::BeforeSceneLoad, HookLoadTime::AfterSceneLoad})
        RunStartupHooks(SdkStartupHooks(), t);
    Velkora::Initialize();
    // Gives the startup some frames to get as far as it can, so the missing vendor calls below
    // mean that it is waiting.
    Frames(10);
    auto terms = Velkora::ServiceLocator().Resolve<IPrivacyPolicyService>();
    ASSERT_TRUE(terms);
    ASSERT_FALSE(terms->IsGdprAccepted());
    EXPECT_FALSE(Contains(Events("appsflyer", "initSDK", "call"), "initSDK")) << "not before the terms";
    // Nothing leaves for any vendor before the terms are accepted; what the game reports waits.
    CommonEvents::NotifyLevelStart(LevelAnalyticsParams(1));
    EXPECT_TRUE(Events("orvanta", "logEvent", "event").empty());
    EXPECT_TRUE(Events("appmetrica", "reportEvent", "name").empty());
    EXPECT_TRUE(Events("firebase", "logEvent", "name").empty());
    EXPECT_TRUE(Events("appsflyer", "sendEvent", "name").empty());

    struct NoListener final : IAppsFlyerListenerFactory {
        std::shared_ptr<IAppsFlyerListener> CreateListener() override { return nullptr; }
    };
    // Bound while the vendor is still waiting, so this factory is the one asked for a listener
    // once the terms are accepted.
    Velkora::ServiceLocator().Bind<IAppsFlyerListenerFactory>().FromInstance(std::make_shared<NoListener>());
    terms->AcceptPrivacyPolicy();
    // The SDK as a whole must finish initializing even though one of its services fails.
    ASSERT_TRUE(RunUntil([] { return Velkora::IsInitialized(); }));
    EXPECT_TRUE(Has("AppsFlyerListener must be non-null. Not valid factory was provided: "));
    EXPECT_FALSE(Contains(Events("appsflyer", "initSDK", "call"), "initSDK"));
    EXPECT_FALSE(Contains(Events("appsflyer", "startSDK", "call"), "startSDK"));
    EXPECT_TRUE(Has("Service AppsFlyerAnalyticsService initialized with status Failed"));
    CommonEvents::NotifyLevelStart(LevelAnalyticsParams(1));
    EXPECT_TRUE(Contains(Events("orvanta", "logEvent", "event"), "game_start_level")) << "the others go on";
}

}  // namespace

namespace {

TEST_F(AppsFlyer, ThePurchaseConnectorJoinsOnlyWhenEnabledAndThenReportsPurchasesItself) {
    // Works on a copy of the settings so the shared assets stay as they are. Opening the stream
    // empties the copied file, leaving the connector flag as its single entry. The folder is
    // switched before `Start`, so startup reads the copy.
    const auto settings = dataFolder / "sdk-settings";
    std::filesystem::copy(AssetsFolder() / "sdk", settings, std::filesystem::copy_options::recursive);
    std::ofstream(settings / "AppsFlyer" / "AppsFlyerSettings.json") << R"({"_purchaseConnectorEnable": true})";
    Resources::SetFolder(settings);
    Start();
    std::vector<std::string> calls;
    for (const auto& c : Calls("appsflyer")) calls.push_back(c.Get("call").AsString());
    // Gives the position of a call, or the size of the list if it was not made. The assertion
    // below therefore proves that the connector was set up, and the comparison after it also
    // requires `initSDK` to be present.
    auto at = [&](std::string_view s) { return std::find(calls.begin(), calls.end(), s) - calls.begin(); };
    ASSERT_LT(at("purchaseConnectorInit"), std::ptrdiff_t(calls.size()));
    EXPECT_LT(at("initSDK"), at("purchaseConnectorInit"));
    EXPECT_LT(at("startSDK"), at("startObservingTransactions"));
    PurchaseEvents::LogPurchaseSuccess(
        PurchaseAnalyticsParams("store", "google", "inapp", "store", "no_ads", "No ads", "USD", 4.99f, 4.99f));
    // With the connector reporting purchases, the service must not send this one as well, or it
    // would reach AppsFlyer twice.
    EXPECT_TRUE(Events("appsflyer", "validateAndSendInAppPurchase", "productId").empty());
    EXPECT_TRUE(Has("is skipped due to AppsFlyer.PurchaseConnector being enabled"));
    auto listener = Velkora::ServiceLocator().Resolve<IAppsFlyerListener>();
    ASSERT_TRUE(listener && listener->ListenerComponent());
    // The connector's listener has to be on the same game object as the AppsFlyer listener.
    EXPECT_TRUE(listener->ListenerComponent()->gameObject().GetComponent<PurchaseConnectorListener>());
}

TEST_F(AppsFlyer, TheListenerLivesOnItsObjectUnderTheAnalyticsManagerUntilDestroyed) {
    Start();
    auto listener = Velkora::ServiceLocator().Resolve<IAppsFlyerListener>();
    ASSERT_TRUE(listener);
    // A plain pointer that doesn't keep the component alive. After the object is destroyed the
    // test asks the listener again instead of using this one.
    engine::Component* component = listener->ListenerComponent();
    ASSERT_TRUE(component);
    engine::GameObject& object = component->gameObject();
    EXPECT_EQ(object.Name(), AppsFlyerListenerFactory::ListenerObjectName);
    ASSERT_TRUE(object.transform().Parent());
    EXPECT_EQ(object.transform().Parent()->gameObject().Name(), "AnalyticsManager");
    int conversions = 0;
    listener->ConversionDataSuccess().Add(Handler<std::string_view>(this, [&](std::string_view) { ++conversions; }));
    engine::GameObject::Destroy(object);
    Frames(2);
    EXPECT_EQ(listener->ListenerComponent(), nullptr);
    // The shared pointer keeps the listener itself alive past its component, so its event can
    // still be raised and must find no handler left.
    listener->ConversionDataSuccess().Invoke("{}");
    EXPECT_EQ(conversions, 0) << "its callback lists were cleared";
}

TEST_F(AppsFlyer, WithoutTheConnectorNoConnectorCallIsMade) {
    Start();
    // The counterpart of the test with the connector enabled: here the settings stay untouched,
    // and each recorded call is checked.
    for (const auto& c : Calls("appsflyer")) {
        EXPECT_NE(c.Get("call").AsString(), "purchaseConnectorInit");
        EXPECT_NE(c.Get("call").AsString(), "startObservingTransactions");
    }
}

}  // namespace

TEST_F(AppsFlyer, GeneratedLinksAreLoggedAndRaisedAndTheClickProcessorLogsThePromotedAppsLink) {
    Start();
    std::vector<std::string> invites, promos;
    // The handlers write to local lists and are registered on static events under the fixture's
    // address. The same key removes them at the end, before the lists go out of scope.
    AppsFlyerEvents::InviteLinkGenerated().Add(
        Handler<std::string_view>(this, [&](std::string_view l) { invites.emplace_back(l); }));
    AppsFlyerEvents::CrossPromoLinkGenerated().Add(
        Handler<std::string_view>(this, [&](std::string_view l) { promos.emplace_back(l); }));
    // Two spaces count as empty: a warning is logged and the handlers are not called.
    AppsFlyerEvents::OnInviteLinkGenerated("  ");
    AppsFlyerEvents::OnInviteLinkGenerated("https://invite.example/a");
    AppsFlyerEvents::OnInviteLinkGeneratedFailure("offline");
    EXPECT_EQ(invites, std::vector<std::string>{"https://invite.example/a"}) << "an empty link is only logged";
    EXPECT_TRUE(Has("Velkora:W: AppsFlyerEvents: Empty Invite link generated: "));
    EXPECT_TRUE(Has("AppsFlyerEvents: Invite link generation failed: offline"));

    AppsFlyerCrossPromoClickProcessor clicks;
    CrossPromoAdActionParams ad;
    ad.PlatformAppId = "com.example.other";
    clicks.OnClick(ad);
    // A second click before any link has arrived. If it added another handler, the link would be
    // logged twice below.
    clicks.OnClick(ad);
    AppsFlyerEvents::OnCrossPromoLinkGenerated("");
    AppsFlyerEvents::OnCrossPromoLinkGenerated("https://promo.example/b");
    EXPECT_EQ(promos, std::vector<std::string>{"https://promo.example/b"});
    EXPECT_TRUE(Has("AppsFlyerEvents: Empty CrossPromo link generated: "));
    EXPECT_TRUE(Has("AppsFlyerEvents: CrossPromo link generated: https://promo.example/b"));
    EXPECT_EQ(Count("CrossPromo link: https://promo.example/b"), 1)
        << "the processor listens once, however many clicks";
    ASSERT_TRUE(clicks.ClickedAdData());
    EXPECT_EQ(clicks.ClickedAdData()->PlatformAppId, "com.example.other");
    // The ampersand and the equals sign are escaped, so they stay part of the id and don't begin
    // another parameter of the store address.
    EXPECT_EQ(clicks.GetStoreLink("com.example.other&x=1"),
              std::string(StoreLinkBuilder::StorePageAddress) + "com.example.other%26x%3D1");

    // The store page's loading pauses the app natively, its closing resumes it.
    clicks.AppStore();
    // Clears the lines logged so far, so the two counted below belong to this click: one for the
    // pause and one for the resume.
    ClearLines();
    CrossPromoAdActionParams promoted;
    promoted.PlatformAppId = "com.example.third";
    clicks.OnClick(promoted);  // the desktop's store page opens and closes at once
    EXPECT_EQ(Count("Native pausing on Android not implemented"), 2);
    AppsFlyerEvents::InviteLinkGenerated().Remove(HandlerKeyOf(this));
    AppsFlyerEvents::CrossPromoLinkGenerated().Remove(HandlerKeyOf(this));
}

TEST(AppsFlyerDeepLinkParts, ComeFromTheirKeysElseFromAWellFormedLink) {
    using D = AppsFlyerDeepLinkData;
    // One link with all its optional parts. The host comes out without user and port, and the path
    // without query and fragment, with `%20` turned into a space.
    const Dictionary link{{"link", "https://user@promo.example.com:8080/levels/a%20b?x=1#top"}};
    EXPECT_EQ(D::TryGetLink(link), "https://user@promo.example.com:8080/levels/a%20b?x=1#top");
    EXPECT_EQ(D::TryGetScheme(link), "https");
    EXPECT_EQ(D::TryGetHost(link), "promo.example.com");
    EXPECT_EQ(D::TryGetPath(link), "/levels/a b");
    // Separate keys win over the link: its host is "town", but "map" is returned. There is no key
    // for the scheme, so that still comes from the link.
    const Dictionary own{{"link", "swarmline://town"}, {"host", "map"}, {"path", "/land/3"}};
    EXPECT_EQ(D::TryGetScheme(own), "swarmline");
    EXPECT_EQ(D::TryGetHost(own), "map");
    EXPECT_EQ(D::TryGetPath(own), "/land/3");
    // In order: nothing at all, no scheme, an empty scheme, a scheme that starts with a digit, a
    // space in the host and a space in the scheme. Each must give no link and no host instead of a
    // partial result.
    for (const char* bad : {"", "promo.example.com/levels", "://x", "1http://x", "https://a b", "ht tp://x"}) {
        const Dictionary d{{"link", bad}};
        EXPECT_FALSE(D::TryGetLinkUri(d)) << bad;
        EXPECT_FALSE(D::TryGetHost(d)) << bad;
    }
    EXPECT_FALSE(D::TryGetLink(Dictionary{{"link", 5}})) << "only a text is a link";
    EXPECT_FALSE(D::TryGetScheme(Dictionary{}));
    AppsFlyerDeepLinkData data(DeepLinkType::Install, true);
    // The escape has one hex digit where two are needed, so it can't be decoded and the path is
    // kept unchanged.
    data.SetData(Dictionary{{"link", "https://promo.example.com/x%2"}});
    EXPECT_EQ(data.TryGetPath(), "/x%2") << "a broken escape stays as written";
}
