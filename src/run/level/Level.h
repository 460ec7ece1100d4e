#pragma once
// The run level's own component. Once the generator has laid out the chunks it plans them one at a
// time while the player runs: gate data picked from the designers' pools so that the best path leaves
// the crowd between the curves' bounds, then the enemy total of the chunk from that planned count. The
// next chunk is planned from the crowd's real count once its gates are passed.
#include <vector>

#include "engine/core/Object.h"
#include "foundation/events/Payload.h"
#include "foundation/flow/LevelBases.h"
#include "run/level/GatePlanner.h"

namespace swarmline {

class Chunk;

class Level : public BaseLevel {
public:
    static constexpr const char* kTypeName = "Level";
    static constexpr int kExecutionOrder = 10;  ///< After the generator, which builds in its own start.

    /// Called once by the generator after the build.
    void GeneratCompleted(std::vector<Chunk*> chunks);

    int CountCrowdPlayer() const;
    int IndxInitChunk() const { return _indxInitChunk; }
    const std::vector<float>& ValuesTenoretic() const { return _valuesTenoretic; }
    int ChunkCount() const { return static_cast<int>(_chunks.size()); }
    Chunk* GetChunk(int i) const;

    /// The five working pools' sources: the configuration's lists through the bad-gate filter.
    GatePools FilteredSources() const;
    /// Plans chunk i for assumed input a and gives its gates their data.
    void ApplyDataGate(int i, int assumedInput);
    /// Sets the enemies of the current chunk from its planned value.
    void ApplayNextDataCrowd();
    int GetDifferentAfterFight() const;
    /// Whether chunk i has its gate data and planned value.
    bool Planned(int i) const { return i < static_cast<int>(_valuesTenoretic.size()); }

private:
    void OnStart() override;
    void OnDisabled() override;
    void OnPlayerEndAdd(const Payload&);
    void OnEnemyCrowdDestroyed(const Payload&);
    void OnSelectNextDataGate(const Payload&);
    void Listen(bool on);

    std::vector<engine::Ref<Chunk>> _chunks;
    int _indxInitChunk = 0;
    std::vector<float> _valuesTenoretic;
    int _countDidGrowCurrentChunk = 0;
    int _countDidFightCurrentChunk = 0;
    bool _allowBadGate = false;
    bool _listening = false;
};

}  // namespace swarmline
