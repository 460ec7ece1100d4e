#pragma once
// The advertising module's settings asset.
#include "engine/core/Callback.h"
#include "sdk/core/Settings.h"
#include "sdk/core/ads/AdTypes.h"

namespace velkora {

class AdvertisingSettings final : public SettingsAsset<AdvertisingSettings> {
public:
    static constexpr std::string_view kTypeName = "AdvertisingSettings";
    static constexpr std::string_view kAssetName = "AdvertisingSettings";
    static constexpr std::string_view kSettingsFolderName = "Advertising";

    bool _isAdAutoLoadingEnabled = true;
    AdType _supportedAdModules = AdType::RewardedVideo | AdType::Interstitial | AdType::Banner;
    AdType _loadingAdTypes = AdType::RewardedVideo | AdType::Interstitial | AdType::Banner;
    /// Whether an interstitial may stand in for an unavailable rewarded video.
    PlatformSpecificBoolSetting _isRewardedInterstitialReplaceEnabled{true, true, true};
    /// Whether a loaded rewarded video may be replaced by a better-paying one.
    PlatformSpecificBoolSetting _isRewardedDestroyOnRevenueReplaceEnabled{true, true, true};
    float _timeBeforeLoadMediationBannerAfterCrossPromoShow = 1.0f;  ///< Seconds.

    bool IsAdTypeEnabled(AdType type) const { return HasAny(_supportedAdModules, type); }
    bool IsAdTypeCanBeLoaded(AdType type) const { return HasAny(_loadingAdTypes, type); }
    AdType ActiveLoadingAdModules() const { return _activeLoading; }
    void SetActiveLoadingAdModules(AdType types);
    engine::Event<AdType> OnAdLoadingAllowanceChanged;

    void Read(const Dictionary& data);

private:
    AdType _activeLoading = _loadingAdTypes;
};

}  // namespace velkora
