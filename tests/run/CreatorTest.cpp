/*
 * Checks where HumanCreator puts figures and when it reports back. Hexagon and line positions are
 * compared with worked coordinates, and batches are followed step by step to see when figures
 * appear and the end callback runs. PyramidRows is a plain calculation of row widths, tested
 * alone; the long pyramid then stacks a crowd over several physics steps and lets it down again.
 * Callbacks are part of what is checked: some come inside the call, others only after later steps.
 */
#include <gtest/gtest.h>

#include "RunFixture.h"

namespace runtest {

TEST_F(RunTest, TheHexagonFillsRingOneThenStartsRingTwo) {
    Crowd& crowd = MakeCrowd(PlayerFigure(), 8, true, Vec3(0), false);
    // This is 0.5 x sin 60 degrees: ring one has six places at distance 0.5, 60 degrees apart. The
    // seventh added figure finds them full and opens ring two.
    const float s = 0.4330127f;
    const Vec3 expected[] = {{0.25f, 0, -s}, {0.5f, 0, 0},    {0.25f, 0, s}, {-0.25f, 0, s},
                             {-0.5f, 0, 0},  {-0.25f, 0, -s}, {0, 0, -2 * s}};
    ASSERT_EQ(crowd.CountHuman(), 8);
    // Index 0 is the crowd's own figure, so the seven added ones start at index 1.
    for (int i = 0; i < 7; ++i)
        EXPECT_NEAR(glm::distance(crowd.Humans()[i + 1]->transform().LocalPosition(), expected[i]), 0, 1e-5f) << i;
}

TEST_F(RunTest, TheLineStandsInPairsLeftFirst) {
    GameObject& o = GameObject::Create("Line");
    o.transform().SetPosition({0, 0, 4});
    auto& creator = o.Add<HumanCreator>();
    creator._prefHuman = &PlayerFigure();
    std::vector<Human*> humans;
    // Used without a Crowd, the creator puts its figures into the list handed over here.
    creator.Init(&humans, nullptr);
    creator.AddHumansFormation(3, TypeFormationOnCreate::LINE);
    ASSERT_EQ(humans.size(), 3u);
    // Places are relative to the creator's object at z 4. Pair n stands at x -0.5n and 0.5n, so
    // the third figure opens the second pair at -1.
    const Vec3 expected[] = {{-0.5f, 0, 4}, {0.5f, 0, 4}, {-1.0f, 0, 4}};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(glm::distance(humans[i]->transform().Position(), expected[i]), 0, 1e-5f);
    creator.AddHumansFormation(4, TypeFormationOnCreate::PYRAMID);
    EXPECT_EQ(humans.size(), 3u) << "a pyramid is not a way to create a crowd";
}

TEST_F(RunTest, ABatchSpreadsOverStepsAndDropsARequestWhileItRuns) {
    Crowd& crowd = MakeCrowd(PlayerFigure(), 1, true);
    crowd._creator->_countBatchInstantiate = 10;
    int ends = 0, dropped = 0;
    crowd.EndAddHumansCallback() = [&] { ++ends; };
    crowd.AddHumanBatch(25);
    EXPECT_EQ(crowd.CountHuman(), 11) << "the first batch comes inside the call";
    // This request comes while 14 of the 25 figures are still due. It is dropped whole: no
    // figures, no callback, and LastAdd keeps the 25.
    crowd._creator->AddHumanBatch(40, [&] { ++dropped; });
    EXPECT_EQ(crowd.CountHuman(), 11);
    std::vector<int> counts;
    for (int i = 0; i < 4; ++i) {
        Step();
        // Packs both values into one number: 210 is 21 figures with no end yet, and 260 then 261
        // show the end reported one step after the last five figures came.
        counts.push_back(crowd.CountHuman() * 10 + ends);
    }
    EXPECT_EQ(counts, (std::vector<int>{210, 260, 261, 261}));
    EXPECT_EQ(dropped, 0);
    EXPECT_EQ(crowd._creator->LastAdd(), 25);

    crowd.AddHumanBatch(0);
    EXPECT_EQ(ends, 2) << "an empty request ends at once";
    EXPECT_FALSE(crowd._creator->BatchRunning());
}

TEST(PyramidRows, PairsOfGrowingRowsWithTheRemainderOnTop) {
    const std::pair<int, std::vector<int>> cases[] = {{1, {1}},          {2, {1, 1}},          {3, {1, 1, 1}},
                                                      {6, {1, 1, 2, 2}}, {7, {1, 1, 1, 2, 2}}, {0, {}}};
    for (const auto& [n, rows] : cases) EXPECT_EQ(HumanCreator::PyramidRows(n, 1, 2), rows) << n;
    // The stairs' two caps: 200 figures stand in 28 rows, 400 in 39.
    for (auto [n, rows] : {std::pair{200, 28}, {400, 39}}) {
        // Widths 1 to 13 twice make 182 figures in 26 rows, and the 18 left over take two more.
        // For 400, widths 1 to 19 twice make 380 in 38 rows, and the last 20 take one.
        auto r = HumanCreator::PyramidRows(n, 1, 2);
        EXPECT_EQ(static_cast<int>(r.size()), rows) << n;
        int sum = 0;
        for (int x : r) sum += x;
        EXPECT_EQ(sum, n) << "every figure has a slot";
    }
    // With a larger start a remainder without a row of its size is dropped.
    EXPECT_EQ(HumanCreator::PyramidRows(5, 2, 2), (std::vector<int>{2, 2}));
}

TEST_F(RunTest, ThePyramidGrowsFromTheBottomRowByRow) {
    Crowd& crowd = MakeCrowd(PlayerFigure(), 6, true, {0, 0, 10});
    Step(30);
    int rowsReported = 0;
    bool done = false;
    crowd.PullFormationLongPiramid([&] { done = true; }, [&](int rows) { rowsReported = rows; });
    // The row count is reported inside the call, before any step has run.
    EXPECT_EQ(rowsReported, 4);
    int steps = 0;
    // The limit of 100 ends the loop if the pyramid never reports its end.
    while (!done && steps < 100) {
        Step();
        ++steps;
    }
    EXPECT_TRUE(done);
    EXPECT_LE(steps, 4 * 3 + 1) << "three physics steps a row";
    // Rows 1, 1, 2, 2 from the top: heights 3, 2, 1, 0 rows of 0.9 above the crowd.
    std::vector<float> ys;
    for (Human* h : crowd.Humans()) ys.push_back(h->transform().Position().y);
    // Sorted, since the test fixes the heights that are filled but not which figure takes which
    // slot.
    std::sort(ys.begin(), ys.end());
    const float expected[] = {0, 0, 0.9f, 0.9f, 1.8f, 2.7f};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(ys[i], expected[i], 1e-3f) << i;
    for (Human* h : crowd.Humans()) EXPECT_EQ(h->transform().Parent(), &crowd.transform());

    // Letting down: 6 figures sink by 0.12 per physics step until all stand on the floor.
    bool down = false;
    crowd.UnFormationLongPiramid([&] { down = true; });
    Step(3);
    // After three steps the top figure has sunk only once. From 2.7 it takes 23 moves of 0.12, and
    // the last is cut short at the floor, since 23 x 0.12 = 2.76.
    EXPECT_NEAR(crowd.GetUpperHuman()->transform().Position().y, 2.7f - 0.12f, 1e-3f);
    Step(30);
    EXPECT_TRUE(down);
    for (Human* h : crowd.Humans()) {
        EXPECT_FLOAT_EQ(h->transform().Position().y, 0);
        // Once down, the figures are no longer kinematic, so forces move them again.
        EXPECT_FALSE(h->Rb()->IsKinematic());
    }

    // Nothing to stack or let down: the pyramid calls nothing back, the let-down only reports its end.
    bool called = false;
    crowd._creator->PullFormationLongPiramid(
        {}, 0.4f, 0.9f, 1, 2, [&] { called = true; }, [&](int) { called = true; });
    Step(3);
    EXPECT_FALSE(called);
    crowd._creator->UnFormationLongPiramid({}, [&] { called = true; });
    // Even with no figures the end is reported through the steps, so the test waits for it. The
    // flag can be reused because the empty pyramid has just left it false.
    Step(4);
    EXPECT_TRUE(called);
}

}  // namespace runtest
