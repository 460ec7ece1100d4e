#pragma once
// The desktop's ad back end: an honest local stand-in. A full-screen ad is a short placeholder that opens,
// runs for a few real seconds and then counts as watched to the end, unless the player closes it early;
// the banner is a strip that is either shown or not. What is on screen is read by a thin view.
#include <string>
#include <string_view>

#include "platform/Ads.h"

namespace platform {

class PlaceholderAds final : public IAdBackEnd {
public:
    struct Timing {
        double openSeconds = 0.25;         ///< Real seconds from the request to the opened report.
        double rewardedSeconds = 5.0;      ///< Real seconds a rewarded placeholder runs.
        double interstitialSeconds = 3.0;  ///< Real seconds an interstitial placeholder runs.
    };

    PlaceholderAds() = default;
    explicit PlaceholderAds(Timing timing) : _timing(timing) {}
    ~PlaceholderAds() override;

    bool IsLoaded(AdFormat format) const override;
    void Show(AdFormat format, std::string_view placement, AdPlayback playback) override;
    void ShowBanner(std::string_view placement) override;
    void HideBanner() override;
    bool IsBannerShowing() const override { return _bannerShowing; }

    /// Advances the playing ad to the given real time (seconds, monotonic).
    void Tick(double realNow);
    /// Calls Tick once per frame from the engine's input phase.
    void AttachToEngine();

    /// The player's two ways out of a running ad: finish it (counts as watched) or close it early.
    void Finish();
    void CloseEarly();

    bool IsShowing() const { return _state != State::Idle; }
    bool IsPlaying() const { return _state == State::Playing; }
    AdFormat ShowingFormat() const { return _format; }
    const std::string& ShowingPlacement() const { return _placement; }
    const std::string& BannerPlacement() const { return _bannerPlacement; }
    /// Real seconds left of the running ad.
    double SecondsLeft() const;

    /// Switches for tests and the pilot: no fill for a format, or a format whose ads fail to open.
    void SetAvailable(AdFormat format, bool available) { _available[Index(format)] = available; }
    void SetFailing(AdFormat format, bool failing) { _failing[Index(format)] = failing; }

private:
    enum class State { Idle, Opening, Playing };
    static int Index(AdFormat f) { return static_cast<int>(f); }
    void End(bool watched);

    Timing _timing;
    State _state = State::Idle;
    AdFormat _format = AdFormat::Rewarded;
    std::string _placement;
    AdPlayback _playback;
    double _now = 0;
    double _phaseStart = -1;  ///< Set at the first tick after a request.
    bool _available[3] = {true, true, true};
    bool _failing[3] = {false, false, false};
    bool _bannerShowing = false;
    std::string _bannerPlacement;
    int _systemId = -1;
};

}  // namespace platform
