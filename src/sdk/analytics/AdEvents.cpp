/*
 * Builds a parameter dictionary for an ad action and sends it to the analytics service under the
 * name the concrete reporter's getter gives. The counters-based reporters start from
 * CreateParameters, add the fields of their event and end in Send, while the initialisation
 * reporter calls the service directly. AdAnalyticsBridge sits in front: it subscribes to the
 * advertising manager's events and calls the matching operation of the ad analytics hub, until its
 * destructor unsubscribes.
 */
#include "sdk/analytics/AdEvents.h"

#include <fmt/core.h>

#include "sdk/core/ValueUtility.h"
#include "sdk/core/Velkora.h"

namespace velkora {

// Picks the rule by ad type, so an interstitial count of 3 is put to
// interstitial.IsShouldNotify(3) and the rewarded rule has no say. A type without a rule is logged
// as an error and not reported.
bool IsAdCountReported(const EventsSequenceLogicSettings& rewarded, const EventsSequenceLogicSettings& interstitial,
                       int value, AdType adType) {
    switch (adType) {
        case AdType::RewardedVideo:
            return rewarded.IsShouldNotify(value);
        case AdType::Interstitial:
            return interstitial.IsShouldNotify(value);
        default:
            Velkora::Logger().LogError(
                fmt::format("[AbstractMediationAdsAnalytics] Unsupported AdType: {} received.", AdTypeName(adType)));
            return false;
    }
}

Dictionary AbstractMediationAdsAnalyticsWithCounters::CreateParameters(const AdActionParams& p,
                                                                       bool includeImpressionData,
                                                                       bool includeMediation,
                                                                       bool includeAdNetwork) const {
    // The flags choose which shared fields go in: SendAdClicked passes false, true, true and gets
    // the mediation and ad network names without the impression data.
    Dictionary d;
    if (includeMediation) d.Set(MediationParameter(), p.MediationName);
    if (includeImpressionData)
        for (const auto& [k, v] : p.ImpressionParameters) d.Set(k, v);
    if (includeAdNetwork) d.Set(AdNetworkParameter(), p.AdNetworkName);
    return d;
}

void AbstractMediationAdsAnalyticsWithCounters::Send(std::string_view eventName, Dictionary parameters, bool force) {
    // An empty name means the reporter has no such event, so a name getter that returns an empty
    // view switches its event off without a change to the senders.
    if (eventName.empty()) return;
    analytics->SendEvent(eventName, std::move(parameters), std::nullopt, force);
}

void AbstractMediationAdsAnalyticsWithCounters::SendAdLoadFailed(const AdActionParams& p) {
    Dictionary d = CreateParameters(p, false, true, false);
    d.Set(AdUnitIdParameter(), p.AdUnitId);
    d.Set(NumberParameter(), p.ShowInSessionCount);
    d.Set(RetryParameter(), p.RetryCount);
    d.Set(ErrorCodeParameter(), p.ErrorCode);
    d.Set(ErrorMessageParameter(), p.ErrorMessage);
    Send(LoadFailedEventName(), std::move(d), false);
}

void AbstractMediationAdsAnalyticsWithCounters::SendAdImpressionReceived(const AdActionParams& p) {
    // The one event that copies ImpressionParameters, whose keys go out as they come, not through
    // a parameter getter.
    Dictionary d = CreateParameters(p, true, true, false);
    d.Set(NumberParameter(), p.ShowInSessionCount);
    d.Set(CreativeIdParameter(), p.CreativeId);
    Send(ImpressionEventName(), std::move(d), false);
}

void AbstractMediationAdsAnalyticsWithCounters::SendAdClicked(const AdActionParams& p) {
    Dictionary d = CreateParameters(p, false, true, true);
    d.Set(NumberParameter(), p.ShowInSessionCount);
    d.Set(PlacementParameter(), p.Placement);
    d.Set(CreativeIdParameter(), p.CreativeId);
    // Clicks go out with force set; the other events that pass through Send do not.
    Send(ClickedEventName(), std::move(d), true);
}

// ---- banner ----

void AbstractMediationBannerAdsAnalyticsWithCounters::SendAdRequested(const AdActionParams& p) {
    // A banner request carries the mediation name only, without the ad unit, number and retry
    // count that the full-screen one has.
    Send(RequestedEventName(), CreateParameters(p, false, true, false), false);
}

void AbstractMediationBannerAdsAnalyticsWithCounters::SendAdLoaded(const AdActionParams& p) {
    Dictionary d = CreateParameters(p, false, true, true);
    d.Set(NumberParameter(), p.ShowInSessionCount);
    d.Set(RetryParameter(), p.RetryCount);
    d.Set(CreativeIdParameter(), p.CreativeId);
    Send(LoadedEventName(), std::move(d), false);
}

void AbstractMediationBannerAdsAnalyticsWithCounters::SendAdShow(const AdActionParams& p) {
    // With all three flags false the event holds just the visibility and the placement.
    // SendAdClosed uses the same event name, so "on" and "off" are what tells a show from a close.
    Dictionary d = CreateParameters(p, false, false, false);
    d.Set(VisibilityParameter(), "on");
    d.Set(PlacementParameter(), p.Placement);
    Send(VisibilityEventName(), std::move(d), false);
}

void AbstractMediationBannerAdsAnalyticsWithCounters::SendAdClosed(const AdActionParams& p) {
    Dictionary d = CreateParameters(p, false, false, false);
    d.Set(VisibilityParameter(), "off");
    d.Set(PlacementParameter(), p.Placement);
    Send(VisibilityEventName(), std::move(d), false);
}

// ---- full screen ----

void AbstractMediationFullScreenAdsAnalyticsWithCounters::SendAdRequested(const AdActionParams& p) {
    Dictionary d = CreateParameters(p, false, true, false);
    d.Set(AdUnitIdParameter(), p.AdUnitId);
    d.Set(NumberParameter(), p.ShowInSessionCount);
    d.Set(RetryParameter(), p.RetryCount);
    Send(RequestedEventName(), std::move(d), false);
}

void AbstractMediationFullScreenAdsAnalyticsWithCounters::SendAdLoaded(const AdActionParams& p) {
    Dictionary d = CreateParameters(p, false, true, true);
    d.Set(AdUnitIdParameter(), p.AdUnitId);
    d.Set(NumberParameter(), p.ShowInSessionCount);
    d.Set(RetryParameter(), p.RetryCount);
    d.Set(RevenueParameter(), p.Revenue);
    d.Set(CreativeIdParameter(), p.CreativeId);
    Send(LoadedEventName(), std::move(d), false);
}

void AbstractMediationFullScreenAdsAnalyticsWithCounters::SendAdTryShow(const AdActionParams& p) {
    Dictionary d = CreateParameters(p, false, true, true);
    d.Set(NumberParameter(), p.ShowInSessionCount);
    d.Set(PlacementParameter(), p.Placement);
    d.Set(CreativeIdParameter(), p.CreativeId);
    // The volume is stored as text and the muted state as a bool. Both getters return constants,
    // so every try-show event carries the same two values.
    d.Set(DeviceVolumeParameter(), ValueUtility::ToStringInvariant(DeviceVolume(), 2, true));
    d.Set(DeviceIsMutedParameter(), DeviceMuted());
    Send(TryShowEventName(), std::move(d), false);
}

void AbstractMediationFullScreenAdsAnalyticsWithCounters::SendAdShow(const AdActionParams& p) {
    Dictionary d = CreateParameters(p, false, true, true);
    d.Set(NumberParameter(), p.ShowInSessionCount);
    d.Set(PlacementParameter(), p.Placement);
    d.Set(CreativeIdParameter(), p.CreativeId);
    // Sent under ShowRequestedEventName, which is "ad_inter_show" or "ad_reward_show" in the
    // reporters derived from this class; the attempt before it has its own name in SendAdTryShow.
    Send(ShowRequestedEventName(), std::move(d), false);
}

void AbstractMediationFullScreenAdsAnalyticsWithCounters::SendAdShowFailed(const AdActionParams& p) {
    Dictionary d = CreateParameters(p, false, true, true);
    d.Set(NumberParameter(), p.ShowInSessionCount);
    d.Set(PlacementParameter(), p.Placement);
    d.Set(ErrorCodeParameter(), p.ErrorCode);
    d.Set(ErrorMessageParameter(), p.ErrorMessage);
    d.Set(CreativeIdParameter(), p.CreativeId);
    Send(ShowFailedEventName(), std::move(d), false);
}

void AbstractMediationFullScreenAdsAnalyticsWithCounters::SendAdClosed(const AdActionParams& p) {
    Dictionary d = CreateParameters(p, false, true, true);
    d.Set(NumberParameter(), p.ShowInSessionCount);
    d.Set(PlacementParameter(), p.Placement);
    d.Set(CreativeIdParameter(), p.CreativeId);
    Send(ClosedEventName(), std::move(d), false);
}

// Defined for rewarded ads alone; the full-screen base answers this call with an empty body.
void AbstractMediationRewardedAdsAnalyticsWithCounters::SendAdFullyWatched(const AdActionParams& p) {
    Dictionary d = CreateParameters(p, false, true, true);
    d.Set(NumberParameter(), p.ShowInSessionCount);
    d.Set(PlacementParameter(), p.Placement);
    d.Set(CreativeIdParameter(), p.CreativeId);
    Send(FullyWatchedEventName(), std::move(d), false);
}

// ---- mediation initialisation ----

Dictionary AbstractMediationInitializationAnalytics::MediationAndVersion(std::string_view m, std::string_view v) const {
    // The views are copied into strings, so the entries do not depend on the caller's buffers.
    return Dictionary{{std::string(MediationParameter()), std::string(m)},
                      {std::string(VersionParameter()), std::string(v)}};
}

void AbstractMediationInitializationAnalytics::SendMediationInit(std::string_view m, std::string_view v) {
    // The three initialisation events go out with force set, while the custom-adapter events below
    // do not.
    analytics->SendEvent(InitEventName(), MediationAndVersion(m, v), std::nullopt, true);
}
void AbstractMediationInitializationAnalytics::SendMediationInitSuccess(std::string_view m, std::string_view v) {
    analytics->SendEvent(InitSuccessEventName(), MediationAndVersion(m, v), std::nullopt, true);
}
void AbstractMediationInitializationAnalytics::SendMediationInitFail(std::string_view m, std::string_view v) {
    analytics->SendEvent(InitFailEventName(), MediationAndVersion(m, v), std::nullopt, true);
}

Dictionary AbstractMediationInitializationAnalytics::Request(const CustomAdapterRequestAdData& d) const {
    Dictionary p{{std::string(MediationParameter()), d.Mediation}, {std::string(AdapterParameter()), d.Adapter}};
    // The request's own entries go in after the mediation and adapter names, under their own keys,
    // and the ad unit is added only when there is one.
    for (const auto& [k, v] : d.Data) p.Set(k, v);
    if (!d.AdUnitId.empty()) p.Set(AdUnitIdParameter(), d.AdUnitId);
    return p;
}

namespace {
std::string CustomAdEventName(std::string_view pattern, AdType type) {
    // fmt::runtime is needed because the pattern arrives as an argument and cannot be checked at
    // compile time. With a short name "abc", "custom_ad_{}_request" becomes
    // "custom_ad_abc_request".
    return fmt::format(fmt::runtime(pattern), AdTypeShortName(type));
}
}  // namespace

void AbstractMediationInitializationAnalytics::SendCustomAdapterAdRequestStart(const CustomAdapterRequestAdData& d) {
    // The start event has no time; the three outcomes below add it.
    analytics->SendEvent(CustomAdEventName(AdAnalyticsEvents::CustomAdRequest::Request, d.Type), Request(d),
                         std::nullopt, false);
}
void AbstractMediationInitializationAnalytics::SendCustomAdapterAdRequestSuccess(const CustomAdapterRequestAdData& d) {
    Dictionary p = Request(d);
    p.Set(TimeParameter(), ValueUtility::ToStringInvariant(d.Time, 3, true));
    analytics->SendEvent(CustomAdEventName(AdAnalyticsEvents::CustomAdRequest::Response, d.Type), std::move(p),
                         std::nullopt, false);
}
void AbstractMediationInitializationAnalytics::SendCustomAdapterAdRequestFail(const CustomAdapterRequestAdData& d) {
    Dictionary p = Request(d);
    // A failure differs from a timeout by its name and by the two error fields; the timeout adds
    // the time alone.
    p.Set(ErrorCodeParameter(), d.ErrorCode);
    p.Set(ErrorMessageParameter(), d.ErrorMessage);
    p.Set(TimeParameter(), ValueUtility::ToStringInvariant(d.Time, 3, true));
    analytics->SendEvent(CustomAdEventName(AdAnalyticsEvents::CustomAdRequest::ResponseError, d.Type), std::move(p),
                         std::nullopt, false);
}
void AbstractMediationInitializationAnalytics::SendCustomAdapterAdRequestTimeout(const CustomAdapterRequestAdData& d) {
    Dictionary p = Request(d);
    p.Set(TimeParameter(), ValueUtility::ToStringInvariant(d.Time, 3, true));
    analytics->SendEvent(CustomAdEventName(AdAnalyticsEvents::CustomAdRequest::ResponseTimeout, d.Type), std::move(p),
                         std::nullopt, false);
}

}  // namespace velkora

#include "sdk/core/ads/AdvertisingManager.h"

namespace velkora {

AdAnalyticsBridge::AdAnalyticsBridge(std::shared_ptr<IAdvertisingManagerEvents> events,
                                     std::shared_ptr<IMediationAnalyticsService> ads)
    : _events(std::move(events)), _ads(std::move(ads)) {
    // Without both ends there is nothing to connect, so the bridge stays idle.
    if (!_events || !_ads) return;
    using P = const AdActionParams&;
    // The handlers capture this reference, not the shared pointer. It stays valid because _ads
    // holds the service as long as the bridge lives and the destructor removes the handlers first.
    IMediationAnalyticsService& a = *_ads;
    // One event reports both outcomes of a load, so the result type decides which operation is
    // called.
    _events->AdRespond().Add(Handler<P>(this, [&a](P p) {
        if (p.ActionResultType == AdActionResultType::Success)
            a.SendAdLoaded(p);
        else
            a.SendAdLoadFailed(p);
    }));
    _events->AdTryShow().Add(Handler<P>(this, [&a](P p) { a.SendAdTryShow(p); }));
    _events->AdOpened().Add(Handler<P>(this, [&a](P p) {
        if (p.ActionResultType != AdActionResultType::Success) return a.SendAdShowFailed(p);
        // A replaced ad yields two reports, the replacement first and then the show; a failed
        // opening yields only the failure.
        if (p.Replacement.IsReplaced()) a.SendAdReplaced(p.Replacement);
        a.SendAdShow(p);
    }));
    _events->AdFullyWatched().Add(Handler<P>(this, [&a](P p) { a.SendAdFullyWatched(p); }));
    _events->AdClosed().Add(Handler<P>(this, [&a](P p) { a.SendAdClosed(p); }));
    _events->AdClicked().Add(Handler<P>(this, [&a](P p) { a.SendAdClicked(p); }));
}

AdAnalyticsBridge::~AdAnalyticsBridge() {
    if (!_events) return;
    // The key is made from this, the same owner the handlers were added with. Each Add in the
    // constructor needs a Remove here, or a handler would outlive the bridge with a reference to a
    // service the bridge no longer keeps alive.
    engine::HandlerKey key = HandlerKeyOf(this);
    _events->AdRespond().Remove(key);
    _events->AdTryShow().Remove(key);
    _events->AdOpened().Remove(key);
    _events->AdFullyWatched().Remove(key);
    _events->AdClosed().Remove(key);
    _events->AdClicked().Remove(key);
}

}  // namespace velkora
