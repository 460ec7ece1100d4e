/*
 * Checks gate rows as scene objects, from their data to the change in a crowd. Gate::Init hands
 * each GateSide its operation, the side shows it as a label, and UseBy applies it to a crowd that
 * accepts gate actions. A successful use blocks the whole row, so a crowd is changed once.
 * CountingCrowd stands in for the real crowd and only holds a number.
 */
#include "../level/LevelHarness.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventManager.h"
#include "run/level/Chunk.h"

using namespace leveltest;
using namespace swarmline;
using S = TypeMathSymbol;

namespace {
// The two lists run in parallel: entry i of both goes to side i, so {MULTIPLY, DIVISION} with {3,
// 3} gives "x3" and a division by 3.
std::shared_ptr<const DataGate> G(std::vector<S> s, std::vector<int32_t> v) {
    return std::make_shared<const DataGate>(DataGate{std::move(s), std::move(v)});
}
}  // namespace

class GateTest : public LevelTest {};

TEST_F(GateTest, FirstSideUsedChangesTheCountOnceAndBlocksTheRow) {
    auto& chunk = engine::GameObject::Create("Chunk");
    chunk.Add<Chunk>();
    engine::GameObject& row = GateTile("Row", 2).Instantiate(&chunk.transform());
    auto* gate = row.GetComponent<Gate>();
    auto sides = row.GetComponentsInChildren<GateSide>(true);
    ASSERT_EQ(sides.size(), 2u);
    // -1 marks "not called", so the later 14 proves that Init raised the event with the number it
    // was given.
    int initialized = -1;
    static const int tagInit = 0;
    gate->Initialized.Add(engine::Callback<int>::Free(&tagInit, [&](int n) { initialized = n; }));
    gate->Init(G({S::MULTIPLY, S::DIVISION}, {3, 3}), 14);
    EXPECT_EQ(initialized, 14);
    EXPECT_EQ(sides[0]->LabelShown(), "x3");
    // The expected text is split in two because a hex escape takes in every hex digit that
    // follows: written together, the 3 would become part of the escape.
    EXPECT_EQ(sides[1]->LabelShown(),
              "\xC3\xB7"
              "3");
    int actions = 0;
    static const int tagAction = 0;
    EventManager::StartListening("GATE_ACTION",
                                 EventManager::Handler::Free(&tagAction, [&](const Payload&) { ++actions; }));

    auto& crowdObject = engine::GameObject::Create("Crowd");
    auto& crowd = crowdObject.Add<CountingCrowd>();
    crowd.count = 12;
    EXPECT_TRUE(sides[0]->UseBy(crowd));
    EXPECT_EQ(crowd.count, 36) << "x3 on 12 adds 24";
    EXPECT_FALSE(sides[1]->UseBy(crowd)) << "the neighbour is blocked";
    EXPECT_FALSE(sides[0]->UseBy(crowd));
    EXPECT_EQ(crowd.count, 36);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(GateTest, DivisionKillsAndACrowdWithoutGateActionsLeavesTheSideOpen) {
    struct Case {
        S type;
        int value, count, left, result;
    };
    for (const Case& c : {Case{S::DIVISION, 3, 13, 4, 4}, Case{S::DIVISION, 3, 2, 0, 0}, Case{S::MINUS, 50, 20, 0, -30},
                          Case{S::ADD, 7, 1, 8, 8}}) {
        auto& side = engine::GameObject::Create("Side").Add<GateSide>();
        side.SetValue(c.type, c.value);
        auto& crowd = engine::GameObject::Create("Crowd").Add<CountingCrowd>();
        crowd.count = c.count;
        crowd.fetch = false;
        // A refused use must not block the side. The same side is used again below, once the crowd
        // accepts gate actions.
        EXPECT_FALSE(side.UseBy(crowd));
        EXPECT_FALSE(side.Block());
        crowd.fetch = true;
        EXPECT_TRUE(side.UseBy(crowd));
        EXPECT_EQ(crowd.count, c.left);
        // The computed result keeps its sign while the crowd stops at zero: 20 - 50 reports -30,
        // but 0 figures are left.
        EXPECT_EQ(side.GetResultCount(c.count), c.result);
    }
}

TEST_F(GateTest, AGateOutsideAnyChunkShowsPlusTenAndAnUnknownOperationChangesNothing) {
    // No chunk means no Init call, so the sides fall back to their default after a frame.
    engine::GameObject& row = GateTile("LooseRow", 3).Instantiate();
    Frame();
    auto sides = row.GetComponentsInChildren<GateSide>(true);
    for (GateSide* s : sides) EXPECT_EQ(s->LabelShown(), "+10");
    // The whole call is ignored, the value 4 as well as the symbol, so the side still adds 10 and
    // 5 becomes 15.
    sides[1]->SetValue(static_cast<S>(9), 4);
    EXPECT_EQ(sides[1]->LabelShown(), "+10");
    auto& crowd = engine::GameObject::Create("Crowd").Add<CountingCrowd>();
    crowd.count = 5;
    EXPECT_TRUE(sides[1]->UseBy(crowd));
    EXPECT_EQ(crowd.count, 15);
    // One use blocks all three sides, not just the one that was used.
    for (GateSide* s : sides) EXPECT_TRUE(s->Block());
}

TEST_F(GateTest, TheLabelTextShowsTheOperation) {
    auto& side = engine::GameObject::Create("Side");
    auto& text = engine::GameObject::Create("Label", &side.transform()).Add<engine::ui::Text>();
    side.Add<GateSide>().SetValue(S::MINUS, 15);
    // No frame runs in between: SetValue itself has to write the label.
    EXPECT_EQ(text.text, "-15");
}
