#pragma once
// The AppsFlyer module: set-up and two-step start of the attribution vendor (initialised once the terms
// are accepted, started with the analytics services), the attribution id kept current for the user
// analytics, and the reporters of levels, ad milestones and revenue, purchases and cross-promotion.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "sdk/analytics/AdEvents.h"
#include "sdk/analytics/AnalyticsModule.h"
#include "sdk/analytics/CrossPromo.h"
#include "sdk/analytics/appsflyer/AppsFlyerDeepLinks.h"

namespace platform {
struct AppsFlyerDeepLink;
}

namespace velkora {

namespace AppsFlyerConfiguration {
/// The start-up hook (after the first scene has loaded).
void Configure();
}  // namespace AppsFlyerConfiguration

/// The vendor's own event and parameter names, and the last milestones its default rules report.
namespace AppsFlyerConstants {
namespace EventNames {
inline constexpr std::string_view ITEM_PURCHASED = "af_purchase",
                                  CROSS_PROMOTION_IMPRESSION = "af_cross_promotion_impression",
                                  REWARDED_WATCHED = "af_ad_reward", INTER_WATCHED = "af_ad_interstitial";
}
namespace Parameters {
inline constexpr std::string_view AD_TYPE = "af_adset", AD_NAME = "af_ad", AD_ID = "af_ad_id",
                                  AD_CAMPAIGN = "af_campaign", AD_SOURCE = "af_siteid", PROMOTED_APP = "af_appid",
                                  REWARDED_COUNT = "af_rewarded_count";
}
inline constexpr int MAX_NOTIFY_LEVEL = 20, MAX_INTERSTITIALS_COUNT = 15, MAX_REWARDED_VIDEOS_COUNT = 10;
}  // namespace AppsFlyerConstants

class AppsFlyerSettings final : public SettingsAsset<AppsFlyerSettings> {
public:
    static constexpr std::string_view kTypeName = "AppsFlyerSettings";
    static constexpr std::string_view kAssetName = "AppsFlyerSettings";
    static constexpr std::string_view kSettingsFolderName = "AppsFlyer";

    PlatformSpecificStringSetting _devKey;
    std::string _iosAppId;
    PlatformSpecificBoolSetting _purchaseConnectorEnable;
    bool _isInitializationAnalyticsActive = false;

    const std::string& DevKey() const { return _devKey.CurrentPlatformValue(); }
    std::string AndroidDevKey() const { return _devKey.GetCurrentPlatformValue(Platform::Android); }
    std::string IosDevKey() const { return _devKey.GetCurrentPlatformValue(Platform::Ios); }
    const PlatformSpecificBoolSetting& PurchaseConnectorEnable() const { return _purchaseConnectorEnable; }
    bool PurchaseConnectorEnabledAndroid() const {
        return _purchaseConnectorEnable.GetCurrentPlatformValue(Platform::Android);
    }
    bool PurchaseConnectorEnabledIos() const { return _purchaseConnectorEnable.GetCurrentPlatformValue(Platform::Ios); }
    const std::string& IosAppId() const { return _iosAppId; }
    bool IsPurchaseConnectorEnabled() const { return _purchaseConnectorEnable.CurrentPlatformValue(); }
    void SetIsPurchaseConnectorEnabled(bool enabled) { _purchaseConnectorEnable.SetCurrentPlatformValue(enabled); }
    bool IsInitializationAnalyticsActive() const { return _isInitializationAnalyticsActive; }
    void Read(const Dictionary& d) {
        ReadField(d, "_devKey", _devKey);
        ReadField(d, "_iosAppId", _iosAppId);
        ReadField(d, "_purchaseConnectorEnable", _purchaseConnectorEnable);
        ReadField(d, "_isInitializationAnalyticsActive", _isInitializationAnalyticsActive);
    }
};

class AppsFlyerAnalyticsOverridesSettings final
    : public AnalyticsConstantsSettings<AppsFlyerAnalyticsOverridesSettings> {
public:
    static constexpr std::string_view kTypeName = "AppsFlyerAnalyticsOverridesSettings";
    static constexpr std::string_view kAssetName = "AppsFlyerAnalyticsOverridesSettings";
    static constexpr std::string_view kSettingsFolderName = "AppsFlyer";

    PlatformSpecificSetting<EventsSequenceLogicSettings> _newGameEventSettings, _newRewardedEventSettings;

    EventsSequenceLogicSettings DefaultGameEventsSettings() const override {
        return {5, AppsFlyerConstants::MAX_NOTIFY_LEVEL};
    }
    EventsSequenceLogicSettings DefaultInterstitialEventsSettings() const override {
        return {5, AppsFlyerConstants::MAX_INTERSTITIALS_COUNT};
    }
    EventsSequenceLogicSettings DefaultRewardedEventsSettings() const override {
        return {5, AppsFlyerConstants::MAX_REWARDED_VIDEOS_COUNT};
    }
    EventsSequenceLogicSettings CurrentNewGameEventSettings() const;
    EventsSequenceLogicSettings CurrentNewRewardedEventSettings() const;
    void Read(const Dictionary& d) {
        AnalyticsConstantsSettings::Read(d);
        ReadField(d, "_newGameEventSettings", _newGameEventSettings);
        ReadField(d, "_newRewardedEventSettings", _newRewardedEventSettings);
    }
};

/// The vendor's callbacks as the module sees them.
class IAppsFlyerListener {
public:
    virtual ~IAppsFlyerListener() = default;
    virtual engine::Event<std::string_view>& ConversionDataSuccess() = 0;
    virtual engine::Event<std::string_view>& ConversionDataFail() = 0;
    virtual engine::Event<const platform::AppsFlyerDeepLink&>& DeepLinkReceived() = 0;
    /// The vendor's answer to its start request: code and description.
    virtual engine::Event<int, std::string_view>& RequestResponseReceived() = 0;
    virtual engine::Event<std::string_view>& InviteLinkGenerated() = 0;
    virtual engine::Event<std::string_view>& InviteLinkGeneratedFailure() = 0;
    virtual engine::Event<std::string_view>& CrossPromoLinkGenerated() = 0;
    /// The component the vendor calls back; none once it is destroyed.
    virtual engine::Component* ListenerComponent() const = 0;
    virtual void SubscribeToDeepLinkEvents() = 0;
};

class AppsFlyerListener;

/// The object the vendor calls back: the listener's component on the kept object "AppsFlyerListener".
class AppsFlyerListenerComponent final : public engine::Component {
public:
    static constexpr const char* kTypeName = "AppsFlyerListenerComponent";
    std::weak_ptr<AppsFlyerListener> Listener;

private:
    void OnDestroyed() override;
};

/// The purchase connector's callback object, on the listener's object while the connector is on.
class PurchaseConnectorListener final : public engine::Component {
public:
    static constexpr const char* kTypeName = "PurchaseConnectorListener";
    /// Empty text is ignored.
    void didReceivePurchaseRevenueValidationInfo(std::string_view validationInfo);
    void didReceivePurchaseRevenueError(std::string_view error);
};

/// Receives the vendor's callbacks while its component lives.
class AppsFlyerListener final : public IAppsFlyerListener {
public:
    AppsFlyerListener();
    /// The component the vendor calls back through.
    void Attach(AppsFlyerListenerComponent& component) { _component = component; }
    engine::Component* ListenerComponent() const override { return _isDestroyed ? nullptr : _component.Get(); }
    /// The component went: the vendor's callbacks stop and every callback list but the response's is cleared.
    void OnComponentDestroyed();
    engine::Event<std::string_view>& ConversionDataSuccess() override { return _conversionSuccess; }
    engine::Event<std::string_view>& ConversionDataFail() override { return _conversionFail; }
    engine::Event<const platform::AppsFlyerDeepLink&>& DeepLinkReceived() override { return _deepLink; }
    engine::Event<int, std::string_view>& RequestResponseReceived() override { return _response; }
    engine::Event<std::string_view>& InviteLinkGenerated() override { return _inviteLink; }
    engine::Event<std::string_view>& InviteLinkGeneratedFailure() override { return _inviteLinkFailure; }
    engine::Event<std::string_view>& CrossPromoLinkGenerated() override { return _crossPromoLink; }
    /// Deep links are passed on from here on; calling it again changes nothing.
    void SubscribeToDeepLinkEvents() override { _deepLinksOn = true; }

private:
    PurchaseConnectorListener* PurchaseConnector() const;

    bool _isDestroyed = false;
    engine::Ref<AppsFlyerListenerComponent> _component;
    engine::Event<std::string_view> _conversionSuccess, _conversionFail;
    engine::Event<std::string_view> _inviteLink, _inviteLinkFailure, _crossPromoLink;
    engine::Event<const platform::AppsFlyerDeepLink&> _deepLink;
    engine::Event<int, std::string_view> _response;
    bool _deepLinksOn = false;
};

class IAppsFlyerListenerFactory {
public:
    virtual ~IAppsFlyerListenerFactory() = default;
    virtual std::shared_ptr<IAppsFlyerListener> CreateListener() = 0;
};
class AppsFlyerListenerFactory final : public IAppsFlyerListenerFactory {
public:
    static constexpr std::string_view kTypeName = "AppsFlyerListenerFactory";
    static constexpr std::string_view ListenerObjectName = "AppsFlyerListener";
    /// A new object of that name, kept across scene loads, carrying the listener's component.
    std::shared_ptr<IAppsFlyerListener> CreateListener() override;
};

/// A sub-module that hooks into the vendor's set-up steps.
class IAppsFlyerModule {
public:
    virtual ~IAppsFlyerModule() = default;
    virtual void Install() = 0;
    virtual void Init() = 0;
    virtual void Start() = 0;
    virtual void SetDebug(bool isDebug) = 0;
    virtual void SetAppsFlyerListener(std::shared_ptr<IAppsFlyerListener> listener) = 0;
};
class AbstractAppsFlyerModule : public IAppsFlyerModule {
public:
    void SetAppsFlyerListener(std::shared_ptr<IAppsFlyerListener> listener) override { Listener = std::move(listener); }
    void Install() override;
    void Start() override {}
    void Init() override {}
    void SetDebug(bool) override {}
    virtual std::string_view TypeName() const = 0;
    std::shared_ptr<IAppsFlyerListener> Listener;
};
class MainAppsFlyerModule final : public AbstractAppsFlyerModule {
public:
    std::string_view TypeName() const override { return "MainAppsFlyerModule"; }
};

/// The purchase connector, present only when the settings enable it.
class AppsFlyerPurchaseConnectorModule final : public AbstractAppsFlyerModule {
public:
    static constexpr std::string_view kTypeName = "AppsFlyerPurchaseConnectorModule";
    std::string_view TypeName() const override { return kTypeName; }
    void Init() override;
    void Start() override;
};

namespace AppsFlyerPurchaseConnectorConfiguration {
/// The start-up hook (after the first scene has loaded); installs the connector when enabled.
void Configure();
}  // namespace AppsFlyerPurchaseConnectorConfiguration

/// The connector's answers; nothing in the SDK subscribes to them.
class AppsFlyerPurchaseConnectorEvents {
public:
    static engine::Event<std::string_view>& DidReceivePurchaseRevenueValidationInfo();
    static engine::Event<std::string_view>& DidReceivePurchaseRevenueError();
    /// Empty text is ignored.
    static void InvokeDidReceivePurchaseRevenueValidationInfo(std::string_view info);
    static void InvokeDidReceivePurchaseRevenueError(std::string_view error);
};

struct AdRevenueData {
    std::string MonetizationNetwork;
    int MediationNetwork = 13;  ///< The vendor's mediation-network number: 3 for AppLovin MAX, 13 custom.
    std::string CurrencyIso4217Code;
    double EventRevenue = 0;
};

class IAppsFlyerAnalytics {
public:
    virtual ~IAppsFlyerAnalytics() = default;
    virtual std::string GetUserId() = 0;
    virtual void SendAdRevenue(const AdRevenueData& data, const std::map<std::string, std::string>& additional) = 0;
};

class AppsFlyerAnalyticsService final : public AbstractAnalyticsService,
                                        public IAppsFlyerAnalytics,
                                        public IResolvable {
public:
    using Interfaces = Implements<IAnalytics, AbstractAnalyticsService, IInitializable, IAppsFlyerAnalytics>;
    static constexpr std::string_view kTypeName = "AppsFlyerAnalyticsService";
    static constexpr double kIdWatchSeconds = 30;  ///< Real seconds between reads of the attribution id.

    std::string_view ServiceName() const override { return AnalyticsServiceNames::AppsFlyer; }
    std::string_view TypeName() const override { return kTypeName; }
    void ResolveDependencies(IServiceLocator&) override {}
    /// Waits for the terms on the routine runner, then initialises the vendor.
    void PreInitialize();
    void Initialize(bool isTrackingEnabled) override;
    std::string GetUserId() override;
    void SendAdRevenue(const AdRevenueData& data, const std::map<std::string, std::string>& additional) override;
    std::shared_ptr<IAppsFlyerListener> Listener() const { return _listener; }
    bool IsVendorInitialised() const { return _vendorInitialised; }

protected:
    void SendEventToService(std::string_view eventName, const std::optional<Dictionary>& properties,
                            bool force) override;

private:
    engine::Routine PreInitializeAfterGdprAccepted();
    void InitialiseVendor();
    bool CreateAndBindAppsFlyerListener();
    void OnResponseReceived(int code, std::string_view description);
    engine::Routine WatchAppsFlyerId();
    std::vector<std::shared_ptr<IAppsFlyerModule>> Modules();

    std::shared_ptr<IAppsFlyerListener> _listener;
    std::shared_ptr<IAppsFlyerDeepLinkService> _deepLinks;
    bool _vendorInitialised = false;
};

class AppsFlyerGameEventConstants final : public GameEventsConstants {
public:
    std::string_view LevelCompleteEventName() const override { return "af_level_achieved"; }
    std::string_view LevelParameter() const override { return "af_level"; }
};

/// "af_level_achieved" with the level number appended, for the milestone levels.
class AppsFlyerGameEventsAnalytics final : public CoreProgressionAnalytics {
public:
    static constexpr std::string_view kTypeName = "AppsFlyerGameEventsAnalytics";
    AppsFlyerGameEventsAnalytics(std::shared_ptr<IGameEventsAnalyticsService> service,
                                 std::shared_ptr<IAnalytics> analytics);
    void NotifyLevelCompleted(const LevelAnalyticsParams& level, bool completed, const Dictionary* data,
                              const AnalyticsEventCustomParameters* customParams) override;

protected:
    void SendLevelCompletedEvent(std::string_view eventName, Dictionary properties,
                                 const AnalyticsEventCustomParameters* customParams, const LevelAnalyticsParams& level,
                                 bool completed) override;
};

/// "af_level_achieved" with "af_level" for every completed level.
class AppsFlyerNewGameEventsAnalytics final : public CoreProgressionAnalytics {
public:
    static constexpr std::string_view kTypeName = "AppsFlyerNewGameEventsAnalytics";
    AppsFlyerNewGameEventsAnalytics(std::shared_ptr<IGameEventsAnalyticsService> service,
                                    std::shared_ptr<IAnalytics> analytics);
    void NotifyLevelCompleted(const LevelAnalyticsParams& level, bool completed, const Dictionary* data,
                              const AnalyticsEventCustomParameters* customParams) override;

protected:
    bool IgnoreLastNotifiedLevelCompleteValue() const override { return true; }
    void SendLevelCompletedEvent(std::string_view eventName, Dictionary properties,
                                 const AnalyticsEventCustomParameters* customParams, const LevelAnalyticsParams& level,
                                 bool completed) override;
};

class AppsFlyerMediationAdsAnalytics final : public AbstractMediationAdsAnalytics<AppsFlyerAnalyticsOverridesSettings> {
public:
    using AbstractMediationAdsAnalytics::AbstractMediationAdsAnalytics;
    void SendAdFullyWatched(const AdActionParams& p) override;
    void SendAdImpressionReceived(const AdActionParams& p) override;
    /// "AppLovin" gives 3, "Editor" 13 silently, any other name 13 with an error.
    static int MapMediation(std::string_view mediationName);
};

class AppsFlyerNewRewardedAdsAnalytics final
    : public AbstractMediationAdsAnalytics<AppsFlyerAnalyticsOverridesSettings> {
public:
    using AbstractMediationAdsAnalytics::AbstractMediationAdsAnalytics;
    void SendAdFullyWatched(const AdActionParams& p) override;
};

class AppsFlyerInAppPurchasesAnalytics final : public IInAppPurchasesAnalytics {
public:
    void LogStoreShow(std::string_view, Custom) override {}
    void LogOfferShow(const PurchaseAnalyticsParams&, Custom) override {}
    void LogPurchaseInit(const PurchaseAnalyticsParams&, Custom) override {}
    void LogPurchaseSuccess(const PurchaseAnalyticsParams& p, Custom c) override;
    void LogPurchaseError(const PurchaseAnalyticsParams&, Custom) override {}
};

class AppsFlyerCrossPromoAdsAnalytics final : public AbstractCrossPromoAdsAnalytics {
public:
    void SendAdImpressionReceived(const CrossPromoAdActionParams& p) override;
};

/// The device's app-store page: raised when one starts loading and when it closes.
class IAppStoreUtility {
public:
    virtual ~IAppStoreUtility() = default;
    virtual engine::Event<>& OnLoadingStarted() = 0;
    virtual engine::Event<>& OnClosed() = 0;
};

/// Over the platform's store-page notifications.
class AppStoreUtility final : public IAppStoreUtility {
public:
    AppStoreUtility();
    ~AppStoreUtility() override;
    engine::Event<>& OnLoadingStarted() override { return _loadingStarted; }
    engine::Event<>& OnClosed() override { return _closed; }

private:
    engine::Event<> _loadingStarted, _closed;
};

/// The store page of an app id.
namespace StoreLinkBuilder {
inline constexpr std::string_view StorePageAddress = "https://play.google.com/store/apps/details?id=";
/// The address with the app id encoded as one query value, so that it cannot change where the link goes.
std::string GetStoreLink(std::string_view appId);
}  // namespace StoreLinkBuilder

/// Attributes a cross-promotion click and opens the store; offline, also opens the click link.
class AppsFlyerCrossPromoClickProcessor final : public ICrossPromoClickProcessor {
public:
    static constexpr std::string_view kTypeName = "AppsFlyerCrossPromoClickProcessor";
    static constexpr std::string_view ClickLinkEndpoint = "https://app.appsflyer.com/";
    void OnClick(const CrossPromoAdActionParams& adData) override;
    /// The click link: the endpoint, the app id as one encoded path segment, "?" and the parameters.
    static std::string ClickLink(std::string_view appId,
                                 const std::vector<std::pair<std::string, std::string>>& parameters);
    /// The last clicked ad, none before the first click.
    const std::optional<CrossPromoAdActionParams>& ClickedAdData() const { return _clickedAdData; }
    /// Made on first use; while its store page loads the app is natively paused.
    IAppStoreUtility& AppStore();
    /// The store page link of an app id.
    std::string GetStoreLink(std::string_view appId) const { return StoreLinkBuilder::GetStoreLink(appId); }

private:
    bool _listensForLinks = false;
    std::optional<CrossPromoAdActionParams> _clickedAdData;
    std::unique_ptr<AppStoreUtility> _appStoreUtility;
};

/// Percent-encodes everything but unreserved characters (letters, digits, "-", ".", "_", "~").
std::string PercentEncode(std::string_view text);

class AppsFlyerInstaller final : public AbstractAnalyticsInstaller<AppsFlyerAnalyticsService> {
public:
    static constexpr std::string_view kTypeName = "AppsFlyerInstaller";
    std::string_view TypeName() const override { return kTypeName; }

protected:
    void Install() override;
    void InstallAnalyticsMediationAds(IMediationAnalyticsService& service) override;
    void InstallAnalyticsUser(IUserAnalyticsService& service) override;
    void InstallGameEventsAnalytics(IGameEventsAnalyticsService& service) override;
    void InstallIAPAnalytics(IInAppPurchasesAnalyticsService& service) override;
    void InstallAnalyticsCrossPromoAds(ICrossPromoAnalyticsService& service) override;
};

}  // namespace velkora
