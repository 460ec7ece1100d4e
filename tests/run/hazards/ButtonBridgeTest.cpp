/*
 * Checks the bridge that a button lowers, first by itself and then in the finished obstacle tiles.
 * EmitAction starts everything at once: it sends the commands, plays one sound and begins to turn
 * the leaves, each after its own delay. Until a leaf has come to rest, the hold trigger keeps the
 * gap open for falling. The tests advance time only through Step, at 0.02 s a step, so the step
 * counts below are times. The last test walks a crowd over the tile to show that the leaf really
 * carries it.
 */
#include <vector>

#include "../RunFixture.h"
#include "content/hazards/Hazards.h"
#include "foundation/sound/SoundSystem.h"
#include "run/obstacles/ButtonBridge.h"
#include "run/obstacles/GameCommands.h"
#include "run/obstacles/Obstacles.h"

namespace runtest {
namespace {

using swarmline::sound::SoundEvents;

/// A sound source that keeps what it was asked to play.
class HeardSource : public swarmline::sound::AudioSourceComponent {
public:
    std::vector<SoundEvents> heard;
    void PlaySound(SoundEvents e) override { heard.push_back(e); }
};

// Sits on the receiver's object and counts the commands that get through from the senders.
class CountingHandler : public GameCommandHandler {
public:
    int runs = 0;
    void PerformInteraction() override { ++runs; }
};

using ButtonBridgeTest = RunTest;

TEST_F(ButtonBridgeTest, SendsPlaysAndTurnsEachLeafAfterItsDelayThenLetsGoOfTheGap) {
    GameObject& o = GameObject::Create("Bridge");
    auto& bridge = o.Add<SwatterButtonBridge>();
    GameObject& first = GameObject::Create("First");
    GameObject& second = GameObject::Create("Second");
    // The first leaf starts with a turn about y, so the test can see that the bridge changes only
    // the z angle.
    first.transform().SetLocalEuler({0, 30, 0});
    // The second number is the delay in seconds before that leaf starts to turn.
    bridge._anchors = {{&first.transform(), 0}, {&second.transform(), 0.2f}};
    bridge._curveRotate = engine::Curve::Linear(0, 0, 0.4f, 80);  // a leaf's angle is minus the curve
    GameObject& gap = GameObject::Create("Gap");
    bridge._holdTrigger = &gap.Add<BoxCollider>(BoxShape{.isTrigger = true});
    GameObject& far = GameObject::Create("Gantry");
    far.Add<GameCommandReceiver>();
    auto& handler = far.Add<CountingHandler>();
    for (int i = 0; i < 2; ++i) {
        auto& send = o.Add<SendGameCommand>();
        send.interactiveObject = far.GetComponent<GameCommandReceiver>();
        send.coolDown = 0;
        bridge._sendGameCommand.push_back(&send);
    }
    auto& source = o.Add<HeardSource>();
    bridge._audioSourceComponent = &source;

    bridge.EmitAction();
    // This is the time of the curve's last key, not its height of 80, and it leaves out the
    // leaves' delays.
    EXPECT_FLOAT_EQ(bridge.MaxValue(), 0.4f);
    EXPECT_EQ(handler.runs, 2);  // every command, in order, at once
    EXPECT_EQ(source.heard, std::vector<SoundEvents>{SoundEvents::BRIDGE_UP});
    Step(10);  // 0.2 s: the first leaf half way, the second not yet turning
    // Angles read back as 0 to 360, so -40 degrees appears as 320. The leaf turns 80 degrees in
    // 0.4 s, which is 4 degrees a step; the tolerance of 4.5 allows for one step more or less.
    EXPECT_NEAR(first.transform().LocalEuler().z, 360 - 40, 4.5f);
    EXPECT_NEAR(first.transform().LocalEuler().y, 30, 0.01f);  // its other angles stay
    EXPECT_NEAR(second.transform().LocalEuler().z, 0, 1e-3f);
    EXPECT_TRUE(gap.ActiveSelf());
    // Now at 0.44 s: the first leaf stopped at 0.4 s, while the second turns until 0.6 s. The gap
    // is released by the first leaf at rest, not the last.
    Step(12);  // the first has come to rest: the gap no longer holds
    EXPECT_FALSE(gap.ActiveSelf());
    EXPECT_NEAR(first.transform().LocalEuler().z, 360 - 80, 0.01f);
    Step(20);
    EXPECT_NEAR(second.transform().LocalEuler().z, 360 - 80, 0.01f);
    EXPECT_EQ(source.heard.size(), 1u);
}

TEST_F(ButtonBridgeTest, TheButtonDropsTheLeafLevelWithTheDeckAndLiftsTheCounterweights) {
    for (const char* name : {"ObstacleBridgeLeft", "ObstacleBridgeRight"}) {
        // The tile is looked up by name in the set the game uses. If the name is gone, tile stays
        // null and the test fails before it is used.
        const Template* tile = nullptr;
        for (const Template* t : content::hazards::ObstacleSet())
            if (t->Name() == name) tile = t;
        ASSERT_NE(tile, nullptr) << name;
        GameObject& root = tile->Instantiate(nullptr);
        Step();
        auto* bridge = root.GetComponent<SwatterButtonBridge>();
        ASSERT_NE(bridge, nullptr);
        ASSERT_EQ(bridge->_anchors.size(), 1u);
        Transform& leaf = *bridge->_anchors[0].Anchor;
        GameObject& hold = bridge->_holdTrigger->gameObject();
        Transform* weight = root.transform().Find("Gantry")->Find("WeightFront");
        ASSERT_NE(weight, nullptr);
        const float weightY = weight->Position().y;
        // The point lies 4.6 units along the leaf from its hinge, towards the middle of the road:
        // along +x for a leaf hinged on the left, along -x for one on the right.
        const Vec3 tipBefore = leaf.TransformPoint({leaf.Position().x < 0 ? 4.6f : -4.6f, 0, 0});
        EXPECT_GT(tipBefore.y, 4) << name << ": the leaf waits upright";

        GameObject& player = GameObject::Create("P");
        player.SetLayer(RunLayers::kPlayer);
        auto* button = root.GetComponentInChildren<TriggerObstacleAction>();
        ASSERT_NE(button, nullptr);
        // The press takes the full path from the button through the bridge to the leaf and the
        // gantry. The presser is on the player layer, like the figures of a crowd.
        EXPECT_TRUE(button->Press(player));
        Step(25);  // half a second
        const Vec3 tip = leaf.TransformPoint({leaf.Position().x < 0 ? 4.6f : -4.6f, 0, 0});
        EXPECT_NEAR(tip.y, 0, 1e-3f) << name << ": the leaf's top is level with the deck";
        EXPECT_LT(std::abs(tip.x), 1.5f) << name << ": the leaf reaches past the middle";
        EXPECT_FALSE(hold.ActiveSelf()) << name;
        EXPECT_GT(weight->Position().y, weightY + 2) << name << ": the command reached the gantry";
        GameObject::Destroy(root);
        GameObject::Destroy(player);
        Step();
    }
}

TEST_F(ButtonBridgeTest, ACrowdOnTheBridgesSideCrossesWhileOneBesideItFalls) {
    // The right-hand bridge: its leaf covers the right of the gap, the left stays open.
    for (float x : {2.0f, -2.3f}) {
        const Template* tile = nullptr;
        for (const Template* t : content::hazards::ObstacleSet())
            if (t->Name() == "ObstacleBridgeRight") tile = t;
        ASSERT_NE(tile, nullptr);
        GameObject& root = tile->Instantiate(nullptr);
        // A Ref turns false once its crowd is destroyed. Losing the last figure may end the crowd,
        // so every later use tests the Ref first and takes a missing crowd as a count of 0.
        engine::Ref<Crowd> crowd(&MakeCrowd(PlayerFigure(), 10, true, {x, 0, -4}));
        Step(50);  // the figures gather round the crowd's centre
        ASSERT_EQ(crowd->CountHuman(), 10);
        int walked = 0;
        for (; walked < 100 && crowd && crowd->CountHuman() > 0; ++walked) {  // two seconds at the run's pace
            // Each step moves the centre by 11 * 0.02 = 0.22 units, so 100 steps lead from z -4 to
            // z 18. The test presses no button itself.
            crowd->transform().SetPosition(crowd->transform().Position() + Vec3{0, 0, 11 * Time::kPhysicsStep});
            Step();
        }
        if (x > 0) {
            // A full 100 steps means the loop ran out of time and not out of figures.
            EXPECT_EQ(walked, 100);
            EXPECT_EQ(crowd ? crowd->CountHuman() : 0, 10) << "figures were lost on the bridge";
        } else {
            EXPECT_EQ(crowd ? crowd->CountHuman() : 0, 0) << "figures crossed the open gap";
        }
        if (crowd) GameObject::Destroy(crowd->gameObject());
        GameObject::Destroy(root);
        Step();
    }
}

}  // namespace
}  // namespace runtest
