/*
 * Runs two unrelated timed jobs of the level scene. The popup counts down from its own start, then
 * hands over to the start panel. The banner loader waits for the SDK and the UI before it asks for
 * a banner, while a listener on the no-ads purchase locks or unlocks that ad type at any moment.
 */
#include "screens/popups/Popups.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/panels/DataProvider.h"
#include "foundation/saves/Saves.h"
#include "sdk/core/Velkora.h"
#include "sdk/core/ads/VelkoraAdvertising.h"

namespace swarmline {

// ---- PopupMessagePanel ----

void PopupMessagePanel::SetData(const IDataProvider& data) {
    if (_textMessage) _textMessage->SetText(data.GetData<std::string>());
}

engine::Routine PopupMessagePanel::Show() {
    gameObject().SetActive(true);
    co_return;
}

engine::Routine PopupMessagePanel::Hide() {
    gameObject().SetActive(false);
    co_return;
}

void PopupMessagePanel::Destroy() { engine::GameObject::Destroy(gameObject()); }

// The countdown starts here and not in Show(), so showing the popup again does not extend its
// life.
void PopupMessagePanel::OnStart() { StartRoutine(Life()); }

engine::Routine PopupMessagePanel::Life() {
    co_await engine::Seconds{_timeLife};
    // Opened before Destroy(), which takes away the object that runs this routine.
    if (UI* ui = UI::Instance()) ui->Open(START);
    Destroy();
}

// ---- BannerLoader ----

void BannerLoader::OnStart() { StartRoutine(Load()); }

engine::Routine BannerLoader::Load() {
    if (Saves::PurchaseNoAds().Value() != 0) {
        // This exit comes before the subscription, so _subscribed stays false and OnDestroyed()
        // has nothing to remove.
        velkora::VelkoraAdvertising::LockAd(velkora::AdType::Banner, NoAdsLock);
        co_return;
    }
    // Subscribed before the waits below, so a purchase made during start-up is locked at once.
    Saves::PurchaseNoAds().OnChanged.Add(this, &BannerLoader::LockOnlineBannerAd);
    _subscribed = true;
    while (!velkora::Velkora::IsInitialized()) co_await engine::NextFrame{};
    while (!UI::Instance()) co_await engine::NextFrame{};
    // No-ads may have been bought while the SDK was starting: then the lock stands and no banner is asked.
    if (Saves::PurchaseNoAds().Value() != 0) co_return;
    // A game without an advertising module has no banner to ask for.
    if (!velkora::Velkora::ServiceLocator().Resolve<velkora::IAdvertisingManager>()) co_return;
    velkora::VelkoraAdvertising::DisplayBanner(kPlacement);
    _requested = true;
}

// Unlocking only lifts the lock; it does not request a banner that Load() gave up on.
void BannerLoader::LockOnlineBannerAd(int noAds) {
    if (noAds != 0)
        velkora::VelkoraAdvertising::LockAd(velkora::AdType::Banner, NoAdsLock);
    else
        velkora::VelkoraAdvertising::UnlockAd(velkora::AdType::Banner, NoAdsLock);
}

void BannerLoader::OnDestroyed() {
    if (_subscribed) Saves::PurchaseNoAds().OnChanged.Remove(this, &BannerLoader::LockOnlineBannerAd);
}

}  // namespace swarmline
