/*
 * Holds a chunk's gates, crowds and obstacles as Refs and hands the plan's numbers on to them.
 * Store comes first; InitDataGates and InitDataCrowds then fill what it kept. An object can be
 * destroyed while its Ref stays in the list, so the counts may include dead entries and each
 * access checks the Ref for null.
 */
#include "run/level/Chunk.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "run/crowd/Crowd.h"
#include "run/gates/Gate.h"
#include "run/human/Human.h"
#include "run/level/ChunkRules.h"

namespace swarmline {

void Chunk::Store(std::vector<Gate*> gates, std::vector<Crowd*> crowds, std::vector<Obstacle*> obstacles) {
    _gates.assign(gates.begin(), gates.end());
    _crowds.assign(crowds.begin(), crowds.end());
    _obsts.assign(obstacles.begin(), obstacles.end());
    std::vector<float> coefficients;
    for (Obstacle* o : obstacles) coefficients.push_back(o->CoeffDifficulty());
    _summCoeffDifficultyObstacles = DifficultyProduct(coefficients);
    SummValue = 1;
}

Gate* Chunk::GetGate(int indx) const {
    return indx >= 0 && indx < CountGates() ? _gates[static_cast<size_t>(indx)].Get() : nullptr;
}

Crowd* Chunk::GetCrowd(int indx) const {
    return indx >= 0 && indx < CountCrowds() ? _crowds[static_cast<size_t>(indx)].Get() : nullptr;
}

int Chunk::CountGateSide(int indx) const {
    const Gate* g = GetGate(indx);
    return g ? g->CountGateSide() : 0;
}

void Chunk::InitDataGates(const std::vector<std::shared_ptr<const DataGate>>& dataGate, int assumeLastPlayerHuman) {
    // Data is matched by index: a destroyed gate still uses up its slot, so later gates keep their
    // own data, and a surplus on either side is ignored.
    for (size_t i = 0; i < _gates.size() && i < dataGate.size(); ++i)
        if (Gate* g = _gates[i].Get()) g->Init(dataGate[i], assumeLastPlayerHuman);
}

void Chunk::InitDataCrowds(int summCountCreate) {
    // Adds the requested total, not the figures actually made: right after Store, a total of 40
    // gives 41 whatever the crowds' limits do.
    SummValue += static_cast<float>(summCountCreate);
    std::vector<CrowdShareRule> rules;
    std::vector<Crowd*> live;
    for (const auto& ref : _crowds)
        if (Crowd* c = ref.Get()) {
            // Only live crowds enter the spread, so the last of them takes the remainder and
            // counts[i] belongs to live[i].
            live.push_back(c);
            rules.push_back({c->CoeffDifficulty(), c->MinCountGenerateFromChunk(), c->MaxCountGenerateFromChunk()});
        }
    const std::vector<int> counts = SpreadEnemyTotal(summCountCreate, rules);
    for (size_t i = 0; i < live.size(); ++i) live[i]->AddHumanFormation(counts[i]);
}

void Chunk::DestroyCrowds() {
    for (const auto& ref : _crowds)
        if (Crowd* c = ref.Get()) engine::GameObject::Destroy(c->gameObject());
    _crowds.clear();
    SummValue = 0;
    if (transform().ChildCount() > 0)
        engine::GameObject::Destroy(transform().Child(transform().ChildCount() - 1).gameObject());
}

std::vector<Obstacle*> Chunk::GetObstacles() const {
    std::vector<Obstacle*> out;
    for (const auto& ref : _obsts)
        if (Obstacle* o = ref.Get()) out.push_back(o);
    return out;
}

}  // namespace swarmline
