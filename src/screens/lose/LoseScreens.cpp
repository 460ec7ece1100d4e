/*
 * Ends a lost level in one of two ways: a tap on the retry button, or a timed routine when the
 * boost offer can be shown. Only the timed way attaches a payload to the restart event. A single
 * saved A/B value decides whether the interstitial is requested on the tap, on opening, or, with
 * any other value, not at all.
 */
#include "screens/lose/LoseScreens.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "foundation/ads/VideoAdvertisingAdapter.h"
#include "foundation/events/EventManager.h"
#include "foundation/saves/Saves.h"
#include "screens/boost/BoostOfferDecision.h"

namespace swarmline {

void ButtonLose::OnStart() {
    BaseButton::OnStart();
    if (button) button->onClick.Add(this, &ButtonLose::Click);
}

void ButtonLose::ShowInterstitial() {
    if (Saves::ABTestLvlLoseInter().Value() == kIntAfterLose) VideoAdvertisingAdapter::ShowInterstitial("int_lose");
}

void ButtonLose::Click() {
    // Comes before the restart event, so the ad is requested before any listener reacts.
    ShowInterstitial();
    EventManager::EmitEvent("TAP_TO_RESTART");
}

void LoseInterstitial::OnEnabled() {
    if (Saves::ABTestLvlLoseInter().Value() == kIntBeforeLose) VideoAdvertisingAdapter::ShowInterstitial("int_lose");
}

void LosePanelAutoBoost::OnEnabled() {
    BoostOfferInfo info = BoostOfferInfo(false);
    if (!info.CanShowBoost) {
        if (_buttonContinue) _buttonContinue->SetActive(true);
        return;
    }
    // Hidden during the wait so that a tap cannot emit a second restart.
    if (_buttonContinue) _buttonContinue->SetActive(false);
    StartRoutine(AutoRestart(info.CanShowBoost, info.IsBossBoost));
}

engine::Routine LosePanelAutoBoost::AutoRestart(bool canShow, bool isBoss) {
    co_await engine::Seconds{_waitBoost};
    EventManager::EmitEvent("TAP_TO_RESTART", Payload(BoostOfferInfo{canShow, isBoss}));
}

}  // namespace swarmline
