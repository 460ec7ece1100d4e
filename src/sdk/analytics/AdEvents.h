/*
 * Splits ad reporting into what is sent and what it is called. The counters-based base defines
 * virtual getters for event names and parameter keys, the banner, interstitial and rewarded
 * classes fill in the names, and the senders look both up through those getters, so a vendor can
 * rename without rewriting a sender. A vendor that reports by rules instead starts from
 * AbstractMediationAdsAnalytics, whose IsShouldNotify reads the rules of its settings asset.
 * AdAnalyticsBridge feeds the hub with the advertising manager's events.
 */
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

/// The ad events' names as constants, for vendor code that builds its own ad events; the reporters'
/// getters below answer with them. Custom-adapter names are patterns: "{}" takes the ad type's short name.
namespace AdAnalyticsEvents {
namespace Banner {
// Visible serves both showing and closing a banner, so there is no Show or Close name here. The
// constants have static storage, so the views the getters return stay valid.
inline constexpr std::string_view Request = "ad_banner_request", Response = "ad_banner_response",
                                  ResponseError = "ad_banner_response_error", Impression = "ad_banner_ilrd",
                                  Click = "ad_banner_click", Visible = "ad_banner_visible";
}
namespace Inter {
// The three destroy names are answered by getters, but the base reporters' destroy operations are
// empty; the names go out only when a vendor overrides those operations.
inline constexpr std::string_view Request = "ad_inter_request", Response = "ad_inter_response",
                                  ResponseError = "ad_inter_response_error", Impression = "ad_inter_ilrd",
                                  Click = "ad_inter_click", TryShow = "ad_inter_try_show", Show = "ad_inter_show",
                                  ShowError = "ad_inter_show_error", Close = "ad_inter_close",
                                  TryDestroy = "ad_inter_try_destroy", Destroy = "ad_inter_destroy",
                                  DestroyError = "ad_inter_destroy_error";
}
namespace Rewarded {
// The prefix is "ad_reward", not "ad_rewarded". Full has no counterpart among the interstitial
// names.
inline constexpr std::string_view Request = "ad_reward_request", Response = "ad_reward_response",
                                  ResponseError = "ad_reward_response_error", Impression = "ad_reward_ilrd",
                                  Click = "ad_reward_click", TryShow = "ad_reward_try_show", Show = "ad_reward_show",
                                  ShowError = "ad_reward_show_error", Close = "ad_reward_close",
                                  Full = "ad_reward_full", TryDestroy = "ad_reward_try_destroy",
                                  Destroy = "ad_reward_destroy", DestroyError = "ad_reward_destroy_error";
}
namespace AdMediation {
// InitFailEventName answers with InitError, so a failure goes out as "med_sdk_init_error".
inline constexpr std::string_view Init = "med_sdk_init", InitSuccess = "med_sdk_init_success",
                                  InitError = "med_sdk_init_error";
}
namespace DynamicBidFloor {
// The base initialisation reporter's SendDynamicBidFloorError is empty, so a vendor that wants
// this event overrides the operation.
inline constexpr std::string_view Error = "dynamic_bid_floor_error";
}
namespace CustomAdRequest {
// Each pattern is formatted at run time with a single argument. A second "{}" would compile and
// then throw fmt::format_error when the event is sent.
inline constexpr std::string_view Request = "custom_ad_{}_request", Response = "custom_ad_{}_response",
                                  ResponseError = "custom_ad_{}_response_error",
                                  ResponseTimeout = "custom_ad_{}_response_timeout";
}
namespace Parameters {
// These strings are the keys under which values leave the reporters, so changing one changes the
// data of every reporter that keeps the default getter. AdUnitId is the only key in camel case.
inline constexpr std::string_view Mediation = "med", Retry = "retry", Number = "num", ErrorCode = "errcode",
                                  ErrorMessage = "errtext", IsAdCached = "ad_in_cache", Placement = "placement",
                                  Revenue = "revenue", CreativeId = "creative_id", AdNetwork = "ad_network",
                                  AdUnitId = "adUnitId", DeviceVolume = "volume_music_value",
                                  DeviceIsMuted = "volume_music_muted", Visibility = "visible", Time = "time",
                                  Version = "ver", Adapter = "adapter", BidFloor = "bid_floor",
                                  ErrorType = "error_type", CountryCode = "country_code", AdFormat = "ad_format";
}
namespace Values {
// The banner reporter writes "on" and "off" as literals of its own, so a change to On or Off here
// does not reach its events.
inline constexpr std::string_view On = "on", Off = "off", CountryNotDetected = "country_not_detected",
                                  CountryNotInConfig = "country_not_in_config", Interstitial = "interstitial",
                                  Rewarded = "rewarded";
}
}  // namespace AdAnalyticsEvents

/// A vendor's reporting rules for game events, interstitials and rewarded videos. T is the vendor's
/// asset class: it gives kAssetName, kSettingsFolderName and may override the default rules.
template <class T>
class AnalyticsConstantsSettings : public SettingsAsset<T> {
public:
    PlatformSpecificSetting<EventsSequenceLogicSettings> _gameEventSettings, _interstitialEventSettings,
        _rewardedEventSettings;

    virtual ~AnalyticsConstantsSettings() = default;
    // A vendor overrides these to supply its own fallback rule; without an override the fallback
    // is a value-initialised settings object.
    virtual EventsSequenceLogicSettings DefaultGameEventsSettings() const { return {}; }
    virtual EventsSequenceLogicSettings DefaultInterstitialEventsSettings() const { return {}; }
    virtual EventsSequenceLogicSettings DefaultRewardedEventsSettings() const { return {}; }
    // The Current getters below do not consult these flags, so a vendor that answers false still
    // gets a rule from them, and the caller has to check the flag itself.
    virtual bool HasGameEvents() const { return true; }
    virtual bool HasInterEvents() const { return true; }
    virtual bool HasRewardedEvents() const { return true; }

    /// The platform's rule when customised, else the vendor's default.
    EventsSequenceLogicSettings CurrentGameEventSettings() const {
        // The default is built on each call, even when the platform's rule wins, so an override
        // should stay cheap and free of side effects.
        return Pick(_gameEventSettings, DefaultGameEventsSettings());
    }
    EventsSequenceLogicSettings CurrentInterstitialEventSettings() const {
        return Pick(_interstitialEventSettings, DefaultInterstitialEventsSettings());
    }
    EventsSequenceLogicSettings CurrentRewardedEventSettings() const {
        return Pick(_rewardedEventSettings, DefaultRewardedEventsSettings());
    }
    void Read(const Dictionary& d) {
        // The key strings tie the fields to the stored data. A field can be renamed freely, but a
        // changed key no longer matches data written under the old one.
        ReadField(d, "_gameEventSettings", _gameEventSettings);
        ReadField(d, "_interstitialEventSettings", _interstitialEventSettings);
        ReadField(d, "_rewardedEventSettings", _rewardedEventSettings);
    }

private:
    // The choice is all or nothing: fields are not merged. If the platform's rule differs from the
    // default in one field and IsCustomized is set, all its fields apply; if the flag is not set,
    // that difference is ignored. The result is a copy, so callers do not hold on to the asset.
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
    // T::Instance() runs here, so creating a reporter also obtains the vendor's settings asset,
    // and the reporter keeps a reference to it. The asset has to outlive the reporter.
    AbstractMediationAdsAnalytics(std::shared_ptr<IMediationAnalyticsService> service,
                                  std::shared_ptr<IAnalytics> analytics)
        : Analytics(std::move(analytics)), Overrides(T::Instance()), MediationAnalyticsService(std::move(service)) {}

    // The operations have empty bodies rather than being pure, so a vendor's reporter defines just
    // the events it needs, and an action it does not override is dropped silently.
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
    // Both rules are read from the asset on each call, so a change in the settings applies from
    // the next count. For AdType::RewardedVideo and the value 5, the answer is the rewarded rule's
    // IsShouldNotify(5); an ad type other than the two logs an error and gives false.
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
    // The member and the parameter share a name: in the initialiser the outer analytics is the
    // member and the inner one the parameter. Send calls through the pointer without a check, so
    // it must not be null.
    explicit AbstractMediationAdsAnalyticsWithCounters(std::shared_ptr<IAnalytics> analytics)
        : analytics(std::move(analytics)) {}

    // The senders take each key from its getter, so overriding one getter renames that key in all
    // of the reporter's events. The returned view must refer to storage that outlives the call,
    // such as a constant; a view of a local string would dangle.
    virtual std::string_view MediationParameter() const { return AdAnalyticsEvents::Parameters::Mediation; }
    virtual std::string_view RetryParameter() const { return AdAnalyticsEvents::Parameters::Retry; }
    virtual std::string_view NumberParameter() const { return AdAnalyticsEvents::Parameters::Number; }
    virtual std::string_view ErrorCodeParameter() const { return AdAnalyticsEvents::Parameters::ErrorCode; }
    virtual std::string_view ErrorMessageParameter() const { return AdAnalyticsEvents::Parameters::ErrorMessage; }
    virtual std::string_view IsAdCachedParameter() const { return AdAnalyticsEvents::Parameters::IsAdCached; }
    virtual std::string_view PlacementParameter() const { return AdAnalyticsEvents::Parameters::Placement; }
    virtual std::string_view RevenueParameter() const { return AdAnalyticsEvents::Parameters::Revenue; }
    virtual std::string_view CreativeIdParameter() const { return AdAnalyticsEvents::Parameters::CreativeId; }
    virtual std::string_view AdNetworkParameter() const { return AdAnalyticsEvents::Parameters::AdNetwork; }
    virtual std::string_view AdUnitIdParameter() const { return AdAnalyticsEvents::Parameters::AdUnitId; }
    virtual std::string_view DeviceVolumeParameter() const { return AdAnalyticsEvents::Parameters::DeviceVolume; }
    virtual std::string_view DeviceIsMutedParameter() const { return AdAnalyticsEvents::Parameters::DeviceIsMuted; }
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
    // Virtual, so an override can add a field to every event that starts from it. The three bools
    // stand side by side and the compiler cannot catch a swap: the order is impression data,
    // mediation, ad network, so (p, true, true, false) leaves out the network.
    virtual Dictionary CreateParameters(const AdActionParams& p, bool includeImpressionData, bool includeMediation,
                                        bool includeAdNetwork) const;
    void Send(std::string_view eventName, Dictionary parameters, bool force);

    std::shared_ptr<IAnalytics> analytics;
};

// The banner reporter has no try-show, show-failed, fully-watched or destroy events. Showing and
// closing share one event, told apart by the visibility value, and the request and loaded events
// carry fewer fields than their full-screen counterparts.
class AbstractMediationBannerAdsAnalyticsWithCounters : public AbstractMediationAdsAnalyticsWithCounters {
public:
    using AbstractMediationAdsAnalyticsWithCounters::AbstractMediationAdsAnalyticsWithCounters;
    virtual std::string_view VisibilityParameter() const { return AdAnalyticsEvents::Parameters::Visibility; }
    virtual std::string_view RequestedEventName() const { return AdAnalyticsEvents::Banner::Request; }
    virtual std::string_view VisibilityEventName() const { return AdAnalyticsEvents::Banner::Visible; }
    std::string_view LoadedEventName() const override { return AdAnalyticsEvents::Banner::Response; }
    std::string_view LoadFailedEventName() const override { return AdAnalyticsEvents::Banner::ResponseError; }
    std::string_view ImpressionEventName() const override { return AdAnalyticsEvents::Banner::Impression; }
    std::string_view ClickedEventName() const override { return AdAnalyticsEvents::Banner::Click; }
    // Empty names satisfy the pure getters of the base for events a banner does not have; if an
    // override passed one to Send, nothing would go out.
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
    // Names the event of SendAdShow, not of the attempt before it, which goes out under
    // TryShowEventName.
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
    // Static like DeviceVolume, so a subclass can hide the two but not override them:
    // SendAdTryShow keeps calling this class's versions.
    static bool DeviceMuted() { return false; }
};

// Supplies the interstitial names and nothing else; the events and their fields come from the
// full-screen base.
class AbstractMediationInterstitialAdsAnalyticsWithCounters
    : public AbstractMediationFullScreenAdsAnalyticsWithCounters {
public:
    using AbstractMediationFullScreenAdsAnalyticsWithCounters::AbstractMediationFullScreenAdsAnalyticsWithCounters;
    std::string_view RequestedEventName() const override { return AdAnalyticsEvents::Inter::Request; }
    std::string_view ShowRequestedEventName() const override { return AdAnalyticsEvents::Inter::Show; }
    std::string_view ShowFailedEventName() const override { return AdAnalyticsEvents::Inter::ShowError; }
    std::string_view ClosedEventName() const override { return AdAnalyticsEvents::Inter::Close; }
    std::string_view LoadedEventName() const override { return AdAnalyticsEvents::Inter::Response; }
    std::string_view LoadFailedEventName() const override { return AdAnalyticsEvents::Inter::ResponseError; }
    std::string_view ImpressionEventName() const override { return AdAnalyticsEvents::Inter::Impression; }
    std::string_view ClickedEventName() const override { return AdAnalyticsEvents::Inter::Click; }
    std::string_view TryShowEventName() const override { return AdAnalyticsEvents::Inter::TryShow; }
    std::string_view TryDestroyEventName() const override { return AdAnalyticsEvents::Inter::TryDestroy; }
    std::string_view DestroyEventName() const override { return AdAnalyticsEvents::Inter::Destroy; }
    std::string_view DestroyFailedEventName() const override { return AdAnalyticsEvents::Inter::DestroyError; }
};

// Supplies the rewarded names and adds the one event that interstitials lack. As a full-screen
// reporter it sends the closed event too, so one video can yield both a fully-watched and a closed
// event, each from its own call.
class AbstractMediationRewardedAdsAnalyticsWithCounters : public AbstractMediationFullScreenAdsAnalyticsWithCounters {
public:
    using AbstractMediationFullScreenAdsAnalyticsWithCounters::AbstractMediationFullScreenAdsAnalyticsWithCounters;
    std::string_view RequestedEventName() const override { return AdAnalyticsEvents::Rewarded::Request; }
    std::string_view ShowRequestedEventName() const override { return AdAnalyticsEvents::Rewarded::Show; }
    std::string_view ShowFailedEventName() const override { return AdAnalyticsEvents::Rewarded::ShowError; }
    std::string_view ClosedEventName() const override { return AdAnalyticsEvents::Rewarded::Close; }
    virtual std::string_view FullyWatchedEventName() const { return AdAnalyticsEvents::Rewarded::Full; }
    std::string_view LoadedEventName() const override { return AdAnalyticsEvents::Rewarded::Response; }
    std::string_view LoadFailedEventName() const override { return AdAnalyticsEvents::Rewarded::ResponseError; }
    std::string_view ImpressionEventName() const override { return AdAnalyticsEvents::Rewarded::Impression; }
    std::string_view ClickedEventName() const override { return AdAnalyticsEvents::Rewarded::Click; }
    std::string_view TryShowEventName() const override { return AdAnalyticsEvents::Rewarded::TryShow; }
    std::string_view TryDestroyEventName() const override { return AdAnalyticsEvents::Rewarded::TryDestroy; }
    std::string_view DestroyEventName() const override { return AdAnalyticsEvents::Rewarded::Destroy; }
    std::string_view DestroyFailedEventName() const override { return AdAnalyticsEvents::Rewarded::DestroyError; }
    void SendAdFullyWatched(const AdActionParams& p) override;
};

/// "med_sdk_init", "med_sdk_init_success", "med_sdk_init_error" and the custom-adapter requests.
class AbstractMediationInitializationAnalytics : public IMediationInitializationAnalyticsWithCustomAdapters {
public:
    explicit AbstractMediationInitializationAnalytics(std::shared_ptr<IAnalytics> analytics)
        : analytics(std::move(analytics)) {}
    // As in the counters-based reporters, names and keys come from virtual getters, so a vendor
    // renames one by overriding it. These names go to the service as they are: this class has no
    // step that skips an empty one.
    virtual std::string_view InitEventName() const { return AdAnalyticsEvents::AdMediation::Init; }
    virtual std::string_view InitSuccessEventName() const { return AdAnalyticsEvents::AdMediation::InitSuccess; }
    virtual std::string_view InitFailEventName() const { return AdAnalyticsEvents::AdMediation::InitError; }
    virtual std::string_view MediationParameter() const { return AdAnalyticsEvents::Parameters::Mediation; }
    virtual std::string_view AdapterParameter() const { return AdAnalyticsEvents::Parameters::Adapter; }
    virtual std::string_view AdUnitIdParameter() const { return AdAnalyticsEvents::Parameters::AdUnitId; }
    virtual std::string_view TimeParameter() const { return AdAnalyticsEvents::Parameters::Time; }
    virtual std::string_view ErrorCodeParameter() const { return AdAnalyticsEvents::Parameters::ErrorCode; }
    virtual std::string_view ErrorMessageParameter() const { return AdAnalyticsEvents::Parameters::ErrorMessage; }
    virtual std::string_view VersionParameter() const { return AdAnalyticsEvents::Parameters::Version; }
    void SendMediationInit(std::string_view mediationName, std::string_view version) override;
    void SendMediationInitSuccess(std::string_view mediationName, std::string_view version) override;
    void SendMediationInitFail(std::string_view mediationName, std::string_view version) override;
    void SendDynamicBidFloorError(std::string_view, std::string_view, std::string_view) override {}
    void SendCustomAdapterAdRequestStart(const CustomAdapterRequestAdData& d) override;
    void SendCustomAdapterAdRequestSuccess(const CustomAdapterRequestAdData& d) override;
    void SendCustomAdapterAdRequestFail(const CustomAdapterRequestAdData& d) override;
    void SendCustomAdapterAdRequestTimeout(const CustomAdapterRequestAdData& d) override;

protected:
    // The shared part of the four custom-adapter events: mediation, adapter, the request's own
    // data and, if not empty, the ad unit. The callers add time and error fields to the dictionary
    // they get back.
    Dictionary Request(const CustomAdapterRequestAdData& d) const;
    Dictionary MediationAndVersion(std::string_view mediationName, std::string_view version) const;
    std::shared_ptr<IAnalytics> analytics;
};

}  // namespace velkora

namespace velkora {

// A forward declaration is enough for the shared pointers below; the full type is needed only
// where the bridge subscribes and unsubscribes, in the source file.
class IAdvertisingManagerEvents;

/// Carries the advertising manager's reports to the hub's ad analytics, for as long as it lives.
class AdAnalyticsBridge {
public:
    static constexpr std::string_view kTypeName = "AdAnalyticsBridge";
    // Either pointer may be null: the bridge then subscribes to nothing.
    AdAnalyticsBridge(std::shared_ptr<IAdvertisingManagerEvents> events,
                      std::shared_ptr<IMediationAnalyticsService> ads);
    ~AdAnalyticsBridge();

private:
    std::shared_ptr<IAdvertisingManagerEvents> _events;
    // Kept for its lifetime as well as for the calls: the handlers hold a plain reference to this
    // object.
    std::shared_ptr<IMediationAnalyticsService> _ads;
};

}  // namespace velkora
