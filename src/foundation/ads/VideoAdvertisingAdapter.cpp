/*
 * Passes ad requests on to the SDK facade and pays rewards when its events come back. One State
 * per process holds the pending callback, the paid-out flag and the earliest time for the next
 * interstitial. A rewarded request stores its callback there; the rewarded event only raises the
 * flag, and the closed event starts the gap and then runs the callback if the flag is up. Showing
 * goes through Init first, because without the two subscriptions no reward would be paid and no
 * gap would start.
 */
#include "foundation/ads/VideoAdvertisingAdapter.h"

#include <limits>

#include "engine/core/ProcessState.h"
#include "foundation/saves/Saves.h"
#include "platform/WallClock.h"
#include "sdk/core/ads/VelkoraAdvertising.h"

namespace swarmline {

namespace {

struct State {
    std::function<void()> rewardedCallback;
    bool rewardReceived = false;
    // The lowest double, so no gap holds back the first interstitial.
    double timeNextInterstitialAllowed = std::numeric_limits<double>::lowest();
    bool subscribed = false;
};

State& S() {
    static State s;
    // Clears subscribed too, so the next Init after a process reset subscribes again.
    [[maybe_unused]] static const bool reset20 =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { s = State(); });
    return s;
}

bool NoAds() { return Saves::PurchaseNoAds().Value() == 1; }
bool ForcedRewards() { return Saves::ForceRewardedAds().Value() == 1; }

void OnRewarded() { S().rewardReceived = true; }

void OnAdClosed(velkora::AdType type) {
    if (type != velkora::AdType::RewardedVideo && type != velkora::AdType::Interstitial) return;
    State& s = S();
    // Set before the reward check, so an ad closed without a reward starts the gap too. Closed at
    // 100, the next interstitial is allowed from 130 on.
    s.timeNextInterstitialAllowed = platform::WallClock().LocalSeconds() + VideoAdvertisingAdapter::kInterstitialGap;
    if (!s.rewardReceived) return;
    s.rewardReceived = false;
    // A copy: the reward may well ask for the next video, which replaces the kept callback.
    std::function<void()> callback = s.rewardedCallback;
    if (callback) callback();
}

// Only the addresses matter: two objects give the two subscriptions different identities.
const char kClosedTag = 0;
const char kRewardedTag = 0;

}  // namespace

void VideoAdvertisingAdapter::Init() {
    State& s = S();
    if (s.subscribed) return;
    s.subscribed = true;
    velkora::VelkoraAdvertising::OnAdClosed().Add(
        engine::Callback<velkora::AdType>::Free(&kClosedTag, [](velkora::AdType t) { OnAdClosed(t); }));
    velkora::VelkoraAdvertising::OnRewardedVideoAdRewarded().Add(
        engine::Callback<>::Free(&kRewardedTag, [] { OnRewarded(); }));
}

bool VideoAdvertisingAdapter::IsRewardedVideoAvailable(std::string_view placement) {
    Init();
    if (NoAds()) return true;
    return velkora::VelkoraAdvertising::IsAdAvailable(velkora::AdType::RewardedVideo, placement);
}

void VideoAdvertisingAdapter::ShowRewardedVideo(std::function<void()> rewardCallback, std::string_view placementName) {
    Init();
    if (NoAds() || ForcedRewards()) {
        if (rewardCallback) rewardCallback();
        return;
    }
    State& s = S();
    s.rewardedCallback = std::move(rewardCallback);
    // Drops a flag left by an earlier video; otherwise closing this one early would still pay its
    // reward.
    s.rewardReceived = false;
    velkora::VelkoraAdvertising::ShowRewardVideo(placementName);
}

bool VideoAdvertisingAdapter::IsInterstitialAllowed() {
    Init();
    if (NoAds() || ForcedRewards()) return false;
    return platform::WallClock().LocalSeconds() >= S().timeNextInterstitialAllowed;
}

void VideoAdvertisingAdapter::ShowInterstitial(std::string_view placement) {
    if (IsInterstitialAllowed()) velkora::VelkoraAdvertising::ShowInterstitialVideo(placement);
}

double VideoAdvertisingAdapter::TimeNextInterstitialAllowed() { return S().timeNextInterstitialAllowed; }

}  // namespace swarmline
