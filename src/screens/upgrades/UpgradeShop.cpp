/*
 * Turns button clicks and video rewards into higher stored levels and keeps the buttons in step
 * with the saves. DoUpgrade pays in coins, while AdsButton passes a granted video to DoUpgradeAds;
 * either way the level is the last save written, and its change event makes PumpingManager
 * recompute the states and rewrite the labels. The two stored counters that steer video offers
 * have no subscription here, so they must be written before the level.
 */
#include "screens/upgrades/UpgradeShop.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/localization/Localization.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/ads/VideoAdvertisingAdapter.h"
#include "foundation/analytics/EventsAnalytics.h"
#include "foundation/config/GameConfig.h"
#include "foundation/saves/Saves.h"
#include "foundation/sound/SoundSystem.h"
#include "screens/layout/LayoutHelpers.h"
#include "screens/upgrades/IncomeRule.h"

namespace swarmline {

// ---- UpgradeButton ----

void UpgradeButton::OnCreated() {
    _button = gameObject().GetComponentInChildren<engine::ui::Button>(true);
    if (engine::ui::Button* b = _button.Get()) b->onClick.Add(this, &UpgradeButton::OnClick);
}

void UpgradeButton::OnDestroyed() {
    if (engine::ui::Button* b = _button.Get()) b->onClick.Remove(this, &UpgradeButton::OnClick);
}

void UpgradeButton::OnEnabled() {
    // Only the effects and the language subscription are handled here; the price and level labels
    // are filled by PumpingManager when it is enabled or a level changes.
    if (auto* fx = _fx.Get()) fx->Stop();
    if (auto* fx = _fxFrame.Get()) fx->Stop();
    engine::Localization::LanguageChanged().Add(this, &UpgradeButton::UpdateButtonText);  // the level's word
}

void UpgradeButton::OnDisabled() {
    engine::Localization::LanguageChanged().Remove(this, &UpgradeButton::UpdateButtonText);
}

int UpgradeButton::GetCost() const { return GetCost(Level().Value()); }

int UpgradeButton::GetCost(int sourceLevel) const {
    return UpgradeCost(GameConfig::StartCostUpgrade(), GameConfig::CoeffUpgradeCost(), sourceLevel);
}

void UpgradeButton::ShowState(TypeStateButtonUpgrade state) {
    // Everything is hidden before the chosen list is shown, so an object listed under several
    // states ends up visible when the chosen one includes it.
    for (auto* list : {&_stateNormal, &_stateAds, &_stateDisable})
        for (auto& o : *list)
            if (o) o->SetActive(false);
    auto& own = state == TypeStateButtonUpgrade::NORMAL ? _stateNormal
                : state == TypeStateButtonUpgrade::ADS  ? _stateAds
                                                        : _stateDisable;
    for (auto& o : own)
        if (o) o->SetActive(true);
    // In ADS the button's own click is off as well; the upgrade then comes through AdsButton.
    if (engine::ui::Button* b = _button.Get()) b->interactable = state == TypeStateButtonUpgrade::NORMAL;
    _state = state;
}

void UpgradeButton::SetStateNormal() { ShowState(TypeStateButtonUpgrade::NORMAL); }
void UpgradeButton::SetStateAds() { ShowState(TypeStateButtonUpgrade::ADS); }
void UpgradeButton::SetStateDisable() { ShowState(TypeStateButtonUpgrade::DISABLE); }

void UpgradeButton::UpdateButtonText() {
    for (auto& t : _cost)
        if (t) t->text = std::to_string(GetCost());
    for (auto& t : _numLevel)
        if (t) t->text = TranslateFormat::Translated("UPGRADE_LEVEL", {std::to_string(Level().Value())});
}

void UpgradeButton::Celebrate() {
    if (auto* s = sound::SoundSystem::Instance()) s->PlayOneShot(sound::SoundEvents::UPGRADE, nullptr);
    if (auto* fx = _fx.Get()) {
        fx->gameObject().SetActive(true);
        fx->Play();
        if (auto* frame = _fxFrame.Get()) {
            frame->gameObject().SetActive(true);
            frame->Play();
        }
    }
}

void UpgradeButton::DoUpgrade() {
    if (_state != TypeStateButtonUpgrade::NORMAL) return;
    const int cost = GetCost();
    // A click that arrives after the balance fell below the price buys nothing.
    if (Saves::SoftCurrency().Value() < cost) return;
    // The cost was taken before the level rises, so the purchase is charged at the old level's
    // price: a balance of 250 and a price of 200 leave 50.
    Saves::SoftCurrency().SetValue(Saves::SoftCurrency().Value() - cost);
    // Counted before the level goes up, because the refresh that follows the level's change
    // compares this counter with ABTestPumping.
    Saves::DidCountUpgradeBetweenADS().Add(1);
    Level().Add(1);
    analytics::EventsAnalytics::AnalyticsEventUpgrade(SkillName(), "coins", Level().Value());
    Celebrate();
}

void UpgradeButton::DoUpgradeAds() {
    // Restarts at 1, not 0, so the video upgrade counts as the first of the next round: with
    // ABTestPumping at 3, two coin upgrades bring the counter to 3 and the video is offered again.
    Saves::DidCountUpgradeBetweenADS().SetValue(1);
    Level().Add(1);
    analytics::EventsAnalytics::AnalyticsEventUpgrade(SkillName(), "ads", Level().Value());
    Celebrate();
}

PrefsInt& UpgradeStartUnits::Level() const { return Saves::LevelUpgradeHumans(); }
PrefsInt& UpgradeIncome::Level() const { return Saves::LevelUpgradeIncome(); }
int UpgradeIncome::ApplayUpgradeIncome(int sourceMoney) { return swarmline::ApplayUpgradeIncome(sourceMoney); }
float UpgradeIncome::ApplayUpgradeIncome(float sourceMoney) { return swarmline::ApplayUpgradeIncome(sourceMoney); }

// ---- AdsButton ----

void AdsButton::OnCreated() {
    if (engine::GameObject* o = _upgradeButton.Get()) _iButton = o->GetComponent<IButtonUpgrade>();
    _button = gameObject().GetComponentInChildren<engine::ui::Button>(true);
    if (engine::ui::Button* b = _button.Get()) b->onClick.Add(this, &AdsButton::OnClick);
}

void AdsButton::OnDestroyed() {
    if (engine::ui::Button* b = _button.Get()) b->onClick.Remove(this, &AdsButton::OnClick);
}

// Walks up from the object to find which upgrade it sits under, so one AdsButton class serves both
// kinds; under neither, the placement is empty.
std::string AdsButton::PlacementFor(const engine::GameObject& o) {
    if (o.GetComponentInParent<UpgradeIncome>(true)) return "skill_money_upgrade";
    if (o.GetComponentInParent<UpgradeStartUnits>(true)) return "skill_person_upgrade";
    return "";
}

void AdsButton::OnClick() {
    // The reward can arrive after this component is gone, so the callback holds a Ref and checks
    // it instead of capturing this.
    engine::Ref<AdsButton> self = this;
    VideoAdvertisingAdapter::ShowRewardedVideo(
        [self] {
            if (AdsButton* b = self.Get()) b->OnRewarded();
        },
        PlacementFor(gameObject()));
}

void AdsButton::OnRewarded() {
    // Set before the upgrade: under the standard rules the refresh caused by the level change must
    // already see 1, or ShopStates could offer another video.
    Saves::DidUpgradeThisLevel().SetValue(1);
    if (!_iButton)
        if (engine::GameObject* o = _upgradeButton.Get()) _iButton = o->GetComponent<IButtonUpgrade>();
    if (_iButton) _iButton->DoUpgradeAds();
}

// ---- PumpingManager ----

void PumpingManager::OnCreated() { _buttons = gameObject().GetComponentsInChildren<IButtonUpgrade>(true); }

void PumpingManager::OnStart() {
    // Balance and test-value changes only need new states; level changes also alter prices and
    // texts, so they go to OnLevelChanged.
    Saves::LevelUpgradeHumans().OnChanged.Add(this, &PumpingManager::OnLevelChanged);
    Saves::LevelUpgradeIncome().OnChanged.Add(this, &PumpingManager::OnLevelChanged);
    Saves::LevelCompleteSum().OnChanged.Add(this, &PumpingManager::OnLevelWon);
    Saves::SoftCurrency().OnChanged.Add(this, &PumpingManager::OnValueChanged);
    Saves::ABTestPumping().OnChanged.Add(this, &PumpingManager::OnValueChanged);
    _subscribed = true;
    UpdateState();
}

void PumpingManager::OnDestroyed() {
    // Destruction can come before OnStart has run, and then there are no handlers to remove.
    if (!_subscribed) return;
    Saves::LevelUpgradeHumans().OnChanged.Remove(this, &PumpingManager::OnLevelChanged);
    Saves::LevelUpgradeIncome().OnChanged.Remove(this, &PumpingManager::OnLevelChanged);
    Saves::LevelCompleteSum().OnChanged.Remove(this, &PumpingManager::OnLevelWon);
    Saves::SoftCurrency().OnChanged.Remove(this, &PumpingManager::OnValueChanged);
    Saves::ABTestPumping().OnChanged.Remove(this, &PumpingManager::OnValueChanged);
}

void PumpingManager::OnEnabled() {
    for (IButtonUpgrade* b : _buttons) b->UpdateButtonText();
}

void PumpingManager::UpdateState() {
    std::vector<int> prices;
    for (IButtonUpgrade* b : _buttons) prices.push_back(b->GetCost());
    // ShopStates returns one state per price in the same order, so states[i] belongs to
    // _buttons[i]; prices must therefore hold an entry for each button.
    const auto states = ShopStates(prices, Saves::SoftCurrency().Value(), Saves::ABTestPumping().Value(),
                                   Saves::DidUpgradeThisLevel().Value(), Saves::DidCountUpgradeBetweenADS().Value());
    for (size_t i = 0; i < _buttons.size(); ++i) switch (states[i]) {
            case TypeStateButtonUpgrade::NORMAL:
                _buttons[i]->SetStateNormal();
                break;
            case TypeStateButtonUpgrade::ADS:
                _buttons[i]->SetStateAds();
                break;
            case TypeStateButtonUpgrade::DISABLE:
                _buttons[i]->SetStateDisable();
                break;
        }
}

void PumpingManager::OnLevelChanged(int) {
    UpdateState();
    if (_vibroConfig) _vibroConfig->Vibrate();
    for (IButtonUpgrade* b : _buttons) b->UpdateButtonText();
}

void PumpingManager::OnLevelWon(int) {
    // Winning a level makes a video available again under the standard rules. The flag has no
    // change handler here, so UpdateState is called by hand after the reset.
    Saves::DidUpgradeThisLevel().SetValue(0);
    UpdateState();
}

}  // namespace swarmline
