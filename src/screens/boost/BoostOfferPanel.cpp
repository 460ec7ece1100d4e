/*
 * Runs the boost offer from opening to the return to the start panel. SetData prepares texts,
 * placement and the free or paid button through InitPanel; either button then leads to
 * ClosePanelAfterSuccess, which grants the extra humans, has the level regenerated and plays the
 * closing sequence. BonusMobs carries the grant until the next TAP_TO_PLAY event clears it, and
 * the same event counts down the attempts that block a new offer.
 */
#include "screens/boost/BoostOfferPanel.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/ads/RewardedAdsAbilityControl.h"
#include "foundation/ads/VideoAdvertisingAdapter.h"
#include "foundation/analytics/EventsAnalytics.h"
#include "foundation/events/EventManager.h"
#include "foundation/saves/Saves.h"
#include "foundation/sound/SoundSystem.h"
#include "foundation/types/Rewards.h"
#include "screens/boost/BoostOfferDecision.h"
#include "screens/layout/LayoutHelpers.h"

namespace swarmline {

// The bonus grows in steps by integer division. With a base of 20 and 5 more every 2 attempts,
// shows 1 and 2 give 20 and show 3 gives 20 + 5 * (2 / 2) = 25, up to `_maxAmount`.
int BoostOfferSettings::GetAmount() const {
    const int base = RemoteConfigGame::Current().BoostAmount;
    if (_increaseEveryNAttempts == 0) {
        engine::Log::Error("_increaseEveryNAttempts is zero. Cannot calculate bonus amount");
        return base;
    }
    const int amount = base + _increaseAmount * ((Saves::BoostShows().Value() - 1) / _increaseEveryNAttempts);
    return std::min(amount, _maxAmount);
}

void BoostOfferPanel::OnStart() {
    // A second call would add the click handlers again, and one press would then run them twice.
    if (_started) return;
    _started = true;
    if (_closeButton) _closeButton->onClick.Add(this, &BoostOfferPanel::ClosePanelClickHandler);
    if (_rewardedButton) _rewardedButton->onClick.Add(this, &BoostOfferPanel::UpgradeRewardedClickHandler);
    if (_freeButton) _freeButton->onClick.Add(this, &BoostOfferPanel::UpgradeFreeClickHandler);
    // Listens for the whole life of the panel, which is kept for the process: one listener, every run.
    EventManager::StartListening("TAP_TO_PLAY", this, &BoostOfferPanel::IterateAttempt);
}

engine::Routine BoostOfferPanel::Show() {
    gameObject().SetActive(true);
    co_return;
}

engine::Routine BoostOfferPanel::Hide() {
    gameObject().SetActive(false);
    co_return;
}

// The data is a single bool: true for the boss offer, false for the one after a loss.
void BoostOfferPanel::SetData(const IDataProvider& data) { InitPanel(data.GetData<bool>()); }

void BoostOfferPanel::IterateAttempt(const Payload&) {
    // May fall below zero, which does no harm because the offer is blocked only while the count is
    // positive.
    _attemptsRemainToUnlock -= 1;
    BonusMobs = 0;
}

void BoostOfferPanel::InitPanel(bool isBoss) {
    _isBoss = isBoss;
    // Counted before GetAmount, which subtracts 1 and so expects this show to be included. The
    // grant later calls GetAmount without counting again, so it matches the amount shown here
    // while the settings stay the same.
    Saves::BoostShows().Add(1);
    if (_startPanelTransition) _startPanelTransition->gameObject().SetActive(false);
    const int amount = _boostAmountSettings.GetAmount();
    // Undoes the state in which ClosePanelAfterSuccess leaves the group: transparent and not
    // interactable.
    if (_topCanvasGroup) {
        _topCanvasGroup->alpha = 1;
        _topCanvasGroup->interactable = true;
    }
    // Two TAP_TO_PLAY events must pass before CanShowBoostPanel can agree again.
    _attemptsRemainToUnlock = 2;
    if (_bonusAmountText) _bonusAmountText->SetText("+" + std::to_string(amount));

    _rewardedPlacement = isBoss ? BOOST_PLACEMENT_BOSS : BOOST_PLACEMENT_LOSE;
    if (_rewardedAvailabilityChecker) _rewardedAvailabilityChecker->_placement = _rewardedPlacement;

    // The same condition under which CanShowBoostPanel demands an available video; keep the two in
    // step, or the paid button could appear without one.
    const bool paid = Saves::BoostsMadeCount().Value() > 0 || RemoteConfigGame::Current().BoostFirstAd;
    if (_bottomAds) _bottomAds->SetActive(paid);
    if (_bottomFree) _bottomFree->SetActive(!paid);
    const char* place = paid ? (isBoss ? EVENT_PLACE_BOSS_ADS : EVENT_PLACE_LOSE_ADS)
                             : (isBoss ? EVENT_PLACE_BOSS_FREE : EVENT_PLACE_LOSE_FREE);
    analytics::EventsAnalytics::LogEvent("boost_offer", velkora::Dictionary{{"place", std::string(place)}});

    if (_cardImage) _cardImage->sprite = isBoss ? _cardBossSprite : _cardLoseSprite;
    if (_bottomText1) {
        _bottomText1->SetText(
            TranslateFormat::Format(engine::Localization::Translate(_menText), {std::to_string(amount)}));
        _bottomText1->color = isBoss ? _menTextColorBoss : _menTextColorLose;
    }
    if (_bottomText2) {
        _bottomText2->SetText(engine::Localization::Translate(_levelText));
        _bottomText2->color = isBoss ? _levelTextColorBoss : _levelTextColorLose;
    }
    if (_headerText) _headerText->SetText(engine::Localization::Translate(isBoss ? _headerTextBoss : _headerTextLose));
}

void BoostOfferPanel::ClosePanelClickHandler() {
    VideoAdvertisingAdapter::ShowInterstitial("int_lose");
    if (UI* ui = UI::Instance()) ui->Open(START);
}

void BoostOfferPanel::UpgradeRewardedClickHandler() {
    _fxDelay = FX_DELAY_AFTER_VIDEO;
    // The video can outlast the panel, so the callback holds a reference it can test and starts
    // the routine only on a panel that is still there and active.
    engine::Ref<BoostOfferPanel> self(this);
    VideoAdvertisingAdapter::ShowRewardedVideo(
        [self] {
            if (BoostOfferPanel* p = self.Get(); p && p->gameObject().ActiveInHierarchy())
                p->StartRoutine(p->ClosePanelAfterSuccess());
        },
        _rewardedPlacement);
}

void BoostOfferPanel::UpgradeFreeClickHandler() {
    _fxDelay = 0;
    StartRoutine(ClosePanelAfterSuccess());
}

engine::Routine BoostOfferPanel::ClosePanelAfterSuccess() {
    InProcess = true;
    // Set before the event, so that whatever regenerates the level on it can already read the
    // bonus.
    BonusMobs = _boostAmountSettings.GetAmount();
    EventManager::EmitEvent("REGENERATE_LEVEL");
    // From now on the count is above zero, so later offers are paid ones.
    Saves::BoostsMadeCount().Add(1);
    // Both buttons go and the group stops taking input before the first wait, so the boost cannot
    // be claimed twice during the sequence.
    if (_bottomFree) _bottomFree->SetActive(false);
    if (_bottomAds) _bottomAds->SetActive(false);
    if (_topCanvasGroup) _topCanvasGroup->interactable = false;
    co_await engine::Seconds{_fxDelay};

    if (_cardAnimator) _cardAnimator->SetTrigger(PUSH_TRIGGER_NAME);
    if (auto* sound = sound::SoundSystem::Instance())
        sound->Play(sound::SoundEvents::BOOST_CARD_APPLY, _audioPush.Get());
    co_await engine::Seconds{1.1f};

    // Alpha follows the time since the start rather than a sum of steps, so the fade lasts 0.45 s
    // at any frame rate; at 0.225 s it is 0.5.
    for (double start = engine::Time::Now();;) {
        const float elapsed = static_cast<float>(engine::Time::Now() - start);
        if (elapsed >= 0.45f) break;
        if (_topCanvasGroup) _topCanvasGroup->alpha = 1 - elapsed / 0.45f;
        co_await engine::NextFrame{};
    }
    // The loop leaves before it draws the last value, so full transparency is set here.
    if (_topCanvasGroup) _topCanvasGroup->alpha = 0;

    EventManager::EmitEvent("BOOST_HUMANS_OCCURED");
    InProcess = false;
    co_await engine::Seconds{1.6f};

    // Fades the cover in over 0.25 s, so that it is opaque when the start panel opens. InitPanel
    // hides it again at the next offer.
    if (auto* cover = _startPanelTransition.Get()) {
        cover->alpha = 0;
        cover->gameObject().SetActive(true);
        for (double start = engine::Time::Now();;) {
            const float elapsed = static_cast<float>(engine::Time::Now() - start);
            if (elapsed >= 0.25f) break;
            cover->alpha = elapsed / 0.25f;
            co_await engine::NextFrame{};
        }
        cover->alpha = 1;
    }
    UI* ui = UI::Instance();
    if (ui) ui->Open(START);
    // The reloaded scene's panel manager never had this panel on its stack: put it away here.
    if (!ui || ui->CurrentPanelId() != BOOST_OFFER) gameObject().SetActive(false);
}

}  // namespace swarmline
