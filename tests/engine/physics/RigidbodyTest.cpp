// Motion of one body: force modes, drag, gravity, constraints, kinematic moves, following the transform.
#include <functional>

#include "Harness.h"
#include "engine/core/Template.h"

namespace physicstest {
namespace {

// Expected values are built from the step length, so they follow it if it changes.
constexpr float kDt = Time::kPhysicsStep;

TEST_F(PhysicsTest, EachForceModeChangesVelocityByItsRule) {
    struct Case {
        ForceMode mode;
        float expected;  // dv along x for a push of 10 on a 2 kg body over one step
    };
    // For a push of 10 on 2 kg, Impulse gives 10 / 2 = 5 and VelocityChange gives 10. Force and
    // Acceleration are the same two values times the step length, since they act over time.
    for (Case c : {Case{ForceMode::Force, 10.f / 2 * kDt}, Case{ForceMode::Acceleration, 10.f * kDt},
                   Case{ForceMode::Impulse, 10.f / 2}, Case{ForceMode::VelocityChange, 10.f}}) {
        GameObject& o = Ball("ball", {0, 10, 0}, {.mass = 2, .angularDrag = 0, .useGravity = false});
        auto& rb = *o.GetComponent<Rigidbody>();
        Step();  // in the simulation
        rb.AddForce({10, 0, 0}, c.mode);
        EXPECT_FLOAT_EQ(rb.Velocity().x, 0) << "applied at the next step, not at once";
        Step();
        EXPECT_NEAR(rb.Velocity().x, c.expected, 1e-5f) << int(c.mode);
        // A second step without a new push must leave the velocity alone, which shows that the
        // stored force was used up by the first.
        Step();
        EXPECT_NEAR(rb.Velocity().x, c.expected, 1e-5f) << "applied once: " << int(c.mode);
        // The next ball is created at the same place, so this one has to be gone first or the two
        // would collide.
        GameObject::Destroy(o);
        Step();
    }
}

TEST_F(PhysicsTest, ForcesAccumulateUntilTheStepAndSkipKinematicBodies) {
    GameObject& o = Ball("ball", {0, 10, 0}, {.mass = 1, .useGravity = false});
    // Placed 5 units away, so the two bodies cannot touch and affect each other.
    GameObject& k = Ball("kinematic", {5, 10, 0}, {.useGravity = false, .isKinematic = true});
    auto& rb = *o.GetComponent<Rigidbody>();
    auto& kb = *k.GetComponent<Rigidbody>();
    Step();
    rb.AddForce({1, 0, 0}, ForceMode::VelocityChange);
    rb.AddForce({0, 0, 2}, ForceMode::VelocityChange);
    kb.AddForce({100, 0, 0}, ForceMode::VelocityChange);
    // Setting a velocity directly has no effect on a kinematic body either: after the step its
    // speed is zero and it has not moved.
    kb.SetVelocity({3, 0, 0});
    Step();
    // Both pushes arrive in one step as their sum, (1, 0, 0) + (0, 0, 2).
    ExpectNear(rb.Velocity(), {1, 0, 2});
    ExpectNear(kb.Velocity(), {0, 0, 0});
    ExpectNear(k.transform().Position(), {5, 10, 0});
}

TEST_F(PhysicsTest, DragScalesVelocityByOneMinusDragTimesStep) {
    struct Case {
        float drag;
        float factor;  // per step
    };
    // With a drag of 80 the ball is expected to stop dead: the factor bottoms out at 0 instead of
    // turning negative, which would reverse the motion.
    for (Case c : {Case{0, 1}, Case{5, 1 - 5 * kDt}, Case{25, 1 - 25 * kDt}, Case{80, 0}}) {
        GameObject& o = Ball("ball", {0, 10, 0}, {.drag = c.drag, .useGravity = false});
        auto& rb = *o.GetComponent<Rigidbody>();
        Step();
        rb.SetVelocity({10, 0, 0});
        Step();
        EXPECT_NEAR(rb.Velocity().x, 10 * c.factor, 1e-4f) << c.drag;
        Step();
        // The factor compounds, once per step, so after two steps it appears squared.
        EXPECT_NEAR(rb.Velocity().x, 10 * c.factor * c.factor, 1e-4f) << c.drag;
        GameObject::Destroy(o);
        Step();
    }
}

TEST_F(PhysicsTest, GravityActsOnlyWhereSwitchedOnAndFollowsTheSetting) {
    GameObject& on = Ball("on", {0, 10, 0});
    GameObject& off = Ball("off", {5, 10, 0}, {.useGravity = false});
    Step();
    Step();
    // Gravity adds 9.81 * kDt to the fall speed in each of the two steps.
    EXPECT_NEAR(on.GetComponent<Rigidbody>()->Velocity().y, -9.81f * kDt * 2, 1e-4f);
    EXPECT_LT(on.transform().Position().y, 10);
    ExpectNear(off.GetComponent<Rigidbody>()->Velocity(), {0, 0, 0});
    ExpectNear(off.transform().Position(), {5, 10, 0});

    Physics::SetGravity({0, 0, 0});
    // Clears the speed gained so far, so that whatever shows after the next step can come only
    // from gravity.
    on.GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
    Step();
    ExpectNear(on.GetComponent<Rigidbody>()->Velocity(), {0, 0, 0});
}

TEST_F(PhysicsTest, ConstraintsFreezeTheirAxes) {
    // Gravity stays on, so the frozen Y axis has something to resist. Zero angular drag keeps the
    // spin at exactly what the torque gives.
    GameObject& o = Ball("ball", {0, 10, 0},
                         {.angularDrag = 0, .constraints = kFreezePositionY | kFreezeRotationX | kFreezeRotationZ});
    auto& rb = *o.GetComponent<Rigidbody>();
    Step();
    rb.AddForce({1, 0, 1}, ForceMode::VelocityChange);
    // The same push goes to all three axes; only the Y part may survive, as X and Z rotation are
    // frozen.
    rb.AddTorque({5, 5, 5}, ForceMode::VelocityChange);
    Step(10);
    Vec3 p = o.transform().Position();
    EXPECT_FLOAT_EQ(p.y, 10) << "gravity does not move a frozen axis";
    EXPECT_GT(p.x, 0.1f);
    EXPECT_GT(p.z, 0.1f);
    ExpectNear(rb.AngularVelocity(), {0, 5, 0});

    // Constraints can be lifted on a live body: gravity takes hold again and lowers it within
    // three steps.
    rb.SetConstraints(kFreezeNone);
    Step(3);
    EXPECT_LT(o.transform().Position().y, 10);
}

TEST_F(PhysicsTest, TorqueUsesInertiaExceptInItsMassFreeModes) {
    // A 1 kg ball of radius 0.5 has inertia 0.4 * 1 * 0.25 = 0.1 about every axis.
    struct Case {
        ForceMode mode;
        float expected;
    };
    // Force and Impulse divide by the inertia, so a torque of 1 gives 1 / 0.1 = 10, times the step
    // length for Force. Acceleration and VelocityChange skip the division.
    for (Case c : {Case{ForceMode::Force, 1.f / 0.1f * kDt}, Case{ForceMode::Acceleration, 1.f * kDt},
                   Case{ForceMode::Impulse, 1.f / 0.1f}, Case{ForceMode::VelocityChange, 1.f}}) {
        GameObject& o = Ball("ball", {0, 10, 0}, {.angularDrag = 0, .useGravity = false});
        auto& rb = *o.GetComponent<Rigidbody>();
        Step();
        rb.AddTorque({0, 1, 0}, c.mode);
        Step();
        // The tolerance is 2% of the expected value, because the cases differ widely in size and
        // one fixed tolerance would be too loose for the small ones.
        EXPECT_NEAR(rb.AngularVelocity().y, c.expected, c.expected * 0.02f) << int(c.mode);
        GameObject::Destroy(o);
        Step();
    }
}

TEST_F(PhysicsTest, BodyFollowsWritesToItsTransformAndItsParentKeepingVelocity) {
    // The parent has no body of its own, so it moves only when its transform is written.
    GameObject& crowd = Make("crowd", {0, 0, 0});
    GameObject& o = Make("human", {0, 10, 0}, &crowd.transform());
    auto& rb = o.Add<Rigidbody>(RigidbodySettings{.useGravity = false});
    o.Add<SphereCollider>();
    Step();
    rb.SetVelocity({1, 0, 0});
    Step();
    ExpectNear(o.transform().Position(), {kDt, 10, 0});

    crowd.transform().SetPosition({0, 0, 5});  // the parent moves: the body comes along
    Step();
    // The parent's shift of 5 along z is added to the body's own travel of two steps along x.
    ExpectNear(o.transform().Position(), {2 * kDt, 10, 5});
    o.transform().SetPosition({-3, 4, 0});  // a direct write teleports
    Step();
    // The step starts from the written position and still applies the velocity of 1, hence the
    // extra kDt along x.
    ExpectNear(o.transform().Position(), {-3 + kDt, 4, 0});
    ExpectNear(rb.Velocity(), {1, 0, 0});
}

TEST_F(PhysicsTest, SimulatedPoseIsWrittenBackToTheTransform) {
    Floor();
    GameObject& o = Ball("ball", {0, 3, 0});
    // Long enough to fall from y 3 and settle with the centre one radius, 0.5, above the floor.
    Step(150);
    EXPECT_NEAR(o.transform().Position().y, 0.5f, 0.03f) << "rests on the floor";
    // The sphere has no offset, so its centre of mass coincides with the object's origin.
    EXPECT_NEAR(o.GetComponent<Rigidbody>()->WorldCenterOfMass().y, o.transform().Position().y, 1e-5f);
}

TEST_F(PhysicsTest, CentreOfMassOfAnOffsetColliderIsItsCentre) {
    Floor();
    // A figure whose origin is at its feet: the capsule's centre is 1 m up. Knocked over, it must turn
    // about its middle and stay above the floor, not sink into it.
    GameObject& o = Make("figure", {0, 0.01f, 0});
    auto& rb = o.Add<Rigidbody>();
    // The height of 2 includes the round caps: with the centre at 1, the lowest point is at the
    // object's origin.
    o.Add<CapsuleCollider>(CapsuleShape{.radius = 0.3f, .height = 2, .center = {0, 1, 0}});
    Step();
    ExpectNear(rb.WorldCenterOfMass(), {0, 1.01f, 0}, 0.01f);  // after one step of falling
    // A spin about z tips the figure over sideways.
    rb.AddTorque({0, 0, 2}, ForceMode::VelocityChange);
    Step(200);
    // Once the capsule lies flat, its centre is one radius, 0.3, above the floor.
    EXPECT_NEAR(rb.WorldCenterOfMass().y, 0.3f, 0.05f) << "lying on its side";
}

TEST_F(PhysicsTest, KinematicBodyMovesByMovePositionAndPushesDynamicOnes) {
    Floor();
    GameObject& pusher = Make("pusher", {-3, 0.5f, 0});
    auto& kb = pusher.Add<Rigidbody>(RigidbodySettings{.isKinematic = true});
    pusher.Add<BoxCollider>();
    GameObject& ball = Ball("ball", {0, 0.5f, 0});
    // Lets both bodies settle before the push starts.
    Step(10);
    for (int i = 1; i <= 100; ++i) {
        // A target has to be given for each step. It is computed from i, not added up, so after
        // 100 steps it is -3 + 5 = 2 without gathered rounding error.
        kb.MovePosition({-3 + 0.05f * i, 0.5f, 0});
        Step();
    }
    ExpectNear(pusher.transform().Position(), {2, 0.5f, 0}, 1e-4f);
    // The box's front face ends at 2 + 0.5 = 2.5. A ball centre beyond that was pushed along, not
    // passed through.
    EXPECT_GT(ball.transform().Position().x, 2.5f) << "pushed ahead of the box";
    // The speed follows from the move: 0.05 units per step divided by the step length.
    ExpectNear(kb.Velocity(), {0.05f / Time::kPhysicsStep, 0, 0}, 1e-3f);
    pusher.transform().SetPosition({-20, 0.5f, 0});  // a write is a teleport, with no speed to push with
    Step();
    ExpectNear(kb.Velocity(), {0, 0, 0}, 1e-3f);
}

TEST_F(PhysicsTest, SleepingBodyWakesWhenPushed) {
    Floor();
    GameObject& o = Ball("ball", {0, 0.5f, 0});
    auto& rb = *o.GetComponent<Rigidbody>();
    // Enough quiet steps for the resting body to fall asleep, which the rest of the test depends
    // on.
    Step(200);
    EXPECT_TRUE(rb.IsSleeping());
    rb.AddForce({0, 5, 0}, ForceMode::VelocityChange);
    Step();
    EXPECT_FALSE(rb.IsSleeping());
    // One step at a speed of about 5 lifts the ball clear of its resting height of 0.5.
    EXPECT_GT(o.transform().Position().y, 0.55f);
}

TEST_F(PhysicsTest, SleepingBodyWakesWhenItsSupportMovesOrGoes) {
    GameObject& floor = Floor();
    GameObject& o = Ball("ball", {0, 0.5f, 0});
    auto& rb = *o.GetComponent<Rigidbody>();
    Step(200);
    ASSERT_TRUE(rb.IsSleeping());
    // The floor has no body and is moved by writing its transform. Its top goes from 0 to 50 *
    // 0.02 = 1, so the ball must end at 1.5; a ball left asleep would stay at 0.5.
    for (int i = 1; i <= 50; ++i) {  // the floor rises by 1 m under it
        floor.transform().SetPosition({0, -0.5f + 0.02f * i, 0});
        Step();
    }
    Step(10);
    EXPECT_NEAR(o.transform().Position().y, 1.5f, 0.05f);
    Step(200);
    // The body has to be asleep again, or the next part would not show that losing the support
    // wakes it.
    ASSERT_TRUE(rb.IsSleeping());
    // Only the collider is switched off; the floor object stays in the scene.
    floor.GetComponent<Collider>()->SetEnabled(false);
    Step(20);
    EXPECT_LT(o.transform().Position().y, 1.f) << "falls once the floor is gone";
}

TEST_F(PhysicsTest, ShapeChangesActOnTheNextStep) {
    Floor();
    GameObject& o = Ball("ball", {0, 0.5f, 0});
    auto& sphere = *o.GetComponent<SphereCollider>();
    Step(20);
    // The larger sphere starts out 0.5 deep in the floor, and contact has to push it up until its
    // centre is at 1.
    sphere.SetRadius(1);
    Step(40);
    EXPECT_NEAR(o.transform().Position().y, 1, 0.03f);
    o.GetComponent<Rigidbody>()->SetEnabled(false);  // static now, with its shape kept
    sphere.SetRadius(2);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    // The centre stays near y 1 and the radius is now 2, so the top is at 3. No step runs after
    // SetRadius, so the ray itself has to see the new shape.
    EXPECT_NEAR(hit.point.y, 3, 0.03f);
}

TEST_F(PhysicsTest, ABodyLeftWithoutCollidersFallsThroughUnseenAndLandsOnceOneIsBack) {
    Floor();
    GameObject& o = Ball("ball", {0, 0.5f, 0});
    auto& sphere = *o.GetComponent<SphereCollider>();
    Step(20);
    // The body stays enabled, so it goes on being moved by gravity with nothing to collide with.
    sphere.SetEnabled(false);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0.5f, -5}, {0, 0, 1}, hit, 10)) << "its shape is gone at once";
    Step(25);
    EXPECT_LT(o.transform().Position().y, 0) << "it keeps moving, through the floor";
    // The ball is lifted above the floor before its shape returns; enabled where it was, it would
    // come back under or inside the floor.
    o.transform().SetPosition({0, 2, 0});
    sphere.SetEnabled(true);
    Step(80);
    EXPECT_NEAR(o.transform().Position().y, 0.5f, 0.03f) << "back in the world, it rests on the floor";
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, -5}, {0, 0, 1}, hit, 10));
    EXPECT_EQ(hit.collider, &sphere);
}

TEST_F(PhysicsTest, CollidersFollowScale) {
    Floor();
    GameObject& o = Ball("ball", {0, 5, 0});
    o.transform().SetLocalScale({2, 1, 1});  // a sphere takes the largest axis: radius 1
    Step(200);
    // Unscaled it would rest at 0.5, so a height of 1 shows that the scale reached the shape.
    EXPECT_NEAR(o.transform().Position().y, 1, 0.03f);
}

TEST_F(PhysicsTest, EveryShapeRestsOnItsLowestPoint) {
    Floor();
    struct Case {
        const char* name;
        std::function<void(GameObject&)> add;
        float height;  // of the object's origin at rest
    };
    // Each height is the distance from the origin down to the shape's lowest point. A box 2 tall
    // gives 1, an upright capsule of total height 2 gives 1, and the same capsule laid along x
    // gives its radius, 0.3.
    std::vector<Case> cases = {
        {"sphere", [](GameObject& o) { o.Add<SphereCollider>(SphereShape{.radius = 0.3f}); }, 0.3f},
        {"box",
         [](GameObject& o) {
             o.Add<BoxCollider>(BoxShape{.size = {1, 2, 1}});
         },
         1},
        {"capsule", [](GameObject& o) { o.Add<CapsuleCollider>(CapsuleShape{.radius = 0.3f, .height = 2}); }, 1},
        {"lying capsule",
         [](GameObject& o) { o.Add<CapsuleCollider>(CapsuleShape{.radius = 0.3f, .height = 2, .direction = 0}); },
         0.3f},
        {"cylinder", [](GameObject& o) { o.Add<CylinderCollider>(CylinderShape{.radius = 0.4f, .height = 1.2f}); },
         0.6f},
        {"cone", [](GameObject& o) { o.Add<ConeCollider>(ConeShape{.radius = 0.5f, .height = 1}); }, 0.5f},
        {"hull",
         [](GameObject& o) {
             // The three base points are at y -0.2, so the origin rests at 0.2, wherever the
             // hull's centre of mass lies.
             o.Add<HullCollider>(
                 HullShape{.points = {{-0.5f, -0.2f, -0.5f}, {0.5f, -0.2f, -0.5f}, {0, -0.2f, 0.5f}, {0, 0.8f, 0}}});
         },
         0.2f},
        {"offset box",
         [](GameObject& o) {
             // The centre is raised by half the default height, so the bottom is level with the
             // origin.
             o.Add<BoxCollider>(BoxShape{.center = {0, 0.5f, 0}});
         },
         0},
        {"thin box",
         [](GameObject& o) {
             // Half of 0.02 is 0.01, so with the tolerance below the box may rest anywhere from 0
             // to 0.02.
             o.Add<BoxCollider>(BoxShape{.size = {1, 0.02f, 1}});
         },
         0.01f},
    };
    std::vector<GameObject*> made;
    float x = -12;
    for (const Case& c : cases) {
        // x grows before it is used: the nine objects stand at -9, -6 and so on up to 15, within
        // the floor's edge at 20 and too far apart to touch.
        GameObject& o = Make(c.name, {x += 3, 2, 0});
        // Frozen rotation keeps the shapes from tipping over, which would change which point is
        // lowest.
        o.Add<Rigidbody>(RigidbodySettings{.constraints = kFreezeRotation});
        c.add(o);
        made.push_back(&o);
    }
    Step(150);
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_NEAR(made[i]->transform().Position().y, cases[i].height, 0.01f) << cases[i].name;
}

TEST_F(PhysicsTest, ColliderBelongsToTheNearestBodyAboveItElseIsStatic) {
    GameObject& top = Make("top", {0, 10, 0});
    auto& topBody = top.Add<Rigidbody>(RigidbodySettings{.useGravity = false});
    GameObject& middle = Make("middle", {0, 10, 0}, &top.transform());
    GameObject& leaf = Make("leaf", {0, 10, 0}, &middle.transform());
    // Two levels below the body: the search upward must pass through the middle object, which has
    // no body yet.
    auto& sphere = leaf.Add<SphereCollider>();
    GameObject& loose = Make("loose", {5, 10, 0});
    auto& box = loose.Add<BoxCollider>();
    Step();
    EXPECT_EQ(sphere.AttachedRigidbody(), &topBody);
    EXPECT_EQ(box.AttachedRigidbody(), nullptr);

    auto& middleBody = middle.Add<Rigidbody>(RigidbodySettings{.useGravity = false});
    Step();
    EXPECT_EQ(sphere.AttachedRigidbody(), &middleBody);
    // A disabled body is passed over in the search, so the sphere goes back to the next one above.
    middleBody.SetEnabled(false);
    Step();
    EXPECT_EQ(sphere.AttachedRigidbody(), &topBody);
    topBody.SetEnabled(false);
    Step();
    EXPECT_EQ(sphere.AttachedRigidbody(), nullptr) << "static now";

    // The box keeps its world position under the new parent, which is why the ray below still
    // finds it at x 5, y 10.
    loose.transform().SetParent(&middle.transform());
    // The top body is still disabled, so the middle one is the only body the box can belong to.
    middleBody.SetEnabled(true);
    Step();
    EXPECT_EQ(box.AttachedRigidbody(), &middleBody) << "moved under a body";
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({5, 10, -5}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.rigidbody, &middleBody);
}

TEST_F(PhysicsTest, BodyBuiltByATemplateTakesItsPlacedPose) {
    GameObject& o = InstantiateWith(
        [](GameObject& root) {
            root.Add<Rigidbody>(RigidbodySettings{.useGravity = false});
            GameObject& part = GameObject::Create("part", &root.transform());
            part.transform().SetLocalPosition({1, 0, 0});
            part.Add<BoxCollider>();
        },
        "thing");
    // Body and collider were added before this move, so the simulation must take the pose found
    // here, not the one at creation.
    o.transform().SetPosition({0, 0, 7});
    Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 0, 0}, {0, 0, 1}, hit));
    // The part sits at z 7 and is 1 deep, so its face is at 6.5.
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
    ExpectNear(o.transform().Position(), {0, 0, 7});
}

TEST_F(PhysicsTest, SameInputsGiveTheSameSimulation) {
    auto run = [this] {
        Floor();
        std::vector<GameObject*> balls;
        // The balls start 1.1 apart in height, more than their diameter of 1, so none overlap; the
        // small sideways offsets make the pile collapse. Ball 7, for example, starts at (0.6, 8.7,
        // 0.2).
        for (int i = 0; i < 30; ++i) balls.push_back(&Ball("ball", {0.3f * (i % 5), 1 + 1.1f * i, 0.2f * (i % 3)}));
        Step(120);
        // The hash has to be taken while the simulation still exists, before the shutdown.
        uint64_t h = Physics::StateHash();
        // The restart gives the second run an empty scene and leaves a running engine for TearDown
        // to close. The clock is not set back, so the result must not depend on the absolute time.
        Engine::Shutdown();
        Engine::Init({&clock, 1});
        return h;
    };
    uint64_t first = run();
    EXPECT_EQ(first, run());
}

}  // namespace
}  // namespace physicstest
