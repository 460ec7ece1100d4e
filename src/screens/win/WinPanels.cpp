/*
 * Pays a won level's reward, fills the win panels and signals when to move on. The gift panel
 * waits for its interstitial before adding coins, while the diamond panel pays as soon as it is
 * enabled and then hands one of two extra-reward buttons to the bonus wheel. TAP_TO_NEXT, sent by
 * buttons or by the timer named CloseWin, ends the screen; the refuse button and the diamond
 * panel's destruction cancel that timer.
 */
#include "screens/win/WinPanels.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/ads/VideoAdvertisingAdapter.h"
#include "foundation/config/GameConfig.h"
#include "foundation/events/EventManager.h"
#include "foundation/flow/GameManager.h"
#include "foundation/saves/Saves.h"
#include "foundation/timers/FunctionTimer.h"
#include "run/bonus/BonusWheels.h"
#include "screens/boost/BoostOfferDecision.h"
#include "screens/layout/LayoutHelpers.h"
#include "screens/win/AddRewardedCoinsButton.h"
#include "screens/win/BaseWinSequence.h"
#include "sdk/core/Velkora.h"
#include "sdk/core/ads/VelkoraAdvertising.h"

namespace swarmline {
namespace {

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

void SetActive(const engine::Ref<engine::GameObject>& o, bool active) {
    if (o) o->SetActive(active);
}

bool HaveAdvertisingManager() {
    return velkora::Velkora::ServiceLocator().Resolve<velkora::IAdvertisingManager>() != nullptr;
}

}  // namespace

// ---- WinPanelBase ----

engine::Routine WinPanelBase::Show() {
    gameObject().SetActive(true);
    co_return;
}

engine::Routine WinPanelBase::Hide() {
    gameObject().SetActive(false);
    co_return;
}

void WinPanelBase::SetData(const IDataProvider&) { _coins = GameManager::CashCouins; }

void WinPanelBase::Reward() { engine::Log::Info("RewardedCallBack"); }

// ---- WinGiftPanel ----

bool WinGiftPanel::IsGiftComplete() const { return Saves::GiftProgress().Value() >= 80; }

void WinGiftPanel::SetData(const IDataProvider& data) {
    WinPanelBase::SetData(data);
    _isOpenGift = data.GetData<bool>();
}

void WinGiftPanel::SetTitle(const std::string& title) { SetText(_titleWin, title); }

void WinGiftPanel::OnEnabled() {
    for (auto& o : _objectsToDisableOnInit) SetActive(o, false);
    // Stops a run left over from an earlier enable, so two routines cannot both pay the coins.
    StopRoutine(_initRoutine);
    _initRoutine = StartRoutine(InitRoutine());
}

engine::Routine WinGiftPanel::InitRoutine() {
    _interstitialCompleted = false;
    if (VideoAdvertisingAdapter::IsInterstitialAllowed() && HaveAdvertisingManager()) {
        engine::Ref<WinGiftPanel> self(this);
        velkora::VelkoraAdvertising::ShowInterstitialVideo("int_win", [self](velkora::AdActionResultType) {
            if (self) self->_interstitialCompleted = true;
        });
        // A request that never calls back must not hold the coins: once no ad is showing for a while, go on.
        const double asked = engine::Time::RealNow();
        // Ends on the callback, or once the limit has passed with no ad on screen. The time counts
        // from the request, so an ad that runs past the limit and closes without a callback
        // releases the wait at once.
        co_await engine::Until{[this, asked] {
            if (_interstitialCompleted) return true;
            if (velkora::VelkoraAdvertising::IsVideoAdsShowing()) return false;
            return engine::Time::RealNow() - asked >= kInterstitialStartLimit;
        }};
        _interstitialCompleted = true;
    } else {
        _interstitialCompleted = true;
        // The panel's own counters are enabled after it, and the coins' flight lands on the counter
        // enabled last: pay on the next frame, as after an interstitial.
        co_await engine::NextFrame{};
    }

    // Read only after the wait, so the amount paid is the one current at this moment and replaces
    // what SetData stored.
    _coins = GameManager::CashCouins;
    Saves::SoftCurrency().Add(_coins);
    _isOpenGift = true;
    SetText(_moneyCount, std::to_string(_coins));
    if (AddRewardedCoinsButton* b = _addRewardedCoinsButton.Get()) {
        // Here _rewardIncrease is a multiplier: 120 coins and a value of 3 put 360 on the button
        // and in its payout.
        b->SetRewardedCoinsForButtonValue(_rewardIncrease * _coins);
        b->RewardedCoins = _rewardIncrease * _coins;
    }
    SetActive(_startFx, true);
    SetTitle(GameManager::GetLangueText(LEVEL_COMPLETED));
    if (_addRewardedCoinsButton) _addRewardedCoinsButton->gameObject().SetActive(true);
    SetActive(_rewardedUsual, true);

    // Progress of 80 or more counts as complete, so 79 takes the other branch. The branches differ
    // only in the reward's position and in _isEquip.
    if (IsGiftComplete()) {
        if (_baseWinSequences) _baseWinSequences->ToDisableWinPanel();
        if (_rewardedUsual) SetUiLocalPosition(*_rewardedUsual, POSITION_GIFT_COMPLETE);
        _isEquip = true;
    } else {
        if (_rewardedUsual) SetUiLocalPosition(*_rewardedUsual, POSITION_REWARED_DEFAULT);
        if (_baseWinSequences) _baseWinSequences->ToDisableWinPanel();
        _isEquip = false;
    }

    if (GiftPanelController* gift = _giftPanelController.Get()) {
        // Subscribed before the controller is enabled, so events it raises while starting up reach
        // the panel. Both events lead to the same handler.
        gift->OnInitWinPanel.Add(this, &WinGiftPanel::InitGiftNoComplete);
        gift->OnInitFullItem.Add(this, &WinGiftPanel::InitGiftNoComplete);
        gift->SetEnabled(true);
    }
}

void WinGiftPanel::InitGiftNoComplete() {
    if (_baseWinSequences) _baseWinSequences->ToInitGift();
    if (_rewardedUsual) SetUiLocalPosition(*_rewardedUsual, POSITION_REWARED_DEFAULT);
}

void WinGiftPanel::OnFrame() {
    // Polled each frame: the next-level object is shown whenever the gift controller exists but is
    // disabled; without a controller nothing is shown from here.
    if (GiftPanelController* gift = _giftPanelController.Get(); gift && !gift->Enabled()) SetActive(_nextLevel, true);
}

void WinGiftPanel::OnDisabled() {
    SetActive(_startFx, false);
    if (GiftPanelController* gift = _giftPanelController.Get()) {
        // Pairs with the subscriptions at the end of InitRoutine, so reopening the panel does not
        // run the handler twice per event.
        gift->OnInitWinPanel.Remove(this, &WinGiftPanel::InitGiftNoComplete);
        gift->OnInitFullItem.Remove(this, &WinGiftPanel::InitGiftNoComplete);
    }
}

// ---- WinDiamondPanel ----

void WinDiamondPanel::OnEnabled() {
    // Must come before Init, which sets OpenLocation to 1 and would make this test false.
    if (Saves::OpenLocation().Value() == 0) VideoAdvertisingAdapter::ShowInterstitial("int_win");
    _coins = GameConfig::EarnedDiamondToWinWithBoss();
    Saves::Diamond().Add(_coins);
    Saves::DiamondFull().Add(_coins);
    Init();
}

void WinDiamondPanel::Init() {
    // Remembered before the next line overwrites the save, because the button choice and the step
    // list below depend on it.
    _isFirstSessiaon = Saves::OpenLocation().Value() == 0;
    Saves::OpenLocation().SetValue(1);
    SetText(_moneyCount, std::to_string(_coins));
    for (AddRewardedCoinsButton* b : {_addRewardedCoinsButton.Get(), _firstSession.Get()})
        if (b) {
            // Unlike in the gift panel, _rewardIncrease is the diamond amount itself, not a
            // multiplier of _coins: a value of 5 sets 5 on both buttons.
            b->SetRewardedCoinsForButtonValue(_rewardIncrease);
            b->RewardedCoins = _rewardIncrease;
        }
    if (_firstSession) _firstSession->SetAdsPlacement("boss_get_X_crystals");
    if (BonusGateWin* wheel = _bonusGateWin.Get()) {
        wheel->SetCountDiamond(_rewardIncrease);
        // The wheel must get the button that the branches below make visible, so both choices use
        // _isFirstSessiaon.
        wheel->SetAddRewardedCoins(_isFirstSessiaon ? _firstSession.Get() : _addRewardedCoinsButton.Get());
    }
    SetText(_titleWin, GameManager::GetLangueText(LEVELWIN));
    if (_isFirstSessiaon) {
        if (_baseWinSequences) _baseWinSequences->ToCompleteRewardBoss();
        if (_firstSession) _firstSession->gameObject().SetActive(true);
        if (_addRewardedCoinsButton) _addRewardedCoinsButton->gameObject().SetActive(false);
    } else {
        if (_baseWinSequences) _baseWinSequences->ToInitUsual();
        if (_firstSession) _firstSession->gameObject().SetActive(false);
        if (_addRewardedCoinsButton) _addRewardedCoinsButton->gameObject().SetActive(true);
    }
    StartRoutine(OpenWheel());
}

engine::Routine WinDiamondPanel::OpenWheel() {
    co_await engine::Seconds{0.1};
    if (BonusGateWin* wheel = _bonusGateWin.Get()) wheel->OnBonusGateMenu();
}

void WinDiamondPanel::Reward() {
    if (BonusGateWin* wheel = _bonusGateWin.Get()) {
        wheel->OnHide();
        SetText(_moneyCount, std::to_string(wheel->FinnalyCoins()));
    }
    // The callback captures nothing from the panel, so it does not need the panel alive; the name
    // is what lets OnDestroyed and the refuse button cancel it.
    FunctionTimer::Create(
        *gameObject().GetScene(),
        [] {
            // The comparison is strict: with 6 completed levels no interstitial is requested, with
            // 7 it is.
            if (Saves::LevelComplete().Value() > 6) VideoAdvertisingAdapter::ShowInterstitial("int_win");
            EventManager::EmitEvent("TAP_TO_NEXT");
        },
        kCloseDelay, "CloseWin");
}

// A pending close must not emit TAP_TO_NEXT after the panel has gone.
void WinDiamondPanel::OnDestroyed() { FunctionTimer::StopAllTimersWithName("CloseWin"); }

// ---- buttons ----

void ContinueWinGiftPanel::OnClick() { EventManager::EmitEvent("TAP_TO_NEXT", Payload(BoostOfferInfo(true))); }

void GiftWinRefuseButton::ClickHandler() {
    // Built once, so the interstitial choice and the event's payload rest on the same decision.
    BoostOfferInfo info = BoostOfferInfo(true);
    if (!info.CanShowBoost) VideoAdvertisingAdapter::ShowInterstitial("int_win");
    // Cancels the timed close, so its TAP_TO_NEXT cannot follow the one emitted below.
    FunctionTimer::StopAllTimersWithName("CloseWin");
    Saves::GiftSkinId().SetValue("");
    if (GiftPanelController* gift = _giftPanelController.Get(); gift && gift->Skin)
        Saves::GiftLastId().SetValue(gift->Skin->Id());
    // Zero puts progress back under the threshold of 80, so IsGiftComplete is false until it
    // builds up again.
    Saves::GiftProgress().SetValue(0);
    EventManager::EmitEvent("TAP_TO_NEXT", Payload(info));
}

void ButtonWin::OnStart() {
    BaseButton::OnStart();
    if (button) button->onClick.Add(this, &ButtonWin::Click);
}
void ButtonWin::Click() { EventManager::EmitEvent("TAP_TO_NEXT"); }

void ButtonTapToNextLevel::OnStart() {
    BaseButton::OnStart();
    if (button) button->onClick.Add(this, &ButtonTapToNextLevel::Click);
}
void ButtonTapToNextLevel::Click() {
    // Advances through GameManager directly instead of emitting TAP_TO_NEXT, and does nothing when
    // there is no instance.
    if (GameManager* gm = GameManager::Instance()) gm->DebugNextLevel();
}

void ButtonTapToWinLevel::OnStart() {
    BaseButton::OnStart();
    if (button) button->onClick.Add(this, &ButtonTapToWinLevel::Click);
}
void ButtonTapToWinLevel::Click() { EventManager::EmitEvent("WIN"); }

}  // namespace swarmline
