/*
 * Plans a chunk's gates by trial: it draws one gate per row, runs the assumed count through them
 * and accepts the first set whose outcome lies in bounds. PickUpDataGate works on its own copy of
 * the pools, which Refill tops up before each draw, while Through evaluates the set. The formulas
 * at the end turn counts and difficulty into new counts, with TruncCount absorbing NaN and
 * overflow.
 */
#include "run/level/GatePlanner.h"

#include <cmath>
#include <limits>

#include "engine/core/Random.h"
#include "foundation/config/GameConfig.h"
#include "run/level/Counts.h"

namespace swarmline {

GatePool FilterBadGates(const GatePool& source, bool allowBadGate) {
    if (allowBadGate) return source;
    GatePool kept;
    for (const auto& gate : source) {
        bool bad = false;
        for (size_t i = 0; i < 2 && i < gate->simbols.size(); ++i) bad = bad || IsBad(gate->simbols[i]);
        if (!bad) kept.push_back(gate);
    }
    return kept;
}

int BestOutcome(const DataGate& gate, int input) {
    // Starting from the lowest int lets a negative result still win; a gate with no complete side
    // passes the input on unchanged.
    int best = std::numeric_limits<int>::min();
    const size_t n = std::min(gate.simbols.size(), gate.values.size());
    for (size_t i = 0; i < n; ++i)
        best = std::max(best, DataGate::GetFullResultValue(input, gate.simbols[i], gate.values[i]));
    return n == 0 ? input : best;
}

namespace {

GatePool* Wanted(GatePools& pools, bool firstChunk, int sides, size_t rows) {
    // The first chunk's pool overrides the side count; further down, a count other than 1, 2 or 3
    // ends at the two-sided pool.
    if (firstChunk) return &pools.firstChunk;
    if (sides == 1) return &pools.one;
    if (sides == 3) return &pools.three;
    if (sides == 2 && rows >= 2) return &pools.doubleTwo;
    return &pools.two;
}

void Refill(GatePools& pools, const GatePools& sources, size_t rows) {
    GatePool* working[] = {&pools.firstChunk, &pools.one, &pools.two, &pools.three, &pools.doubleTwo};
    const GatePool* source[] = {&sources.firstChunk, &sources.one, &sources.two, &sources.three, &sources.doubleTwo};
    // A short pool is replaced by its full source, not appended to, so leftovers are not doubled:
    // with 3 rows, a pool down to 2 starts afresh.
    for (int i = 0; i < 5; ++i)
        if (working[i]->size() < rows) *working[i] = *source[i];
}

/// The wanted pool, or, when the designers' list could not fill it, the first pool that holds something.
std::shared_ptr<const DataGate> Draw(GatePools& pools, GatePool* wanted) {
    GatePool* order[] = {wanted, &pools.two, &pools.firstChunk, &pools.one, &pools.three, &pools.doubleTwo};
    for (GatePool* pool : order)
        if (!pool->empty()) return GameConfig::GetRandomDataGateFromPool(*pool);
    return nullptr;
}

int Through(const std::vector<std::shared_ptr<const DataGate>>& gates, int x) {
    // Each row receives the best count of the row before; a null gate leaves it unchanged.
    for (const auto& g : gates)
        if (g) x = BestOutcome(*g, x);
    return x;
}

}  // namespace

GatePlan PickUpDataGate(bool firstChunk, const std::vector<int>& sidesPerRow, int assumedInput, int minCount,
                        int maxCount, const GatePools& sources) {
    GatePools pools = sources;
    const size_t rows = sidesPerRow.size();
    // With no try in bounds the try with the lowest outcome is kept (the first of equals). The first try
    // is kept whatever it gives: an outcome saturated at the largest count must not leave the plan empty.
    GatePlan best;
    int bestCount = std::numeric_limits<int>::max();
    bool haveBest = false;
    for (int attempt = 0; attempt < 100; ++attempt) {
        Refill(pools, sources, rows);
        std::vector<std::shared_ptr<const DataGate>> drawn;
        for (int sides : sidesPerRow) {
            drawn.push_back(Draw(pools, Wanted(pools, firstChunk, sides, rows)));
            Refill(pools, sources, rows);
        }
        const int x = Through(drawn, assumedInput);
        // Both bounds are inclusive: with 20 to 40, an outcome of 40 ends the search.
        if (minCount <= x && x <= maxCount) return {std::move(drawn), x};
        if (!haveBest || x < bestCount) {
            best.gates = std::move(drawn);
            bestCount = x;
            haveBest = true;
        }
    }
    best.outcome = Through(best.gates, assumedInput);
    return best;
}

int AssumedFirstInput(int levelUpgradeHumans, int bonusMobs) {
    // The halving is an integer division: level 4 with 5 bonus humans gives 4 + 2 + 1 = 7. The
    // double keeps the sum from overflowing int.
    return TruncCount(static_cast<double>(levelUpgradeHumans) + bonusMobs / 2 + 1);
}

int EnemyTotal(float planned, float difficultyProduct, float coeffEnemyDifficulty) {
    // Difficulty is an exponent: 10 planned at difficulty 2 and coefficient 0.5 give 50.
    return TruncCount(std::pow(planned, difficultyProduct) * coeffEnemyDifficulty);
}

int ExpectedInputAfterChunk(int crowdCount, float difficultyProduct, float summValue) {
    // The floor of 15 also catches negative results: 10 at difficulty 2 less 41 gives 59, but at
    // difficulty 1 it gives -31 and becomes 15.
    return std::max(TruncCount(std::pow(static_cast<float>(crowdCount), difficultyProduct) - summValue), 15);
}

}  // namespace swarmline
