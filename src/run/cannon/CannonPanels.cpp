/*
 * Turns the cannon's and the tower's reports into what the cannon screen shows and what the player
 * is paid. The handlers, attached while a panel is enabled, mostly store a target value, and the
 * per-frame step eases the shown number or bar towards it. Progress reports also run the milestone
 * check, where each payment goes through the income rule and then to the panel's total, the game's
 * cash and the coin event. Enabling a progress panel runs the same check without paying for the
 * milestones, so that saved progress is not rewarded again.
 */
#include "run/cannon/CannonPanels.h"

#include <cmath>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "foundation/flow/GameManager.h"
#include "foundation/saves/Saves.h"
#include "run/cannon/BlockTower.h"
#include "run/cannon/Cannon.h"
#include "screens/upgrades/IncomeRule.h"

namespace swarmline {

namespace {

std::string Plus(float coins) { return "+" + std::to_string(static_cast<long long>(std::trunc(coins))); }

void Show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.Get()) g->SetActive(on);
}

}  // namespace

// ---- PanelChargeCannon ----

void PanelChargeCannon::Write() {
    if (engine::ui::Text* t = text.Get()) t->text = std::to_string(static_cast<long long>(_prevValue));
}

void PanelChargeCannon::OnEnabled() {
    _prevValue = _value = 0;
    Write();
    LaunchCannon::OnChargeCannon().Add(this, &PanelChargeCannon::OnCharge);
}

void PanelChargeCannon::OnDisabled() { LaunchCannon::OnChargeCannon().Remove(this, &PanelChargeCannon::OnCharge); }

void PanelChargeCannon::OnCharge(LaunchCannon&, const OnCountProjectileEventArgs& e) {
    const float c = static_cast<float>(e.CountProjectile);
    if (e.IsUp) _prevValue = c;
    // An empty cannon shows 0 at once, without waiting for the easing in OnFrame.
    if (e.CountProjectile == 0) {
        _prevValue = 0;
        Write();
    }
    _value = c;
}

void PanelChargeCannon::OnFrame() {
    // Closes a tenth of the gap per frame and drops the fraction, so a falling number loses at
    // least one each frame and lands exactly: from 8 to 5 it goes 7.7 to 7, 6.8 to 6, 5.9 to 5. A
    // rise of less than ten would stall for the same reason, which is why OnCharge jumps straight
    // up.
    _prevValue = std::trunc(_prevValue + (_value - _prevValue) * 0.1f);
    Write();
}

// ---- PanelProgressBarCannon ----

void PanelProgressBarCannon::OnEnabled() {
    Show(_fxMoney, false);
    float standing = Saves::CannonProgress().Value();
    // A stored 0 is taken as a tower still whole. Otherwise the share destroyed would be 1, and
    // the check below would pay the whole-tower bonus on enabling.
    if (standing == 0) standing = 1;
    _levelProgress = 1 - standing;
    if (engine::ui::Image* bar = _imageBlue.Get()) bar->fillAmount = _levelProgress;
    _didPayTower = false;
    UpdateMilestones(_levelProgress, false);
    GameManager::CashCouins = BASE_COINS;
    _cashMoney = 0;
    BlockTowerController::OnLevelProgress().Add(this, &PanelProgressBarCannon::OnProgress);
}

void PanelProgressBarCannon::OnDisabled() {
    BlockTowerController::OnLevelProgress().Remove(this, &PanelProgressBarCannon::OnProgress);
}

void PanelProgressBarCannon::OnProgress(BlockTowerController&, const OnLevelProgressEventArgs& e) {
    _levelProgress = 1 - e.LevelProgress;
    UpdateMilestones(_levelProgress, true);
}

void PanelProgressBarCannon::Pay() {
    const int m = ApplayUpgradeIncome(MILESTONE_COINS);
    _cashMoney += static_cast<float>(m);
    GameManager::CashCouins += m;
    CannonUpgradeCoin().Invoke(static_cast<float>(m));
}

void PanelProgressBarCannon::UpdateMilestones(float destroyed, bool paying) {
    // Does not depend on the paying flag. The exact comparison holds when the tower reports 0
    // left, since 1 - 0 is exactly 1.
    if (destroyed == 1 && !_didPayTower) {
        _didPayTower = true;
        Show(_fxMoney, true);
        Pay();
        if (engine::GameObject* fx = _fxMoney.Get())
            if (auto* t = fx->GetComponentInChildren<engine::ui::Text>(true)) t->text = Plus(_cashMoney);
    }
    // The coin object's own active flag marks a milestone as handled, so further reports past the
    // same share skip it instead of paying again.
    for (CoinInfoCannon& info : _completeCoins) {
        engine::GameObject* coin = info.CompleteCoin.Get();
        if (destroyed < info.PercentComplete) {
            if (coin) coin->SetActive(false);
            continue;
        }
        if (coin && coin->ActiveSelf()) continue;
        if (coin) coin->SetActive(true);
        engine::ui::Text* text = info.TextCompleteMoney.Get();
        if (paying) {
            Pay();
            Show(info.FXCompleteMoney, true);
            if (text) {
                // Shows the running total, not the single payment: if the income rule left 10 as
                // it is, the first text would read +10 and the second +20.
                text->text = Plus(_cashMoney);
                text->gameObject().SetActive(true);
            }
        } else {
            Show(info.FXCompleteMoney, false);
            if (text) text->gameObject().SetActive(false);
        }
    }
}

void PanelProgressBarCannon::OnFrame() {
    if (engine::ui::Image* bar = _imageBlue.Get()) bar->fillAmount += (_levelProgress - bar->fillAmount) * 0.3f;
}

// ---- CannonArrow ----

void CannonArrow::OnStart() {
    const float offsets[] = {0, 0.333f, 0.666f};
    engine::Ref<engine::Animator>* anims[] = {&anim1, &anim2, &anim3};
    for (int i = 0; i < 3; ++i) {
        engine::Animator* a = anims[i]->Get();
        if (!a || !a->Controller()) continue;
        const auto& layers = a->Controller()->Layers();
        for (int l = 0; l < static_cast<int>(layers.size()); ++l) {
            const int s = layers[static_cast<size_t>(l)].FindState("Play");
            if (s < 0) continue;
            const auto& clip = layers[static_cast<size_t>(l)].states[static_cast<size_t>(s)].clip;
            // A transition given as a share of the state's length.
            const float length = clip ? clip->Length() : 1.0f;
            // For a clip of length 2 the transition passed is 0.5; a state without a clip counts
            // as length 1. The search stops at the first layer that has the state.
            a->CrossFade("Play", 0.25f * length, l, offsets[i]);
            break;
        }
    }
}

}  // namespace swarmline
