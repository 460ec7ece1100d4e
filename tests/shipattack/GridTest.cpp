// The gate grid's generation and arithmetic, and the chain rules of the path input, on bare gates.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "foundation/types/DataGate.h"
#include "shipattack/grid/Squad.h"

using namespace swarmline;
using namespace swarmline::shipattack;

namespace {

// Time stands at zero here, since no grid test writes `now`.
struct Clock : engine::IClock {
    double now = 0;
    double Now() override { return now; }
};

DataGate G(TypeMathSymbol s, int v) { return {{s}, {v}}; }

class Grid : public ::testing::Test {
protected:
    // The engine gets this clock by address in SetUp and is shut down in TearDown, so it has to be
    // a fixture member; a local of SetUp would be gone before the tests run.
    Clock clock;
    Squad* squad = nullptr;
    void SetUp() override {
        engine::Engine::Init({.clock = &clock, .seed = 5});
        auto& root = engine::GameObject::Create("Squad");
        squad = &root.Add<Squad>();
        for (int line = 0; line < 3; ++line)
            for (int col = 0; col < 3; ++col) {
                auto& g = engine::GameObject::Create("Gate", &root.transform()).Add<PlaceGate>();
                g.line = line;
                g.numberInLine = col;
                squad->Line(line)[size_t(col)] = &g;
            }
    }
    void TearDown() override { engine::Engine::Shutdown(); }
};

TEST_F(Grid, TheBestLineLandsInTheWindowAndDecoysNeverBeatIt) {
    // The window set below is reachable with this pool: +5, x2, x2 takes a start of 20 to 25, 50
    // and 100.
    squad->_datas = {G(TypeMathSymbol::ADD, 5), G(TypeMathSymbol::MULTIPLY, 2), G(TypeMathSymbol::MINUS, 3)};
    squad->_limitOUT = {25, 200};
    squad->Init(20);
    for (int round = 0; round < 200; ++round) {
        squad->RegenerateNewDataGate();
        // best[0] is the count before the first line and best[n + 1] the count after line n, hence
        // four entries for three lines.
        const std::vector<int>& best = squad->OptimaleOutHumans();
        ASSERT_EQ(best.size(), 4u);
        // Both limits are exclusive: a final count of exactly 25 or 200 fails.
        EXPECT_GT(best[3], 25);
        EXPECT_LT(best[3], 200);
        int prev = 0;
        for (int line = 0; line < 3; ++line) {
            const auto& row = squad->DicMatrix().at(line);
            int minus = 0;
            for (int col = 0; col < 3; ++col) {
                minus += row[size_t(col)].simbols[0] == TypeMathSymbol::MINUS;
                // Each gate is applied to the best path's count on entering this line and may at
                // most equal its count on leaving. With 25 going in and x2 on the best path, the
                // ceiling is 50, and +5 stays below it with 30.
                EXPECT_LE(Squad::CalculateOutput(row[size_t(col)], best[size_t(line)]), best[size_t(line) + 1]);
            }
            // The first line may hold no minus gate and the later ones at most one: two of them
            // give min(2, 1) = 1, which differs from 2 and fails.
            EXPECT_EQ(line == 0 ? 0 : std::min(minus, 1), minus) << "line " << line;
            // The best path moves at most one column from line to line.
            int c = squad->BestPathAfterMixer().at(line);
            if (line > 0) { EXPECT_LE(std::abs(c - prev), 1); }
            prev = c;
        }
    }
}

TEST_F(Grid, APoolWithoutGoodGatesDrawsTheBestLineFromTheWholePool) {
    squad->_datas = {G(TypeMathSymbol::MINUS, 1)};
    squad->_limitOUT = {0, 100};
    squad->Init(20);
    squad->RegenerateNewDataGate();
    // Three -1 gates take 20 to 19, 18 and 17. The limit of one minus gate per line gives way
    // here, because the pool has nothing else to fill the grid with.
    EXPECT_EQ(squad->OptimaleOutHumans(), (std::vector<int>{20, 19, 18, 17}));
    // Every gate still gets a value, so the grid is complete.
    for (const auto& line : squad->Places())
        for (const PlaceGate* g : line) EXPECT_EQ(g->LabelShown(), "-1");
}

TEST_F(Grid, GatesCountAndLabelByTheirOperation) {
    struct Case {
        DataGate data;
        int input, change, output;
        const char* label;
        const char* gridText;
    };
    for (const Case& c : {Case{G(TypeMathSymbol::ADD, 5), 30, 5, 35, "+5", "+5"},
                          Case{G(TypeMathSymbol::MULTIPLY, 3), 30, 60, 90, "x3", "*3"},
                          Case{G(TypeMathSymbol::MINUS, 4), 30, -4, 26, "-4", "-4"}}) {
        // The change is the difference a gate makes, the output the new total: x3 on 30 adds 60
        // and ends at 90.
        EXPECT_EQ(Squad::CalculateCountAddInPlace(c.data, c.input), c.change);
        EXPECT_EQ(Squad::CalculateOutput(c.data, c.input), c.output);
        PlaceGate& g = *squad->_line0[0];
        g.SetValue(c.data.simbols[0], c.data.values[0]);
        EXPECT_EQ(g.LabelShown(), c.label);
        EXPECT_EQ(g.LastState(), TypeStateView::NOT_AVAILABLE);
        // The grid's text writes multiplication as *, while the label on the gate shows x.
        EXPECT_EQ(Squad::GetSimbol(c.data.simbols[0]) + std::to_string(c.data.values[0]), c.gridText);
    }
    // A bad gate takes the second colour.
    PlaceGate& g = *squad->_line0[0];
    g.SetValue(TypeMathSymbol::MINUS, 3);
    EXPECT_EQ(g.ColorEnable().r, g._colorEnable[1].r);
}

TEST_F(Grid, AChainOfOneGateMarksItsLineAndOffersTheNext) {
    squad->_datas = {G(TypeMathSymbol::ADD, 5)};
    squad->Init(20);
    // From the middle column a step of at most one column reaches the whole next line: 0, 1 and 2.
    std::vector<PlaceGate*> chain{squad->Places()[0][1]};
    squad->RedrawPlacesChaint(&chain);
    const std::array<std::array<TypeStateView, 3>, 3> expected{{
        {TypeStateView::NOT_AVAILABLE, TypeStateView::ACTIVE, TypeStateView::NOT_AVAILABLE},
        {TypeStateView::AVAILABLE, TypeStateView::AVAILABLE, TypeStateView::AVAILABLE},
        {TypeStateView::NOT_AVAILABLE, TypeStateView::NOT_AVAILABLE, TypeStateView::NOT_AVAILABLE},
    }};
    for (int line = 0; line < 3; ++line)
        for (int col = 0; col < 3; ++col)
            EXPECT_EQ(squad->Places()[size_t(line)][size_t(col)]->LastState(), expected[size_t(line)][size_t(col)])
                << line << "-" << col;
    // An empty chain leaves every gate unavailable.
    chain.clear();
    // The first redraw left one gate active and three available, so this one also has to clear old
    // marks.
    squad->RedrawPlacesChaint(&chain);
    for (const auto& line : squad->Places())
        for (const PlaceGate* gate : line) EXPECT_EQ(gate->LastState(), TypeStateView::NOT_AVAILABLE);
}

}  // namespace
