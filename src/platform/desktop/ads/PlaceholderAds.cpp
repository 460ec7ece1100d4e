/*
 * Plays a pretend full-screen ad as a small state machine driven by the clock. Show moves Idle to
 * Opening, and Tick moves Opening to Playing and, when the time is up, to End. Finish and
 * CloseEarly reach End sooner, but only while Playing. One set of callbacks is kept for the ad in
 * progress, so a second Show is refused until the state is Idle again. The banner has its own flag
 * and runs beside all this.
 */
#include "platform/desktop/ads/PlaceholderAds.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace platform {

PlaceholderAds::~PlaceholderAds() {
    // The registered system captures this, so it must be gone before the object is.
    if (_systemId >= 0) engine::Engine::RemoveSystem(_systemId);
}

bool PlaceholderAds::IsLoaded(AdFormat format) const {
    if (format == AdFormat::Banner) return _available[Index(format)];
    return _available[Index(format)] && _state == State::Idle;
}

void PlaceholderAds::Show(AdFormat format, std::string_view placement, AdPlayback playback) {
    if (format == AdFormat::Banner || _state != State::Idle || !_available[Index(format)]) {
        if (playback.failed) playback.failed(_state != State::Idle ? "an ad is already showing" : "no fill");
        return;
    }
    _state = State::Opening;
    _format = format;
    _placement = std::string(placement);
    _playback = std::move(playback);
    // Show has no clock; the first Tick fills in the start. With default timing, a rewarded ad
    // first ticked at 10.0 can open at 10.25 and finish at 15.25.
    _phaseStart = -1;
}

void PlaceholderAds::Tick(double realNow) {
    _now = realNow;
    if (_state == State::Idle) return;
    if (_phaseStart < 0) _phaseStart = realNow;
    double elapsed = realNow - _phaseStart;
    if (_state == State::Opening && elapsed >= _timing.openSeconds) {
        if (_failing[Index(_format)]) {
            // Moved out and reset first, so the failed callback can call Show again.
            AdPlayback p = std::move(_playback);
            _state = State::Idle;
            _playback = {};
            if (p.failed) p.failed("the ad failed to play");
            return;
        }
        _state = State::Playing;
        _phaseStart = realNow;
        if (_playback.opened) _playback.opened();
        // elapsed still measures the opening phase here, so the running time is judged from the
        // next tick on.
        return;
    }
    if (_state == State::Playing &&
        elapsed >= (_format == AdFormat::Rewarded ? _timing.rewardedSeconds : _timing.interstitialSeconds))
        End(true);
}

double PlaceholderAds::SecondsLeft() const {
    if (_state != State::Playing) return 0;
    double total = _format == AdFormat::Rewarded ? _timing.rewardedSeconds : _timing.interstitialSeconds;
    return std::max(0.0, total - (_now - _phaseStart));
}

void PlaceholderAds::AttachToEngine() {
    if (_systemId >= 0) return;
    _systemId = engine::Engine::AddSystem(engine::Phase::Input, 0, [this](float) { Tick(engine::Time::RealNow()); });
}

void PlaceholderAds::Finish() {
    if (_state == State::Playing) End(true);
}

void PlaceholderAds::CloseEarly() {
    if (_state == State::Playing) End(false);
}

void PlaceholderAds::End(bool watched) {
    // Clear the state first: a callback may ask for the next ad at once.
    AdPlayback p = std::move(_playback);
    _playback = {};
    _state = State::Idle;
    if (watched && p.finished) p.finished();
    if (p.closed) p.closed();
}

void PlaceholderAds::ShowBanner(std::string_view placement) {
    // Without fill this also hides a banner already showing, though the placement is still stored.
    _bannerShowing = _available[Index(AdFormat::Banner)];
    _bannerPlacement = std::string(placement);
}

void PlaceholderAds::HideBanner() { _bannerShowing = false; }

}  // namespace platform
