#pragma once
// What shows the two currencies: counters that keep a text equal to the balance, counters that count up
// from the amount shown before a reward, and particle effects that fly reward particles into the counter
// that is open. The last enabled counter of each kind is published in a static so effects created
// anywhere find their target; once that counter has gone it counts as none.
#include <array>
#include <functional>
#include <optional>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/particles/ParticleSystem.h"
#include "foundation/types/VibrationConfig.h"

namespace engine {
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

namespace swarmline {

class PrefsInt;

/// Keeps its text equal to the coin balance.
class CoinsCounter : public engine::Component {
public:
    static constexpr const char* kTypeName = "CoinsCounter";
    engine::Ref<engine::ui::Text> text;
    engine::Ref<engine::Transform> _coinPosition;

    engine::Transform* CoinPosition() const { return _coinPosition.Get(); }

private:
    void OnCreated() override;
    void OnEnabled() override { RestoreScale(); }
    void OnDisabled() override { RestoreScale(); }
    void OnDestroyed() override;
    void UpdateText(int value);
    void RestoreScale();

    engine::Vec3 _defaultLocalScale{1};
};

/// A counter that can count up from the amount shown before a reward (coins or diamonds).
class CountingPanel : public engine::Component {
public:
    static constexpr float TIME_DELAY = 0.7f;
    static constexpr float TIME_DURATION_COUNT = 0.8f;
    engine::Ref<engine::ui::Text> text;
    engine::Ref<engine::Transform> _coinPosition;  ///< The icon, the particles' target.

    engine::Transform* CoinPosition() const { return _coinPosition.Get(); }
    void PlayAnimationCounter();
    void ClearRoutine();
    int PrevValue() const { return _prevValue; }
    bool Counting() const { return _corDoCount.Running(); }

protected:
    virtual PrefsInt& Balance() const = 0;
    virtual void Publish() = 0;

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void UpdateText(int value);
    void Show(int value);
    engine::Routine DoCount(int target);

    int _prevValue = 0;
    engine::RoutineHandle _corDoCount;
    bool _activeSelf = false;
};

class PanelCoin : public CountingPanel {
public:
    static constexpr const char* kTypeName = "PanelCoin";
    /// The coin counter enabled last; none once it has gone.
    static PanelCoin* PanelCoinLastOpen();

protected:
    PrefsInt& Balance() const override;
    void Publish() override;
};

class PanelHammer : public CountingPanel {
public:
    static constexpr const char* kTypeName = "PanelHammer";
    /// The diamond counter enabled last; none once it has gone.
    static PanelHammer* PanelHammerLastOpen();

protected:
    PrefsInt& Balance() const override;
    void Publish() override;
};

/// The cannon finale's coin counter: it counts up by the deltas the finale sends.
class PanelCoinCannon : public engine::Component {
public:
    static constexpr const char* kTypeName = "PanelCoinCannon";
    static constexpr float TIME_DELAY = 0.7f;
    static constexpr float TIME_DURATION_COUNT = 0.8f;
    engine::Ref<engine::ui::Text> text;
    engine::Ref<engine::Transform> _coinPosition;

    static PanelCoinCannon* PanelCoinLastOpen();
    /// Invoked by the cannon finale with each coin delta.
    static engine::Event<float>& UpgradeCoin();

    engine::Transform* CoinPosition() const { return _coinPosition.Get(); }
    void PlayAnimationCounter();
    void ClearRoutine();
    float PrevValue() const { return _prevValue; }
    float TargetCoin() const { return _targetCoin; }

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void Refresh();
    void OnDelta(float delta);
    void SetText(float value);
    engine::Routine DoCount(float target);

    float _prevValue = 0;
    float _targetCoin = 0;
    engine::RoutineHandle _corDoCount;
    bool _activeSelf = false;
};

/// Pulls the particles of its system onto a counter's icon as their life runs out.
class GoalParticles : public engine::Component {
public:
    static constexpr int kBuffer = 50;
    std::optional<VibrationConfig> vibration;
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::ParticleSystem> particleSystem1;
    engine::Vec3 targetScale{1};

    /// Particles that reached the target since the effect was made.
    int Arrivals() const { return _arrivals; }

protected:
    /// The counter's transform the effect binds to, or null.
    virtual engine::Transform* FindTarget() const = 0;
    virtual bool Feedback() const { return true; }
    virtual bool BindOnEnable() const { return false; }
    void Bind();

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnLateFrame() override;
    void OnDisabled() override { RestoreScale(); }
    void OnDestroyed() override { RestoreScale(); }
    void RestoreScale();

    std::array<engine::Particle, kBuffer> array1{};
    bool _bound = false;
    int _arrivals = 0;
};

/// Coin particles into the last coin counter's icon, with a pulse, a haptic and a sound.
class ParticleSystemGoal_FX : public GoalParticles {
public:
    static constexpr const char* kTypeName = "ParticleSystemGoal_FX";

protected:
    engine::Transform* FindTarget() const override;
};

/// Diamond particles into the last diamond counter's icon.
class ParticleSystemGoalName_FX : public GoalParticles {
public:
    static constexpr const char* kTypeName = "ParticleSystemGoalName_FX";

protected:
    engine::Transform* FindTarget() const override;
};

namespace CompleteProjectCoverTemplate {
/// Coin particles into the last coin counter itself, silently; bound again each time it is enabled.
class ParticleSystemGoal_FX : public GoalParticles {
public:
    static constexpr const char* kTypeName = "CompleteProjectCoverTemplate.ParticleSystemGoal_FX";
    void Init() { Bind(); }

protected:
    engine::Transform* FindTarget() const override;
    bool Feedback() const override { return false; }
    bool BindOnEnable() const override { return true; }
};
}  // namespace CompleteProjectCoverTemplate

}  // namespace swarmline
