/*
 * Turns the ad enums into text and fills the advertising settings from a parsed dictionary. List
 * entries in the settings are matched against the text from AdTypeName, so changing that text also
 * changes which settings data is understood. The configured loading types only seed the active
 * set; later changes go through SetActiveLoadingAdModules, which tells the subscribers.
 */
#include "sdk/core/ads/AdvertisingSettings.h"

#include "sdk/core/ValueUtility.h"

namespace velkora {

std::string_view AdTypeName(AdType type) {
    switch (type) {
        case AdType::None:
            return "None";
        case AdType::RewardedVideo:
            return "RewardedVideo";
        case AdType::Interstitial:
            return "Interstitial";
        case AdType::Banner:
            return "Banner";
        default:
            // A combination equals no single enumerator, so RewardedVideo | Banner ends up here.
            return "Mixed";
    }
}

std::string_view AdTypeShortName(AdType type) {
    switch (type) {
        case AdType::Banner:
            return "banner";
        case AdType::Interstitial:
            return "inter";
        case AdType::RewardedVideo:
            return "reward";
        default:
            return "unknown";
    }
}

std::string_view AdReplacementTypeName(AdReplacementType type) {
    switch (type) {
        case AdReplacementType::None:
            return "None";
        case AdReplacementType::NoFill:
            return "NoFill";
        case AdReplacementType::Revenue:
            return "Revenue";
    }
    return "Unknown";
}

std::string_view AdActionResultName(AdActionResultType result) {
    switch (result) {
        case AdActionResultType::Error:
            return "Error";
        case AdActionResultType::Success:
            return "Success";
        case AdActionResultType::Skip:
            return "Skip";
        case AdActionResultType::NoInternet:
            return "NoInternet";
        case AdActionResultType::NotAvailable:
            return "NotAvailable";
        case AdActionResultType::Unknown:
            return "Unknown";
    }
    return "Unknown";
}

namespace {
/// A flags field: a number, or a list of type names.
void ReadAdTypes(const Dictionary& data, std::string_view key, AdType& field) {
    const Value* v = data.Find(key);
    // A missing key leaves the field as it was, so the default in the class stands.
    if (!v) return;
    if (v->IsNumber()) {
        // Only the low three bits are kept: 15 is read as 7, and 8 as 0.
        field = AdType(static_cast<int>(v->AsInt()) & 7);
        return;
    }
    if (!v->IsList()) return;
    // A list replaces the field rather than adding to it. ["banner", "Interstitial"] gives Banner
    // | Interstitial, unknown names add nothing, and an empty list gives None.
    AdType types = AdType::None;
    for (const Value& e : v->AsList())
        for (AdType t : {AdType::RewardedVideo, AdType::Interstitial, AdType::Banner})
            if (ValueUtility::EqualsIgnoreCase(e.AsString(), AdTypeName(t))) types = types | t;
    field = types;
}
}  // namespace

void AdvertisingSettings::SetActiveLoadingAdModules(AdType types) {
    // Setting the same types again raises no event.
    if (types == _activeLoading) return;
    _activeLoading = types;
    OnAdLoadingAllowanceChanged.Invoke(types);
}

void AdvertisingSettings::Read(const Dictionary& data) {
    ReadField(data, "_isAdAutoLoadingEnabled", _isAdAutoLoadingEnabled);
    ReadAdTypes(data, "_supportedAdModules", _supportedAdModules);
    ReadAdTypes(data, "_loadingAdTypes", _loadingAdTypes);
    ReadField(data, "_isRewardedInterstitialReplaceEnabled", _isRewardedInterstitialReplaceEnabled);
    ReadField(data, "_isRewardedDestroyOnRevenueReplaceEnabled", _isRewardedDestroyOnRevenueReplaceEnabled);
    ReadField(data, "_timeBeforeLoadMediationBannerAfterCrossPromoShow",
              _timeBeforeLoadMediationBannerAfterCrossPromoShow);
    // The member initialiser ran before the loading types were read, so the active set is copied
    // again here. It is assigned directly, without raising the change event.
    _activeLoading = _loadingAdTypes;
}

}  // namespace velkora
