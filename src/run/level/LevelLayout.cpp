/*
 * Holds the layout decisions that need no scene objects: chunk order, locked gates, enemy choice
 * and the level id. The generator asks for them while building and places the pieces itself.
 */
#include "run/level/LevelLayout.h"

#include <algorithm>
#include <limits>

#include "engine/core/Random.h"
#include "run/level/Counts.h"

namespace swarmline {

LockedGateType LockedGatesPlacement::GetGate(int levelNumber, int gatePlacement,
                                             const std::vector<LockedGatesPlacement>* placements) {
    if (!placements) return LockedGateType::None;
    // The first matching entry wins when several name the same level and chunk.
    for (const LockedGatesPlacement& p : *placements)
        if (p.levelNumber == levelNumber && p.chunkNumber == gatePlacement) return p.gatesType;
    return LockedGateType::None;
}

LockedGateType ChooseLockedGate(const LockedGatesRules& rules, int levelNumber, int chunkNumber) {
    // The chance is rolled only once both minimums are met; a failed roll falls through to the
    // predefined placements.
    if (levelNumber >= rules.LockedGatesMinimalLevel() && chunkNumber >= rules.LockedGatesMinimalPlacement() &&
        engine::Random::Value() < rules.LockedGatesChance())
        return engine::Random::Range(0, 2) == 0 ? LockedGateType::Gate3 : LockedGateType::Gate2;
    return LockedGatesPlacement::GetGate(levelNumber, chunkNumber, &rules.ContainersPredefined());
}

std::vector<ChunkKind> PlanChunkOrder(int chunkCount, int shortCount) {
    std::vector<ChunkKind> order{ChunkKind::Long};
    int nextLong = 1;
    // Short chunks do not advance i, so they all follow the first long one and add to the count: 4
    // with 2 short gives Long, Short, Short, Long, Long, Long. With chunkCount below 3 the loop
    // never runs and no short chunk appears.
    for (int i = 1; i < chunkCount - 1;) {
        if (shortCount > 0) {
            order.push_back(ChunkKind::Short);
            --shortCount;
        } else {
            order.push_back(ChunkKind::Long);
            ++nextLong;
            ++i;
        }
    }
    if (chunkCount > nextLong) order.push_back(ChunkKind::Long);
    return order;
}

EnemyChoice ChooseEnemyTile(int completedLevels, const std::vector<int>& requiredMinimumLevels) {
    EnemyChoice choice;
    if (engine::Random::Value() <= 0.25f) {
        choice.index = 2;
        choice.extraCrowdsAllowed = false;
    } else {
        // Reached in about 75% of cases, so index 1 comes up in roughly 19% and index 0 in 56%.
        choice.index = engine::Random::Value() <= 0.25f ? 1 : 0;
    }
    const auto i = static_cast<size_t>(choice.index);
    // Falls back to the first enemy but leaves extraCrowdsAllowed as drawn, so a rejected index 2
    // still brings no extra crowds.
    if (i < requiredMinimumLevels.size() && completedLevels < requiredMinimumLevels[i]) choice.index = 0;
    return choice;
}

int ChooseExtraCrowds(float maxGenerateCrowd) {
    if (!(engine::Random::Value() < 0.2f)) return 0;
    const int maxCrowds = TruncCount(maxGenerateCrowd);
    // Inclusive upper end; an empty range (max below 1) gives its lower bound 1.
    const int end = maxCrowds == std::numeric_limits<int>::max() ? maxCrowds : maxCrowds + 1;
    const int m = engine::Random::Range(1, end);
    // A maximum of 3 draws 1 to 3 and returns 0 to 2 extra crowds.
    return std::max(0, m - 1);
}

std::string BuildLevelId(const std::vector<std::string>& obstacleNames, const std::string& finishName) {
    std::string id;
    // Names "a" and "b" with finish "end" give "a##b##end"; without obstacles the id is just the
    // finish name.
    for (const std::string& name : obstacleNames) id += name + "##";
    return id + finishName;
}

}  // namespace swarmline
