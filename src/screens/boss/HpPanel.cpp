/*
 * Drives the bar from two inputs: global events that show it or end it, and hit-point numbers
 * reported through an ancestor. Each number becomes a target share, and a routine walks the fill
 * down to it. When that routine ends with the fill at zero, it starts the one that kills the boss.
 * Once either side has lost, further numbers are ignored.
 */
#include "screens/boss/HpPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "foundation/events/EventManager.h"
#include "foundation/saves/Saves.h"
#include "foundation/types/VibrationConfig.h"
#include "run/crowd/CrowdTypes.h"

namespace swarmline {

namespace {
/// Hit points as a share of the full amount. Before the fight starts the full amount is not known yet
/// (0): the boss's first notice then shows the bar full rather than dividing by it.
float Share(int value, int full) {
    if (full <= 0) return 1.f;
    return std::clamp(static_cast<float>(value) / static_cast<float>(full), 0.f, 1.f);
}
}  // namespace

void HpPanel::OnCreated() {
    // The walk begins at the bar's own object and stops at the first source found, so a source
    // further up is not subscribed to.
    for (engine::Transform* t = &transform(); t; t = t->Parent()) {
        ICanLabelText<int>* source = nullptr;
        for (const auto& c : t->gameObject().Components())
            if ((source = dynamic_cast<ICanLabelText<int>*>(c.get()))) break;
        if (source) {
            source->OnChangeCountHumans().Add(this, &HpPanel::ChangeHP);
            break;
        }
    }
    if (_container) _container->SetActive(false);
}

void HpPanel::OnEnabled() {
    EventManager::StartListening("START_BOSS_FIGHT", this, &HpPanel::OnStartFightBoss);
    EventManager::StartListening("ALL_HUMAN_IN_CROWD_PALYER_DESTROY", this, &HpPanel::OnKillAlllPlayer);
}

void HpPanel::OnDisabled() {
    EventManager::StopListening("START_BOSS_FIGHT", this, &HpPanel::OnStartFightBoss);
    EventManager::StopListening("ALL_HUMAN_IN_CROWD_PALYER_DESTROY", this, &HpPanel::OnKillAlllPlayer);
}

// Without an image the target stands in for the fill, so a decrease still ends at zero and the
// boss can still die.
float HpPanel::Fill() const { return _img ? _img->fillAmount : _targetHp; }
void HpPanel::SetFill(float f) {
    if (_img) _img->fillAmount = f;
}

void HpPanel::OnStartFightBoss(const Payload&) {
    // The full amount has to be read first because Share divides by it: 50 left of 200 opens the
    // bar at 0.25.
    _startHp = Saves::StartHPBoss().Value();
    _targetHp = Share(Saves::LastHPBoss().Value(), _startHp);
    SetFill(_targetHp);
    if (_container) _container->SetActive(true);
}

void HpPanel::ChangeHP(int value) {
    if (_didKillAllPlayer || _didKill) return;
    _targetHp = Share(value, _startHp);
    StartRoutine(Decrease());
}

engine::Routine HpPanel::Decrease() {
    co_await engine::Seconds{_delayChange};
    // From fill 1 to target 0.4 the step is 0.1, giving 0.9, 0.8 and so on to 0.4. The max below
    // keeps overlapping decreases from sinking past the newest target.
    const float step = (Fill() - _targetHp) / static_cast<float>(COUNT_REDUCE_HP);
    for (int i = 0; i < COUNT_REDUCE_HP; ++i) {
        SetFill(std::max(_targetHp, std::min(Fill() - step, 1.f)));
        // The first decrease runs without vibration, since the flag goes up only when it has
        // finished.
        if (_vibroReduseHP && _didInitHP) _vibroReduseHP->Vibrate();
        co_await engine::Seconds{_delayChange};
    }
    _didInitHP = true;
    SetFill(_targetHp);
    if (Fill() <= 0) StartRoutine(Death());
}

engine::Routine HpPanel::Death() {
    if (!_didKill)
        if (Boss* boss = gameObject().GetComponentInParent<Boss>(true)) {
            // Raised before the call, so that a hit reported during it is ignored and a second
            // Death does not kill again.
            _didKill = true;
            boss->KillBoss();
        }
    co_await engine::NextFrame{};
    if (_container) _container->SetActive(false);
}

void HpPanel::OnKillAlllPlayer(const Payload&) {
    _didKillAllPlayer = true;
    // Stops a decrease that could still reach zero and kill the boss after the player has lost. It
    // must come before the next line, or it would stop the removal too.
    StopAllRoutines();
    StartRoutine(DestroyLater());
}

engine::Routine HpPanel::DestroyLater() {
    co_await engine::Seconds{DELAY_DESTROY_HP};
    engine::GameObject::Destroy(gameObject());
}

}  // namespace swarmline
