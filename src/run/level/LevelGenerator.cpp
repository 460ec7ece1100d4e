/*
 * Builds the level by moving one cursor, _nextPositionGenerated, forward along z and placing each
 * piece where it stands. OnStart picks the variant, runs Build, passes the chunks and the finish
 * position to the Level, and composes the level id from the placed obstacles. For each chunk,
 * CreateChunk opens it, Place and PlaceEnemy collect its gates and crowds in shared build lists,
 * and Store hands these over before the next chunk clears them. Changes of store item, colour or
 * starting humans later replace only the player's crowd.
 */
#include "run/level/LevelGenerator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "foundation/config/GameConfig.h"
#include "foundation/flow/GameManager.h"
#include "foundation/saves/Saves.h"
#include "run/crowd/Crowd.h"
#include "run/gates/Gate.h"
#include "run/human/Human.h"
#include "run/level/Chunk.h"
#include "run/level/Counts.h"
#include "run/level/Level.h"

namespace swarmline {

std::string LevelGenerator::LevelIdString;
[[maybe_unused]] static const bool reset21 =
    engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { LevelGenerator::LevelIdString.clear(); });

namespace {

const engine::Quat kNoRotation(1, 0, 0, 0);

float TileLenght(const engine::GameObject& o) {
    const ITile* tile = o.GetComponent<ITile>();
    // An object without a tile component counts as length 0, so the cursor stays and the next
    // piece lands on the same spot.
    return tile ? tile->Lenght() : 0;
}

ObstacleSpec SpecOf(const engine::Template& t) {
    ObstacleSpec s;
    s.prefab = &t;
    s.name = t.Name();
    // Reads the template's prototype, so nothing is instantiated to learn these values. Without an
    // Obstacle component the spec keeps its defaults and only the template and name are set.
    if (const auto* o = t.Prototype().GetComponent<Obstacle>()) {
        s.tag = o->Tag();
        s.countGenerateInPool = o->CountGenerateInPool();
        s.coeffDifficulty = o->CoeffDifficulty();
        s.lenght = o->Lenght();
        s.inType = o->InType();
        s.outType = o->OutType();
    }
    return s;
}

}  // namespace

Chunk* LevelGenerator::LastChunk() const { return _chunks.empty() ? nullptr : _chunks.back().Get(); }

void LevelGenerator::OnEnabled() {
    Saves::SelectedStoreItem().OnChanged.Add(this, &LevelGenerator::OnStoreItemChanged);
    Saves::SelectedStoreItemColor().OnChanged.Add(this, &LevelGenerator::OnStoreItemChanged);
    Saves::LevelUpgradeHumans().OnChanged.Add(this, &LevelGenerator::OnUpgradeHumansChanged);
    Saves::ABTestContainer().OnChanged.Add(this, &LevelGenerator::OnContainerChanged);
}

void LevelGenerator::OnDisabled() {
    Saves::SelectedStoreItem().OnChanged.Remove(this, &LevelGenerator::OnStoreItemChanged);
    Saves::SelectedStoreItemColor().OnChanged.Remove(this, &LevelGenerator::OnStoreItemChanged);
    Saves::LevelUpgradeHumans().OnChanged.Remove(this, &LevelGenerator::OnUpgradeHumansChanged);
    Saves::ABTestContainer().OnChanged.Remove(this, &LevelGenerator::OnContainerChanged);
}

void LevelGenerator::ChooseVariant() {
    // Any value other than "container_off" selects the container settings. A change during the
    // level only swaps this pointer; the road already laid is not rebuilt.
    _currentConfig = Saves::ABTestContainer().Value() == "container_off" ? &_configOld : &_configContainer;
}

void LevelGenerator::OnStart() {
    // Has to precede Build, which reads _currentConfig for gates and obstacles; _level is also
    // fetched first because Build asks it for the level type.
    ChooseVariant();
    _level = gameObject().GetComponent<Level>();
    Build();
    std::vector<Chunk*> chunks;
    for (const auto& c : _chunks)
        if (c) chunks.push_back(c.Get());
    if (Level* level = _level.Get()) {
        level->GeneratCompleted(chunks);
        level->SetFinishPosition(_finishPosition);
    }
    std::vector<std::string> names;
    for (Chunk* c : chunks)
        for (Obstacle* o : c->GetObstacles()) names.push_back(o->gameObject().Name());
    LevelIdString = BuildLevelId(names, _lastTitle ? _lastTitle->Name() : std::string());
}

engine::GameObject* LevelGenerator::Place(const engine::Template* piece, bool underGenerator) {
    if (!piece) return nullptr;
    Chunk* last = LastChunk();
    // Pieces hang under the chunk created last, so CreateChunk must come before the pieces of that
    // chunk. Before the first chunk the generator itself is the parent.
    engine::Transform* parent = underGenerator || !last ? &transform() : &last->transform();
    engine::GameObject& o = piece->Instantiate(_nextPositionGenerated, kNoRotation, parent);
    // The piece stands at the old cursor: with a length of 10 and the cursor at 30, it is placed
    // at 30 and the next one at 40. A null piece returned earlier and left the cursor alone.
    _nextPositionGenerated.z += TileLenght(o);
    if (Gate* gate = o.GetComponent<Gate>()) _buildGates.push_back(gate);
    return &o;
}

Crowd* LevelGenerator::PlaceEnemy(const engine::Template* piece) {
    if (!piece) return nullptr;
    Chunk* last = LastChunk();
    engine::GameObject& o =
        piece->Instantiate(_nextPositionGenerated, kNoRotation, last ? &last->transform() : &transform());
    Crowd* crowd = o.GetComponentInChildren<Crowd>(true);
    // The crowd may sit on a child of the piece, so the length is taken from the crowd's own
    // object first and from the root only when that gives 0.
    const engine::GameObject& measured = crowd ? crowd->gameObject() : o;
    float l = TileLenght(measured);
    if (l == 0) l = TileLenght(o);
    _nextPositionGenerated.z += l;
    if (crowd) _buildCrowds.push_back(crowd);
    return crowd;
}

void LevelGenerator::CreatePlayerCrowd() {
    if (!_playerCrowd) return;
    engine::GameObject& root = _playerCrowd->Instantiate(START_POSITION_PLAYER, kNoRotation, &transform());
    _playerRoot = &root;
    if (Crowd* crowd = root.GetComponentInChildren<Crowd>(true)) GameManager::InitCrowdPlayerIdle(*crowd);
}

void LevelGenerator::RebuildPlayerCrowd() {
    // The old root is looked up and destroyed before CreatePlayerCrowd overwrites _playerRoot, the
    // only handle kept to it.
    if (engine::GameObject* old = _playerRoot.Get()) engine::GameObject::Destroy(*old);
    CreatePlayerCrowd();
    if (engine::GameObject* root = _playerRoot.Get())
        if (Crowd* crowd = root->GetComponentInChildren<Crowd>(true)) {
            // Only a replaced crowd gets this restart and blink effect; the first one, made in
            // Build, does not.
            crowd->Idle();
            crowd->CreateBlinkFX();
        }
}

Chunk& LevelGenerator::CreateChunk() {
    engine::GameObject& o = engine::GameObject::Create(CHUNK, &transform());
    o.transform().SetPosition(_nextPositionGenerated);
    Chunk& chunk = o.Add<Chunk>();
    _chunks.emplace_back(&chunk);
    // The build lists belong to one chunk at a time; left uncleared, they would store the previous
    // chunk's gates and crowds in this one too.
    _buildGates.clear();
    _buildCrowds.clear();
    return chunk;
}

void LevelGenerator::Build() {
    const int completed = Saves::LevelCompleteSum().Value();
    _chunks.clear();
    _generatedObstacle = 0;
    _nextPositionGenerated = engine::Vec3(0);

    // Road behind the start: back by ten road lengths, then ten tiles bring the cursor back.
    if (_prefTileEmptyRoad) {
        const float road = _prefTileEmptyRoad->Prototype().GetComponent<ITile>()
                               ? _prefTileEmptyRoad->Prototype().GetComponent<ITile>()->Lenght()
                               : 0;
        _nextPositionGenerated.z -= COUNT_BEFORE_ROAD_GENERATION * road;
        for (int i = 0; i < COUNT_BEFORE_ROAD_GENERATION; ++i) Place(_prefTileEmptyRoad, true);
    }
    CreatePlayerCrowd();

    int n = TruncCount(GameConfig::CurveCountChunks().Evaluate(static_cast<float>(completed)));
    const float shortCurve = GameConfig::CountGenerateShortChunk().Evaluate(static_cast<float>(completed));
    int s = TruncCount(engine::Random::Range(0.0f, shortCurve + 1));
    if (_level && _level->GetTypeLevel() == TypeLevel::CANNON) {
        // Cannon levels use half the chunks, rounded up, and no short ones: 7 becomes 3 + 1 = 4,
        // and 6 becomes 3.
        n = n / 2 + n % 2;
        s = 0;
    }

    std::vector<ObstacleSpec> set;
    for (const engine::Template* t : _obstacles)
        if (t) set.push_back(SpecOf(*t));
    // The pools have to be formed before any chunk is created, since PlaceObstacles may draw from
    // them.
    ObstaclePools::Instance().Form(set);

    int nextLong = 0;
    for (ChunkKind kind : PlanChunkOrder(n, s)) {
        if (kind == ChunkKind::Long)
            CreateLongChunk(nextLong++, completed);
        else
            CreateShortChunk(completed);
    }
    // Done after the whole layout. The cursor is not moved back, so the road keeps the length the
    // crowds were given.
    if (Chunk* last = LastChunk()) last->DestroyCrowds();

    _nextPositionGenerated.z -= 10;
    // Saved before Place moves the cursor past the finish tile, so the finish, the environment and
    // the Level share the same point. A cursor at 210 gives a finish at 200.
    _finishPosition = _nextPositionGenerated;
    Place(_lastTitle, true);
    if (_prefEnvirovment) _prefEnvirovment->Instantiate(_finishPosition, kNoRotation, &transform());
}

void LevelGenerator::PlaceObstacles(int gap, std::vector<Obstacle*>& placed, int completed) {
    const int count =
        DrawObstacleCount(GameConfig::CurveCountObstaclesInChunk().Evaluate(static_cast<float>(completed)));
    std::vector<ObstacleSpec> chosen;
    if (count > 0) {
        const auto& lists = _currentConfig->ConfigObstacles();
        // The completed count is the index: with 10 lists, count 9 takes the last list and count
        // 10 is the first to draw from the pools.
        if (completed < static_cast<int>(lists.size())) {
            std::vector<ObstacleSpec> list;
            for (const engine::Template* t : lists[static_cast<size_t>(completed)])
                if (t) list.push_back(SpecOf(*t));
            chosen = PickPredefined(list, count, _generatedObstacle);
        } else {
            chosen = ObstaclePools::Instance().PickForChunk(count, _minLenghtTitleForLong);
        }
    }
    // Reached with a drawn count of 0 as well as when nothing could be chosen. The gap is then
    // filled with plain road, two tiles in a long chunk and one in a short one.
    if (chosen.empty()) {
        for (int i = 0; i < gap; ++i) Place(_prefTileEmptyRoad);
        return;
    }
    for (const ObstacleSpec& spec : chosen) {
        Place(_prefTileEmptyRoad);
        if (engine::GameObject* o = Place(spec.prefab)) {
            // OnStart builds the level id from object names, so the instance must carry the
            // template's name. An obstacle template without an Obstacle component is placed but
            // appears neither in the chunk nor in the id.
            o->SetName(spec.name);
            if (Obstacle* obstacle = o->GetComponent<Obstacle>()) placed.push_back(obstacle);
        }
    }
}

void LevelGenerator::CreateLongChunk(int n, int completed) {
    Chunk& chunk = CreateChunk();
    // Both tests must pass for a second plain row: the random draw against the curve for this long
    // chunk, and a gate limit of at least 2 for this level. The result is ignored when a locked
    // row is placed.
    const bool twoRows =
        engine::Random::Value() < GameConfig::ProbabilityDoubleGate().Evaluate(static_cast<float>(n)) &&
        GameConfig::MaxGenerateGate().Evaluate(static_cast<float>(completed + 1)) >= 2;
    const LockedGateType locked = ChooseLockedGate(*_currentConfig, completed + 1, n);
    // A locked row whose template the level does not carry becomes a plain row.
    if (locked == LockedGateType::Gate2_2 && _prefTileGateLockedDouble[0] && _prefTileGateLockedDouble[1]) {
        Place(_prefTileGateLockedDouble[0]);
        Place(_prefTileGateLockedDouble[1]);
    } else if (locked == LockedGateType::Gate3 && _prefTileGateLocked[1]) {
        Place(_prefTileGateLocked[1]);
    } else if (locked == LockedGateType::Gate2 && _prefTileGateLocked[0]) {
        Place(_prefTileGateLocked[0]);
    } else {
        Place(_prefTileGateTwo);
        if (twoRows) Place(_prefTileGateTwo);
    }
    Place(_prefTileEmptyRoad);
    std::vector<Obstacle*> obstacles;
    PlaceObstacles(2, obstacles, completed);
    Place(_prefTileEmptyRoad);

    std::vector<int> required;
    for (const engine::Template* t : _prefTileEnemy) {
        const Crowd* c = t ? t->Prototype().GetComponentInChildren<Crowd>(true) : nullptr;
        const ITile* tile = c ? c->gameObject().GetComponent<ITile>() : nullptr;
        // A null entry or a piece without a tile still adds a 0, which keeps this list aligned
        // index by index with _prefTileEnemy.
        required.push_back(tile ? tile->RequiredMinimumLevel() : 0);
    }
    const EnemyChoice enemy = ChooseEnemyTile(completed, required);
    // ChooseEnemyTile can return 2 even when fewer templates are set; no main enemy is placed
    // then.
    if (static_cast<size_t>(enemy.index) < _prefTileEnemy.size())
        PlaceEnemy(_prefTileEnemy[static_cast<size_t>(enemy.index)]);
    if (enemy.extraCrowdsAllowed && !_prefTileEnemy.empty()) {
        const int extra = ChooseExtraCrowds(GameConfig::MaxGenerateCrowd().Evaluate(static_cast<float>(completed)));
        for (int i = 0; i < extra; ++i) {
            // Extra crowds use the first enemy template whatever the main choice was, each
            // followed by a road tile.
            PlaceEnemy(_prefTileEnemy[0]);
            Place(_prefTileEmptyRoad);
        }
    }
    // Must follow the last placement, because Place and PlaceEnemy fill the build lists as they
    // go.
    chunk.Store(_buildGates, _buildCrowds, obstacles);
}

void LevelGenerator::CreateShortChunk(int completed) {
    Chunk& chunk = CreateChunk();
    if (!_prefTileGateOne.empty())
        Place(
            _prefTileGateOne[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_prefTileGateOne.size())))]);
    std::vector<Obstacle*> obstacles;
    PlaceObstacles(1, obstacles, completed);
    Place(_prefTileTriggerSelectNextDataGate);
    Place(_prefTileEmptyRoad);
    // The crowd list is empty, so a short chunk brings no fight of its own.
    chunk.Store(_buildGates, {}, obstacles);
}

}  // namespace swarmline
