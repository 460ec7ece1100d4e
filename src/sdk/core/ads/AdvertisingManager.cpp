/*
 * Turns show, hide and lock requests into calls on the ad back end and raises an event for each
 * step. A full-screen request passes the settings, lock and load checks, may swap a rewarded video
 * for an interstitial, then hands the back end a set of callbacks sharing one record of that show.
 * Banners take a shorter path that finishes inside the request and leaves the full-screen flag
 * alone. Locks, placements and session counts sit in arrays indexed by ad type, while lifetime
 * counts go through the data saver.
 */
#include "sdk/core/ads/AdvertisingManager.h"

#include <fmt/core.h>

#include "platform/Ads.h"
#include "sdk/core/DataSaver.h"
#include "sdk/core/Velkora.h"
#include "sdk/core/ads/AdvertisingSettings.h"

namespace velkora {

namespace {

platform::AdFormat FormatOf(AdType type) {
    switch (type) {
        case AdType::Interstitial:
            return platform::AdFormat::Interstitial;
        case AdType::Banner:
            return platform::AdFormat::Banner;
        default:
            return platform::AdFormat::Rewarded;
    }
}

// Rejects None and combined flags: RewardedVideo | Banner is 5, which equals no single type.
// TryShowAdByModule relies on this before it indexes an array with Slot, which gives -1 for such
// values.
bool IsSingleType(AdType type) {
    return type == AdType::RewardedVideo || type == AdType::Interstitial || type == AdType::Banner;
}

/// Wraps a result callback so that it runs at most once.
struct Once {
    // Shared by all copies of this object, so the closed and failed callbacks of one ad use up the
    // same callback.
    std::shared_ptr<AdResultCallback> callback;
    explicit Once(AdResultCallback cb) : callback(std::make_shared<AdResultCallback>(std::move(cb))) {}
    void operator()(AdActionResultType result) const {
        if (!*callback) return;
        // Moved out and cleared before the call, so a callback that leads back here finds nothing
        // left to run.
        AdResultCallback cb = std::move(*callback);
        *callback = nullptr;
        cb(result);
    }
};

}  // namespace

AdvertisingManager::AdvertisingManager(platform::IAdBackEnd& backEnd, std::shared_ptr<IDataSaver> dataSaver,
                                       AdvertisingSettings& settings)
    : _backEnd(backEnd), _dataSaver(std::move(dataSaver)), _settings(settings) {}

int AdvertisingManager::Slot(AdType type) {
    switch (type) {
        case AdType::RewardedVideo:
            return 0;
        case AdType::Interstitial:
            return 1;
        case AdType::Banner:
            return 2;
        default:
            return -1;
    }
}

bool AdvertisingManager::IsLocked(AdType adType) const {
    int s = Slot(adType);
    return s >= 0 && !_locks[s].empty();
}

// Counts shows since this manager was created; a combined or None type gives 0.
int AdvertisingManager::ShowInSessionCount(AdType adType) const {
    int s = Slot(adType);
    return s >= 0 ? _sessionCounts[s] : 0;
}

int AdvertisingManager::ShowInLifetimeCount(AdType adType) const {
    if (!_dataSaver || Slot(adType) < 0) return 0;
    return _dataSaver->GetInt(std::string(kLifetimeCountKeyPrefix) + std::string(AdTypeName(adType)), 0);
}

// Runs before the opened event is built, so the first show of a type in a session is reported with
// a session count of 1. Without a data saver the session count still rises and the lifetime count
// stays 0.
void AdvertisingManager::CountShow(AdType type) {
    int s = Slot(type);
    if (s < 0) return;
    ++_sessionCounts[s];
    if (_dataSaver)
        _dataSaver->SetInt(std::string(kLifetimeCountKeyPrefix) + std::string(AdTypeName(type)),
                           ShowInLifetimeCount(type) + 1, true);
}

AdActionParams AdvertisingManager::MakeParams(AdType type, std::string_view placement,
                                              AdActionResultType result) const {
    AdActionParams p;
    p.Type = type;
    p.ActionResultType = result;
    p.MediationName = std::string(kMediationName);
    p.AdNetworkName = std::string(kMediationName);
    p.Placement = std::string(placement);
    p.ShowInSessionCount = ShowInSessionCount(type);
    p.ShowInLifetimeCount = ShowInLifetimeCount(type);
    p.AdFormatName = std::string(AdTypeName(type));
    return p;
}

// A lock or disabled setting on the requested type ends the search at once, so a locked rewarded
// video is not replaced by a loaded interstitial. The interstitial must pass its own enabled, lock
// and load checks too.
AdType AdvertisingManager::Playable(AdType requested) const {
    if (!_settings.IsAdTypeEnabled(requested) || IsLocked(requested)) return AdType::None;
    if (_backEnd.IsLoaded(FormatOf(requested))) return requested;
    if (requested == AdType::RewardedVideo && _settings._isRewardedInterstitialReplaceEnabled.CurrentPlatformValue() &&
        _settings.IsAdTypeEnabled(AdType::Interstitial) && !IsLocked(AdType::Interstitial) &&
        _backEnd.IsLoaded(platform::AdFormat::Interstitial))
        return AdType::Interstitial;
    return AdType::None;
}

bool AdvertisingManager::IsAdTypeAvailable(AdType adType, std::string_view) const {
    if (!IsSingleType(adType)) return false;
    // Full-screen ads exclude one another, but a banner may be available while one is showing.
    if (adType != AdType::Banner && _showing) return false;
    return Playable(adType) != AdType::None;
}

std::string AdvertisingManager::GetPlacementForAdType(AdType adType) const {
    int s = Slot(adType);
    return s >= 0 ? _placements[s] : std::string();
}

void AdvertisingManager::ValidateIntegration() {
    Velkora::Logger().LogInfo(fmt::format(
        "[AdvertisingManager] Ad back end ready: rewarded {}, interstitial {}, banner {}",
        _backEnd.IsLoaded(platform::AdFormat::Rewarded), _backEnd.IsLoaded(platform::AdFormat::Interstitial),
        _backEnd.IsLoaded(platform::AdFormat::Banner)));
}

engine::Routine AdvertisingManager::Initialize() {
    _initialized = true;
    // Reports each enabled type that is already loaded at this moment; one that loads later raises
    // nothing here.
    for (AdType t : {AdType::RewardedVideo, AdType::Interstitial, AdType::Banner})
        if (_settings.IsAdTypeEnabled(t) && _backEnd.IsLoaded(FormatOf(t)))
            _respond.Invoke(MakeParams(t, {}, AdActionResultType::Success));
    co_return;
}

void AdvertisingManager::TryShowAdByModule(AdType type, std::string_view placement, AdResultCallback callback) {
    Once done(std::move(callback));
    if (!IsSingleType(type)) {
        Velkora::Logger().LogError(fmt::format("[AdvertisingManager] Cannot show ad type {}", int(type)));
        done(AdActionResultType::Error);
        return;
    }
    // Stored before the availability checks, so GetPlacementForAdType also returns the placement
    // of a refused request.
    _placements[Slot(type)] = std::string(placement);

    if (type == AdType::Banner) {
        if (!_settings.IsAdTypeEnabled(type) || IsLocked(type) || !_backEnd.IsLoaded(platform::AdFormat::Banner)) {
            done(AdActionResultType::NotAvailable);
            return;
        }
        bool wasShowing = _backEnd.IsBannerShowing();
        _backEnd.ShowBanner(placement);
        // A request while the banner is visible still reaches the back end with its placement, but
        // is neither counted nor reported as a new opening.
        if (!wasShowing) {
            CountShow(type);
            _opened.Invoke(MakeParams(type, placement, AdActionResultType::Success));
        }
        done(AdActionResultType::Success);
        return;
    }

    // Raised for refused full-screen requests as well, with result Unknown and counts that do not
    // yet include this show.
    _tryShow.Invoke(MakeParams(type, placement, AdActionResultType::Unknown));
    AdType play = _showing ? AdType::None : Playable(type);
    if (play == AdType::None) {
        Velkora::Logger().LogInfo(fmt::format("[AdvertisingManager] {} for {} not available{}", AdTypeName(type),
                                              placement, IsLocked(type) ? " (locked)" : ""));
        done(AdActionResultType::NotAvailable);
        return;
    }

    AdReplacementData replacement;
    if (play != type) {
        replacement.OriginalAdType = type;
        replacement.ReplacementAdType = play;
        replacement.Placement = std::string(placement);
        // The rewarded video had nothing to show.
        replacement.ReplacementType = AdReplacementType::NoFill;
    }
    // Set before the event, so a subscriber that asks for another full-screen ad is refused with
    // NotAvailable.
    _showing = true;
    _beforeOpened.Invoke();

    // Shared state of this one ad across the back end's callbacks.
    struct Show {
        // With an interstitial standing in for a rewarded video, type is Interstitial and original
        // is RewardedVideo; counts and events use type.
        AdType type, original;
        std::string placement;
        AdReplacementData replacement;
        bool watched = false;
        bool opened = false;
        bool closed = false;
    };
    auto show = std::make_shared<Show>(Show{play, type, std::string(placement), replacement});
    // Builds the record anew for each event, so it carries the counts of that moment. The
    // callbacks hold a plain pointer to the manager, which must outlive the playback.
    auto params = [this, show](AdActionResultType result) {
        AdActionParams p = MakeParams(show->type, show->placement, result);
        p.Replacement = show->replacement;
        // The nested copy is taken before the pointer is assigned, so its own ReplacementAdParams
        // stays empty and the record never refers to itself.
        if (p.Replacement.IsReplaced()) p.Replacement.ReplacementAdParams = std::make_shared<const AdActionParams>(p);
        return p;
    };

    platform::AdPlayback playback;
    playback.opened = [this, show, params] {
        show->opened = true;
        CountShow(show->type);
        _opened.Invoke(params(AdActionResultType::Success));
        _afterOpened.Invoke();
    };
    playback.closed = [this, show, params, done] {
        if (show->closed) return;  // a back end that reports twice closes the ad once
        show->closed = true;
        // Cleared before the event and the callback, so either may start the next full-screen ad.
        _showing = false;
        // Depends on finished having arrived first: finished then closed gives Success, closed
        // alone gives Skip.
        AdActionResultType result = show->watched ? AdActionResultType::Success : AdActionResultType::Skip;
        _closed.Invoke(params(result));
        done(result);
    };
    // Captures a copy of playback.closed, so closed must be assigned before this line.
    playback.failed = [this, show, params, done, closed = playback.closed](std::string_view error) {
        // An ad that already opened still closes, as watched or skipped.
        if (show->opened) return closed();
        _showing = false;
        AdActionParams p = params(AdActionResultType::Error);
        p.ErrorMessage = std::string(error);
        Velkora::Logger().LogWarning(
            fmt::format("[AdvertisingManager] {} failed to show: {}", AdTypeName(show->type), error));
        // A failed start is announced through the opened event with an Error result; it is not
        // counted and raises no closed event.
        _opened.Invoke(p);
        done(AdActionResultType::Error);
    };
    playback.finished = [this, show, params] {
        if (show->watched) return;
        show->watched = true;
        // An ordinary interstitial watched to the end closes with Success but raises no reward
        // event.
        if (show->type == AdType::RewardedVideo || show->replacement.OriginalAdType == AdType::RewardedVideo)
            _fullyWatched.Invoke(params(AdActionResultType::Success));
    };
    _backEnd.Show(FormatOf(play), placement, std::move(playback));
}

void AdvertisingManager::TryHideAdByModule(AdType type, AdResultCallback callback) {
    Once done(std::move(callback));
    if (type != AdType::Banner) {
        done(AdActionResultType::Error);
        return;
    }
    bool wasShowing = _backEnd.IsBannerShowing();
    _backEnd.HideBanner();
    // Reports the placement of the latest banner request, and nothing when no banner was visible.
    if (wasShowing) _closed.Invoke(MakeParams(type, _placements[Slot(type)], AdActionResultType::Success));
    done(AdActionResultType::Success);
}

// Reasons form a set: locking twice with the same reason needs one unlock, while locks "a" and "b"
// both have to be removed. A full-screen ad already playing is not interrupted.
void AdvertisingManager::LockAd(AdType adType, std::string_view reason) {
    for (AdType t : {AdType::RewardedVideo, AdType::Interstitial, AdType::Banner}) {
        if (!HasAny(adType, t)) continue;
        _locks[Slot(t)].insert(std::string(reason));
        Velkora::Logger().LogInfo(fmt::format("[AdvertisingManager] {} locked: {}", AdTypeName(t), reason));
    }
    // A locked banner does not stay on screen.
    if (HasAny(adType, AdType::Banner) && _backEnd.IsBannerShowing()) TryHideAdByModule(AdType::Banner, nullptr);
}

void AdvertisingManager::UnlockAd(AdType adType, std::string_view reason) {
    for (AdType t : {AdType::RewardedVideo, AdType::Interstitial, AdType::Banner})
        if (HasAny(adType, t) && _locks[Slot(t)].erase(std::string(reason)))
            Velkora::Logger().LogInfo(fmt::format("[AdvertisingManager] {} unlocked: {}", AdTypeName(t), reason));
}

}  // namespace velkora
