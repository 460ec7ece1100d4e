#pragma once
// The ad event families a vendor builds its ad reporters from: the counters-based banner, interstitial
// and rewarded reporters, the mediation-initialisation reporter, a vendor's per-platform reporting rules
// and the ad sequence rule. Every event goes out through the vendor service given to the reporter.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/analytics/Categories.h"
#include "sdk/analytics/SequenceRule.h"
#include "sdk/core/Settings.h"

namespace velkora {

/// A vendor's reporting rules for game events, interstitials and rewarded videos. T is the vendor's
/// asset class: it gives kAssetName, kSettingsFolderName and may override the default rules.
template <class T>
class AnalyticsConstantsSettings : public SettingsAsset<T> {
public:
    PlatformSpecificSetting<EventsSequenceLogicSettings> _gameEventSettings, _interstitialEventSettings,
        _rewardedEventSettings;

    virtual ~AnalyticsConstantsSettings() = default;
    virtual EventsSequenceLogicSettings DefaultGameEventsSettings() const { return {}; }
    virtual EventsSequenceLogicSettings DefaultInterstitialEventsSettings() const { return {}; }
    virtual EventsSequenceLogicSettings DefaultRewardedEventsSettings() const { return {}; }
    virtual bool HasGameEvents() const { return true; }
    virtual bool HasInterEvents() const { return true; }
    virtual bool HasRewardedEvents() const { return true; }

    /// The platform's rule when customised, else the vendor's default.
    EventsSequenceLogicSettings CurrentGameEventSettings() const {
        return Pick(_gameEventSettings, DefaultGameEventsSettings());
    }
    EventsSequenceLogicSettings CurrentInterstitialEventSettings() const {
        return Pick(_interstitialEventSettings, DefaultInterstitialEventsSettings());
    }
    EventsSequenceLogicSettings CurrentRewardedEventSettings() const {
        return Pick(_rewardedEventSettings, DefaultRewardedEventsSettings());
    }
    void Read(const Dictionary& d) {
        ReadField(d, "_gameEventSettings", _gameEventSettings);
        ReadField(d, "_interstitialEventSettings", _interstitialEventSettings);
        ReadField(d, "_rewardedEventSettings", _rewardedEventSettings);
    }

private:
    static EventsSequenceLogicSettings Pick(const PlatformSpecificSetting<EventsSequenceLogicSettings>& s,
                                            EventsSequenceLogicSettings fallback) {
        const EventsSequenceLogicSettings& current = s.CurrentPlatformValue();
        return current.IsCustomized ? current : fallback;
    }
};

/// Whether an ad count is reported under the rule of its ad type (rewarded or interstitial only).
bool IsAdCountReported(const EventsSequenceLogicSettings& rewarded, const EventsSequenceLogicSettings& interstitial,
                       int value, AdType adType);

/// A vendor's ad reporter that does nothing until the vendor overrides an operation.
template <class T>
class AbstractMediationAdsAnalytics : public IMediationAdsAnalytics {
public:
    AbstractMediationAdsAnalytics(std::shared_ptr<IMediationAnalyticsService> service,
                                  std::shared_ptr<IAnalytics> analytics)
        : Analytics(std::move(analytics)), Overrides(T::Instance()), MediationAnalyticsService(std::move(service)) {}

    void SendAdRequested(const AdActionParams&) override {}
    void SendAdLoaded(const AdActionParams&) override {}
    void SendAdLoadFailed(const AdActionParams&) override {}
    void SendAdTryShow(const AdActionParams&) override {}
    void SendAdShow(const AdActionParams&) override {}
    void SendAdShowFailed(const AdActionParams&) override {}
    void SendAdFullyWatched(const AdActionParams&) override {}
    void SendAdClosed(const AdActionParams&) override {}
    void SendAdClicked(const AdActionParams&) override {}
    void SendAdImpressionReceived(const AdActionParams&) override {}
    void SendAdTryDestroy(const AdActionParams&) override {}
    void SendAdDestroy(const AdActionParams&) override {}
    void SendAdDestroyFailed(const AdActionParams&) override {}

protected:
    bool IsShouldNotify(int value, AdType adType) const {
        return IsAdCountReported(Overrides.CurrentRewardedEventSettings(), Overrides.CurrentInterstitialEventSettings(),
                                 value, adType);
    }
    std::shared_ptr<IAnalytics> Analytics;
    T& Overrides;
    /// Weak: the service holds its reporters, so a strong link back would keep both alive for ever.
    std::weak_ptr<IMediationAnalyticsService> MediationAnalyticsService;
};

/// The shared parameters and events of the counters-based reporters.
class AbstractMediationAdsAnalyticsWithCounters : public IMediationAdsAnalytics {
public:
    explicit AbstractMediationAdsAnalyticsWithCounters(std::shared_ptr<IAnalytics> analytics)
        : analytics(std::move(analytics)) {}

    virtual std::string_view MediationParameter() const { return "med"; }
    virtual std::string_view RetryParameter() const { return "retry"; }
    virtual std::string_view NumberParameter() const { return "num"; }
    virtual std::string_view ErrorCodeParameter() const { return "errcode"; }
    virtual std::string_view ErrorMessageParameter() const { return "errtext"; }
    virtual std::string_view IsAdCachedParameter() const { return "ad_in_cache"; }
    virtual std::string_view PlacementParameter() const { return "placement"; }
    virtual std::string_view RevenueParameter() const { return "revenue"; }
    virtual std::string_view CreativeIdParameter() const { return "creative_id"; }
    virtual std::string_view AdNetworkParameter() const { return "ad_network"; }
    virtual std::string_view AdUnitIdParameter() const { return "adUnitId"; }
    virtual std::string_view DeviceVolumeParameter() const { return "volume_music_value"; }
    virtual std::string_view DeviceIsMutedParameter() const { return "volume_music_muted"; }
    virtual std::string_view LoadedEventName() const = 0;
    virtual std::string_view LoadFailedEventName() const = 0;
    virtual std::string_view ImpressionEventName() const = 0;
    virtual std::string_view ClickedEventName() const = 0;
    virtual std::string_view TryShowEventName() const = 0;
    virtual std::string_view TryDestroyEventName() const = 0;
    virtual std::string_view DestroyEventName() const = 0;
    virtual std::string_view DestroyFailedEventName() const = 0;

    void SendAdLoadFailed(const AdActionParams& p) override;
    void SendAdImpressionReceived(const AdActionParams& p) override;
    void SendAdClicked(const AdActionParams& p) override;
    void SendAdTryDestroy(const AdActionParams&) override {}
    void SendAdDestroy(const AdActionParams&) override {}
    void SendAdDestroyFailed(const AdActionParams&) override {}

protected:
    virtual Dictionary CreateParameters(const AdActionParams& p, bool includeImpressionData, bool includeMediation,
                                        bool includeAdNetwork) const;
    void Send(std::string_view eventName, Dictionary parameters, bool force);

    std::shared_ptr<IAnalytics> analytics;
};

class AbstractMediationBannerAdsAnalyticsWithCounters : public AbstractMediationAdsAnalyticsWithCounters {
public:
    using AbstractMediationAdsAnalyticsWithCounters::AbstractMediationAdsAnalyticsWithCounters;
    virtual std::string_view VisibilityParameter() const { return "visible"; }
    virtual std::string_view RequestedEventName() const { return "ad_banner_request"; }
    virtual std::string_view VisibilityEventName() const { return "ad_banner_visible"; }
    std::string_view LoadedEventName() const override { return "ad_banner_response"; }
    std::string_view LoadFailedEventName() const override { return "ad_banner_response_error"; }
    std::string_view ImpressionEventName() const override { return "ad_banner_ilrd"; }
    std::string_view ClickedEventName() const override { return "ad_banner_click"; }
    std::string_view TryShowEventName() const override { return {}; }
    std::string_view TryDestroyEventName() const override { return {}; }
    std::string_view DestroyEventName() const override { return {}; }
    std::string_view DestroyFailedEventName() const override { return {}; }

    void SendAdRequested(const AdActionParams& p) override;
    void SendAdLoaded(const AdActionParams& p) override;
    void SendAdTryShow(const AdActionParams&) override {}
    void SendAdShow(const AdActionParams& p) override;
    void SendAdShowFailed(const AdActionParams&) override {}
    void SendAdFullyWatched(const AdActionParams&) override {}
    void SendAdClosed(const AdActionParams& p) override;
};

/// The full-screen reporters; the rewarded one adds the fully-watched event.
class AbstractMediationFullScreenAdsAnalyticsWithCounters : public AbstractMediationAdsAnalyticsWithCounters {
public:
    using AbstractMediationAdsAnalyticsWithCounters::AbstractMediationAdsAnalyticsWithCounters;
    virtual std::string_view RequestedEventName() const = 0;
    virtual std::string_view ShowRequestedEventName() const = 0;
    virtual std::string_view ShowFailedEventName() const = 0;
    virtual std::string_view ClosedEventName() const = 0;

    void SendAdRequested(const AdActionParams& p) override;
    void SendAdLoaded(const AdActionParams& p) override;
    void SendAdTryShow(const AdActionParams& p) override;
    void SendAdShow(const AdActionParams& p) override;
    void SendAdShowFailed(const AdActionParams& p) override;
    void SendAdFullyWatched(const AdActionParams&) override {}
    void SendAdClosed(const AdActionParams& p) override;

    /// The device's media volume, 0..1, and whether it is muted (a desktop has its own mixer: 1, no).
    static float DeviceVolume() { return 1.0f; }
    static bool DeviceMuted() { return false; }
};

class AbstractMediationInterstitialAdsAnalyticsWithCounters
    : public AbstractMediationFullScreenAdsAnalyticsWithCounters {
public:
    using AbstractMediationFullScreenAdsAnalyticsWithCounters::AbstractMediationFullScreenAdsAnalyticsWithCounters;
    std::string_view RequestedEventName() const override { return "ad_inter_request"; }
    std::string_view ShowRequestedEventName() const override { return "ad_inter_show"; }
    std::string_view ShowFailedEventName() const override { return "ad_inter_show_error"; }
    std::string_view ClosedEventName() const override { return "ad_inter_close"; }
    std::string_view LoadedEventName() const override { return "ad_inter_response"; }
    std::string_view LoadFailedEventName() const override { return "ad_inter_response_error"; }
    std::string_view ImpressionEventName() const override { return "ad_inter_ilrd"; }
    std::string_view ClickedEventName() const override { return "ad_inter_click"; }
    std::string_view TryShowEventName() const override { return "ad_inter_try_show"; }
    std::string_view TryDestroyEventName() const override { return "ad_inter_try_destroy"; }
    std::string_view DestroyEventName() const override { return "ad_inter_destroy"; }
    std::string_view DestroyFailedEventName() const override { return "ad_inter_destroy_error"; }
};

class AbstractMediationRewardedAdsAnalyticsWithCounters : public AbstractMediationFullScreenAdsAnalyticsWithCounters {
public:
    using AbstractMediationFullScreenAdsAnalyticsWithCounters::AbstractMediationFullScreenAdsAnalyticsWithCounters;
    std::string_view RequestedEventName() const override { return "ad_reward_request"; }
    std::string_view ShowRequestedEventName() const override { return "ad_reward_show"; }
    std::string_view ShowFailedEventName() const override { return "ad_reward_show_error"; }
    std::string_view ClosedEventName() const override { return "ad_reward_close"; }
    virtual std::string_view FullyWatchedEventName() const { return "ad_reward_full"; }
    std::string_view LoadedEventName() const override { return "ad_reward_response"; }
    std::string_view LoadFailedEventName() const override { return "ad_reward_response_error"; }
    std::string_view ImpressionEventName() const override { return "ad_reward_ilrd"; }
    std::string_view ClickedEventName() const override { return "ad_reward_click"; }
    std::string_view TryShowEventName() const override { return "ad_reward_try_show"; }
    std::string_view TryDestroyEventName() const override { return "ad_reward_try_destroy"; }
    std::string_view DestroyEventName() const override { return "ad_reward_destroy"; }
    std::string_view DestroyFailedEventName() const override { return "ad_reward_destroy_error"; }
    void SendAdFullyWatched(const AdActionParams& p) override;
};

/// "med_sdk_init", "med_sdk_init_success", "med_sdk_init_error" and the custom-adapter requests.
class AbstractMediationInitializationAnalytics : public IMediationInitializationAnalyticsWithCustomAdapters {
public:
    explicit AbstractMediationInitializationAnalytics(std::shared_ptr<IAnalytics> analytics)
        : analytics(std::move(analytics)) {}
    void SendMediationInit(std::string_view mediationName, std::string_view version) override;
    void SendMediationInitSuccess(std::string_view mediationName, std::string_view version) override;
    void SendMediationInitFail(std::string_view mediationName, std::string_view version) override;
    void SendDynamicBidFloorError(std::string_view, std::string_view, std::string_view) override {}
    void SendCustomAdapterAdRequestStart(const CustomAdapterRequestAdData& d) override;
    void SendCustomAdapterAdRequestSuccess(const CustomAdapterRequestAdData& d) override;
    void SendCustomAdapterAdRequestFail(const CustomAdapterRequestAdData& d) override;
    void SendCustomAdapterAdRequestTimeout(const CustomAdapterRequestAdData& d) override;

protected:
    Dictionary Request(const CustomAdapterRequestAdData& d) const;
    std::shared_ptr<IAnalytics> analytics;
};

}  // namespace velkora

namespace velkora {

class IAdvertisingManagerEvents;

/// Carries the advertising manager's reports to the hub's ad analytics, for as long as it lives.
class AdAnalyticsBridge {
public:
    static constexpr std::string_view kTypeName = "AdAnalyticsBridge";
    AdAnalyticsBridge(std::shared_ptr<IAdvertisingManagerEvents> events,
                      std::shared_ptr<IMediationAnalyticsService> ads);
    ~AdAnalyticsBridge();

private:
    std::shared_ptr<IAdvertisingManagerEvents> _events;
    std::shared_ptr<IMediationAnalyticsService> _ads;
};

}  // namespace velkora
