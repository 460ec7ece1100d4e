#pragma once
// Choosing the gate data of one chunk: rows are drawn from the designers' pools until the best path
// through them leaves the assumed crowd between the curves' minimum and maximum; after 100 tries the
// outcome nearest to those bounds is taken. Also the small formulas that turn a planned count into an enemy total and a
// crowd's count into the next chunk's assumed input.
#include <memory>
#include <vector>

#include "foundation/config/GameAssets.h"

namespace swarmline {

/// The five working pools of one planning call, each a filtered copy of its configuration list.
struct GatePools {
    GatePool firstChunk, one, two, three, doubleTwo;
};

/// Keeps only the gates with no MINUS or DIVISION on side 0 or side 1, unless bad gates are allowed.
GatePool FilterBadGates(const GatePool& source, bool allowBadGate);

/// The largest count any side of the gate leaves from `input`.
int BestOutcome(const DataGate& gate, int input);

struct GatePlan {
    std::vector<std::shared_ptr<const DataGate>> gates;  ///< One per row; null where no pool could give one.
    int outcome = 0;                                     ///< The assumed count after the rows.
};

/// Plans the rows of one chunk (`sidesPerRow`: the sides of each row, in order). `sources` are the
/// filtered configuration lists the working pools are refilled from.
GatePlan PickUpDataGate(bool firstChunk, const std::vector<int>& sidesPerRow, int assumedInput, int minCount,
                        int maxCount, const GatePools& sources);

/// The first chunk's assumed input: upgrade level + bonus humans / 2 + 1.
int AssumedFirstInput(int levelUpgradeHumans, int bonusMobs);

/// The enemy total of a chunk: trunc(planned ^ difficulty * coeffEnemy), saturated.
int EnemyTotal(float planned, float difficultyProduct, float coeffEnemyDifficulty);

/// The next chunk's assumed input: max(trunc(count ^ difficulty - summValue), 15).
int ExpectedInputAfterChunk(int crowdCount, float difficultyProduct, float summValue);

}  // namespace swarmline
