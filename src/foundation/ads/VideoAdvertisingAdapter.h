#pragma once
// The game's one gate to rewarded videos and interstitials, over the SDK's ads facade. It adds the game's
// rules: the no-ads purchase (or the testers' switch) grants every reward at once and shows no
// interstitial; a reward runs only once its ad has both paid out and closed; and no interstitial follows
// within 30 s of wall-clock time after a rewarded or interstitial ad closed.
#include <functional>
#include <string>
#include <string_view>

namespace swarmline {

class VideoAdvertisingAdapter {
public:
    static constexpr double kInterstitialGap = 30;  ///< Wall-clock seconds after an ad closed.

    /// True when no-ads is owned; otherwise whatever the SDK says for the placement.
    static bool IsRewardedVideoAvailable(std::string_view placement);
    /// Shows a rewarded video whose reward is rewardCallback. Only the latest request can be paid.
    static void ShowRewardedVideo(std::function<void()> rewardCallback, std::string_view placementName);
    static bool IsInterstitialAllowed();
    static void ShowInterstitial(std::string_view placement);

    /// Subscribes to the facade's events (done by the first request anyway).
    static void Init();
    /// Wall-clock seconds before which interstitials are refused.
    static double TimeNextInterstitialAllowed();
};

}  // namespace swarmline
