/*
 * Checks the layout rules that need no engine objects: chunk order, locked gates, enemy tiles,
 * extra crowds, the level id, count conversion and the spread of enemies over crowds. Rules with
 * fixed results are compared with exact values. Random ones are seeded and drawn many times, then
 * held to their bounds or to an expected frequency. Several cases feed NaN, infinity or zero,
 * because the counts come from float curves.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Random.h"
#include "run/level/ChunkRules.h"
#include "run/level/Counts.h"
#include "run/level/LevelLayout.h"

using namespace swarmline;
using K = ChunkKind;

TEST(LevelLayout, ChunkOrderPutsShortChunksRightAfterChunkZero) {
    struct Case {
        int n, s;
        std::vector<K> order;
    };
    // N counts long chunks and S short ones. At least one long chunk comes out even for N = 0, and
    // with N of 1 or 2 the short ones are dropped. From N = 3 they all go in after the first: N =
    // 5 and S = 2 give seven entries.
    const Case cases[] = {
        {0, 3, {K::Long}},
        {1, 3, {K::Long}},
        {2, 5, {K::Long, K::Long}},
        {3, 1, {K::Long, K::Short, K::Long, K::Long}},
        {5, 2, {K::Long, K::Short, K::Short, K::Long, K::Long, K::Long, K::Long}},
        {4, 0, {K::Long, K::Long, K::Long, K::Long}},
    };
    for (const Case& c : cases) EXPECT_EQ(PlanChunkOrder(c.n, c.s), c.order) << "N=" << c.n << " S=" << c.s;
}

TEST(LevelLayout, LockedGateComesFromChanceOnlyPastTheMinimumsElseFromTheFixedList) {
    LockedGatesRules rules;
    rules._lockedGatesChance = 1.0f;  // Value() never reaches 1 exactly often enough to matter here
    rules._lockedGatesMinimalLevel = 3;
    rules._lockedGatesMinimalPlacement = 2;
    // Entries hold level, placement and type. Both share level 2 and placement 1, so the order of
    // the list decides between them.
    rules._containersPredefined = {{2, 1, LockedGateType::Gate2_2}, {2, 1, LockedGateType::Gate3}};
    engine::Random::Seed(7);
    // Before the minimums only the fixed list applies, first matching entry first.
    EXPECT_EQ(ChooseLockedGate(rules, 2, 1), LockedGateType::Gate2_2);
    // Placement 5 is past its minimum but level 2 is not; the next line is the reverse. Even a
    // chance of 1 gives nothing unless both are met.
    EXPECT_EQ(ChooseLockedGate(rules, 2, 5), LockedGateType::None);
    EXPECT_EQ(ChooseLockedGate(rules, 5, 1), LockedGateType::None);
    // Past both, the random draw gives only Gate2 or Gate3, never the double gate.
    bool seen2 = false, seen3 = false;
    // Many draws are needed to see both kinds, and None is tolerated on any one of them.
    for (int i = 0; i < 200; ++i) {
        const LockedGateType t = ChooseLockedGate(rules, 3, 2);
        ASSERT_TRUE(t == LockedGateType::Gate2 || t == LockedGateType::Gate3 || t == LockedGateType::None);
        seen2 |= t == LockedGateType::Gate2;
        seen3 |= t == LockedGateType::Gate3;
    }
    EXPECT_TRUE(seen2 && seen3);
    // With the chance at 0 the draw cannot succeed, so a result has to come from the list, even
    // past both minimums.
    rules._lockedGatesChance = 0;
    rules._containersPredefined = {{3, 2, LockedGateType::Gate2_2}};
    EXPECT_EQ(ChooseLockedGate(rules, 3, 2), LockedGateType::Gate2_2) << "a missed chance falls back to the list";
    EXPECT_EQ(LockedGatesPlacement::GetGate(3, 2, nullptr), LockedGateType::None);
}

TEST(LevelLayout, EnemyTileIndexTwoHasNoExtraCrowdsAndLockedTilesFallBackToZero) {
    engine::Random::Seed(11);
    int counts[3] = {};
    for (int i = 0; i < 4000; ++i) {
        // Level 100 with no requirements leaves all three tiles open, so the counts show the bare
        // odds.
        const EnemyChoice c = ChooseEnemyTile(100, {0, 0, 0});
        ++counts[c.index];
        EXPECT_EQ(c.extraCrowdsAllowed, c.index != 2);
    }
    // 0.25 for index 2, 0.75 * 0.25 for index 1.
    EXPECT_NEAR(counts[2] / 4000.0, 0.25, 0.03);
    // Over 4000 draws the spread of this share is about 0.006, so a tolerance of 0.03 leaves ample
    // room.
    EXPECT_NEAR(counts[1] / 4000.0, 0.1875, 0.03);
    // Level 4 is below the 5 that tiles 1 and 2 ask for, so either choice must end at tile 0.
    for (int i = 0; i < 200; ++i) EXPECT_EQ(ChooseEnemyTile(4, {0, 5, 5}).index, 0);
}

TEST(LevelLayout, ExtraCrowdsStayWithinTheCurveAndAnEmptyRangeGivesNone) {
    engine::Random::Seed(3);
    int most = 0;
    for (int i = 0; i < 2000; ++i) {
        // The limit 3.9 truncates to 3 crowds in all, and one of them is the tile's own, so at
        // most 2 are extra.
        const int extra = ChooseExtraCrowds(3.9f);
        ASSERT_GE(extra, 0);
        ASSERT_LE(extra, 2);
        most = std::max(most, extra);
    }
    EXPECT_EQ(most, 2) << "m reaches trunc(max) inclusive";
    for (float bad : {0.0f, -4.0f, std::numeric_limits<float>::quiet_NaN()})
        for (int i = 0; i < 200; ++i) ASSERT_EQ(ChooseExtraCrowds(bad), 0);
    // An infinite limit must not wrap round to a negative count.
    for (int i = 0; i < 50; ++i) ASSERT_GE(ChooseExtraCrowds(std::numeric_limits<float>::infinity()), 0);
}

TEST(LevelLayout, LevelIdListsObstaclesThenTheFinish) {
    // The separator follows each obstacle, so the finish name closes the id without one.
    EXPECT_EQ(BuildLevelId({"A", "B", "D"}, "F"), "A##B##D##F");
    EXPECT_EQ(BuildLevelId({}, "F"), "F");
}

TEST(Counts, NaNIsZeroAndHugeValuesSaturate) {
    // Converting NaN or an out-of-range double to int is undefined in C++, so these cases have to
    // be caught before the cast.
    EXPECT_EQ(TruncCount(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(TruncCount(1e30), std::numeric_limits<int>::max());
    EXPECT_EQ(TruncCount(-1e30), std::numeric_limits<int>::min());
    EXPECT_EQ(TruncCount(std::numeric_limits<double>::infinity()), std::numeric_limits<int>::max());
    // Truncation goes towards zero: -7.9 becomes -7, where rounding down would give -8.
    EXPECT_EQ(TruncCount(-7.9), -7);
    EXPECT_EQ(TruncCount(7.9), 7);
}

TEST(ChunkRules, EnemyTotalIsSpreadWithMinimumsAndTheLastTakesTheRest) {
    engine::Random::Seed(5);
    // One crowd takes everything; a total of 0 gives each its minimum.
    EXPECT_EQ(SpreadEnemyTotal(100, {{1, 1}}), std::vector<int>{100});
    EXPECT_EQ(SpreadEnemyTotal(0, {{1, 3}, {2, 4}}), (std::vector<int>{3, 4}));
    for (int i = 0; i < 100; ++i) {
        const auto counts = SpreadEnemyTotal(100, {{1, 1}, {1, 1}, {1, 1}});
        ASSERT_EQ(counts.size(), 3u);
        // The first share is random but stays between a fifth and four fifths of the total, so
        // something is left for the others.
        EXPECT_GE(counts[0], 20);
        EXPECT_LE(counts[0], 80);
        EXPECT_NEAR(counts[0] + counts[1] + counts[2], 100, 2);  // truncation loses at most one per crowd
    }
    // The harder middle crowd would often fall short of 30 by its share alone, so its minimum has
    // to lift it.
    for (int i = 0; i < 100; ++i) EXPECT_GE(SpreadEnemyTotal(100, {{1, 1}, {2, 30}, {1, 1}})[1], 30);
    // The upper bound caps a share and wins over the minimum.
    EXPECT_EQ(SpreadEnemyTotal(500, {{1, 3, 168}}), std::vector<int>{168});
    // Minimum 10 and bound 6 conflict, and the bound is applied last.
    EXPECT_EQ(SpreadEnemyTotal(0, {{1, 10, 6}}), std::vector<int>{6});
    // A zero difficulty saturates rather than overflowing.
    EXPECT_EQ(SpreadEnemyTotal(10, {{0, 1}})[0], std::numeric_limits<int>::max());
    EXPECT_FLOAT_EQ(DifficultyProduct({1.2f, 1.5f, 1.0f}), 1.8f);
    // An empty list gives 1, so a chunk without obstacles keeps its difficulty unchanged.
    EXPECT_FLOAT_EQ(DifficultyProduct({}), 1.0f);
}
