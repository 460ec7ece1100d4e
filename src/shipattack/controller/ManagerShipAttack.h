#pragma once
// The attack scene's controller. It brings up the mode's entity world (the sub-scene of templates),
// creates every body of the two crowds, the castle and the obstacles, runs the tries (two per attack, two
// more after each rewarded video), referees every frame whether the try is won or lost, spawns humans
// in per-frame batches and drains the simulation's death queue (sound, haptics, effects). Leaving the
// scene destroys every entity of the mode and unloads its sub-scene, so the next visit starts clean.
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/entities/World.h"
#include "foundation/events/Payload.h"
#include "foundation/flow/LevelBases.h"
#include "foundation/types/VibrationConfig.h"

namespace engine {
class Template;
class Transform;
namespace render {
class Camera;
}
}  // namespace engine
namespace swarmline::sound {
class IAudioSource;
}

namespace swarmline::shipattack {

class CastleEnemy;
class FollowPoint;
class Squad;
class SystemCheckToDestroyHuman;
class SystemCreateUnits;
class SystemMoveToFollowPoint;
class SystemMoveToFollowPointEnemy;

class ManagerShipAttack : public engine::Component {
public:
    static constexpr const char* kTypeName = "ManagerShipAttack";
    static constexpr int kExecutionOrder = -100;
    static constexpr float DELAY_NEW_TRY = 0.2f;                        ///< Seconds from a try's end to the next spawn.
    static constexpr float TIME_ENEMY_TO_DEFAULT_POSITION_MOVE = 0.4f;  ///< Seconds enemies keep their return target.
    static constexpr int kPlayersPerFrame = 10;
    static constexpr int kEnemiesPerFrame = 3;
    static constexpr float kEnemyPushTime = 1.2f;  ///< Seconds a fresh enemy is pushed to its gathering point.

    static inline ManagerShipAttack* Instance = nullptr;
    static inline engine::World* World = nullptr;  ///< The process's default entity world while a controller lives.
    /// That world's entity manager: the world keeps its entities itself, so it is the same object.
    static inline engine::World* EntityManager = nullptr;
    /// The player's crowd as the gates see it: every batch adds its count once, every player death takes one.
    static inline int ExpectedCountHumans = 0;
    [[maybe_unused]] static inline const bool kReset =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { ExpectedCountHumans = 0; });
    static CastleEnemy* CastleManager() { return Instance ? Instance->_castleManager : nullptr; }

    FollowPoint* _pointFollow = nullptr;
    engine::Ref<engine::Transform> _followPointEnemyOnDefault;
    engine::Ref<engine::Transform> _pointGeneratHumans;
    float _radiusGenerate = 1.2f;                              ///< Units on the ground plane.
    const engine::Template* _fxSpray[2] = {nullptr, nullptr};  ///< [0] a player's death, [1] an enemy's.
    const engine::Template* _fxBlot[2] = {nullptr, nullptr};
    float _percentCreateSprayFX = 0.35f;
    float _percentCreateBlotFX = 0.25f;
    VibrationConfig _vibro;
    const engine::SubScene* subScene = nullptr;  ///< The entity templates; the attack's own when null.
    engine::World* world = nullptr;              ///< The default world when null (tests give their own).

    // --- Interfaces ------------------------------------------------------------------------------------
    void Init(int countHumanArrive);
    void NewTry();
    void UpdateNewTry();
    void AddHumansPlayerBatch(int count, engine::Transform* positionSpawn);
    void CreatePlayerBatchHumans(int countCreate) { AddHumansPlayerBatch(countCreate, _pointGeneratHumans.Get()); }
    void AddHumansEnemyBatch(int count, engine::Transform* positionSpawn);
    void ReduceHumansPlayer(int count);
    int GetNowCountPlayerHumans() const;
    int GetNowCountEnemyHumans() const;
    engine::Entity CreateInstHuman(engine::Vec3 pointInst, bool isPlayer);
    engine::Entity CreateCastle(engine::Vec3 position);
    /// Binds one obstacle entity to every pose helper of an instantiated layout, once the templates exist.
    void CreateObstacles(engine::GameObject& layout, int kind, engine::Transform* pointCreateObstacle);
    void OnInitSystem();

    // Read by tests and the pilot.
    int NumTrying() const { return _numTrying; }
    int TriesLeft() const { return _lastTryAttak; }
    bool Refereeing() const { return static_cast<bool>(_updater); }
    bool SpawnPending() const { return _corSpawn.Running() || !_queueSpawn.empty(); }
    bool EntitiesReady() const { return _isInitEntities; }
    int CountHumanCreateOnTry() const { return _countHumanCreateOnTry; }

private:
    struct Batch {
        int count;
        engine::Ref<engine::Transform> at;
    };

    // The set-up runs at start, once the scene has built the children and set the fields; the
    // controller starts before the rest of the scene.
    void OnStart() override;
    void OnFrame() override;
    void OnDisabled() override;

    /// The world, its sub-scene streaming in, the castle and grid, and the simulation's systems.
    void InitWorldEntities();
    void ListenerCurrentTry();
    void UpdateDestroyEvents();
    void StartPlayerSpawn(Batch batch);
    void TopUpEnemies();
    void OnStartRun(const Payload&);
    void OnTriggerFight(const Payload&);
    void OnFollowPointEnded(const Payload&) {}
    void AddTryRewarded(const Payload&);
    void PutLeaderHome();
    engine::Routine InitCor();
    engine::Routine DelayNewTry();
    engine::Routine SpawnPlayers(int count, engine::Ref<engine::Transform> at);
    engine::Routine SpawnEnemies(int count, engine::Vec3 at);
    engine::Routine EnemyRunToDefaultPosition();
    engine::Routine BindObstacles(engine::Ref<engine::GameObject> layout, int kind, engine::Vec3 position,
                                  engine::Quat rotation);

    engine::World& W() const { return *world; }

    sound::IAudioSource* _iAudioSource = nullptr;
    int _countHumanCreateOnTry = 20;
    int _numTrying = -1;
    int _lastTryAttak = 1;
    std::function<void()> _updater;  ///< The per-frame work: the referee, or nothing.
    bool _isInitEntities = false;
    bool _listening = false;
    bool _started = false;
    bool _firstFrameDone = false;
    uint32_t _subSceneId = 0;
    Squad* _squad = nullptr;
    CastleEnemy* _castleManager = nullptr;
    SystemMoveToFollowPoint* _moveSystem = nullptr;
    SystemMoveToFollowPointEnemy* _moveSystemEnemy = nullptr;
    SystemCheckToDestroyHuman* _destroyHumanSystem = nullptr;
    SystemCreateUnits* _systemCreateUnits = nullptr;
    std::deque<Batch> _queueSpawn;  ///< Deferred player batches, each with its count and spawn transform.
    engine::RoutineHandle _corSpawn;
    engine::RoutineHandle _delayNewTry;
    engine::RoutineHandle _enemyReturn;
};

/// The attack scene's level object.
class LevelShipAttack : public BaseLevel {
public:
    static constexpr const char* kTypeName = "LevelShipAttack";
    TypeLevel _typeLevel = TypeLevel::SHIP_ATTACK;
    engine::GameObject* RootObject() const override { return &gameObject(); }
    TypeLevel GetTypeLevel() const override { return _typeLevel; }
};

/// Picks one obstacle layout per visit, marks the level's finish at the enemies' gathering point and
/// tells the camera to keep its pose.
class GenerateRandomObstacle : public engine::Component {
public:
    static constexpr const char* kTypeName = "GenerateRandomObstacle";
    engine::Ref<engine::Transform> _pointCreateObstacle;
    std::vector<const engine::Template*> _prefObstacle;  ///< Index 0 static saw, 1 hammer, others moving saws.
    int forcedIndex = -1;                                ///< For pictures and tests; random when negative.

    int ChosenIndex() const { return _chosen; }

private:
    void OnStart() override;
    int _chosen = -1;
    CastleEnemy* _enemyCastle = nullptr;          ///< Found at start: the finish lies at its gathering point.
    LevelShipAttack* _levelShipAttack = nullptr;  ///< Found at start: the level whose finish is set.
};

/// Puts the interface camera on top of the attack camera's picture, so the interface draws over the
/// attack view.
class InstantiateInitShipAttack : public engine::Component {
public:
    static constexpr const char* kTypeName = "InstantiateInitShipAttack";
    InstantiateInitShipAttack() = default;
    /// The camera is given at once: on an active object the component is enabled as it is added.
    explicit InstantiateInitShipAttack(engine::render::Camera* camera) : cameraShipAttack(camera) {}
    engine::render::Camera* cameraShipAttack = nullptr;

private:
    void OnEnabled() override;
};

}  // namespace swarmline::shipattack
