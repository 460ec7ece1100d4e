/*
 * Locks every ad type while the web view or the consent form is open. Configure adds the
 * installer, whose Install finds the manager and puts an AdBlocker on the root object; Follow then
 * subscribes it to the show and close events. Each source locks and unlocks with its own reason,
 * so the two can be told apart when they overlap.
 */
#include "sdk/services/ads/AdBlocker.h"

#include "engine/core/GameObject.h"
#include "sdk/core/Velkora.h"
#include "sdk/core/ads/AdvertisingManager.h"
#include "sdk/services/consent/ConsentManager.h"
#include "sdk/services/web/InAppWebPresenter.h"

namespace velkora {

namespace {
constexpr AdType kAllAdTypes = AdType::RewardedVideo | AdType::Interstitial | AdType::Banner;
}

void AdBlocker::Follow(std::shared_ptr<IAdvertisingManager> ads, const std::shared_ptr<IWebView>& webView,
                       const std::shared_ptr<IConsentManager>& consent) {
    _ads = std::move(ads);
    if (!_ads) return;
    // Handlers on this component are held weakly, so the events never call a destroyed blocker.
    if (webView) {
        webView->OnShowed().Add(this, &AdBlocker::OnWebViewShowed);
        webView->OnClosed().Add(this, &AdBlocker::OnWebViewClosed);
    }
    if (consent) {
        // Kept so that OnDestroyed can take the handlers off again. The web view is not kept; its
        // handlers rely on the weak hold alone.
        _consent = consent;
        consent->OnConsentFormShowed().Add(this, &AdBlocker::OnConsentFormShowed);
        consent->OnConsentFormClosed().Add(this, &AdBlocker::OnConsentFormClosed);
    }
}

void AdBlocker::OnDestroyed() {
    if (_consent) {
        _consent->OnConsentFormShowed().Remove(this, &AdBlocker::OnConsentFormShowed);
        _consent->OnConsentFormClosed().Remove(this, &AdBlocker::OnConsentFormClosed);
    }
}

void AdBlocker::LockAll(std::string_view reason) {
    if (_ads) _ads->LockAd(kAllAdTypes, reason);
}

void AdBlocker::UnlockAll(std::string_view reason) {
    if (_ads) _ads->UnlockAd(kAllAdTypes, reason);
}

void AdBlockerInstaller::Install() {
    IServiceLocator& locator = ServiceLocator();
    auto ads = locator.Resolve<IAdvertisingManager>();
    // Leaves before the component is added, so no idle blocker sits on the root object.
    if (!ads) return;
    auto& blocker = Velkora::RootObject().Add<AdBlocker>();
    // Either of the two services may be null; Follow skips the one that is.
    blocker.Follow(std::move(ads), locator.Resolve<IWebView>(), locator.Resolve<IConsentManager>());
}

void AdBlockerConfiguration::Configure() {
    Velkora::ServiceLocator().AddInstaller(std::make_shared<AdBlockerInstaller>());
}

}  // namespace velkora
