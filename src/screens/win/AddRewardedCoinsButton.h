#pragma once
// The extra reward of a win screen or reward popup: pays a set amount of coins or diamonds when the
// rewarded video grants it (or at once in a first session), shows the reward particles and a continue
// button, then tells the nearest IRewardCallback above it.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "run/bonus/BonusWheels.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace swarmline {

class AddRewardedCoinsButton : public engine::Component, public IExtraRewardButton {
public:
    static constexpr const char* kTypeName = "AddRewardedCoinsButton";
    engine::Ref<engine::ui::Text> _buttonText;
    engine::Ref<engine::GameObject> _noThanksText;
    engine::Ref<engine::GameObject> _continueText, _continueButton;
    engine::Ref<engine::GameObject> _fxCoin;  ///< Carries a particle system.
    bool _isCoins = true;                     ///< False pays diamonds.
    bool _ifFirstSession = false;             ///< Pays at once, without a video or a continue button.
    int RewardedCoins = 0;                    ///< The amount actually paid.

    int RewardedCoinsForButton() const { return _rewardedCoinsForButton; }
    void SetRewardedCoinsForButtonValue(int amount);
    const std::string& AdsPlacement() const { return _adsPlacement; }

    void SetRewardedCoins(int amount) override { RewardedCoins = amount; }
    void SetRewardedCoinsForButton(int amount) override { SetRewardedCoinsForButtonValue(amount); }
    void SetAdsPlacement(const std::string& placement) override { _adsPlacement = placement; }
    void OnClick() override;

    /// Pays the reward; the parts after the payment only while this button still exists.
    static void AddCoins(engine::Ref<AddRewardedCoinsButton> button, bool isCoins, int amount);

private:
    void OnEnabled() override;
    int _rewardedCoinsForButton = 0;
    std::string _adsPlacement;
};

}  // namespace swarmline
