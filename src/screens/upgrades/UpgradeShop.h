#pragma once
// The upgrade shop: two buttons that raise the start units and the income for coins, or for a rewarded
// video when the player cannot afford them (once per won level under the standard rules, or after every
// few coin upgrades under the A/B variant).
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "foundation/types/VibrationConfig.h"
#include "screens/upgrades/UpgradeRules.h"

namespace engine {
class GameObject;
class ParticleSystem;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace swarmline {

class PrefsInt;

class IButtonUpgrade {
public:
    virtual ~IButtonUpgrade() = default;
    virtual TypeStateButtonUpgrade State() const = 0;
    virtual int GetCost() const = 0;
    virtual void SetStateNormal() = 0;
    virtual void SetStateAds() = 0;
    virtual void SetStateDisable() = 0;
    virtual void UpdateButtonText() = 0;
    virtual void DoUpgradeAds() = 0;
};

/// One upgrade button; the two kinds differ only in the stored level they raise and their names.
class UpgradeButton : public engine::Component, public IButtonUpgrade {
public:
    std::vector<engine::Ref<engine::GameObject>> _stateNormal, _stateAds, _stateDisable;
    std::vector<engine::Ref<engine::ui::Text>> _cost, _numLevel;
    engine::Ref<engine::ParticleSystem> _fx, _fxFrame;

    TypeStateButtonUpgrade State() const override { return _state; }
    int GetCost() const override;
    int GetCost(int sourceLevel) const;
    void SetStateNormal() override;
    void SetStateAds() override;
    void SetStateDisable() override;
    void UpdateButtonText() override;
    void DoUpgradeAds() override;
    /// The coin purchase; the button is clickable only in NORMAL.
    void DoUpgrade();

    virtual PrefsInt& Level() const = 0;
    virtual const char* SkillName() const = 0;
    virtual const char* Placement() const = 0;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void ShowState(TypeStateButtonUpgrade state);
    void Celebrate();
    void OnClick() { DoUpgrade(); }

    engine::Ref<engine::ui::Button> _button;
    TypeStateButtonUpgrade _state = TypeStateButtonUpgrade::NORMAL;
};

class UpgradeStartUnits : public UpgradeButton {
public:
    static constexpr const char* kTypeName = "UpgradeStartUnits";
    PrefsInt& Level() const override;
    const char* SkillName() const override { return "person"; }
    const char* Placement() const override { return "skill_person_upgrade"; }
};

class UpgradeIncome : public UpgradeButton {
public:
    static constexpr const char* kTypeName = "UpgradeIncome";
    PrefsInt& Level() const override;
    const char* SkillName() const override { return "income"; }
    const char* Placement() const override { return "skill_money_upgrade"; }

    /// The income rule every coin reward of a level passes through.
    static int ApplayUpgradeIncome(int sourceMoney);
    static float ApplayUpgradeIncome(float sourceMoney);
};

/// The video button inside an upgrade button.
class AdsButton : public engine::Component {
public:
    static constexpr const char* kTypeName = "AdsButton";
    engine::Ref<engine::GameObject> _upgradeButton;  ///< The upgrade button it serves.

    void OnClick();
    /// What the video's reward does.
    void OnRewarded();
    static std::string PlacementFor(const engine::GameObject& o);

private:
    void OnCreated() override;
    void OnDestroyed() override;

    IButtonUpgrade* _iButton = nullptr;
    engine::Ref<engine::ui::Button> _button;
};

/// The shop: keeps the buttons' states current with the coins and the stored counters.
class PumpingManager : public engine::Component {
public:
    static constexpr const char* kTypeName = "PumpingManager";
    std::optional<VibrationConfig> _vibroConfig;

    void UpdateState();
    const std::vector<IButtonUpgrade*>& Buttons() const { return _buttons; }

private:
    void OnCreated() override;
    void OnStart() override;
    void OnEnabled() override;
    void OnDestroyed() override;
    void OnLevelChanged(int);
    void OnLevelWon(int);
    void OnValueChanged(int) { UpdateState(); }

    std::vector<IButtonUpgrade*> _buttons;
    bool _subscribed = false;
};

}  // namespace swarmline
