/*
 * Checks the drawbridge tiles from the obstacle set, which use the same SwatterButtonBridge
 * component but have their own gantry. Pressing the button must lower the leaf, switch off the
 * hold trigger and send a command that lifts the counterweight, with a gull riding on it. The
 * second test sends a crowd along the covered side and another along the open side, so that both
 * the leaf and the gap beside it are proved by what happens to the figures.
 */
#include <vector>

#include "../RunFixture.h"
#include "content/hazards/Hazards.h"
#include "run/obstacles/GameCommands.h"
#include "run/obstacles/Obstacles.h"

namespace runtest {
namespace {

using DrawbridgeTest = RunTest;

TEST_F(DrawbridgeTest, TheButtonDropsTheLeafLevelWithTheDeckAndLiftsTheCounterweights) {
    for (const char* name : {"ObstacleDrawbridgeLeft", "ObstacleDrawbridgeRight"}) {
        const Template* tile = nullptr;
        for (const Template* t : content::hazards::ObstacleSet())
            if (t->Name() == name) tile = t;
        ASSERT_NE(tile, nullptr) << name;
        // A new tile for each name, since a bridge that has been lowered cannot show the waiting
        // state again.
        GameObject& root = tile->Instantiate(nullptr);
        Step();
        auto* bridge = root.GetComponent<SwatterButtonBridge>();
        ASSERT_NE(bridge, nullptr);
        ASSERT_EQ(bridge->_anchors.size(), 1u);
        Transform& leaf = *bridge->_anchors[0].Anchor;
        GameObject& hold = bridge->_holdTrigger->gameObject();
        // Weight and gull hang below the front post, so they are searched for from there. Renaming
        // one of these objects in the tile stops the test at the null checks.
        Transform* post = root.transform().Find("Gantry")->Find("PostFront");
        ASSERT_NE(post, nullptr);
        Transform* weight = post->Find("Weight");
        Transform* gull = post->Find("Gull/Body");
        ASSERT_NE(weight, nullptr);
        ASSERT_NE(gull, nullptr);
        // Both heights are taken before the press, because the later checks measure the rise and
        // not an absolute position.
        const float weightY = weight->Position().y, gullY = gull->Position().y;
        const Vec3 tipBefore = leaf.TransformPoint({leaf.Position().x < 0 ? 4.6f : -4.6f, 0, 0});
        EXPECT_GT(tipBefore.y, 4) << name << ": the leaf waits upright";

        GameObject& player = GameObject::Create("P");
        player.SetLayer(RunLayers::kPlayer);
        auto* button = root.GetComponentInChildren<TriggerObstacleAction>();
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->Press(player));
        Step(25);  // half a second
        // The local point is the same as before; only the leaf's turn moves it. The top surface
        // must end at y 0, or figures would meet a step at the deck.
        const Vec3 tip = leaf.TransformPoint({leaf.Position().x < 0 ? 4.6f : -4.6f, 0, 0});
        EXPECT_NEAR(tip.y, 0, 1e-3f) << name << ": the leaf's top is level with the deck";
        EXPECT_LT(std::abs(tip.x), 1.5f) << name << ": the leaf reaches past the middle";
        EXPECT_FALSE(hold.ActiveSelf()) << name;
        EXPECT_GT(weight->Position().y, weightY + 2) << name << ": the command reached the gantry";
        EXPECT_GT(gull->Position().y - gullY, 2) << name << ": the gull rode up on the weight";
        // Half a second covers the ride and the hop. The gull must end 0.1 to 0.3 above the beam's
        // centre, and the next check keeps it within 0.05 of the post sideways.
        EXPECT_NEAR(gull->Position().y, root.transform().Find("Gantry/Beam")->Position().y + 0.2f, 0.1f)
            << name << ": and hopped onto the beam";
        EXPECT_NEAR(gull->Position().x, post->Position().x, 0.05f) << name << ": over the beam";
        GameObject::Destroy(root);
        GameObject::Destroy(player);
        Step();
    }
}

TEST_F(DrawbridgeTest, ACrowdOnTheBridgesSideCrossesWhileOneBesideItFalls) {
    // The right-hand drawbridge: its leaf covers the right of the gap, the left stays open.
    for (float x : {2.0f, -2.3f}) {
        const Template* tile = nullptr;
        for (const Template* t : content::hazards::ObstacleSet())
            if (t->Name() == "ObstacleDrawbridgeRight") tile = t;
        ASSERT_NE(tile, nullptr);
        GameObject& root = tile->Instantiate(nullptr);
        // The Ref notices when the crowd is destroyed, which can happen in the middle of the walk
        // on the open side.
        engine::Ref<Crowd> crowd(&MakeCrowd(PlayerFigure(), 10, true, {x, 0, -4}));
        Step(50);  // the figures gather round the crowd's centre
        ASSERT_EQ(crowd->CountHuman(), 10);
        int walked = 0;
        // The loop ends early once no figures are left, so walked reaches 100 only if some survive
        // the whole way.
        for (; walked < 100 && crowd && crowd->CountHuman() > 0; ++walked) {  // two seconds at the run's pace
            crowd->transform().SetPosition(crowd->transform().Position() + Vec3{0, 0, 11 * Time::kPhysicsStep});
            Step();
        }
        if (x > 0) {
            EXPECT_EQ(walked, 100);
            EXPECT_EQ(crowd ? crowd->CountHuman() : 0, 10) << "figures were lost on the bridge";
        } else {
            // A crowd that no longer exists counts as empty; reading its count directly would use
            // a destroyed object.
            EXPECT_EQ(crowd ? crowd->CountHuman() : 0, 0) << "figures crossed the open gap";
        }
        if (crowd) GameObject::Destroy(crowd->gameObject());
        GameObject::Destroy(root);
        Step();
    }
}

}  // namespace
}  // namespace runtest
