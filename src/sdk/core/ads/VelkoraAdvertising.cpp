/*
 * Gives the game static calls and events for ads, without it having to hold the manager. Calls go
 * through Manager(), which looks the manager up in the service locator, and take a fallback when
 * there is none. Events run the other way: one VelkoraAdvertising instance subscribes to the
 * manager's events and re-raises them on the static events held by E(). Those static events do not
 * depend on the instance, so the game can subscribe before it is created.
 */
#include "sdk/core/ads/VelkoraAdvertising.h"

#include "engine/core/ProcessState.h"
#include "sdk/core/Initialization.h"
#include "sdk/core/Velkora.h"
#include "sdk/core/ads/AdvertisingSettings.h"

namespace velkora {

namespace {

// Two groups by signature: events without arguments, and events that carry the ad type. A new
// event must also be added to the matching list in the reset below.
struct FacadeEvents {
    SafeEvent<> beforeOpened, afterOpened, rewarded;
    SafeEvent<AdType> loaded, tryShow, opened, closed, clicked, showFailed;
};
FacadeEvents& E() {
    static FacadeEvents events;
    // Registered once, on the first access. The reset empties the events but does not destroy
    // them, so references handed out earlier stay valid while their handlers are gone.
    [[maybe_unused]] static const bool reset = engine::OnProcessReset(engine::ResetStage::AfterObjects, [] {
        for (auto* e : {&events.beforeOpened, &events.afterOpened, &events.rewarded}) e->Clear();
        for (auto* e :
             {&events.loaded, &events.tryShow, &events.opened, &events.closed, &events.clicked, &events.showFailed})
            e->Clear();
    });
    return events;
}

/// The manager, resolved on first use and kept once found.
std::shared_ptr<IAdvertisingManager> Manager() {
    static std::shared_ptr<IAdvertisingManager> manager;
    // Dropping the pointer makes the next call look the manager up again, so nothing from before
    // the reset is used.
    [[maybe_unused]] static const bool reset =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { manager.reset(); });
    // A lookup that finds nothing is repeated on the next call, so using the facade too early does
    // not stop it from working later.
    if (!manager) manager = Velkora::ServiceLocator().Resolve<IAdvertisingManager>();
    return manager;
}

void NotInitialised() { Velkora::Logger().LogError(VelkoraAdvertising::ADVERTISING_NOT_INITIALISED_MESSAGE); }

void Show(AdType type, std::string_view placement, AdResultCallback resultAction) {
    // The local copy shares ownership, so the manager lives until the call returns.
    auto manager = Manager();
    if (!manager) return NotInitialised();
    manager->TryShowAdByModule(type, placement, std::move(resultAction));
}

}  // namespace

SafeEvent<>& VelkoraAdvertising::BeforeFullScreenAdOpened() { return E().beforeOpened; }
SafeEvent<>& VelkoraAdvertising::AfterFullScreenAdOpened() { return E().afterOpened; }
SafeEvent<AdType>& VelkoraAdvertising::OnAdLoaded() { return E().loaded; }
SafeEvent<AdType>& VelkoraAdvertising::OnAdTryShow() { return E().tryShow; }
SafeEvent<AdType>& VelkoraAdvertising::OnAdOpened() { return E().opened; }
SafeEvent<AdType>& VelkoraAdvertising::OnAdClosed() { return E().closed; }
SafeEvent<AdType>& VelkoraAdvertising::OnAdClicked() { return E().clicked; }
SafeEvent<AdType>& VelkoraAdvertising::OnAdShowFailed() { return E().showFailed; }
SafeEvent<>& VelkoraAdvertising::OnRewardedVideoAdRewarded() { return E().rewarded; }

bool VelkoraAdvertising::IsAdAvailable(AdType adType, std::string_view placement) {
    auto manager = Manager();
    // Without a manager this is a quiet false, with no log line, unlike the show calls.
    return manager && manager->IsAdTypeAvailable(adType, placement);
}

void VelkoraAdvertising::ShowRewardVideo(std::string_view placement, AdResultCallback resultAction) {
    Show(AdType::RewardedVideo, placement, std::move(resultAction));
}

void VelkoraAdvertising::ShowInterstitialVideo(std::string_view placement, AdResultCallback resultAction) {
    Show(AdType::Interstitial, placement, std::move(resultAction));
}

void VelkoraAdvertising::DisplayBanner(std::string_view placement, AdResultCallback resultAction) {
    Show(AdType::Banner, placement, std::move(resultAction));
}

void VelkoraAdvertising::HideBanner(AdResultCallback resultAction) {
    auto manager = Manager();
    if (!manager) return NotInitialised();
    manager->TryHideAdByModule(AdType::Banner, std::move(resultAction));
}

void VelkoraAdvertising::LockAd(AdType adType, std::string_view reason) {
    auto manager = Manager();
    // Logged as information rather than as an error, and the request is not stored: a lock asked
    // for before the manager exists is not applied later.
    if (!manager) return Velkora::Logger().LogInfo(ADVERTISING_NOT_INITIALISED_MESSAGE);
    manager->LockAd(adType, reason);
}

void VelkoraAdvertising::UnlockAd(AdType adType, std::string_view reason) {
    auto manager = Manager();
    if (!manager) return Velkora::Logger().LogInfo(ADVERTISING_NOT_INITIALISED_MESSAGE);
    manager->UnlockAd(adType, reason);
}

bool VelkoraAdvertising::IsVideoAdsShowing() {
    auto manager = Manager();
    return manager && manager->IsFullScreenAdShowing();
}

std::string VelkoraAdvertising::RewardPlacement() {
    auto m = Manager();
    // An empty string stands for "no manager" here and in the two getters below.
    return m ? m->GetPlacementForAdType(AdType::RewardedVideo) : std::string();
}
std::string VelkoraAdvertising::InterstitialPlacement() {
    auto m = Manager();
    return m ? m->GetPlacementForAdType(AdType::Interstitial) : std::string();
}
std::string VelkoraAdvertising::BannerPlacement() {
    auto m = Manager();
    return m ? m->GetPlacementForAdType(AdType::Banner) : std::string();
}

void VelkoraAdvertising::ValidateIntegration() {
    if (auto m = Manager()) m->ValidateIntegration();
}

void VelkoraAdvertising::SetAdLoadingStatus(AdType adType, bool canBeLoaded) {
    AdvertisingSettings& s = AdvertisingSettings::Instance();
    AdType active = s.ActiveLoadingAdModules();
    // Only the bits of adType change. With RewardedVideo | Banner active, clearing Banner leaves
    // RewardedVideo; clearing it again changes nothing and so raises no event.
    s.SetActiveLoadingAdModules(canBeLoaded ? active | adType : AdType(int(active) & ~int(adType)));
}

VelkoraAdvertising::VelkoraAdvertising(std::shared_ptr<IAdvertisingManagerEvents> events) : _events(std::move(events)) {
    // Without an event source the object stays unsubscribed, and Dispose has nothing to undo.
    if (!_events) return;
    using P = const AdActionParams&;
    // Each handler is registered with this instance as its receiver, which is the key Dispose
    // removes it by. Only a successful response is passed on as loaded; other results raise
    // nothing on the facade.
    _events->AdRespond().Add(Handler<P>(this, [](P p) {
        if (p.ActionResultType == AdActionResultType::Success) E().loaded.Invoke(p.Type);
    }));
    _events->AdTryShow().Add(Handler<P>(this, [](P p) { E().tryShow.Invoke(p.Type); }));
    // One manager event becomes two facade events: success raises OnAdOpened, and any other result
    // raises OnAdShowFailed.
    _events->AdOpened().Add(Handler<P>(this, [](P p) {
        if (p.ActionResultType == AdActionResultType::Success)
            E().opened.Invoke(p.Type);
        else
            E().showFailed.Invoke(p.Type);
    }));
    _events->AdClosed().Add(Handler<P>(this, [](P p) {
        // A skipped ad was on screen and has closed, so Skip counts as well as Success. Other
        // results raise no OnAdClosed.
        if (p.ActionResultType == AdActionResultType::Success || p.ActionResultType == AdActionResultType::Skip)
            E().closed.Invoke(p.Type);
    }));
    _events->AdClicked().Add(Handler<P>(this, [](P p) { E().clicked.Invoke(p.Type); }));
    _events->AdFullyWatched().Add(Handler<P>(this, [](P p) {
        // An interstitial shown in place of a rewarded video has Type Interstitial and
        // OriginalAdType RewardedVideo, so the second test still grants the reward. An
        // interstitial shown for itself fails both tests.
        if (p.Type == AdType::RewardedVideo || p.Replacement.OriginalAdType == AdType::RewardedVideo) {
            Velkora::Logger().LogInfo("[VelkoraAdvertising]: Invoke OnRewardedVideoAdRewarded");
            E().rewarded.Invoke();
        }
    }));
    _events->BeforeFullScreenAdOpened().Add(Handler<>(this, [] { E().beforeOpened.Invoke(); }));
    _events->AfterFullScreenAdOpened().Add(Handler<>(this, [] { E().afterOpened.Invoke(); }));
}

VelkoraAdvertising::~VelkoraAdvertising() { Dispose(); }

void VelkoraAdvertising::Dispose() {
    // The pointer is reset at the end, so a second call returns here.
    if (!_events) return;
    // The constructor adds one handler to each event, all under this key, so one Remove per event
    // undoes it. A subscription added there needs its Remove here.
    engine::HandlerKey key = HandlerKeyOf(this);
    _events->AdRespond().Remove(key);
    _events->AdTryShow().Remove(key);
    _events->AdOpened().Remove(key);
    _events->AdClosed().Remove(key);
    _events->AdClicked().Remove(key);
    _events->AdFullyWatched().Remove(key);
    _events->BeforeFullScreenAdOpened().Remove(key);
    _events->AfterFullScreenAdOpened().Remove(key);
    _events.reset();
}

}  // namespace velkora
