/*
 * Pins down how a single figure is pulled, jumps and leaves play for the cannon. The pull is
 * checked first as a plain function and then through the physics body, where one Step is exactly
 * one physics step.
 */
#include <gtest/gtest.h>

#include "RunFixture.h"
#include "engine/core/Curve.h"

namespace runtest {

TEST(HumanPull, DoublesBeyondEachThreshold) {
    // Distance to the target against the pull of the default strength 15.
    for (auto [distance, pull] : {std::pair{3.f, 15.f}, {4.f, 30.f}, {6.f, 60.f}, {8.f, 120.f}, {0.f, 0.f}}) {
        // The start is away from the origin, so a result taken from the target's position instead
        // of the difference would fail. At distance 0 there is no direction, and the pull must be
        // zero rather than not a number.
        Vec3 a = Human::PullAcceleration({1, 0, 2}, {1, 0, 2 + distance}, 15);
        EXPECT_NEAR(glm::length(a), pull, 1e-4f) << distance;
        if (distance > 0) { EXPECT_NEAR(a.z, pull, 1e-4f) << "pulls towards the target"; }
    }
}

TEST_F(RunTest, APulledFigureAcceleratesTowardsItsTargetRegardlessOfMass) {
    GameObject& target = GameObject::Create("Target");
    target.transform().SetPosition({0, 0, 6});
    Human* h = PlayerFigure().Instantiate().GetComponent<Human>();
    // The template's drag of 3 would eat into the speed compared below.
    h->Rb()->SetDrag(0);
    // Were the pull applied as a force, a mass of 5 would cut the speed to a fifth.
    h->Rb()->SetMass(5);
    h->SetTargetMove(&target.transform());
    Step();
    // 6 units away: four times the base pull, as an acceleration over one step.
    EXPECT_NEAR(h->Rb()->Velocity().z, 60 * Time::kPhysicsStep, 1e-3f);

    // The factor multiplies the base strength: 15 * 4 = 60. Without one the figure's own
    // multiplier applies, here 45 / 15 = 3.
    h->SetTargetFightPoint(&target.transform(), 4);
    EXPECT_FLOAT_EQ(h->CoeffSpeedMove(), 60);
    h->SetTargetFightPoint(&target.transform());
    EXPECT_FLOAT_EQ(h->CoeffSpeedMove(), 45);
    h->SetTargetMove(nullptr);
    const Vec3 v = h->Rb()->Velocity();
    Step();
    EXPECT_NEAR(h->Rb()->Velocity().z, v.z, 1e-4f) << "no target, no pull";
}

TEST_F(RunTest, TheFightMultiplierFollowsThePhysicsStep) {
    // Set before the figure is made, as the multiplier is read with no frame in between.
    Time::SetPhysicsStep(0.01f);
    Human* h = PlayerFigure().Instantiate().GetComponent<Human>();
    EXPECT_FLOAT_EQ(h->_coeffForceToFight, 1.5f);
    // The step is static state that Step relies on, so it must be put back for later tests.
    Time::SetPhysicsStep(Time::kPhysicsStep);
}

TEST_F(RunTest, AJumpWhoseCurveEndsAtOnceLandsAtZero) {
    Human* h = PlayerFigure().Instantiate().GetComponent<Human>();
    h->transform().SetPosition({1, 2, 3});
    // A single key at time 0 leaves nothing to play, so the jump lands within the call: y goes
    // from 2 to 0, x and z stay.
    h->Jump(Curve{{0, 5}});
    EXPECT_FALSE(h->IsJump());
    EXPECT_EQ(h->transform().Position(), Vec3(1, 0, 3));

    h->Jump(Curve::Linear(0, 0, 0.1f, 1));
    EXPECT_TRUE(h->IsJump());
    h->Jump(Curve::Linear(0, 0, 5, 1));  // ignored while the first runs
    // Long enough for the 0.1 second jump but not for the 5 second one, which would still be
    // running had it replaced the first.
    Step(8);
    EXPECT_FALSE(h->IsJump());
    EXPECT_FLOAT_EQ(h->transform().Position().y, 0);
}

TEST_F(RunTest, AFigureLoadedIntoTheCannonStillCountsInItsCrowd) {
    Crowd& crowd = MakeCrowd(PlayerFigure(), 3, true);
    ASSERT_EQ(crowd.CountHuman(), 3);
    crowd.Humans()[1]->Charging();
    Step();
    EXPECT_EQ(crowd.CountHuman(), 3);
    EXPECT_TRUE(crowd.Humans()[1]->MarkForDestroy());
    EXPECT_FALSE(crowd.Humans()[1]->gameObject().ActiveSelf());
}

}  // namespace runtest
