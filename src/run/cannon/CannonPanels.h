#pragma once
// The cannon screen: the counter of shots loaded, the progress bar that fills as the tower falls and pays
// coins at its milestones and for the whole tower, and the looping three-arrow hint.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace swarmline {

class LaunchCannon;
class BlockTowerController;
struct OnCountProjectileEventArgs;
struct OnLevelProgressEventArgs;

/// Counts up at once as figures are loaded and down smoothly as they are fired.
class PanelChargeCannon : public engine::Component {
public:
    static constexpr const char* kTypeName = "PanelChargeCannon";
    engine::Ref<engine::ui::Text> text;

    float Shown() const { return _prevValue; }

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void OnCharge(LaunchCannon& cannon, const OnCountProjectileEventArgs& e);
    void Write();

    float _prevValue = 0;
    float _value = 0;
};

/// One milestone of the bar, reached at a share of the tower destroyed.
struct CoinInfoCannon {
    engine::Ref<engine::GameObject> CompleteCoin;     ///< Shown once reached.
    engine::Ref<engine::GameObject> FXCompleteMoney;  ///< The pop of its payment.
    engine::Ref<engine::ui::Text> TextCompleteMoney;
    float PercentComplete = 0.5f;
};

class PanelProgressBarCannon : public engine::Component {
public:
    static constexpr const char* kTypeName = "PanelProgressBarCannon";
    static constexpr int BASE_COINS = 50;       ///< The cannon level's own reward.
    static constexpr int MILESTONE_COINS = 10;  ///< Each payment, before the income rule.

    engine::Ref<engine::ui::Image> _imageBlue;  ///< The bar, filled.
    engine::Ref<engine::GameObject> _fxMoney;   ///< With a text below it: the whole-tower bonus.
    std::vector<CoinInfoCannon> _completeCoins;

    float LevelProgress() const { return _levelProgress; }
    float CashMoney() const { return _cashMoney; }

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void OnProgress(BlockTowerController& tower, const OnLevelProgressEventArgs& e);
    void UpdateMilestones(float destroyed, bool paying);
    void Pay();

    float _levelProgress = 0;
    float _cashMoney = 0;
    bool _didPayTower = false;  ///< The whole-tower bonus goes out once, however often the tower reports it.
};

/// Three arrows that pulse a third of a cycle apart.
class CannonArrow : public engine::Component {
public:
    static constexpr const char* kTypeName = "CannonArrow";
    engine::Ref<engine::Animator> anim1, anim2, anim3;

private:
    void OnStart() override;
};

}  // namespace swarmline
