/*
 * Checks the small motion effects of the track: spinning, cracking coins, blasts, floaters and the
 * hammer's strike. Most tests build bare objects, fill in the component's public fields and
 * advance the run with Step, where one step is 0.02 s, so the expected values follow from the step
 * count. The hammer test instead takes the real obstacle from the game's content and watches it
 * through a whole beat.
 */
#include "../RunFixture.h"
#include "content/hazards/Hazards.h"
#include "engine/core/Template.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "run/effects/TrackEffects.h"

namespace runtest {
namespace {

// The scale falls on a straight line from 1 at own scale 1 to nearly 0 at 3, about half a unit for
// each unit of growth. Past 3 it turns negative, about -0.5 at 4.
TEST(CoinCracked, ChildrenShrinkLinearlyWithTheOwnScale) {
    EXPECT_FLOAT_EQ(CoinCracked::ChildScale(1), 1);
    EXPECT_NEAR(CoinCracked::ChildScale(2), 0.5000005f, 1e-7f);
    EXPECT_NEAR(CoinCracked::ChildScale(3), 0.000001f, 1e-6f);
    EXPECT_LT(CoinCracked::ChildScale(4), 0) << "not clamped";
}

TEST_F(RunTest, RotatorTurnsBySpeedAndCoinCrackedScalesItsChildren) {
    GameObject& o = GameObject::Create("Spinner");
    o.Add<Rotator>().speed = {0, 90, 0};
    GameObject& coin = GameObject::Create("Coin");
    GameObject& piece = GameObject::Create("Piece", &coin.transform());
    coin.Add<CoinCracked>().childs = {&piece.transform()};
    coin.transform().SetLocalScale(Vec3(2));
    Step(25);  // half a second
    // 90 degrees a second over 25 steps give 45. One step turns 1.8 degrees, so the tolerance lets
    // no step be lost or added.
    EXPECT_NEAR(o.transform().LocalEuler().y, 45, 0.5f);
    EXPECT_NEAR(piece.transform().LocalScale().x, 0.5000005f, 1e-5f);
}

TEST_F(RunTest, ExplosionStartsEachBlastFromTheRecordedRestPose) {
    GameObject& o = GameObject::Create("Blast");
    GameObject& root = GameObject::Create("Pieces", &o.transform());
    GameObject& piece = GameObject::Create("Piece", &root.transform());
    piece.transform().SetLocalPosition({0.5f, 0, 0});
    // Switched off while the component is added and filled in, because the blast starts on
    // activation and needs its pieces, curves and time by then.
    o.SetActive(false);
    auto& blast = o.Add<Explosion>();
    blast.piesesRoot = &root.transform();
    blast.anim1 = Curve::Linear(0, 0, 1, 1);
    blast.anim2 = Curve::Linear(0, 1, 1, 0);
    blast.dist = 2;
    blast.time = 0.2f;
    o.SetActive(true);
    // Longer than the blast's 0.2 s, so both curves have reached their ends: the root is at 1 + 1
    // * 2 = 3 and the piece at 0.
    Step(12);  // 0.24 s
    EXPECT_FALSE(blast.Running());
    EXPECT_NEAR(root.transform().LocalScale().x, 3, 1e-4f) << "rest scale 1 plus anim1(1) times dist";
    EXPECT_NEAR(piece.transform().LocalScale().x, 0, 1e-4f);
    // Something else moved a piece meanwhile: the next blast puts it back first.
    piece.transform().SetLocalPosition({4, 4, 4});
    o.SetActive(false);
    // No step follows before the checks, so the rest pose has to be restored by the activation
    // itself and not by the first update.
    o.SetActive(true);
    EXPECT_EQ(piece.transform().LocalPosition(), Vec3(0.5f, 0, 0));
    EXPECT_EQ(piece.transform().LocalScale(), Vec3(1));
    EXPECT_TRUE(blast.Running());
}

TEST_F(RunTest, SyncedFloatersBobInPhase) {
    auto floater = [](bool sync) -> GameObject& {
        GameObject& o = GameObject::Create("Floater");
        GameObject& p1 = GameObject::Create("P1", &o.transform());
        GameObject& p2 = GameObject::Create("P2", &o.transform());
        auto& f = o.Add<Floating_FX>();
        f.isSync = sync;
        f.p1 = &p1.transform();
        f.p2 = &p2.transform();
        return p1;
    };
    GameObject& a = floater(true);
    GameObject& b = floater(true);
    GameObject& c = floater(false);
    // Some way into the motion, so that a floater with a phase of its own has a place different
    // from the synced pair.
    Step(17);
    EXPECT_EQ(a.transform().LocalPosition(), b.transform().LocalPosition());
    EXPECT_LE(std::abs(a.transform().LocalPosition().y), 0.2f);
    EXPECT_NE(a.transform().LocalPosition(), c.transform().LocalPosition());
}

// The hammer piece as it plays: its clip's events sweep the swoosh in and out and raise the dust, and the
// crack on the deck lies where the mallet lands.
TEST_F(RunTest, TheHammersStrikeSweepsItsTrailRaisesDustAndLeavesItsCrack) {
    RunLayers::Define();
    const engine::Template* piece = nullptr;
    for (const engine::Template* t : content::hazards::ObstacleSet())
        if (t->Name() == "ObstacleHammer") piece = t;
    ASSERT_NE(piece, nullptr);
    GameObject& hammer = piece->Instantiate();
    auto* trails = hammer.GetComponent<Trails_Anim>();
    ASSERT_NE(trails, nullptr);
    auto* down = trails->trail_L.Get();
    auto* dust = trails->puff_L.Get();
    ASSERT_TRUE(down && dust && trails->trail_R && trails->puff_R);
    Step();
    EXPECT_FLOAT_EQ(Trails_Anim::Offset(*down).x, 1) << "hidden until the mallet falls";
    // The swoosh and the dust come and go within the beat, so their extremes are kept on the way;
    // the state after the loop would show neither.
    float lowest = 1;
    int dustSeen = 0;
    // 110 steps make 2.2 s, a little more than the beat, so the whole strike is seen wherever in
    // the beat the loop starts.
    for (int i = 0; i < 110; ++i) {  // one 2 s beat
        Step();
        lowest = std::min(lowest, Trails_Anim::Offset(*down).x);
        dustSeen = std::max(dustSeen, dust->ParticleCount());
    }
    EXPECT_LT(lowest, 0.3f) << "the swoosh swept over the fall";
    EXPECT_FLOAT_EQ(Trails_Anim::Offset(*down).x, 1) << "and went again";
    EXPECT_GT(dustSeen, 5);
    auto* crack = hammer.GetComponentInChildren<HammerFX>(true);
    ASSERT_TRUE(crack && crack->sender);
    // Only x and z are held against the sender; the height is checked on its own, against the
    // deck.
    EXPECT_NEAR(crack->transform().Position().x, crack->sender->Position().x, 1e-4f);
    EXPECT_NEAR(crack->transform().Position().z, crack->sender->Position().z, 1e-4f);
    EXPECT_LT(crack->transform().Position().y, 0.05f) << "on the deck";
}

}  // namespace
}  // namespace runtest
