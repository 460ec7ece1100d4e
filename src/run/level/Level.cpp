/*
 * Turns the chunks handed over after the build into a run whose gates and enemies are filled in
 * while the player moves. GeneratCompleted plans chunk 0 and starts listening; from then on events
 * drive the work. Gate passes are counted until the current chunk's gates are used up, which plans
 * the gates of the next chunk. Destroyed enemy crowds are counted until the chunk is over, which
 * moves _indxInitChunk on and sets the next enemies. _valuesTenoretic gains one entry per planned
 * chunk, so its size also tells which chunks are planned.
 */
#include "run/level/Level.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "foundation/config/GameConfig.h"
#include "foundation/events/EventManager.h"
#include "foundation/flow/GameManager.h"
#include "foundation/saves/Saves.h"
#include "foundation/types/Rewards.h"
#include "run/gates/Gate.h"
#include "run/level/Chunk.h"
#include "run/level/Counts.h"

namespace swarmline {

Chunk* Level::GetChunk(int i) const {
    return i >= 0 && i < ChunkCount() ? _chunks[static_cast<size_t>(i)].Get() : nullptr;
}

int Level::CountCrowdPlayer() const {
    ICrowd* crowd = GameManager::CrowdPlayer.Get();
    return crowd ? crowd->CountHuman() : 0;
}

void Level::OnStart() { EventManager::EmitEvent("LEVEL_DID_LOAD", Payload(static_cast<BaseLevel*>(this))); }

void Level::OnDisabled() { Listen(false); }

void Level::Listen(bool on) {
    // A repeated call with the same state changes nothing, so OnDisabled may run before
    // GeneratCompleted and no handler is registered twice.
    if (on == _listening) return;
    _listening = on;
    if (on) {
        EventManager::StartListening("PLAYER_END_ADD", this, &Level::OnPlayerEndAdd);
        EventManager::StartListening("ALL_HUMAN_IN_CROWD_ENEMY_DESTROY", this, &Level::OnEnemyCrowdDestroyed);
        EventManager::StartListening("SELECT_NEXT_DATAGATE", this, &Level::OnSelectNextDataGate);
    } else {
        EventManager::StopListening("PLAYER_END_ADD", this, &Level::OnPlayerEndAdd);
        EventManager::StopListening("ALL_HUMAN_IN_CROWD_ENEMY_DESTROY", this, &Level::OnEnemyCrowdDestroyed);
        EventManager::StopListening("SELECT_NEXT_DATAGATE", this, &Level::OnSelectNextDataGate);
    }
}

void Level::GeneratCompleted(std::vector<Chunk*> chunks) {
    _chunks.assign(chunks.begin(), chunks.end());
    _indxInitChunk = 0;
    _valuesTenoretic.clear();
    _countDidGrowCurrentChunk = 0;
    _countDidFightCurrentChunk = 0;
    _allowBadGate = Saves::ABTestGates().Value() == 1;
    // The gates come first: ApplyDataGate appends the planned value of chunk 0, which
    // ApplayNextDataCrowd then reads to size the enemies.
    ApplyDataGate(0, AssumedFirstInput(Saves::LevelUpgradeHumans().Value(), BoostOfferState::BonusMobs));
    ApplayNextDataCrowd();
    Listen(true);
}

GatePools Level::FilteredSources() const {
    // The A/B choice is fixed in GeneratCompleted, while the number of completed levels is read
    // again on each call; both must agree.
    const bool allow = _allowBadGate && Saves::LevelCompleteSum().Value() >= GameConfig::MinLevelAlloweBadGate();
    GatePools p;
    p.firstChunk = FilterBadGates(GameConfig::DataGatesFirstChunk(), allow);
    p.one = FilterBadGates(GameConfig::DataGatesOne(), allow);
    p.two = FilterBadGates(GameConfig::DataGatesTwo(), allow);
    p.three = FilterBadGates(GameConfig::DataGatesThree(), allow);
    p.doubleTwo = FilterBadGates(GameConfig::DataGatesDoubleTwo(), allow);
    return p;
}

void Level::ApplyDataGate(int i, int assumedInput) {
    Chunk* chunk = GetChunk(i);
    if (!chunk) return;
    std::vector<int> sides;
    for (int g = 0; g < chunk->CountGates(); ++g) sides.push_back(chunk->CountGateSide(g));
    // The curves are read at the share of the chunk the player is in, not of chunk i: with 5
    // chunks, planning chunk 3 while _indxInitChunk is 2 reads them at 0.4.
    const float p = ChunkCount() > 0 ? static_cast<float>(_indxInitChunk) / static_cast<float>(ChunkCount()) : 0;
    const int maxCount = TruncCount(GameConfig::MaxPlayerSolder().Evaluate(p));
    const int minCount = TruncCount(GameConfig::MinPlayerSolder().Evaluate(p));
    const GatePlan plan = PickUpDataGate(i == 0, sides, assumedInput, minCount, maxCount, FilteredSources());
    // The value is appended, not written at index i, so chunks have to be planned in order and
    // once each to keep entry i matched to chunk i.
    _valuesTenoretic.push_back(static_cast<float>(plan.outcome));
    chunk->InitDataGates(plan.gates, assumedInput);
}

void Level::ApplayNextDataCrowd() {
    Chunk* chunk = GetChunk(_indxInitChunk);
    if (!chunk || _indxInitChunk >= static_cast<int>(_valuesTenoretic.size())) {
        engine::Log::Error("IndexOutOfRange_{}_{}_{}_{}", TypeLevelName(GetTypeLevel()), _indxInitChunk, ChunkCount(),
                           _valuesTenoretic.size());
        return;
    }
    const float coeff =
        GameConfig::CoeffEnemyDifficulty().Evaluate(static_cast<float>(Saves::LevelCompleteSum().Value()));
    chunk->InitDataCrowds(EnemyTotal(_valuesTenoretic[static_cast<size_t>(_indxInitChunk)],
                                     chunk->SummCoeffDifficultyObstacles(), coeff));
}

int Level::GetDifferentAfterFight() const {
    Chunk* chunk = GetChunk(_indxInitChunk);
    if (!chunk) return 15;
    return ExpectedInputAfterChunk(CountCrowdPlayer(), chunk->SummCoeffDifficultyObstacles(), chunk->SummValue);
}

void Level::OnPlayerEndAdd(const Payload&) {
    ++_countDidGrowCurrentChunk;
    Chunk* current = GetChunk(_indxInitChunk);
    // With two gates, the first event raises the counter to 1 and does nothing; the second makes
    // it 2 and plans the next chunk. Planned keeps that chunk from being planned twice.
    if (current && _indxInitChunk + 1 < ChunkCount() && !Planned(_indxInitChunk + 1) &&
        _countDidGrowCurrentChunk == current->CountGates()) {
        ApplyDataGate(_indxInitChunk + 1, GetDifferentAfterFight());
        _countDidFightCurrentChunk = 0;
    }
}

void Level::OnEnemyCrowdDestroyed(const Payload&) {
    ++_countDidFightCurrentChunk;
    Chunk* current = GetChunk(_indxInitChunk);
    if (!current || _countDidFightCurrentChunk < current->CountCrowds()) return;
    // A player who steered past a gate row, or whose passages were counted for the chunk before, has
    // left this chunk without planning the next: it is planned now, from the crowd as it leaves.
    if (GetChunk(_indxInitChunk + 1) && !Planned(_indxInitChunk + 1))
        ApplyDataGate(_indxInitChunk + 1, GetDifferentAfterFight());
    _countDidGrowCurrentChunk = 0;
    _countDidFightCurrentChunk = 0;
    // The index moves only after the planning above, because GetDifferentAfterFight reads the
    // chunk being left. Past the last chunk GetChunk gives null and no enemies are set.
    ++_indxInitChunk;
    if (GetChunk(_indxInitChunk)) ApplayNextDataCrowd();
}

void Level::OnSelectNextDataGate(const Payload& p) {
    // Counts as a gate pass and a finished fight at once. The pass goes first, while the index
    // still points at the chunk being left; the other order would credit it to the following
    // chunk.
    OnPlayerEndAdd(p);
    OnEnemyCrowdDestroyed(p);
}

}  // namespace swarmline
