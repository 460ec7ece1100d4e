#pragma once
// The two swinging-arrow wheels of a run: the bonus gate on the track, whose stopped arrow grows the
// crowd, and the reward multiplier of the boss win screen, whose stopped arrow presses an extra-reward
// button. Both run on real time, since the game's time scale is 0 while they are shown. The time scale
// itself changes only through GameTimeManager, which eases it in real time.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Object.h"
#include "foundation/events/Payload.h"
#include "foundation/types/VibrationConfig.h"

namespace engine {
class GameObject;
class Template;
class Transform;
class Collider;
}  // namespace engine
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
namespace velkora {
enum class AdType;
}

namespace swarmline::sound {
class AudioSourceComponent;
}

namespace swarmline {

using sound::AudioSourceComponent;

/// A wheel with a swinging arrow over sectors bounded by markers; read by the wheel's tick sound.
class ISectorAngle {
public:
    virtual ~ISectorAngle() = default;
    virtual const std::vector<float>& Angles() const = 0;  ///< Marker angles, degrees in (-180, 180].
    virtual bool ForwardArrowMove() const = 0;             ///< True while swinging from +B towards -B.
    virtual int GetSector() const = 0;                     ///< -1 when the arrow is on a marker.
};

/// What the multiplier wheel drives: an extra-reward button on the screen that carries the wheel.
class IExtraRewardButton {
public:
    virtual ~IExtraRewardButton() = default;
    virtual void SetRewardedCoins(int amount) = 0;           ///< The amount actually paid.
    virtual void SetRewardedCoinsForButton(int amount) = 0;  ///< The amount shown.
    virtual void SetAdsPlacement(const std::string& placement) = 0;
    virtual void OnClick() = 0;
};

/// Maps an angle in degrees into (-180, 180] by subtracting 360 above 180.
float WrapArrowAngle(float degrees);

/// Eases the engine's time scale in real time; one change at a time. Lives for the whole app.
class GameTimeManager : public engine::Component {
public:
    static constexpr const char* kTypeName = "GameTimeManager";
    float _timeSmoothToStop = 0.35f;   ///< Real seconds for a change to a lower scale.
    float _timeSmoothFromStop = 0.2f;  ///< Real seconds for any other change.

    static GameTimeManager* Instance();
    /// Ignored while another change runs; emits "CHANGE_TIMESCALE" with toTime when it starts one.
    void ShootChangeTime(float fromTime, float toTime, std::function<void()> callback = nullptr);
    bool Changing() const { return _corSmooth.Running(); }

private:
    void OnCreated() override;
    void OnDestroyed() override;
    engine::Routine Change(float fromTime, float toTime, std::function<void()> callback);
    engine::RoutineHandle _corSmooth;
};

/// The swing both wheels share: +B to -B and back at `_speed` sweeps per real second, restarting at +B
/// until locked.
class ArrowWheel : public engine::Component, public ISectorAngle {
public:
    engine::Ref<engine::Transform> _rootArrow;  ///< Its local z angle is the arrow angle.
    float _speed = 1.2f;                        ///< Sweeps per real second.
    float _boundsAngleArrow = 60;               ///< B, degrees.
    engine::Ref<AudioSourceComponent> _audioSourceComponentOpenMenu;
    std::vector<engine::Ref<engine::Transform>> angleMarkers;
    std::vector<float> angles;
    std::vector<engine::Ref<engine::ui::Image>> images;
    engine::Ref<engine::ui::Text> tmp;
    engine::Ref<engine::ui::Image> image;

    const std::vector<float>& Angles() const override { return angles; }
    bool ForwardArrowMove() const override { return _forwardArrowMove; }
    virtual float GetArrowAngle() const;
    bool IsLocked() const { return _isLocked; }

protected:
    void AppendMarkerAngles();
    void StartSwing();
    void StopSwing();
    void PlayOnMenuSource(int soundEvent);
    /// Five blinks of 0.1 real seconds on the chosen image and text, then white text on black.
    engine::Routine Blink();
    engine::Routine Swing();

    engine::RoutineHandle _corArrow;
    bool _isLocked = false;
    bool _forwardArrowMove = false;
};

/// The bonus gate's wheel: four sectors of 10, 40, 80 and 40 humans.
class BonusGate : public ArrowWheel {
public:
    static constexpr const char* kTypeName = "BonusGate";
    static constexpr float PUSH_FROM_CROWD = 1000.0f;
    static constexpr int kHumans[4] = {10, 40, 80, 40};

    const engine::Template* _prefTextPopup = nullptr;
    engine::Curve _curve = engine::Curve::Linear(0, 3, 200, 6);  ///< Popup height by crowd count.
    engine::Ref<engine::GameObject> _menuSubGame;
    VibrationConfig _vibrationConfig;
    engine::Ref<engine::Transform> TapToChoice;
    int countBonusHuman = 0;
    float smoothScale = 1;

    int GetSector() const override;
    void OnBonusGateMenu(const Payload& payload);
    void OnShowMenu();
    void OnClickStopArrow();
    void OnHide();
    void EndGrowHumans();

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    engine::Routine RewardRoutine();
};

/// The trigger on the track that opens the bonus gate's wheel when the player's crowd passes it.
class TriggerBonusGate : public engine::Component {
public:
    static constexpr const char* kTypeName = "TriggerBonusGate";
    engine::Ref<engine::Collider> _coll;
    std::vector<engine::Ref<engine::GameObject>> _forDisable;

private:
    void OnTriggerEnter(engine::Collider& other) override;
};

/// The multiplier wheel of the boss win screen (x2, x5, x3); the stopped arrow presses its button.
class BonusGateWin : public ArrowWheel {
public:
    static constexpr const char* kTypeName = "BonusGateWin";
    static constexpr int kMultipliers[3] = {2, 5, 3};

    engine::Ref<engine::GameObject> _menuSubGame;
    int _reduceRewardAfterGet = 0;
    bool _analitycsRewardBossKey = true;
    engine::Ref<engine::GameObject> _containerRestartBtn;

    int CountDiamond() const { return _countDiamond; }
    void SetCountDiamond(int v) { _countDiamond = v; }
    IExtraRewardButton* AddRewardedCoins() const { return _addRewardedCoinsButton.Get(); }
    void SetAddRewardedCoins(IExtraRewardButton* button) { _addRewardedCoinsButton = button; }
    int FinnalyCoins() const { return _finnalyCoins; }
    void SetFinnalyCoins(int v) { _finnalyCoins = v; }
    bool IsAnimation() const { return _isAnimation; }

    int GetSector() const override;
    void OnBonusGateMenu();
    void OnStartArrow();
    void OnHide();
    void OnClickStopArrow();
    void OnRewarded();
    void ListenRewardedCakkback();
    void CallBackRewarded();
    void CallbackRewardedFail(velkora::AdType adType);
    void CallbackRewardedClose(velkora::AdType adType);

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void Reset();
    void Unsubscribe();
    engine::Routine RewardRoutine();

    engine::Ref<IExtraRewardButton> _addRewardedCoinsButton;
    int _finnalyCoins = 0;
    int _countDiamond = 0;
    int _lastShownSector = 0;  ///< The sector the button's amounts were last written for.
    bool _listenRewardedCallback = false;
    bool _isAnimation = false;
};

/// The wheel's tick: sounds when the arrow enters another sector or turns.
class SectorSound : public engine::Component {
public:
    static constexpr const char* kTypeName = "SectorSound";
    engine::Ref<AudioSourceComponent> _audioSourceComponent;
    int Ticks() const { return _ticks; }

private:
    void OnStart() override;
    void OnFrame() override;
    engine::Ref<ArrowWheel> _bonusGate;
    int _lastSector = 0;
    bool _lastTargetArrowMove = false;
    int _ticks = 0;
};

}  // namespace swarmline
