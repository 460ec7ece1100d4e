// Rays, sphere casts, sphere overlaps and explosions.
#include "Harness.h"
#include "engine/core/Layers.h"

namespace physicstest {
namespace {

TEST_F(PhysicsTest, RaycastFindsTheClosestAndRaycastAllSortsByDistance) {
    Layers::Define(8, "LOCATION");
    // Created far to near, so creation order and distance order differ.
    GameObject& far = Make("far", {0, 0, 9});
    // Default boxes are 1 wide, so along the ray the near faces lie at z 2.5 (trigger), 5.5 (near)
    // and 8.5 (far).
    far.Add<BoxCollider>();
    GameObject& trigger = Make("trigger", {0, 0, 3});
    trigger.Add<BoxCollider>(BoxShape{.isTrigger = true});
    GameObject& near = Make("near", {0, 0, 6});
    near.Add<BoxCollider>();
    near.SetLayer(8);

    RaycastHit hit;
    // The direction has length 2 on purpose: the distance must still come out in world units, 3 -
    // 0.5 = 2.5, not halved.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit));
    EXPECT_EQ(hit.gameObject(), &trigger);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    ExpectNear(hit.point, {0, 0, 2.5f}, 1e-3f);
    ExpectNear(hit.normal, {0, 0, -1}, 1e-3f);

    // With triggers ignored the box at z 3 is passed over and the next one along the ray is hit.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, kAllLayers, QueryTriggers::Ignore));
    EXPECT_EQ(hit.gameObject(), &near);
    // The inverted mask also drops layer 8, which leaves only the farthest box.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, ~Layers::Mask({"LOCATION"}), QueryTriggers::Ignore));
    EXPECT_EQ(hit.gameObject(), &far);
    // The first face is 2.5 away, past the reach of 2. Triggers count by default, so the trigger
    // box would have been hit had it been nearer.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 2)) << "out of reach";
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 1, 0}, hit));

    std::vector<RaycastHit> all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].gameObject(), &trigger);
    EXPECT_EQ(all[1].gameObject(), &near);
    EXPECT_EQ(all[2].gameObject(), &far);
}

TEST_F(PhysicsTest, RayHitsAChildColliderOfABodyAndNamesBoth) {
    GameObject& body = Make("body", {0, 0, 5});
    auto& rb = body.Add<Rigidbody>(RigidbodySettings{.useGravity = false});
    // Spans y 1.7 to 2.3, clear of the ray at y 0, so only the arm's box can be hit.
    body.Add<SphereCollider>(SphereShape{.radius = 0.3f, .center = {0, 2, 0}});
    GameObject& arm = Make("arm", {0, 0, 5}, &body.transform());
    auto& armBox = arm.Add<BoxCollider>(BoxShape{.size = {1, 0.5f, 0.5f}});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit)) << "seen before the first step";
    EXPECT_EQ(hit.collider, &armBox);
    // The arm has no body of its own; the hit names the parent's body next to the child's
    // collider.
    EXPECT_EQ(hit.rigidbody, &rb);
    // The box is 0.5 deep, so its front face is at 5 - 0.25 = 4.75.
    EXPECT_NEAR(hit.distance, 4.75f, 1e-3f);

    body.transform().SetPosition({0, 0, 8});  // a write moves what the ray sees, without a step
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // Only the parent was written. The child box follows it to z 8, and its face to 8 - 0.25 =
    // 7.75.
    EXPECT_NEAR(hit.distance, 7.75f, 1e-3f);
}

TEST_F(PhysicsTest, OverlapSphereReturnsTouchingCollidersInCreationOrder) {
    Layers::Define(8, "PLAYER");
    std::vector<GameObject*> made;
    for (float x : {1.5f, -1.f, 0.5f, 4.f}) {  // the last is out of reach
        GameObject& o = Make("h", {x, 0, 0});
        o.Add<SphereCollider>(SphereShape{.radius = 0.5f});
        o.SetLayer(8);
        made.push_back(&o);
    }
    GameObject& other = Make("other", {0, 0, 0.5f});
    other.Add<BoxCollider>(BoxShape{.isTrigger = true});

    // A ball touches when its centre is within 1.2 + 0.5 = 1.7. The one at x 1.5 counts although
    // its centre lies outside the query sphere; the one at 4 does not.
    auto found = Physics::OverlapSphere({0, 0, 0}, 1.2f, Layers::Mask({"PLAYER"}));
    ASSERT_EQ(found.size(), 3u);
    // Creation order is 1.5, -1, 0.5, while order by distance would be 0.5, -1, 1.5, so a result
    // sorted by distance fails here.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(&found[i]->gameObject(), made[i]);
    // Without a mask the trigger box on the other layer joins the three balls; ignoring triggers
    // takes it out again.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.2f).size(), 4u);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.2f, kAllLayers, QueryTriggers::Ignore).size(), 3u);
    EXPECT_TRUE(Physics::OverlapSphere({0, 50, 0}, 1).empty());

    // A body of two colliders, one in reach: that one is reported, on its own layer.
    GameObject& body = Make("body", {0, 10, 0});
    body.Add<Rigidbody>(RigidbodySettings{.useGravity = false});
    // The offset puts this sphere at world y 13, three units above the foot, so a query of radius
    // 0.5 can reach only one of them.
    auto& head = body.Add<SphereCollider>(SphereShape{.radius = 0.3f, .center = {0, 3, 0}});
    GameObject& foot = Make("foot", {0, 10, 0}, &body.transform());
    auto& footBall = foot.Add<SphereCollider>(SphereShape{.radius = 0.3f});
    foot.SetLayer(8);
    EXPECT_EQ(Physics::OverlapSphere({0, 10, 0}, 0.5f), (std::vector<Collider*>{&footBall}));
    EXPECT_EQ(Physics::OverlapSphere({0, 13, 0}, 0.5f), (std::vector<Collider*>{&head}));
    // The foot's layer 8 does not spread to its body: the head is matched by the layer of its own
    // object, which was not changed.
    EXPECT_TRUE(Physics::OverlapSphere({0, 13, 0}, 0.5f, Layers::Mask({"PLAYER"})).empty());
}

TEST_F(PhysicsTest, QueriesInOneFrameSeeMovesAndLayerChangesBetweenThem) {
    // Queries skip walking the scene while nothing changed: a change between two of them must still show.
    Layers::Define(8, "PLAYER");
    GameObject& ball = Make("ball", {0, 0, 0});
    auto& collider = ball.Add<SphereCollider>(SphereShape{.radius = 0.5f});
    const uint32_t player = Layers::Mask({"PLAYER"});
    // The ball is in reach but not yet on the PLAYER layer. The second, identical query covers the
    // case where nothing changed since the first.
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.2f, player).empty());
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.2f, player).empty()) << "unchanged";
    ball.SetLayer(8);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.2f, player), (std::vector<Collider*>{&collider}));
    // No step runs in this test, so the queries themselves have to pick up the new position: gone
    // from the origin, present at x 5.
    ball.transform().SetPosition({5, 0, 0});
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.2f, player).empty());
    EXPECT_EQ(Physics::OverlapSphere({5, 0, 0}, 0.2f, player).size(), 1u);
    ball.SetLayerRecursively(0);
    EXPECT_TRUE(Physics::OverlapSphere({5, 0, 0}, 0.2f, player).empty());
}

TEST_F(PhysicsTest, SphereCastStopsWhereTheSphereTouches) {
    GameObject& wall = Make("wall", {0, 0, 10});
    wall.Add<BoxCollider>(BoxShape{.size = {4, 4, 1}});
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject(), &wall);
    // The distance is how far the sphere's centre travels: the wall's face is at 10 - 0.5 = 9.5,
    // and the centre stops a radius short of it, at 9. The hit point lies on the wall instead.
    EXPECT_NEAR(hit.distance, 9, 0.05f);
    EXPECT_NEAR(hit.point.z, 9.5f, 0.05f);
    // The centre would need to travel 9, so a reach of 8 falls short.
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 8));
}

TEST_F(PhysicsTest, ExplosionPushesAwayWithLinearFalloffInsideItsRadius) {
    constexpr float kDt = Time::kPhysicsStep;
    struct Case {
        Vec3 at;
        float upwards;
        Vec3 expected;  // velocity after one step of an explosion of force 100 at the origin, radius 4
    };
    // The force scales by 1 - distance / radius: at 2 of 4 it is half, at 1 of 4 three quarters.
    // In the last case the centre drops by 4, so the distance is sqrt(3 * 3 + 4 * 4) = 5, beyond
    // the radius.
    for (Case c : {Case{{2, 0, 0}, 0, {100 * 0.5f * kDt, 0, 0}},     // halfway: half the force
                   Case{{0, 0, -1}, 0, {0, 0, -100 * 0.75f * kDt}},  //
                   Case{{5, 0, 0}, 0, {0, 0, 0}},                    // outside the radius
                   Case{{3, 0, 0}, 4, {100 * 0.0f * kDt, 0, 0}}}) {  // 5 from the lowered centre: outside
        GameObject& o = Ball("block", c.at, {.useGravity = false});
        auto& rb = *o.GetComponent<Rigidbody>();
        // Brings the new body into the simulation before it is pushed.
        Step();
        rb.AddExplosionForce(100, {0, 0, 0}, 4, c.upwards);
        Step();
        ExpectNear(rb.Velocity(), c.expected, 1e-4f);
        // Removed before the next case, whose block may be placed close to this one.
        GameObject::Destroy(o);
        Step();
    }
    // The upwards modifier lowers the centre, so the push gains a lift.
    GameObject& o = Ball("block", {2, 0, 0}, {.useGravity = false});
    auto& rb = *o.GetComponent<Rigidbody>();
    Step();
    // The centre drops to y -1, so the block is sqrt(5), about 2.24, away: still inside the radius
    // of 4, and pushed along both +x and +y.
    rb.AddExplosionForce(100, {0, 0, 0}, 4, 1);
    Step();
    EXPECT_GT(rb.Velocity().y, 0);
    EXPECT_GT(rb.Velocity().x, 0);
}

}  // namespace
}  // namespace physicstest
