#pragma once
// The boss's hit-point bar: a world-space canvas under the boss figure whose fill shows the hit points
// left. After each hit the fill sinks in six small steps; when it reaches zero the bar tells the boss to
// die. Hidden until the boss fight starts; removed half a second after the player's crowd is wiped out.
#include <memory>

#include "engine/core/Component.h"
#include "run/boss/Boss.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
}
}  // namespace engine

namespace swarmline {

class Payload;
class VibrationConfig;

class HpPanel : public engine::Component, public IBossHpBar {
public:
    static constexpr const char* kTypeName = "HpPanel";
    static constexpr float DELAY_DESTROY_HP = 0.5f;  ///< Scaled seconds from the player's defeat to removal.
    static constexpr int COUNT_REDUCE_HP = 6;        ///< Steps of one decrease.

    engine::ui::Image* _img = nullptr;                ///< The bar; fill 1 is full hit points.
    engine::GameObject* _container = nullptr;         ///< The world canvas, shown during the fight.
    float _delayChange = 0.05f;                       ///< Scaled seconds before a decrease and between its steps.
    std::shared_ptr<VibrationConfig> _vibroReduseHP;  ///< Optional.

    float TargetHp() const { return _targetHp; }
    bool DidKill() const { return _didKill; }
    /// The boss's hit points after a hit.
    void ChangeHP(int value);

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStartFightBoss(const Payload&);
    void OnKillAlllPlayer(const Payload&);
    engine::Routine Decrease();
    engine::Routine Death();
    engine::Routine DestroyLater();
    float Fill() const;
    void SetFill(float f);

    int _startHp = 0;
    float _targetHp = 1;
    bool _didKill = false;
    bool _didKillAllPlayer = false;
    bool _didInitHP = false;
};

}  // namespace swarmline
