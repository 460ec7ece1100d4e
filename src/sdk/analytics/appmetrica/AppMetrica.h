/*
 * Declares the adapter's settings, its service, its reporters and the installer that ties them
 * together. The installer's overrides are handed the hub's services one kind at a time, and the
 * reporters registered there get the hub's notifications. What a reporter sends goes through the
 * analytics service, whose SendEventToService is the last step before the vendor. Purchase
 * reporting depends on a bit mask that EffectivePurchaseEventsMask picks anew at each check, so a
 * change to the stored override needs no reload of the asset.
 */
#pragma once
// The AppMetrica adapter: the hub's events as a name with JSON parameters, and AppMetrica's reporters for
// level and stage progress, interstitial and rewarded ads, purchases (under a mask a stored value can
// override), rate-us, tutorial, virtual currency and the attribution vendor's deep links. Game and ad
// reports are flushed to the vendor right after they are made.
#include <optional>
#include <string>
#include <string_view>

#include "sdk/analytics/AdEvents.h"
#include "sdk/analytics/AnalyticsModule.h"
#include "sdk/analytics/CrossPromo.h"
#include "sdk/analytics/Reporters.h"

namespace velkora {

namespace AppMetricaAnalyticsConfiguration {
/// The start-up hook (after the first scene has loaded).
void Configure();
}  // namespace AppMetricaAnalyticsConfiguration

// Read fills the three fields from the asset's dictionary; the accessors return them as stored,
// with no range check on the mask. Code that decides whether to send a purchase event should ask
// IsEventEnabled, since GetPurchaseEventsMask ignores the stored override.
class AppMetricaSettings final : public SettingsAsset<AppMetricaSettings> {
public:
    static constexpr std::string_view kTypeName = "AppMetricaSettings";
    static constexpr std::string_view kAssetName = "AppMetricaSettings";
    static constexpr std::string_view kSettingsFolderName = "AppMetrica";

    std::string _appMetricaApiKey;
    bool _isAdRevenueSendingEnabled = false;  ///< Kept in the asset; nothing reads it.
    // 7 is binary 111, so flags 1, 2 and 4 are on until the asset or an override says otherwise.
    int _purchasesEventsMask = 7;

    const std::string& ApiKey() const { return _appMetricaApiKey; }
    bool IsAdRevenueSendingEnabled() const { return _isAdRevenueSendingEnabled; }
    PurchaseEventsMask GetPurchaseEventsMask() const { return PurchaseEventsMask(_purchasesEventsMask); }
    /// The stored override when there is one, else the asset's mask.
    PurchaseEventsMask EffectivePurchaseEventsMask() const;
    // Each bit in flags must be set in the mask, not just one of them. With mask 5, flags 4 gives
    // 5 & 4 = 4 and passes, while flags 6 gives 5 & 6 = 4, which is not 6, and fails. Flags of 0
    // pass with whatever mask is in force.
    bool IsEventEnabled(PurchaseEventsMask flags) const {
        return (int(EffectivePurchaseEventsMask()) & int(flags)) == int(flags);
    }
    // The strings are the keys under which the asset stores its values. A member may be renamed,
    // but its key has to stay or the stored value is no longer found.
    void Read(const Dictionary& d) {
        ReadField(d, "_appMetricaApiKey", _appMetricaApiKey);
        ReadField(d, "_isAdRevenueSendingEnabled", _isAdRevenueSendingEnabled);
        ReadField(d, "_purchasesEventsMask", _purchasesEventsMask);
    }
};

/// The stored override of the purchase events mask.
namespace AppMetricaPurchaseEventsMaskStore {
// Changing this key would leave overrides that are already saved unread.
inline constexpr std::string_view KEY = "VelkoraSDK.AppMetrica.EventsMask";
// An empty result means that no override is stored. It differs from a stored 0, which is a real
// override that turns every flag off.
std::optional<int> TryGetOverride();
void SaveOverride(int mask);
// Once the override is gone the asset's own mask applies again; saving 0 would not have that
// effect.
void ClearOverride();
}  // namespace AppMetricaPurchaseEventsMaskStore

namespace AppMetricaUtility {
/// Asks the vendor to send its buffered events now.
void ForceSendEvents();
}  // namespace AppMetricaUtility

namespace AppMetricaConstants {
namespace EventName {
inline constexpr std::string_view DeepLinkReceived = "appsflyer_deeplink_received";
}
namespace ParameterName {
inline constexpr std::string_view Message = "message";
}
}  // namespace AppMetricaConstants

class IAppMetricaAnalytics {
public:
    virtual ~IAppMetricaAnalytics() = default;
};

// The hub sees this object through the types listed in Interfaces. IResolvable is a base but is
// not in that list, so the service cannot be looked up by it there.
class AppMetricaAnalyticsService final : public AbstractAnalyticsService,
                                         public IAppMetricaAnalytics,
                                         public IResolvable {
public:
    using Interfaces = Implements<IAnalytics, AbstractAnalyticsService, IInitializable, IAppMetricaAnalytics>;
    static constexpr std::string_view kTypeName = "AppMetricaAnalyticsService";
    std::string_view ServiceName() const override { return AnalyticsServiceNames::AppMetrica; }
    std::string_view TypeName() const override { return kTypeName; }
    // Empty because the service takes nothing from the locator at this point.
    void ResolveDependencies(IServiceLocator&) override {}
    void Initialize(bool isTrackingEnabled) override;

protected:
    void SendEventToService(std::string_view eventName, const std::optional<Dictionary>& properties,
                            bool force) override;
};

// The mask 2046 is 2048 - 2, which sets bits 1 to 10 and leaves out bit 0 and everything from 2048
// up. An event whose bit lies outside that range has to be added to the mask before this reporter
// can claim to support it.
class AppMetricaGameEventsAnalytics final : public DeepGameEventsAnalytics {
public:
    static constexpr std::string_view kTypeName = "AppMetricaGameEventsAnalytics";
    using DeepGameEventsAnalytics::DeepGameEventsAnalytics;

protected:
    /// Levels and stages; not game ready, screen show or screen action.
    GameEventsMask SupportedEvents() const override { return GameEventsMask(2046); }
    bool IgnoreLastNotifiedLevelCompleteValue() const override { return true; }
    // An equality test, not a bit test: a value that combines LevelContinue with another flag is
    // not forced.
    bool IsForceSend(GameEventsMask e) const override { return e == GameEventsMask::LevelContinue; }
    void AfterSend(GameEventsMask e) override;
};

// Two moments have real handlers here, the attempt to show and the impression. The empty overrides
// silence the rest: removing one would leave the class abstract or let the base's own handling
// run.
class AppMetricaMediationInterstitialAdsAnalytics final : public AbstractMediationInterstitialAdsAnalyticsWithCounters {
public:
    using AbstractMediationInterstitialAdsAnalyticsWithCounters::AbstractMediationInterstitialAdsAnalyticsWithCounters;
    void SendAdTryShow(const AdActionParams& p) override;
    void SendAdImpressionReceived(const AdActionParams& p) override;
    void SendAdRequested(const AdActionParams&) override {}
    void SendAdLoaded(const AdActionParams&) override {}
    void SendAdLoadFailed(const AdActionParams&) override {}
    void SendAdShow(const AdActionParams&) override {}
    void SendAdShowFailed(const AdActionParams&) override {}
    void SendAdFullyWatched(const AdActionParams&) override {}
    void SendAdClosed(const AdActionParams&) override {}
    void SendAdClicked(const AdActionParams&) override {}
};

// Follows the interstitial reporter, including the empty SendAdFullyWatched, so a rewarded ad
// watched to its end sends nothing from here. The attempt and the impression are what count.
class AppMetricaMediationRewardedAdsAnalytics final : public AbstractMediationRewardedAdsAnalyticsWithCounters {
public:
    using AbstractMediationRewardedAdsAnalyticsWithCounters::AbstractMediationRewardedAdsAnalyticsWithCounters;
    void SendAdTryShow(const AdActionParams& p) override;
    void SendAdImpressionReceived(const AdActionParams& p) override;
    void SendAdRequested(const AdActionParams&) override {}
    void SendAdLoaded(const AdActionParams&) override {}
    void SendAdLoadFailed(const AdActionParams&) override {}
    void SendAdShow(const AdActionParams&) override {}
    void SendAdShowFailed(const AdActionParams&) override {}
    void SendAdFullyWatched(const AdActionParams&) override {}
    void SendAdClosed(const AdActionParams&) override {}
    void SendAdClicked(const AdActionParams&) override {}
};

// No banner, cross-promotion or mediation-initialisation event reaches AppMetrica: these reporters exist
// over the hub's bases, and nothing creates them.
class AppMetricaMediationBannerAdsAnalytics final : public AbstractMediationBannerAdsAnalyticsWithCounters {
public:
    using AbstractMediationBannerAdsAnalyticsWithCounters::AbstractMediationBannerAdsAnalyticsWithCounters;
};
class AppMetricaCrossPromoBannerAdsAnalytics final : public AbstractCrossPromoBannerAdsAnalyticsWithCounters {
public:
    using AbstractCrossPromoBannerAdsAnalyticsWithCounters::AbstractCrossPromoBannerAdsAnalyticsWithCounters;
};
class AppMetricaMediationInitializationAnalytics final : public AbstractMediationInitializationAnalytics {
public:
    using AbstractMediationInitializationAnalytics::AbstractMediationInitializationAnalytics;
};

// Store and offer views are dropped by the empty overrides. The other purchase notifications keep
// the handling of the base class.
class AppMetricaInAppPurchasesAnalytics final : public AbstractInAppPurchasesAnalytics {
public:
    using AbstractInAppPurchasesAnalytics::AbstractInAppPurchasesAnalytics;
    void LogStoreShow(std::string_view, Custom) override {}
    void LogOfferShow(const PurchaseAnalyticsParams&, Custom) override {}
};

/// The hub's "virtual_currency_spend" and "virtual_currency_earn", unchanged.
class AppMetricaEconomicsAnalytics final : public AbstractEconomicsAnalytics {
public:
    using AbstractEconomicsAnalytics::AbstractEconomicsAnalytics;
};

/// The attribution vendor's deep links as "appsflyer_deeplink_received".
class AppMetricaDeeplinkAnalytics final : public AbstractDeepLinkAnalytics {
public:
    // Shares ownership of the analytics object, so it stays alive for as long as this reporter
    // does.
    explicit AppMetricaDeeplinkAnalytics(std::shared_ptr<IAnalytics> analytics) : _analytics(std::move(analytics)) {}
    void SendDeepLinkReceived(std::string_view sourceServiceName, const Dictionary& deepLink) override;

private:
    std::shared_ptr<IAnalytics> _analytics;
};

// Each override receives one hub service and is the place to register this adapter's reporters
// with it. A new reporter class has no effect until one of them creates it.
class AppMetricaInstaller final : public AbstractAnalyticsInstaller<AppMetricaAnalyticsService> {
public:
    static constexpr std::string_view kTypeName = "AppMetricaInstaller";
    std::string_view TypeName() const override { return kTypeName; }

protected:
    using AbstractAnalyticsInstaller::InstallAnalyticsMediationAds;
    void Install() override;
    // Overriding this overload alone would hide the base's others of the same name; the
    // using-declaration above keeps them reachable.
    void InstallAnalyticsMediationAds(IMediationAnalyticsService& service) override;
    void InstallGameEventsAnalytics(IGameEventsAnalyticsService& service) override;
    void InstallIAPAnalytics(IInAppPurchasesAnalyticsService& service) override;
    void InstallRateUsAnalytics(IRateUsAnalyticsService& service) override;
    void InstallTutorialAnalytics(ITutorialAnalyticsService& service) override;
    void InstallEconomicsAnalytics(IEconomicsAnalyticsService& service) override;
    void InstallDeepLinkAnalytics(IDeepLinkAnalyticsService& service) override;
};

}  // namespace velkora
