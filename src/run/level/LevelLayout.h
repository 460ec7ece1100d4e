#pragma once
// The layout rules of a generated level that need no scene: the order of long and short chunks, the
// locked-gate choice per long chunk, the enemy tile choice and the level id string. The level
// generator applies them while it places the pieces.
#include <string>
#include <vector>

namespace swarmline {

enum class LockedGateType : int {
    Gate2 = 0,    ///< Two-sided gate behind locks.
    Gate3 = 1,    ///< Three-sided gate behind locks.
    Gate2_2 = 2,  ///< Double locked gate: two rows.
    None = 3,     ///< A plain gate row.
};

/// A fixed locked gate for one chunk of one level.
struct LockedGatesPlacement {
    int levelNumber = 0;  ///< 1-based number of the level being played.
    int chunkNumber = 0;  ///< Long-chunk number, 0 = first chunk.
    LockedGateType gatesType = LockedGateType::None;

    /// The type of the first entry for (levelNumber, gatePlacement); None without one.
    static LockedGateType GetGate(int levelNumber, int gatePlacement,
                                  const std::vector<LockedGatesPlacement>* placements);
};

/// The locked-gate part of one A/B variant of the generator's settings.
struct LockedGatesRules {
    std::vector<LockedGatesPlacement> _containersPredefined;
    float _lockedGatesChance = 0;          ///< Chance of a random locked gate in a long chunk.
    int _lockedGatesMinimalPlacement = 0;  ///< First long-chunk number that may get one.
    int _lockedGatesMinimalLevel = 0;      ///< First level number that may get one.

    const std::vector<LockedGatesPlacement>& ContainersPredefined() const { return _containersPredefined; }
    float LockedGatesChance() const { return _lockedGatesChance; }
    int LockedGatesMinimalPlacement() const { return _lockedGatesMinimalPlacement; }
    int LockedGatesMinimalLevel() const { return _lockedGatesMinimalLevel; }
};

/// A random Gate3 or Gate2 from the variant's chance once level and chunk allow it, else the fixed entry.
LockedGateType ChooseLockedGate(const LockedGatesRules& rules, int levelNumber, int chunkNumber);

enum class ChunkKind { Long, Short };

/// The chunk sequence for N chunks and S short ones: long 0, then every short chunk (only when N >= 3),
/// then the remaining long chunks; max(N, 1) long chunks in all.
std::vector<ChunkKind> PlanChunkOrder(int chunkCount, int shortCount);

/// Index into the enemy tiles: 2 with chance 0.25, else 1 with chance 0.25, else 0; an index whose tile
/// needs more completed levels than `completedLevels` falls back to 0. `extraCrowdsAllowed` is false for 2.
struct EnemyChoice {
    int index = 0;
    bool extraCrowdsAllowed = true;
};
EnemyChoice ChooseEnemyTile(int completedLevels, const std::vector<int>& requiredMinimumLevels);

/// How many more crowds follow the first one: with chance 0.2, m - 1 for m drawn from 1..maxCrowds.
int ChooseExtraCrowds(float maxGenerateCrowd);

/// Each obstacle name followed by "##", then the finish template's name.
std::string BuildLevelId(const std::vector<std::string>& obstacleNames, const std::string& finishName);

}  // namespace swarmline
