/*
 * Pays the extra reward once it is granted, then swaps the button for its particles and a continue
 * button. OnClick reaches AddCoins directly in a first session and through the video otherwise;
 * AddCoins saves the currency first and touches the scene only if the button still exists.
 */
#include "screens/win/AddRewardedCoinsButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "foundation/ads/VideoAdvertisingAdapter.h"
#include "foundation/saves/Saves.h"
#include "foundation/types/Rewards.h"

namespace swarmline {

void AddRewardedCoinsButton::SetRewardedCoinsForButtonValue(int amount) {
    _rewardedCoinsForButton = amount;
    if (_buttonText) _buttonText->SetText(std::to_string(amount));
}

void AddRewardedCoinsButton::OnEnabled() {
    if (_buttonText) _buttonText->SetText(std::to_string(_rewardedCoinsForButton));
    if (_fxCoin) {
        // Undoes what AddCoins did on an earlier showing, when the effect was moved out to the
        // button's parent.
        _fxCoin->SetActive(false);
        _fxCoin->transform().SetParent(&transform(), false);
    }
    if (_continueButton) _continueButton->SetActive(false);
}

void AddRewardedCoinsButton::OnClick() {
    engine::Ref<AddRewardedCoinsButton> self(this);
    if (_ifFirstSession) {
        AddCoins(self, _isCoins, RewardedCoins);
        return;
    }
    // The amount and kind are taken when the video grants, as the button reads them then.
    VideoAdvertisingAdapter::ShowRewardedVideo(
        [self, isCoins = _isCoins, amount = RewardedCoins] {
            // The values captured at the click serve only when the button is gone by the time of
            // the grant, so the reward is still paid.
            AddCoins(self, self ? self->_isCoins : isCoins, self ? self->RewardedCoins : amount);
        },
        _adsPlacement);
}

void AddRewardedCoinsButton::AddCoins(engine::Ref<AddRewardedCoinsButton> button, bool isCoins, int amount) {
    if (isCoins) {
        Saves::SoftCurrency().Add(amount);
    } else {
        Saves::Diamond().Add(amount);
        Saves::DiamondFull().Add(amount);
    }
    AddRewardedCoinsButton* b = button.Get();
    if (!b || b->IsDestroyed()) return;
    if (b->_noThanksText) b->_noThanksText->SetActive(false);
    if (engine::GameObject* fx = b->_fxCoin.Get()) {
        fx->SetActive(true);
        // The button deactivates itself below, which would hide a child effect too, so the effect
        // moves up a level first.
        fx->transform().SetParent(b->transform().Parent(), true);
        if (auto* ps = fx->GetComponent<engine::ParticleSystem>()) ps->Play();
    }
    if (!b->_ifFirstSession) {
        if (b->_continueText) b->_continueText->SetActive(true);
        if (b->_continueButton) b->_continueButton->SetActive(true);
    }
    if (auto* callback = b->GetComponentInParent<IRewardCallback>()) callback->Reward();
    b->gameObject().SetActive(false);
}

}  // namespace swarmline
