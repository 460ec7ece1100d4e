/*
 * Runs one attack from the scene's start to its leaving. OnStart prepares the world and requests
 * the sub-scene. When the unit system raises OnInit, InitCor sets the try counters, queues the
 * first crowds and installs `_updater`, which OnFrame then calls as the referee. The referee
 * counts live entities to end tries, has DelayNewTry bring up the next one and drains the death
 * queue. Spawning is spread over frames by routines, so ExpectedCountHumans runs ahead of the
 * bodies that exist. OnDisabled undoes it all: listeners first, then routines, then entities.
 */
#include "shipattack/controller/ManagerShipAttack.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/entities/Components.h"
#include "engine/entities/EngineHook.h"
#include "engine/render/Camera.h"
#include "foundation/events/EventManager.h"
#include "foundation/flow/TransitionPanel.h"
#include "foundation/panels/UI.h"
#include "foundation/saves/Saves.h"
#include "foundation/sound/SoundSystem.h"
#include "meta/location/LocationController.h"
#include "run/camera/CameraManager.h"
#include "shipattack/field/Field.h"
#include "shipattack/grid/Squad.h"
#include "shipattack/simulation/AttackSubScene.h"
#include "shipattack/simulation/AttackSystems.h"

namespace swarmline::shipattack {

using engine::Entity;
using engine::LocalTransform;
using engine::Vec3;

namespace {
engine::Vec3 PositionOf(const engine::Ref<engine::Transform>& t) { return t ? t->Position() : Vec3(0); }
}  // namespace

void ManagerShipAttack::OnStart() {
    // Lets OnDisabled tell a controller that has started from one disabled before its start, whose
    // system pointers are still null.
    _started = true;
    Instance = this;
    _iAudioSource = GetComponent<sound::IAudioSource>();
    InitWorldEntities();
    EventManager::StartListening("START_RUN", this, &ManagerShipAttack::OnStartRun);
    EventManager::StartListening("TRIGGER_FIGHT", this, &ManagerShipAttack::OnTriggerFight);
    EventManager::StartListening("FOLLOW_POINT_ENDED", this, &ManagerShipAttack::OnFollowPointEnded);
    EventManager::StartListening("ADD_TRY_REWARDED", this, &ManagerShipAttack::AddTryRewarded);
    _listening = true;
}

void ManagerShipAttack::InitWorldEntities() {
    if (!world) world = &engine::DefaultWorld();
    World = EntityManager = world;
    _isInitEntities = false;
    // OnDisabled leaves the systems in the world, so a later visit to the same world finds them
    // here and does not add them twice.
    if (!W().GetSystem<SystemCreateUnits>()) AddAttackSystems(W());
    _subSceneId = W().LoadSubScene(subScene ? *subScene : kAttackSubScene);
    _castleManager = gameObject().GetComponentInChildren<CastleEnemy>(true);
    _squad = gameObject().GetComponentInChildren<Squad>(true);
    _moveSystem = W().GetSystem<SystemMoveToFollowPoint>();
    _moveSystemEnemy = W().GetSystem<SystemMoveToFollowPointEnemy>();
    _destroyHumanSystem = W().GetSystem<SystemCheckToDestroyHuman>();
    // The systems outlive a visit, so deaths and follow targets left by the last one are dropped;
    // stale deaths would play effects and shrink the new crowd's count.
    _destroyHumanSystem->queEventsPointDestroy.Clear();
    _moveSystem->followObject = {};
    _moveSystemEnemy->followObject = {};
    _systemCreateUnits = W().GetSystem<SystemCreateUnits>();
    _systemCreateUnits->enabled = true;
    // Nothing is spawned before this event. It leads through OnInitSystem to InitCor, and
    // OnDisabled takes the listener off again.
    _systemCreateUnits->OnInit.Add(this, &ManagerShipAttack::OnInitSystem);
}

void ManagerShipAttack::OnInitSystem() { StartRoutine(InitCor()); }

// The order matters. `_isInitEntities` releases the obstacle routines that wait for it, the castle
// gets its entity before the referee can read its HP, and Init zeroes the counters before NewTry
// adds to them. NewTry runs in the same step as Init, so a batch is already pending when the
// referee first looks at the field.
engine::Routine ManagerShipAttack::InitCor() {
    co_await engine::NextPhysicsStep{};
    _isInitEntities = true;
    if (_castleManager) _castleManager->Init();
    Init(Saves::StartPlayerLevelShipAttack().Value());
    NewTry();
    if (UI* ui = UI::Instance()) ui->Open(META_ATTACK);
    co_await engine::NextFrame{};
    if (TransitionPanel* fade = TransitionPanel::Instance()) fade->Close(0, 0.2f);
}

// `_lastTryAttak` counts the tries left after the current one, so 1 means two in all. `_numTrying`
// starts at -1 because UpdateNewTry raises it before sending it, which makes the first try 0.
void ManagerShipAttack::Init(int countHumanArrive) {
    _lastTryAttak = 1;
    _countHumanCreateOnTry = countHumanArrive;
    _numTrying = -1;
    ExpectedCountHumans = 0;
    _updater = [this] { ListenerCurrentTry(); };
}

// The run is stopped before the point is moved; a path routine still alive would pull it away from
// the origin again. With no follow object the player's crowd has no leader until the next
// START_RUN.
void ManagerShipAttack::PutLeaderHome() {
    if (_pointFollow) {
        _pointFollow->StopRun();
        _pointFollow->transform().SetPosition(Vec3(0));
    }
    _moveSystem->followObject = {};
}

// Fills the enemies up to the saved number and keeps the survivors: with 30 saved and 12 alive, 18
// are added. When enough are alive the difference is zero or less, which AddHumansEnemyBatch
// ignores.
void ManagerShipAttack::TopUpEnemies() {
    if (!_castleManager || !_castleManager->TransformCastle()) return;
    AddHumansEnemyBatch(Saves::StartEnemyLevelShipAttack().Value() - GetNowCountEnemyHumans(),
                        _castleManager->TransformCastle());
}

void ManagerShipAttack::NewTry() {
    PutLeaderHome();
    // Zeroed before the batch is added, since AddHumansPlayerBatch raises it at once; the other
    // order would lose the new crowd's count.
    ExpectedCountHumans = 0;
    AddHumansPlayerBatch(_countHumanCreateOnTry, _pointGeneratHumans.Get());
    EventManager::EmitEvent("CREATE_ON_START_PLAYERS", _countHumanCreateOnTry);
    TopUpEnemies();
    if (_squad) _squad->Init(Saves::StartPlayerLevelShipAttack().Value());
    UpdateNewTry();
    _delayNewTry = {};
}

void ManagerShipAttack::UpdateNewTry() {
    _numTrying += 1;
    EventManager::EmitEvent("START_NEW_TRY", _numTrying);
}

void ManagerShipAttack::OnFrame() {
    if (!_firstFrameDone) {
        _firstFrameDone = true;
        meta::LocationController::IsAttack = true;
    }
    // Empty until InitCor has called Init, and again after a win or the last defeat. In those
    // times no try is judged and no death is drained.
    if (_updater) _updater();
}

// Keys W and L force a win and a try's end. Clearing `_updater` here stops later frames only: the
// enemy check and the death queue below still run once in the deciding frame.
void ManagerShipAttack::ListenerCurrentTry() {
    using engine::Key;
    using engine::Input::GetKeyDown;
    bool won = GetKeyDown(Key::W);
    if (!won && _castleManager) {
        // Takes in the castle's buffered damage before HP is tested, whatever the order in which
        // the components get their frame. The castle calls this itself too; the buffer is emptied
        // on reading, so no hit counts twice.
        _castleManager->CheckHPEvent();
        won = _isInitEntities && _castleManager->HP() <= 0;
    }
    // The win is tested before the empty field, so a castle felled by the last humans is a win and
    // not a lost try.
    if (won) {
        EventManager::EmitEvent("WIN_META_ATTACK");
        if (GetNowCountPlayerHumans() == 0 && _castleManager) _castleManager->AllPlayerDead();
        _updater = nullptr;
    } else {
        // A try whose humans are still to spawn is not over: the referee would otherwise see an empty
        // field before the first batch and burn the try.
        bool empty = GetNowCountPlayerHumans() == 0 && !SpawnPending();
        // During the delay the field is empty and no batch is pending, so without the test of
        // `_delayNewTry` each frame of the wait would use up another try.
        if (GetKeyDown(Key::L) || (empty && !_delayNewTry.Running())) {
            EventManager::EmitEvent("END_TRY_RUN");
            // A second return routine would move the same guide point, so the old one goes first.
            StopRoutine(_enemyReturn);
            _enemyReturn = StartRoutine(EnemyRunToDefaultPosition());
            // Starting from 1, the first lost try starts another and leaves 0; the second finds 0
            // and ends the attack.
            if (_lastTryAttak <= 0) {
                _updater = nullptr;
                EventManager::EmitEvent("DEFEATE_TWO_TRY");
            } else {
                StopRoutine(_delayNewTry);
                _delayNewTry = StartRoutine(DelayNewTry());
                _lastTryAttak -= 1;
            }
        }
    }
    // Sent in every refereed frame without living enemies, also before the first ones have
    // spawned, so listeners must bear repeats.
    if (GetNowCountEnemyHumans() == 0) {
        EventManager::EmitEvent("ALL_ENEMY_DEAD");
        _moveSystemEnemy->followObject = {};
    }
    UpdateDestroyEvents();
}

// Unlike NewTry, it sends the leader home before the wait and leaves the squad as it is. The
// handle is cleared last, when the new batch is already pending, so the referee sees no gap
// between the two.
engine::Routine ManagerShipAttack::DelayNewTry() {
    PutLeaderHome();
    co_await engine::Seconds{DELAY_NEW_TRY};
    ExpectedCountHumans = 0;
    AddHumansPlayerBatch(_countHumanCreateOnTry, _pointGeneratHumans.Get());
    EventManager::EmitEvent("CREATE_ON_START_PLAYERS", _countHumanCreateOnTry);
    TopUpEnemies();
    UpdateNewTry();
    _delayNewTry = {};
}

void ManagerShipAttack::AddTryRewarded(const Payload&) {
    // Two, not one: the field is normally empty when the referee returns, so its first look ends a
    // try at once, and that is what starts DelayNewTry. The value drops to 1 there, which leaves
    // two playable tries.
    _lastTryAttak = 2;
    _numTrying = -1;
    _updater = [this] { ListenerCurrentTry(); };
}

// --- Spawning ------------------------------------------------------------------------------------------

void ManagerShipAttack::AddHumansPlayerBatch(int count, engine::Transform* positionSpawn) {
    // Raised for the whole batch before a body exists, so gates reckon with the coming crowd: 20
    // humans and a batch of 40 read as 60 at once.
    ExpectedCountHumans += count;
    Batch batch{count, engine::Ref<engine::Transform>(positionSpawn)};
    // One player batch spawns at a time; later ones wait their turn in order of arrival.
    if (_corSpawn.Running()) {
        _queueSpawn.push_back(batch);
        return;
    }
    StartPlayerSpawn(batch);
}

void ManagerShipAttack::StartPlayerSpawn(Batch batch) { _corSpawn = StartRoutine(SpawnPlayers(batch.count, batch.at)); }

// A batch of 25 appears as 10, 10 and 5 over three frames. The spawn transform is read anew for
// each human, so a moving one is followed; an empty reference gives the origin.
engine::Routine ManagerShipAttack::SpawnPlayers(int count, engine::Ref<engine::Transform> at) {
    int left = count;
    while (left > 0) {
        co_await engine::EndOfFrame{};
        int now = std::min(left, kPlayersPerFrame);
        for (int i = 0; i < now; ++i) CreateInstHuman(PositionOf(at), true);
        left -= now;
    }
    // Cleared before the next batch starts, because StartPlayerSpawn stores the new handle in the
    // same field and a later clearing would wipe it.
    _corSpawn = {};
    if (!_queueSpawn.empty()) {
        Batch next = _queueSpawn.front();
        _queueSpawn.pop_front();
        StartPlayerSpawn(next);
    }
}

void ManagerShipAttack::AddHumansEnemyBatch(int count, engine::Transform* positionSpawn) {
    // TopUpEnemies relies on this to pass zero or negative counts.
    if (count <= 0 || !positionSpawn) return;
    StartRoutine(SpawnEnemies(count, positionSpawn->Position()));
}

// Enemy batches take their position by value and run side by side, without the players' queue, so
// SpawnPending does not tell of them. At three a frame, 18 enemies take six frames.
engine::Routine ManagerShipAttack::SpawnEnemies(int count, Vec3 at) {
    // Without a gathering point the push target is the spawn point itself.
    Vec3 target = _castleManager && _castleManager->TransformEnemyGenerated()
                      ? _castleManager->TransformEnemyGenerated()->Position()
                      : at;
    int left = count;
    while (left > 0) {
        co_await engine::EndOfFrame{};
        int now = std::min(left, kEnemiesPerFrame);
        for (int i = 0; i < now; ++i) {
            Entity e = CreateInstHuman(at, false);
            W().Add<ComponentMoveTarget>(e, {target, kEnemyPushTime});
        }
        left -= now;
    }
}

// Scatters bodies over a disc on the ground plane and keeps the height: with radius 1.2, a random
// point (0.5, -0.5) shifts x by 0.6 and z by -0.6.
Entity ManagerShipAttack::CreateInstHuman(Vec3 point, bool isPlayer) {
    engine::Vec2 uv = engine::Random::InsideUnitCircle();
    Entity e = isPlayer ? _systemCreateUnits->CreatePlayerUnit() : _systemCreateUnits->CreateEnemyUnit();
    LocalTransform& t = W().Get<LocalTransform>(e);
    t.position = {point.x + uv.x * _radiusGenerate, point.y, point.z + uv.y * _radiusGenerate};
    t.scale = 1;
    t.rotation = engine::Quat(1, 0, 0, 0);
    return e;
}

Entity ManagerShipAttack::CreateCastle(Vec3 position) {
    Entity e = _systemCreateUnits->CreateCastleUnit();
    W().Get<LocalTransform>(e) = {position, 1, engine::Quat(1, 0, 0, 0)};
    return e;
}

void ManagerShipAttack::ReduceHumansPlayer(int count) {
    if (count <= 0) return;
    // Entities are gathered first and only marked through ComponentHuman, not destroyed here.
    // ExpectedCountHumans is left alone as well; it falls when player deaths come through the
    // queue. A count above the crowd's size marks them all.
    std::vector<Entity> players;
    W().Each<ComponentPlayer, ComponentHuman>(
        [&](Entity e, ComponentPlayer&, ComponentHuman&) { players.push_back(e); });
    for (Entity e : players) {
        if (count <= 0) break;
        ComponentHuman& h = W().Get<ComponentHuman>(e);
        h = {true, 0, h.isPlayer};
        --count;
    }
}

// Counts bodies that exist now, so during a spawn it is below ExpectedCountHumans.
int ManagerShipAttack::GetNowCountPlayerHumans() const { return int(W().Count<ComponentPlayer>()); }
int ManagerShipAttack::GetNowCountEnemyHumans() const { return int(W().Count<ComponentEnemy>()); }

// --- Obstacles -----------------------------------------------------------------------------------------

void ManagerShipAttack::CreateObstacles(engine::GameObject& layout, int kind, engine::Transform* point) {
    // The pose is taken now and passed by value, since binding may have to wait many frames for
    // the templates.
    Vec3 position = point ? point->Position() : layout.transform().Position();
    engine::Quat rotation = point ? point->Rotation() : layout.transform().Rotation();
    StartRoutine(BindObstacles(engine::Ref<engine::GameObject>(layout), kind, position, rotation));
}

engine::Routine ManagerShipAttack::BindObstacles(engine::Ref<engine::GameObject> layout, int kind, Vec3 position,
                                                 engine::Quat rotation) {
    while (!_isInitEntities) co_await engine::NextFrame{};
    // The layout may have gone during the wait.
    if (!layout) co_return;
    for (EntityPositionSyncHelper* sync : layout->GetComponentsInChildren<EntityPositionSyncHelper>(true)) {
        Entity e = kind == 0   ? _systemCreateUnits->CreateStaticSawDestructor()
                   : kind == 1 ? _systemCreateUnits->CreateHammerDestructor()
                               : _systemCreateUnits->CreateSawDestructor();
        W().Get<LocalTransform>(e) = {position, 1, rotation};
        // Starts with the same pose as the entity; from then on the pose helper bound below
        // overwrites it with the obstacle's moving transform.
        W().Add<ComponentCopyTransforms>(e, {position, rotation});
        sync->Setup(e);
    }
}

// --- Deaths and the enemies' way back ------------------------------------------------------------------

void ManagerShipAttack::UpdateDestroyEvents() {
    DeathQueue& queue = _destroyHumanSystem->queEventsPointDestroy;
    // The count is read once, as each Dequeue shortens the queue. Every death vibrates, but one
    // kill sound serves the whole drain.
    int n = queue.Count();
    bool soundPlayed = false;
    for (int i = 0; i < n; ++i) {
        DataDestroyHuman d = queue.Dequeue();
        // Only the player's deaths shrink the crowd the gates compute with.
        if (d.isPlayer) ExpectedCountHumans = std::max(0, ExpectedCountHumans - 1);
        _vibro.Vibrate();
        if (!soundPlayed)
            if (sound::SoundSystem* s = sound::SoundSystem::Instance()) {
                s->PlayOneShot(sound::SoundEvents::META_ATTACK_HUMAN_KILL, nullptr);
                soundPlayed = true;
            }
        int side = d.isPlayer ? 0 : 1;
        // Spray and blot roll separately, so one death may leave both, one or neither.
        if (engine::Random::Value() < _percentCreateSprayFX && _fxSpray[side])
            _fxSpray[side]->Instantiate(d.position, engine::Quat(1, 0, 0, 0), &transform());
        if (engine::Random::Value() < _percentCreateBlotFX && _fxBlot[side])
            _fxBlot[side]->Instantiate(d.position, engine::Quat(1, 0, 0, 0), &transform());
    }
}

// If the enemies were chasing something, a guide point takes over at the leader's place and glides
// to the gathering point with the enemies behind it. Otherwise there is nothing to lead back, and
// the target is just cleared after the pause.
engine::Routine ManagerShipAttack::EnemyRunToDefaultPosition() {
    if (!_moveSystemEnemy->followObject || !_followPointEnemyOnDefault) {
        co_await engine::Seconds{TIME_ENEMY_TO_DEFAULT_POSITION_MOVE};
        _moveSystemEnemy->followObject = {};
        co_return;
    }
    engine::Transform& guide = *_followPointEnemyOnDefault;
    guide.SetPosition(_pointFollow ? _pointFollow->transform().Position() : guide.Position());
    _moveSystemEnemy->followObject = engine::Ref<engine::Transform>(&guide);
    Vec3 target = _castleManager && _castleManager->TransformEnemyGenerated()
                      ? _castleManager->TransformEnemyGenerated()->Position()
                      : guide.Position();
    float speed = _pointFollow ? _pointFollow->StartSpeed() : 7;
    while (true) {
        co_await engine::EndOfFrame{};
        // Tested after each wait, as the guide may be gone by then; that is why the loop does not
        // use the reference taken above.
        if (!_followPointEnemyOnDefault) co_return;
        Vec3 p = _followPointEnemyOnDefault->Position();
        Vec3 d = target - p;
        float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        float step = speed * engine::Time::Delta();
        // The last step lands exactly on the target. It also catches a length of zero before the
        // division below.
        if (len <= step) {
            _followPointEnemyOnDefault->SetPosition(target);
            break;
        }
        _followPointEnemyOnDefault->SetPosition(p + d / len * step);
    }
    co_await engine::Seconds{TIME_ENEMY_TO_DEFAULT_POSITION_MOVE};
    _moveSystemEnemy->followObject = {};
}

void ManagerShipAttack::OnStartRun(const Payload&) {
    if (_pointFollow) _moveSystem->followObject = engine::Ref<engine::Transform>(&_pointFollow->transform());
    // A source that is already playing is not restarted.
    if (_iAudioSource && _iAudioSource->AudioSource() && !_iAudioSource->AudioSource()->IsPlaying())
        _iAudioSource->PlaySound(sound::SoundEvents::META_ATTACK_START_RUN);
}

void ManagerShipAttack::OnTriggerFight(const Payload&) {
    if (_pointFollow) _moveSystemEnemy->followObject = engine::Ref<engine::Transform>(&_pointFollow->transform());
}

// --- Leaving -------------------------------------------------------------------------------------------

void ManagerShipAttack::OnDisabled() {
    // Taken off first, so that a late OnInit cannot start InitCor on a controller that is leaving.
    if (_systemCreateUnits) _systemCreateUnits->OnInit.Remove(this, &ManagerShipAttack::OnInitSystem);
    _updater = nullptr;
    if (_listening) {
        EventManager::StopListening("START_RUN", this, &ManagerShipAttack::OnStartRun);
        EventManager::StopListening("TRIGGER_FIGHT", this, &ManagerShipAttack::OnTriggerFight);
        EventManager::StopListening("FOLLOW_POINT_ENDED", this, &ManagerShipAttack::OnFollowPointEnded);
        EventManager::StopListening("ADD_TRY_REWARDED", this, &ManagerShipAttack::AddTryRewarded);
        _listening = false;
    }
    if (Instance == this) Instance = nullptr;
    // Must come before the entities are destroyed; a spawn routine still running would put new
    // bodies into the emptied world.
    StopAllRoutines();
    _queueSpawn.clear();
    if (!world || !_started) return;
    try {
        // Collected first and destroyed afterwards, so the world's storage does not change while
        // Each walks it.
        std::vector<Entity> doomed;
        auto collect = [&](Entity e, auto&) { doomed.push_back(e); };
        W().Each<ComponentPlayer>(collect);
        W().Each<ComponentEnemy>(collect);
        W().Each<ComponentCopyTransforms>(collect);
        W().Each<ComponentCastleDestroy>(collect);
        W().Each<ComponentLeveleUnloadDestroy>(collect);
        for (Entity e : doomed) W().Destroy(e);
        // The templates and the converter go with their sub-scene: a second converter left behind would
        // keep the next visit from ever starting.
        W().UnloadSubScene(_subSceneId);
        _moveSystem->followObject = {};
        _moveSystemEnemy->followObject = {};
    } catch (const std::exception& e) { engine::Log::Error("Attack clean-up: {}", e.what()); }
    // Cleared only if it still points to this controller's world, so a controller that has since
    // set another keeps it.
    if (World == world) World = EntityManager = nullptr;
}

// --- The level's obstacle layout -----------------------------------------------------------------------

void GenerateRandomObstacle::OnStart() {
    _enemyCastle = gameObject().GetComponentInChildren<CastleEnemy>(true);
    // Works at start because the controller's execution order of -100 puts its own start, where it
    // finds the castle, earlier.
    if (!_enemyCastle && ManagerShipAttack::Instance) _enemyCastle = ManagerShipAttack::CastleManager();
    _levelShipAttack = GetComponent<LevelShipAttack>();
    if (_levelShipAttack && _enemyCastle && _enemyCastle->TransformEnemyGenerated())
        _levelShipAttack->SetFinishPosition(_enemyCastle->TransformEnemyGenerated()->Position());
    if (!_prefObstacle.empty()) {
        int n = int(_prefObstacle.size());
        // A forced index past the end takes the last layout: 7 with three layouts gives 2.
        _chosen = forcedIndex >= 0 ? std::min(forcedIndex, n - 1) : engine::Random::Range(0, n);
        Vec3 p = _pointCreateObstacle ? _pointCreateObstacle->Position() : Vec3(0);
        engine::Quat q = _pointCreateObstacle ? _pointCreateObstacle->Rotation() : engine::Quat(1, 0, 0, 0);
        engine::GameObject& layout = _prefObstacle[size_t(_chosen)]->Instantiate(p, q, &transform());
        // The index doubles as the obstacle kind, so the order of `_prefObstacle` decides which
        // entity is made. Without a controller the layout stands but gets no entities.
        if (ManagerShipAttack::Instance)
            ManagerShipAttack::Instance->CreateObstacles(layout, _chosen, _pointCreateObstacle.Get());
    }
    EventManager::EmitEvent("CAMERA_INIT_SHIP_ATTACK");
}

// --- The interface over the attack view --------------------------------------------------------------

void InstantiateInitShipAttack::OnEnabled() {
    // Lifts the interface camera just above the attack camera: depths 0 and 2 give 3, while an
    // interface camera already at 5 stays there.
    CameraGUI* gui = CameraGUI::Instance();
    engine::render::Camera* camera = gui ? gui->GetCamera() : nullptr;
    if (!camera || !cameraShipAttack || camera == cameraShipAttack) return;
    // Drawn after the attack camera and over its picture: keep its colour, clear only the depth.
    camera->depth = std::max(camera->depth, cameraShipAttack->depth + 1);
    if (camera->clearFlags == engine::render::ClearFlags::Sky ||
        camera->clearFlags == engine::render::ClearFlags::Color)
        camera->clearFlags = engine::render::ClearFlags::DepthOnly;
}

}  // namespace swarmline::shipattack
