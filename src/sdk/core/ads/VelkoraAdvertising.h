#pragma once
// The game's one door to ads. Every call goes to the advertising manager when the advertising module is
// installed; before that (or without it) availability is false and show calls log an error and do not
// call back. The static events re-raise the manager's reports with just the ad type.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "sdk/core/ads/AdTypes.h"
#include "sdk/core/ads/AdvertisingManager.h"
#include "sdk/core/ads/SafeEvent.h"

namespace velkora {

class VelkoraAdvertising {
public:
    static constexpr std::string_view kTypeName = "VelkoraAdvertising";
    static constexpr std::string_view ADVERTISING_NOT_INITIALISED_MESSAGE = "Advertising not initialised.";

    // Raised on the main thread; subscribing is safe from any thread.
    static SafeEvent<>& BeforeFullScreenAdOpened();
    static SafeEvent<>& AfterFullScreenAdOpened();
    static SafeEvent<AdType>& OnAdLoaded();
    static SafeEvent<AdType>& OnAdTryShow();
    static SafeEvent<AdType>& OnAdOpened();
    static SafeEvent<AdType>& OnAdClosed();
    static SafeEvent<AdType>& OnAdClicked();
    static SafeEvent<AdType>& OnAdShowFailed();
    /// A rewarded video (or its stand-in) was watched to the end; always before its OnAdClosed.
    static SafeEvent<>& OnRewardedVideoAdRewarded();

    static bool IsAdAvailable(AdType adType, std::string_view placement);
    static void ShowRewardVideo(std::string_view placement, AdResultCallback resultAction = nullptr);
    static void ShowInterstitialVideo(std::string_view placement, AdResultCallback resultAction = nullptr);
    static void DisplayBanner(std::string_view placement, AdResultCallback resultAction = nullptr);
    static void HideBanner(AdResultCallback resultAction = nullptr);
    static void LockAd(AdType adType, std::string_view reason);
    static void UnlockAd(AdType adType, std::string_view reason);
    static bool IsVideoAdsShowing();
    static std::string RewardPlacement();
    static std::string InterstitialPlacement();
    static std::string BannerPlacement();
    static void ValidateIntegration();
    /// Sets or clears the bits of `adType` in the settings' active loading types; works without a manager.
    static void SetAdLoadingStatus(AdType adType, bool canBeLoaded);

    /// Created by the advertising module once its manager is initialised; subscribes to its events.
    explicit VelkoraAdvertising(std::shared_ptr<IAdvertisingManagerEvents> events);
    ~VelkoraAdvertising();
    VelkoraAdvertising(const VelkoraAdvertising&) = delete;

private:
    void Dispose();
    std::shared_ptr<IAdvertisingManagerEvents> _events;
};

}  // namespace velkora
