#pragma once
// One stretch of a generated level: its gate rows, its enemy crowds and its placed obstacles, in track
// order. The level's plan gives its gates their data and spreads an enemy total over its crowds.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "foundation/flow/LevelBases.h"
#include "foundation/types/DataGate.h"
#include "run/crowd/CrowdTypes.h"

namespace swarmline {

class Crowd;
class Gate;

class Chunk : public engine::Component, public IChunk {
public:
    static constexpr const char* kTypeName = "Chunk";

    /// Product of the placed obstacles' difficulty coefficients; 1 with none.
    float SummCoeffDifficultyObstacles() const { return _summCoeffDifficultyObstacles; }
    float SummValue = 1;  ///< Enemy totals given so far, on top of 1; 0 once the crowds are gone.

    /// Keeps what the builder placed and computes the difficulty product.
    void Store(std::vector<Gate*> gates, std::vector<Crowd*> crowds, std::vector<Obstacle*> obstacles);

    int CountGates() const { return static_cast<int>(_gates.size()); }
    int CountCrowds() const { return static_cast<int>(_crowds.size()); }
    int CountGateSide(int indx) const;
    Gate* GetGate(int indx) const;
    Crowd* GetCrowd(int indx) const;
    void InitDataGates(const std::vector<std::shared_ptr<const DataGate>>& dataGate, int assumeLastPlayerHuman);
    /// Spreads an enemy total over the crowds in order; a chunk without crowds only adds it to SummValue.
    void InitDataCrowds(int summCountCreate);
    /// Destroys every crowd and the chunk's last child (the piece placed last).
    void DestroyCrowds();
    std::vector<Obstacle*> GetObstacles() const;

private:
    float _summCoeffDifficultyObstacles = 1;
    std::vector<engine::Ref<Gate>> _gates;
    std::vector<engine::Ref<Crowd>> _crowds;
    std::vector<engine::Ref<Obstacle>> _obsts;
};

}  // namespace swarmline
