/*
 * Declares the Orvanta adapter around a single OrvantaService, which owns the client and is shared
 * by the reporters through shared pointers. Most reporter classes derive from a hub base class
 * that builds the common events, and they differ only in the hooks they override: an empty body
 * silences an event, and a CreateParameters override adds to its parameters. OrvantaInstaller
 * creates the reporters and registers them family by family. Calls may come before the service is
 * initialised, and the service then either holds the value or skips the call with a warning.
 */
#pragma once
// The adapter for the studio's own analytics service: its start-up hook and installer, settings, the
// service that owns the client, the user reporter (ids, consent results, start-up timings) and the game,
// ad, link and purchase families with Orvanta's differences from the hub's.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/analytics/AdEvents.h"
#include "sdk/analytics/AnalyticsModule.h"
#include "sdk/analytics/CrossPromo.h"
#include "sdk/analytics/Reporters.h"
#include "sdk/analytics/orvanta/OrvantaClient.h"

namespace velkora {

namespace OrvantaConfiguration {
/// The start-up hook (after the first scene has loaded).
void Configure();
}  // namespace OrvantaConfiguration

// API key and server name, stored per platform. The Platform... getters return a reference to the
// value for the running platform and are what OrvantaService::Initialize reads; the Android and
// Ios getters return copies for a named platform, whichever one is running.
class OrvantaSettings final : public SettingsAsset<OrvantaSettings> {
public:
    static constexpr std::string_view kTypeName = "OrvantaSettings";
    static constexpr std::string_view kAssetName = "OrvantaSettings";
    static constexpr std::string_view kSettingsFolderName = "Orvanta";
    static constexpr std::string_view DefaultServerName = "EU1";

    PlatformSpecificStringSetting _apiKey;
    // Starts with the default server for all three platform values, so the order of the arguments
    // makes no difference while they are equal. The API key has no such default.
    PlatformSpecificStringSetting _serverName{std::string(DefaultServerName), std::string(DefaultServerName),
                                              std::string(DefaultServerName)};

    std::string AndroidApiKey() const { return _apiKey.GetCurrentPlatformValue(Platform::Android); }
    std::string AndroidServerName() const { return _serverName.GetCurrentPlatformValue(Platform::Android); }
    std::string IosApiKey() const { return _apiKey.GetCurrentPlatformValue(Platform::Ios); }
    std::string IosServerName() const { return _serverName.GetCurrentPlatformValue(Platform::Ios); }
    const PlatformSpecificStringSetting& APIKey() const { return _apiKey; }
    const PlatformSpecificStringSetting& ServerName() const { return _serverName; }
    const std::string& PlatformApiKey() const { return _apiKey.CurrentPlatformValue(); }
    const std::string& PlatformServerName() const { return _serverName.CurrentPlatformValue(); }
    // The key texts must match the stored settings. They equal the member names, so renaming a
    // member doesn't require renaming its key.
    void Read(const Dictionary& d) {
        ReadField(d, "_apiKey", _apiKey);
        ReadField(d, "_serverName", _serverName);
    }
};

namespace OrvantaConstants {
namespace EventName {
// These texts are sent as event names, so changing one starts a new event in the collected data.
// Each id has two names: the plain one for an id seen for the first time, and the one ending in
// "_changed" for an id that differs from the stored one.
inline constexpr std::string_view VlSdkInit = "vl_sdk_init", CmpChoice = "cmp_choice",
                                  UsPrivacyChoice = "us_privacy_choice", CmpUpdateTryShow = "cmp_update_try_show",
                                  UsPrivacyUpdateTryShow = "us_privacy_update_try_show",
                                  AppsFlyerId = "sdk_appsflyer_id", AppsFlyerIdChanged = "sdk_appsflyer_id_changed",
                                  DeepLinkReceived = "appsflyer_deeplink_received",
                                  FirebaseAppInstanceId = "sdk_fbs_app_instance_id",
                                  FirebaseAppInstanceIdChanged = "sdk_fbs_app_instance_id_changed",
                                  REWARDED_INTERSTITIAL_REPLACEMENT = "ad_reward_replaced_with_inter";
}
namespace ParameterName {
// Keys of the event properties. The pairs with and without "_no_user" belong together: the second
// is the first minus the user-dependent time, and is sent only when there was such time.
inline constexpr std::string_view Message = "message", LevelNumber = "level_number", LevelId = "level_id", Num = "num",
                                  Time = "time", AdditionalConsents = "addtl_consents", TcfString = "tcf_string",
                                  GppString = "gpp_string", GppSegmentsIds = "gpp_segment_ids",
                                  SaleOptOut = "us_sale_opt_out", SharingOptOut = "us_sharing_opt_out",
                                  ParseError = "parse_error", TimeSinceStartup = "time_since_startup",
                                  SdkInitTime = "sdk_init_time", WithoutUserSdkInitTime = "sdk_init_time_no_user",
                                  ModulesInfo = "modules_info", InitTime = "init_time",
                                  WithoutUserInitTime = "init_time_no_user", AppsFlayerId = "appsflyer_device_id",
                                  FirebaseAppInstanceId = "app_instance_id", INTERSTITIAL_REVENUE = "revenue_inter",
                                  REWARDED_REVENUE = "revenue_rewarded", REPLACEMENT_REASON = "replacement_reason";
}
namespace SaveKeys {
// The two Legacy keys are only read, by OrvantaUser's migration. OldPrefsMigration marks that
// migration as done, and its presence alone counts, not its value. Changing its text would make
// the migration run again on existing installations and replace newer stored ids with the old
// ones.
inline constexpr std::string_view LegacyAppsFlyerUserId = "appsFlyerUserId", LegacyFirebaseUserId = "firebaseUserId",
                                  OldPrefsMigration = "Velkora.Orvanta.OldIdKeysMigrated";
}
/// "none", "no_fill", "higher_ecpm", else "Unknown" (the first and the last log an error).
std::string GetReplacementReasonStringValue(AdReplacementType replacementType);
}  // namespace OrvantaConstants

// The narrow view of the service for callers that hold only an IAnalytics. OrvGameEventsAnalytics
// obtains it with a dynamic cast and so needn't know the concrete service class.
class IOrvanta {
public:
    virtual ~IOrvanta() = default;
    virtual void ForceSendEvents() = 0;
    virtual void SetAppsFlyerId(std::string_view userId) = 0;
    virtual void SetGameLevelNumber(int gameLevel, std::optional<int> levelStage) = 0;
};

// Owns the client and is the way to it for the reporters. It also acts as the A/B test reporter,
// so the installer registers it directly for that family.
class OrvantaService final : public AbstractAnalyticsService,
                             public IOrvanta,
                             public IAbTestsAnalytics,
                             public IResolvable {
public:
    using Interfaces = Implements<IAnalytics, AbstractAnalyticsService, IInitializable, IOrvanta, IAbTestsAnalytics>;
    static constexpr std::string_view kTypeName = "OrvantaService";

    std::string_view ServiceName() const override { return AnalyticsServiceNames::Orvanta; }
    std::string_view TypeName() const override { return kTypeName; }
    int Priority() const override { return 10; }
    // Empty because the service takes nothing from the locator; its settings come from
    // OrvantaSettings::Instance() in Initialize.
    void ResolveDependencies(IServiceLocator&) override {}
    void Initialize(bool isTrackingEnabled) override;

    // Does nothing but warn before Initialize. SendEventToService also calls it, for events sent
    // with force set.
    void ForceSendEvents() override;
    void SetAppsFlyerId(std::string_view userId) override;
    /// Before the client exists the latest level is held and handed over at initialisation.
    void SetGameLevelNumber(int gameLevel, std::optional<int> levelStage) override;
    // Not part of IOrvanta, so it can be called only through the concrete service. A value passed
    // before Initialize isn't kept.
    void SetMinTimeBetweenSessionsMillis(int64_t millis);
    // Values are converted to text before they reach the client, so numbers and flags arrive as
    // strings.
    void SetAbProperties(std::string_view remoteServiceAbbreviation, const Dictionary& properties) override;
    void RemoveAbProperties() override;

protected:
    // Receives the event in its final form and hands it to the client. With force set, it also
    // flushes, so the event doesn't wait for a later send.
    void SendEventToService(std::string_view eventName, const std::optional<Dictionary>& properties,
                            bool force) override;

private:
    /// The client, or none with a warning naming the call made too early.
    Orvanta* Client(std::string_view call);

    // Null until Initialize creates it, and not reset by any method afterwards. Code in this class
    // has to go through Client() or test it for null.
    std::unique_ptr<Orvanta> _orvanta;
    // The outer optional says whether a level is waiting, the inner one whether that level has a
    // stage. It is filled only while _orvanta is null and emptied in Initialize.
    std::optional<std::pair<int, std::optional<int>>> _heldLevel;
};

/// Ids, consent results and start-up timings. Id events go out once per new or changed id.
class OrvantaUser final : public AbstractUserAnalytics, public AbstractUserIdAnalytics {
public:
    /// Runs the migration of the ids' old storage keys.
    explicit OrvantaUser(std::shared_ptr<OrvantaService> orvanta);

    // Keeps Orvanta's stored ids apart from those of other reporters that use the same key names.
    // Changing it would make ids already stored under the old prefix impossible to find, and they
    // would count as new.
    std::string_view SaveKeyPrefix() const override { return "Orvanta"; }
    /// Orvanta takes no foreground event.
    void SendAppForeground() override {}
    // Sent with force, like the consent and id events of this class, so these rare events are
    // flushed at once.
    void SendVelkoraSdkInitialized(const IVelkoraInitInfo& initInfo) override;
    void SendCmpClosed(const CmpFormInfo& info) override;
    void SendUsPrivacyClosed(const UsPrivacyFormInfo& info) override;
    // Passes the id to the client on each call, whereas SendFirebaseID only sends an event; both
    // send that event only if the stored id is missing or different.
    void SendAppsFlyerID(std::string_view id) override;
    void SendFirebaseID(std::string_view id) override;

    // Safe to repeat: after the first complete run it returns at the marker key. The constructor
    // already calls it.
    void MigrateOldKeysIfNeeded();

private:
    // The concrete service rather than IAnalytics, because SendAppsFlyerID needs a client setter
    // as well as SendEvent.
    std::shared_ptr<OrvantaService> _orvanta;
};

// Orvanta receives the hub's common events of these kinds unchanged.
class OrvConversionAnalytics final : public AbstractConversionAnalytics {
public:
    using AbstractConversionAnalytics::AbstractConversionAnalytics;
};
class OrvEconomicsAnalytics final : public AbstractEconomicsAnalytics {
public:
    using AbstractEconomicsAnalytics::AbstractEconomicsAnalytics;
};
class OrvantaApplicationHealth final : public AbstractApplicationHealthAnalytics {
public:
    using AbstractApplicationHealthAnalytics::AbstractApplicationHealthAnalytics;
};
class OrvantaRemoteConfigAnalytics final : public AbstractRemoteConfigAnalytics {
public:
    using AbstractRemoteConfigAnalytics::AbstractRemoteConfigAnalytics;
};
class OrvServicesResponseAnalytics final : public AbstractServicesResponseAnalytics {
public:
    using AbstractServicesResponseAnalytics::AbstractServicesResponseAnalytics;
};

// Adds three things to the hub's game events: the current level is passed to the client, missing
// levels on the game, win and lose screens are warned about, and performance data is added to
// every event but game-ready.
class OrvGameEventsAnalytics final : public DeepGameEventsAnalytics {
public:
    static constexpr std::string_view kTypeName = "OrvGameEventsAnalytics";
    OrvGameEventsAnalytics(std::shared_ptr<IGameEventsAnalyticsService> service, std::shared_ptr<IAnalytics> analytics,
                           std::shared_ptr<IGameEventsConstants> constants);

protected:
    void FillGameReadyEventData(Dictionary& properties) override;
    // Claims the whole set of events, so none is left out on account of its kind.
    GameEventsMask SupportedEvents() const override { return GameEventsMask::All; }
    bool IgnoreLastNotifiedLevelCompleteValue() const override { return true; }
    // Hands level and stage to the service, which holds them if the client doesn't exist yet; an
    // early event therefore doesn't lose its level.
    void BeforeProcessEvent(GameEventsMask e, std::optional<int> level, std::optional<int> stage,
                            std::string_view screen) override;
    // A check for the integrating developer: its only effect is a log warning.
    void BeforeFillEventData(GameEventsMask e, std::optional<int> level, std::optional<int> stage,
                             std::string_view screen) override;
    // Returns a new dictionary and leaves the caller's data untouched.
    Dictionary TransformEventData(GameEventsMask e, const Dictionary& data) override;

private:
    // The same object as the analytics passed to the constructor, seen as IOrvanta. It is null if
    // that object doesn't implement the interface, and levels are then not passed on while events
    // still go out.
    std::shared_ptr<IOrvanta> _orvanta;
};

/// Orvanta's additions to every parameter set of the full-screen families, and its destroy events.
Dictionary OrvDestroyParameters(Dictionary parameters, const AdActionParams& p);
namespace OrvMediationAdsAnalyticsHelper {
/// Sets "bid_floor" when the ad has one; leaves the parameters alone otherwise.
void AddBidFloorParameter(Dictionary& parameters, const AdActionParams& p);
}  // namespace OrvMediationAdsAnalyticsHelper

// Interstitial events with a bid floor and, for an ad that stands in for another, the replacement
// reason. Show, click and close are silenced; the destroy events are built here, and the failed
// one also carries the error code and text.
class OrvMediationInterstitialAdsAnalytics final : public AbstractMediationInterstitialAdsAnalyticsWithCounters {
public:
    using AbstractMediationInterstitialAdsAnalyticsWithCounters::AbstractMediationInterstitialAdsAnalyticsWithCounters;
    void SendAdShow(const AdActionParams&) override {}
    void SendAdClicked(const AdActionParams&) override {}
    void SendAdClosed(const AdActionParams&) override {}
    void SendAdTryDestroy(const AdActionParams& p) override;
    void SendAdDestroy(const AdActionParams& p) override;
    void SendAdDestroyFailed(const AdActionParams& p) override;

protected:
    // Also used by the three destroy methods, so a parameter added here appears in those events
    // too.
    Dictionary CreateParameters(const AdActionParams& p, bool includeImpressionData, bool includeMediation,
                                bool includeAdNetwork) const override;
};

// The rewarded counterpart of the interstitial class. It silences the fully-watched event as well
// and adds no replacement reason.
class OrvMediationRewardedAdsAnalytics final : public AbstractMediationRewardedAdsAnalyticsWithCounters {
public:
    using AbstractMediationRewardedAdsAnalyticsWithCounters::AbstractMediationRewardedAdsAnalyticsWithCounters;
    void SendAdShow(const AdActionParams&) override {}
    void SendAdClicked(const AdActionParams&) override {}
    void SendAdClosed(const AdActionParams&) override {}
    void SendAdFullyWatched(const AdActionParams&) override {}
    void SendAdTryDestroy(const AdActionParams& p) override;
    void SendAdDestroy(const AdActionParams& p) override;
    void SendAdDestroyFailed(const AdActionParams& p) override;

protected:
    Dictionary CreateParameters(const AdActionParams& p, bool includeImpressionData, bool includeMediation,
                                bool includeAdNetwork) const override;
};

// Silences click, close, load and show for banners and changes nothing else in the base class.
// Unlike the full-screen classes, it adds no bid floor and no destroy events.
class OrvMediationBannerAdsAnalytics final : public AbstractMediationBannerAdsAnalyticsWithCounters {
public:
    using AbstractMediationBannerAdsAnalyticsWithCounters::AbstractMediationBannerAdsAnalyticsWithCounters;
    void SendAdClicked(const AdActionParams&) override {}
    void SendAdClosed(const AdActionParams&) override {}
    void SendAdLoaded(const AdActionParams&) override {}
    void SendAdShow(const AdActionParams&) override {}
};

// Drops the mediation start event and reports only bid floor errors, with the error type, the
// country code and the ad format as text.
class OrvMediationInitializationAnalytics final : public AbstractMediationInitializationAnalytics {
public:
    using AbstractMediationInitializationAnalytics::AbstractMediationInitializationAnalytics;
    void SendMediationInit(std::string_view, std::string_view) override {}
    void SendDynamicBidFloorError(std::string_view countryCode, std::string_view errorType,
                                  std::string_view adFormat) override;
};

// Silences visibility, show, click and close for cross-promotion banners; whatever else the base
// class reports is left as it is.
class OrvCrossPromoBannerAdsAnalytics final : public AbstractCrossPromoBannerAdsAnalyticsWithCounters {
public:
    using AbstractCrossPromoBannerAdsAnalyticsWithCounters::AbstractCrossPromoBannerAdsAnalyticsWithCounters;
    void SendAdVisibilityChanged(const CrossPromoAdActionParams&, bool) override {}
    void SendAdShow(const CrossPromoAdActionParams&) override {}
    void SendAdClicked(const CrossPromoAdActionParams&) override {}
    void SendAdClosed(const CrossPromoAdActionParams&) override {}
};

/// A rewarded video replaced by an interstitial, as "ad_reward_replaced_with_inter".
class OrvAdReplaceAnalytics : public IAdReplaceAnalytics {
public:
    // Takes shared ownership of the analytics object, which must not be null, as SendAdReplaced
    // uses it without a check.
    explicit OrvAdReplaceAnalytics(std::shared_ptr<IAnalytics> analytics) : Analytics(std::move(analytics)) {}
    void SendAdReplaced(const AdReplacementData& data) override;
    std::shared_ptr<IAnalytics> Analytics;

protected:
    // The event name and the parameter names come from virtual methods, so a derived class can
    // rename them and keep the logic of SendAdReplaced, including its filter on ad types.
    virtual std::string_view RewarderReplacedByInterstitialEventName() const {
        return OrvantaConstants::EventName::REWARDED_INTERSTITIAL_REPLACEMENT;
    }
    virtual std::string_view AdNetworkParameter() const { return "ad_network"; }
    virtual std::string_view PlacementParameter() const { return "placement"; }
    virtual std::string_view ReasonParameter() const { return OrvantaConstants::ParameterName::REPLACEMENT_REASON; }
    // Two revenues travel in one event: this key holds that of the interstitial shown, and the
    // rewarded key that of the video it replaced, which is sent only when known.
    virtual std::string_view InterstitialRevenueParameter() const {
        return OrvantaConstants::ParameterName::INTERSTITIAL_REVENUE;
    }
    virtual std::string_view RewardedRevenueParameter() const {
        return OrvantaConstants::ParameterName::REWARDED_REVENUE;
    }
};

/// The attribution vendor's deep links as "appsflyer_deeplink_received".
class OrvantaDeepLinkAnalytics final : public AbstractDeepLinkAnalytics {
public:
    // The pointer is used without a null check when a link arrives, so a valid analytics object is
    // required.
    explicit OrvantaDeepLinkAnalytics(std::shared_ptr<IAnalytics> analytics) : _analytics(std::move(analytics)) {}
    void SendDeepLinkReceived(std::string_view sourceServiceName, const Dictionary& deepLink) override;

private:
    std::shared_ptr<IAnalytics> _analytics;
};

// Changes one answer only, the one on sending fps data; the purchase events themselves come from
// the base class.
class OrvInAppPurchasesAnalytics final : public AbstractInAppPurchasesAnalytics {
public:
    using AbstractInAppPurchasesAnalytics::AbstractInAppPurchasesAnalytics;

protected:
    bool ShouldSendFpsData() const override { return true; }
};

// Registers Orvanta's reporters for each family the hub offers. The using declarations below
// matter: the overrides that take a service would otherwise hide the base overloads of the same
// name that take a reporter and an ad type, and the calls to those in the .cpp file wouldn't
// compile.
class OrvantaInstaller final : public AbstractAnalyticsInstaller<OrvantaService> {
public:
    static constexpr std::string_view kTypeName = "OrvantaInstaller";
    std::string_view TypeName() const override { return kTypeName; }

protected:
    using AbstractAnalyticsInstaller::InstallAnalyticsCrossPromoAds;
    using AbstractAnalyticsInstaller::InstallAnalyticsMediationAds;
    void Install() override;
    void InstallAbTestsAnalytics(IAbTestsAnalyticsService& service) override;
    void InstallAnalyticsCrossPromoAds(ICrossPromoAnalyticsService& service) override;
    // Registers the initialisation reporter, one reporter each for banner, interstitial and
    // rewarded ads, and the one for replaced ads.
    void InstallAnalyticsMediationAds(IMediationAnalyticsService& service) override;
    void InstallAnalyticsUser(IUserAnalyticsService& service) override;
    void InstallApplicationHealthAnalytics(IApplicationHealthAnalyticsService& service) override;
    void InstallRemotesAnalytics(IRemoteConfigAnalyticsService& service) override;
    void InstallServiceResponseAnalytics(IServiceResponseAnalyticsService& service) override;
    void InstallDeepLinkAnalytics(IDeepLinkAnalyticsService& service) override;
    void InstallEconomicsAnalytics(IEconomicsAnalyticsService& service) override;
    // Replaces the base step instead of extending it, so anything the base class would install for
    // game events is not installed for Orvanta.
    void InstallGameEventsAnalytics(IGameEventsAnalyticsService& service) override;
    void InstallIAPAnalytics(IInAppPurchasesAnalyticsService& service) override;
    void InstallRateUsAnalytics(IRateUsAnalyticsService& service) override;
    void InstallTutorialAnalytics(ITutorialAnalyticsService& service) override;
};

}  // namespace velkora
