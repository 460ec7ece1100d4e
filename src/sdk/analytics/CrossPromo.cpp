/*
 * Routes cross-promotion ad events to the reporters registered for the event's ad type, and turns
 * a banner's events into analytics events. Reporters sit in a list of entries keyed by ad type; a
 * Send call on the service picks the entry matching p.Type and repeats the call on its reporters.
 * The banner base is one such reporter: it counts shows and puts the current count on clicks and
 * play errors. The settings reader at the end fills the mask of participating ad types.
 */
#include "sdk/analytics/CrossPromo.h"

#include <algorithm>

#include "sdk/core/ValueUtility.h"
#include "sdk/core/Velkora.h"

namespace velkora {

void CrossPromoAnalyticsService::AddCrossPromoAdsAnalytics(std::shared_ptr<ICrossPromoAdsAnalytics> reporter,
                                                           AdType adType) {
    // A null reporter is dropped here, which lets ToReporters dereference its entries without a
    // check.
    if (!reporter) return;
    auto it = std::find_if(_reporters.begin(), _reporters.end(), [&](const auto& e) { return e.first == adType; });
    // insert returns the position of the new entry, so the iterator stays usable even if the
    // vector had to reallocate.
    if (it == _reporters.end()) it = _reporters.insert(_reporters.end(), {adType, {}});
    // Duplicates are judged by pointer: registering one object twice for a type still gives one
    // report per event, while two objects of the same class both report.
    if (std::find(it->second.begin(), it->second.end(), reporter) == it->second.end()) it->second.push_back(reporter);
}

template <class F>
void CrossPromoAnalyticsService::ToReporters(AdType type, F&& f) {
    // Types are compared whole, not bit by bit. The inner loop walks a copy of the list, so a
    // reporter added for the same type during a callback does not disturb it and first hears the
    // next event.
    for (auto& [t, reporters] : _reporters)
        if (t == type)
            for (auto& r : std::vector(reporters)) f(*r);
}

void CrossPromoAnalyticsService::SendAdVisibilityChanged(const CrossPromoAdActionParams& p, bool v) {
    ToReporters(p.Type, [&](ICrossPromoAdsAnalytics& r) { r.SendAdVisibilityChanged(p, v); });
}
void CrossPromoAnalyticsService::SendAdClicked(const CrossPromoAdActionParams& p) {
    // The processor is looked up on each click and runs before the reporters. Without one, the
    // click is still reported.
    if (auto processor = Velkora::ServiceLocator().Resolve<ICrossPromoClickProcessor>()) processor->OnClick(p);
    ToReporters(p.Type, [&](ICrossPromoAdsAnalytics& r) { r.SendAdClicked(p); });
}
void CrossPromoAnalyticsService::SendAdShow(const CrossPromoAdActionParams& p) {
    ToReporters(p.Type, [&](ICrossPromoAdsAnalytics& r) { r.SendAdShow(p); });
}
void CrossPromoAnalyticsService::SendAdImpressionReceived(const CrossPromoAdActionParams& p) {
    ToReporters(p.Type, [&](ICrossPromoAdsAnalytics& r) { r.SendAdImpressionReceived(p); });
}
void CrossPromoAnalyticsService::SendAdClosed(const CrossPromoAdActionParams& p) {
    ToReporters(p.Type, [&](ICrossPromoAdsAnalytics& r) { r.SendAdClosed(p); });
}
void CrossPromoAnalyticsService::SendAdPlayError(const CrossPromoAdActionParams& p) {
    ToReporters(p.Type, [&](ICrossPromoAdsAnalytics& r) { r.SendAdPlayError(p); });
}
void CrossPromoAnalyticsService::SendAdLoadingTimeout(const CrossPromoAdActionParams& p) {
    ToReporters(p.Type, [&](ICrossPromoAdsAnalytics& r) { r.SendAdLoadingTimeout(p); });
}

void AbstractCrossPromoBannerAdsAnalyticsWithCounters::SendAdShow(const CrossPromoAdActionParams& p) {
    // Counted before sending, so the first show carries num 1.
    ++_number;
    Analytics->SendEvent(OnShowEvent(),
                         Dictionary{{"num", _number}, {"creative_id", p.CreativeId}, {"source", p.SourceType}},
                         std::nullopt, false);
}
void AbstractCrossPromoBannerAdsAnalyticsWithCounters::SendAdClicked(const CrossPromoAdActionParams& p) {
    // Uses the count without raising it: after two shows a click carries num 2, and a click before
    // any show carries 0. This is the one banner event sent with the force flag set.
    Analytics->SendEvent(
        OnClickedEvent(),
        Dictionary{
            {"med", p.MediationName}, {"num", _number}, {"creative_id", p.CreativeId}, {"placement", p.Placement}},
        std::nullopt, true);
}
void AbstractCrossPromoBannerAdsAnalyticsWithCounters::SendAdVisibilityChanged(const CrossPromoAdActionParams& p,
                                                                               bool isVisible) {
    Analytics->SendEvent(OnVisibilityEvent(),
                         Dictionary{{"visible", isVisible ? "on" : "off"}, {"placement", p.Placement}}, std::nullopt,
                         false);
}
void AbstractCrossPromoBannerAdsAnalyticsWithCounters::SendAdClosed(const CrossPromoAdActionParams&) {
    Analytics->SendEvent(OnClosedEvent(), Dictionary{}, std::nullopt, false);
}
void AbstractCrossPromoBannerAdsAnalyticsWithCounters::SendAdPlayError(const CrossPromoAdActionParams& p) {
    Analytics->SendEvent(
        OnPlayErrorEvent(),
        Dictionary{
            {"num", _number}, {"creative_id", p.CreativeId}, {"source", p.SourceType}, {"error", p.ErrorMessage}},
        std::nullopt, false);
}

void CrossPromoSettings::Read(const Dictionary& d) {
    const Value* v = d.Find("_supportedAdModules");
    // A missing key keeps the current mask.
    if (!v) return;
    // Only the low three bits are kept, so 13 (binary 1101) becomes 5 (binary 101).
    if (v->IsNumber()) _supportedAdModules = AdType(static_cast<int>(v->AsInt()) & 7);
    // A number has been applied by now; a value that is neither number nor list changes nothing.
    if (!v->IsList()) return;
    // A list replaces the mask instead of adding to it, so an empty list leaves None. Unknown
    // names match no type and are ignored, and repeated names have no further effect.
    AdType types = AdType::None;
    for (const Value& e : v->AsList())
        for (AdType t : {AdType::RewardedVideo, AdType::Interstitial, AdType::Banner})
            if (ValueUtility::EqualsIgnoreCase(e.AsString(), AdTypeName(t))) types = types | t;
    _supportedAdModules = types;
}

}  // namespace velkora
