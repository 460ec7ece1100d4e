#pragma once
// The target side of the cannon finale: a tower of physical blocks before the castle, the final gold block
// that appears when the tower breaks early, and the reticle that decides where the cannon points. The
// tower controller counts what still stands, reports it to the progress bar and to the stored progress,
// and decides how the finale ends.
#include <optional>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/types/VibrationConfig.h"

namespace engine {
class Animator;
class Canvas;
class Collider;
class Rigidbody;
class Template;
}  // namespace engine

namespace swarmline {

class LaunchCannon;
class Payload;
struct OnCountProjectileEventArgs;

enum class StateBlock { None = 0, Update = 1, Complete = 2, Bonus = 3 };

enum class TypeBlock {
    Cone = 0,
    StraightCone = 1,
    Cube = 2,
    MediumCube = 3,
    SmallCube = 4,
    Cillinder = 5,
    LongPolygon = 6,
    Triangle = 7,
    LongCilinder = 8,
    Rectangle = 9,
    LongRectangle = 10,
};

/// One block of the tower. Its extra weight is added every frame, not every physics step.
class BlockTower : public engine::Component {
public:
    static constexpr const char* kTypeName = "BlockTower";
    TypeBlock _typeBlock = TypeBlock::Cube;  ///< Recorded only.
    float _forceGravity = 1.3f;              ///< Extra acceleration, in multiples of the world gravity.

    TypeBlock GetTypeBlock() const { return _typeBlock; }

private:
    void OnStart() override;
    void OnFrame() override;

    engine::Ref<engine::Rigidbody> _rb;
};

/// The controller's record of one block.
struct BlockTowerInfo {
    engine::Ref<engine::Transform> BlockTransform;
    engine::Vec3 StartPosition{0};
    int NumberMesh = 0;  ///< The block's TypeBlock.
    bool IsDestoy = false;
};

struct OnLevelProgressEventArgs {
    float LevelProgress = 1;  ///< Share of the blocks still standing.
};

/// The tower, with a trigger volume before it that wakes the blocks when the first figure flies in.
class BlockTowerController : public engine::Component {
public:
    static constexpr const char* kTypeName = "BlockTowerController";
    static constexpr int MIN_COUNT_PROJECTILE = 20;
    static constexpr float DURATION_FINISH = 1.5f;  ///< Seconds from the last shot to the win.
    static constexpr float FALLEN_DISTANCE = 4;     ///< A block farther than this from its start has fallen.

    float PERCENT_COMPLETE = 0.3f;  ///< Share standing at or below which the tower counts as broken.
    std::vector<engine::Ref<BlockTower>> _blockTower;
    const engine::Template* _pfFinallObject = nullptr;  ///< The final gold block.
    float _radiusExplosion = 8;
    float _forceExplosion = 900;

    static engine::Event<BlockTowerController&, const OnLevelProgressEventArgs&>& OnLevelProgress();

    void StateUpdate() { _stateBlock = StateBlock::Update; }
    void StateCompleted() { _stateBlock = StateBlock::Complete; }
    void StateBonus() { _stateBlock = StateBlock::Bonus; }

    StateBlock State() const { return _stateBlock; }
    const std::vector<BlockTowerInfo>& Records() const { return _blockTowerInfo; }
    int CountStart() const { return _countStart; }
    bool IsActiveted() const { return _isActiveted; }
    bool IsCompleteTower() const { return _isComplete; }
    engine::GameObject* FinalBlock() const { return _final.Get(); }

private:
    void OnCreated() override;
    void OnStart() override;
    void OnDestroyed() override;
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCharge(LaunchCannon& cannon, const OnCountProjectileEventArgs& e);
    void Report(float standing);
    void Explosion();

    std::vector<BlockTowerInfo> _blockTowerInfo;
    int _countStart = 0;
    bool _isActiveted = false;
    StateBlock _stateBlock = StateBlock::None;
    int _countProjectile = 0;
    bool _isComplete = false;
    engine::Ref<engine::GameObject> _final;
};

/// The gold block: every figure that strikes it pays coins; it explodes after the last shot and the level
/// is won 3 s later.
class CrashFinalyBlock : public engine::Component {
public:
    static constexpr const char* kTypeName = "CrashFinalyBlock";
    static constexpr float DURATION_EXPLOSION = 0.8f;
    static constexpr float DURATION_FINISH = 3.0f;
    static constexpr float DURATION_HIT = 0.15f;
    static constexpr float PERCENT_GOLD_HIT = 0.5f;
    static constexpr int DESTOY_GOLD_MONEY = 10;

    std::optional<VibrationConfig> _vb, _vbFinnaly;
    engine::Ref<engine::Animator> _animatorCoin;        ///< Optional: "Explosion".
    engine::Ref<engine::Animator> _animatorCoinBounce;  ///< "Hit" on the first shown hit.
    const engine::Template* _fxCompleteCoin = nullptr;  ///< The text effect of the coins won.
    engine::Ref<engine::Transform> _canvasCoin;
    engine::Ref<engine::Transform> _coinScaler;  ///< Swells with each hit.
    float _timerFX = 1.5f;                       ///< Seconds from the explosion to the text; below 3.
    float _maxScaleCoin = 1.6f;
    float _stepUpScale = 0.03f;

    float GoldHit() const { return _goldHit; }
    bool Exploded() const { return _isFinish || _exploded; }
    engine::GameObject* TextEffect() const { return completeFXCoin.Get(); }

private:
    void OnEnabled() override;
    void OnStart() override;
    void OnDestroyed() override;
    void OnFrame() override;
    void OnCollisionEnter(const engine::Collision& c) override;
    void OnCharge(LaunchCannon& cannon, const OnCountProjectileEventArgs& e);
    void Explode();
    engine::Routine Delayed(float seconds, bool explode);
    void ShowText();

    engine::Ref<engine::GameObject> completeFXCoin;
    bool _isExplosion = false, _isFinish = false, _isHitFirst = false, _exploded = false;
    double _timeExplosion = 0, _timeFinish = 0, _timeHit = 0;
    float _goldHit = 0;
    engine::Vec3 _currentScale{1};
};

/// The reticle on the cannon screen: dragged within a box, it casts the aim point into the world.
class AimCannonController : public engine::Component {
public:
    static constexpr const char* kTypeName = "AimCannonController";
    static constexpr float RADIUS_RAYCAST_AIM_SPHERE = 23;  ///< Units along the camera ray.
    static constexpr float SPEED_MOVE_FIRE = 15;

    float _ratioScaler = 0.8f;
    float _ratioScalerYDown = 0.6f;
    float moveSpeed = 10;
    engine::Ref<engine::GameObject> _aimImages, _loopTutorial;
    engine::Ref<engine::Canvas> _canvas;
    engine::Vec3 _positionStart{540, 0, 0};

    static engine::Vec3 RayAim;  ///< The aim point in the world.
    static engine::Event<engine::Transform&>& OnFinallyFire();

    engine::Vec3 Position() const;
    bool IsStart() const { return _isStart; }
    bool IsNotTap() const { return _isNotTap; }

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void OnFrame() override;
    void OnCanonCharge(const Payload&);
    void OnCharge(LaunchCannon& cannon, const OnCountProjectileEventArgs& e);
    void FinallyFire(engine::Transform& block);
    engine::Routine NotTap(engine::Vec3 screen);
    void SetPosition(engine::Vec3 p);
    void Drag();
    void Aim();

    engine::Vec2 _lastPosition{0};
    engine::Vec2 _canvasScaler{1080, 1920};
    float _clampRectImage[4] = {0, 0, 0, 0};  ///< x max, x min, y max, y min.
    float _ratioCanvas = 1, _ratioCanvasY = 1;
    bool _isStart = false, _isNotTap = false;
    float _startMoveSpeed = 10;
};

}  // namespace swarmline
