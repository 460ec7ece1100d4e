/*
 * Checks how gates are scored, filtered and picked for a chunk. The tests build small pools of
 * gates with known values, so each outcome can be worked out by hand from the input count. The
 * picking tests put different gates in each pool, or repeat the call, because the choice is drawn
 * at random. The last test covers the number helpers that supply the input and enemy counts around
 * a plan.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Random.h"
#include "run/level/GatePlanner.h"

using namespace swarmline;
using S = TypeMathSymbol;

namespace {
// Symbols and values pair up by index, one pair per side. Pools share the pointer, so the
// EXPECT_EQ checks on whole gates compare identity and not contents.
std::shared_ptr<const DataGate> G(std::vector<S> s, std::vector<int32_t> v) {
    return std::make_shared<const DataGate>(DataGate{std::move(s), std::move(v)});
}
}  // namespace

TEST(GatePlanner, BestOutcomeIsTheLargestSide) {
    // From 14 the sides give 14 + 5 = 19 and 14 * 2 = 28.
    EXPECT_EQ(BestOutcome(*G({S::ADD, S::MULTIPLY}, {5, 2}), 14), 28);
    // The third side counts here, 14 * 3 = 42, although the filter below looks at the first two
    // alone.
    EXPECT_EQ(BestOutcome(*G({S::ADD, S::MULTIPLY, S::MULTIPLY}, {5, 2, 3}), 14), 42);
    // With two losing sides the smaller loss wins: 14 - 5 = 9 against 14 / 2 = 7.
    EXPECT_EQ(BestOutcome(*G({S::MINUS, S::DIVISION}, {5, 2}), 14), 9);
}

TEST(GatePlanner, BadGatesAreKeptOutUnlessAllowed) {
    // One bad side among the first two is enough to drop a gate: MINUS on side 0 of the second,
    // DIVISION on side 1 of the third. The fourth has its MINUS on side 2 and stays.
    const GatePool pool = {G({S::ADD, S::MULTIPLY}, {5, 2}), G({S::MINUS, S::ADD}, {5, 2}),
                           G({S::ADD, S::DIVISION}, {5, 2}), G({S::ADD, S::ADD, S::MINUS}, {1, 2, 3})};
    const GatePool kept = FilterBadGates(pool, false);
    ASSERT_EQ(kept.size(), 2u) << "only sides 0 and 1 decide";
    EXPECT_EQ(kept[0], pool[0]);
    EXPECT_EQ(kept[1], pool[3]);
    EXPECT_EQ(FilterBadGates(pool, true).size(), 4u);
}

TEST(GatePlanner, KeepsAPlanWithinBoundsElseTheLowestOutcome) {
    engine::Random::Seed(1);
    GatePools sources;
    sources.two = {G({S::ADD, S::ADD}, {1, 2}), G({S::MULTIPLY, S::ADD}, {3, 1}), G({S::ADD, S::ADD}, {50, 60})};
    sources.firstChunk = sources.one = sources.three = sources.doubleTwo = sources.two;
    // From 10: outcomes 12, 30 or 70. Only 30 lies in [20, 40].
    for (int i = 0; i < 20; ++i) {
        // Repeated because the draw is random: a picker that ignored the bounds would soon return
        // one of the other two gates.
        const GatePlan plan = PickUpDataGate(false, {2}, 10, 20, 40, sources);
        ASSERT_EQ(plan.gates.size(), 1u);
        EXPECT_EQ(plan.outcome, 30);
        EXPECT_EQ(plan.gates[0], sources.two[1]);
    }
    // No outcome in bounds, whether all lie below them, all above or on both sides: the lowest.
    for (auto [min, max] : {std::pair{100, 200}, {0, 5}, {35, 40}}) {
        const GatePlan low = PickUpDataGate(false, {2}, 10, min, max, sources);
        EXPECT_EQ(low.outcome, 12) << min << ".." << max;
        EXPECT_EQ(low.gates[0], sources.two[0]) << min << ".." << max;
    }
}

TEST(GatePlanner, RowsDrawFromThePoolOfTheirKind) {
    engine::Random::Seed(2);
    GatePools sources;
    // Each pool adds its own number, so the value of a picked gate tells which pool it came from.
    sources.firstChunk = {G({S::ADD, S::ADD}, {1, 1})};
    sources.one = {G({S::ADD, S::ADD}, {2, 2})};
    sources.two = {G({S::ADD, S::ADD}, {3, 3})};
    sources.three = {G({S::ADD, S::ADD, S::ADD}, {4, 4, 4})};
    sources.doubleTwo = {G({S::ADD, S::ADD}, {5, 5}), G({S::ADD, S::ADD}, {5, 5})};
    EXPECT_EQ(PickUpDataGate(true, {3}, 0, 0, 100, sources).gates[0], sources.firstChunk[0]);
    EXPECT_EQ(PickUpDataGate(false, {1}, 0, 0, 100, sources).gates[0], sources.one[0]);
    EXPECT_EQ(PickUpDataGate(false, {2}, 0, 0, 100, sources).gates[0], sources.two[0]);
    EXPECT_EQ(PickUpDataGate(false, {3}, 0, 0, 100, sources).gates[0], sources.three[0]);
    // The outcome of one row is the input of the next: 0 + 5 = 5, then 5 + 5 = 10. Drawing from
    // the pool for single rows of two would show 3 instead.
    const GatePlan twoRows = PickUpDataGate(false, {2, 2}, 0, 0, 100, sources);
    ASSERT_EQ(twoRows.gates.size(), 2u);
    EXPECT_EQ(twoRows.outcome, 10);
    EXPECT_EQ(twoRows.gates[0]->values[0], 5);
    EXPECT_EQ(twoRows.gates[1]->values[0], 5);
}

TEST(GatePlanner, AnEmptyPoolDrawsFromOneThatHoldsSomething) {
    engine::Random::Seed(4);
    GatePools sources;
    sources.two = {G({S::ADD, S::ADD}, {3, 3})};
    // The pool for three sides is empty, so the gate of the two-sided pool stands in: 1 + 3 = 4.
    const GatePlan plan = PickUpDataGate(false, {3}, 1, 0, 100, sources);
    ASSERT_TRUE(plan.gates[0]);
    EXPECT_EQ(plan.outcome, 4);
    // With nothing to draw from, the plan still holds one entry per row, a null one, and the input
    // 7 passes through unchanged. Callers must check the pointer.
    const GatePlan none = PickUpDataGate(false, {2}, 7, 0, 100, GatePools{});
    ASSERT_EQ(none.gates.size(), 1u);
    EXPECT_FALSE(none.gates[0]);
    EXPECT_EQ(none.outcome, 7);
    // A saturated outcome still becomes the fallback instead of leaving the plan empty.
    GatePools huge;
    huge.two = {G({S::MULTIPLY, S::MULTIPLY}, {1000000, 1000000})};
    const GatePlan sat = PickUpDataGate(false, {2}, 1000000, 0, 10, huge);
    ASSERT_TRUE(sat.gates[0]);
    EXPECT_EQ(sat.outcome, std::numeric_limits<int>::max());
}

TEST(GatePlanner, AssumedInputsAndEnemyTotals) {
    // Both cases fit 10 + 7 / 2 + 1 and 1 + 0 + 1 with integer division.
    EXPECT_EQ(AssumedFirstInput(10, 7), 14);
    EXPECT_EQ(AssumedFirstInput(1, 0), 2);
    EXPECT_EQ(ExpectedInputAfterChunk(3, 1.0f, 1.0f), 15) << "never below 15";
    EXPECT_EQ(ExpectedInputAfterChunk(100, 1.0f, 41.0f), 59);
    EXPECT_EQ(EnemyTotal(50, 1.0f, 0.8f), 40);
    EXPECT_EQ(EnemyTotal(1e20f, 3.0f, 1.0f), std::numeric_limits<int>::max());
    // A negative base under a fractional power has no real result, which is where the NaN comes
    // from.
    EXPECT_EQ(EnemyTotal(-8, 0.5f, 1.0f), 0) << "NaN counts as no enemies";
}
