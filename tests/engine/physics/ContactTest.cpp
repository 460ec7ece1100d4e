// Contact events: collisions and triggers, who hears them, filters, and safety when things go away.
#include <algorithm>
#include <utility>
#include <vector>

#include "Harness.h"
#include "engine/core/Layers.h"

namespace physicstest {
namespace {

bool Contains(const Lines& lines, const std::string& s) {
    return std::find(lines.begin(), lines.end(), s) != lines.end();
}
int Count(const Lines& lines, const std::string& s) { return int(std::count(lines.begin(), lines.end(), s)); }

// The figure's only collider sits on a child, so one contact has three listeners: the child, the
// parent that owns the body, and the floor. The floor's line names foot, the collider's object,
// not human.
TEST_F(PhysicsTest, ChildColliderReportsThroughItsParentsBodyAndBothObjectsHear) {
    GameObject& floor = Floor();
    floor.Add<Listener>();
    GameObject& human = Make("human", {0, 2, 0});
    auto& rb = human.Add<Rigidbody>();
    human.Add<Listener>();
    GameObject& foot = Make("foot", {0, 1.5f, 0}, &human.transform());
    auto& sphere = foot.Add<SphereCollider>(SphereShape{.radius = 0.25f});
    foot.Add<Listener>();
    Step();
    EXPECT_EQ(sphere.AttachedRigidbody(), &rb);

    // The foot's centre falls 1.25 m, from 1.5 to its radius of 0.25, in about 0.5 s or 25 steps
    // of 0.02 s. The remaining steps supply the stays counted at the end.
    Step(60);
    Lines heard = Take();
    EXPECT_EQ(Count(heard, "foot.CollisionEnter:floor"), 1);
    EXPECT_EQ(Count(heard, "human.CollisionEnter:floor"), 1);
    EXPECT_EQ(Count(heard, "floor.CollisionEnter:foot"), 1);
    EXPECT_EQ(heard.size(), 3u) << "nothing else, and the floor hears the pair once";

    const Collision& seen = floor.GetComponent<Listener>()->last;
    EXPECT_EQ(seen.collider, &sphere);
    EXPECT_EQ(seen.rigidbody, &rb);
    EXPECT_GE(seen.contactCount, 1);
    ExpectNear(seen.normal, {0, -1, 0}, 1e-3f);  // towards the floor, from the ball
    const Collision& felt = human.GetComponent<Listener>()->last;
    // Although this listener sits on the parent, thisCollider is the child's sphere. The rigidbody
    // field names the other side's body, and the floor has none.
    EXPECT_EQ(felt.thisCollider, &sphere);
    EXPECT_EQ(felt.rigidbody, nullptr);
    ExpectNear(felt.normal, {0, 1, 0}, 1e-3f);
    EXPECT_GT(floor.GetComponent<Listener>()->stays, 10);
}

TEST_F(PhysicsTest, TwoBallsMeetRestOnEachOtherAndPartAgain) {
    Floor();
    GameObject& low = Ball("low", {0, 0.5f, 0});
    low.Add<Listener>();
    // Two balls of radius 0.5 stacked on the floor have centres at 0.5 and 1.5, so this one starts
    // 0.1 m above its resting place.
    GameObject& high = Ball("high", {0, 1.6f, 0});
    high.Add<Listener>();
    Step(60);
    EXPECT_NEAR(high.transform().Position().y, 1.5f, 0.05f) << "the upper ball rests on the lower one";
    const Collision& felt = high.GetComponent<Listener>()->last;
    EXPECT_EQ(felt.collider, low.GetComponent<Collider>());
    EXPECT_GT(felt.normal.y, 0.9f) << "pushed up, away from the ball below";
    Lines heard = Take();
    EXPECT_TRUE(Contains(heard, "high.CollisionEnter:low"));
    EXPECT_TRUE(Contains(heard, "low.CollisionEnter:high"));
    // Lifted clear, and later put back: each parting and meeting is heard once.
    for (int round = 0; round < 2; ++round) {
        // The centres are now 2.1 m apart and the radii add up to 1, which leaves a gap of 1.1 m.
        // Falling that far takes about 24 steps, well within the 60 below. Clearing the velocity
        // makes both rounds start alike.
        high.transform().SetPosition({0, 2.6f, 0});
        high.GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
        Step(2);
        heard = Take();
        EXPECT_EQ(Count(heard, "high.CollisionExit:low"), 1);
        Step(60);
        heard = Take();
        EXPECT_EQ(Count(heard, "high.CollisionEnter:low"), 1);
    }
}

TEST_F(PhysicsTest, CollisionCarriesImpactVelocityAndImpulse) {
    GameObject& floor = Floor();
    auto& heard = floor.Add<Listener>();
    struct Probe : Listener {
        Vec3 enterVelocity{0}, enterImpulse{0};
        // Each enter overwrites the one before, so the checks below read the most recent landing.
        void OnCollisionEnter(const Collision& c) override {
            enterVelocity = c.relativeVelocity;
            enterImpulse = c.impulse;
        }
    };
    GameObject& ball = Ball("ball", {0, 5.5f, 0}, {.mass = 2});
    auto& probe = ball.Add<Probe>();
    // The fall from 5.5 to 0.5 takes about 1 s, or 50 steps, so 80 steps include the landing.
    Step(80);
    (void)heard;
    // Falling 5 m: about 9.9 m/s down; the floor is static, so relative velocity is minus the ball's.
    EXPECT_GT(probe.enterVelocity.y, 8.f);
    // Impulse is mass times change of velocity: 2 kg at about 9.9 m/s gives nearly 20, and the
    // bound of 16 leaves room for solver error.
    EXPECT_GT(probe.enterImpulse.y, 2 * 8.f) << "the floor stopped 2 kg at about 10 m/s";
}

TEST_F(PhysicsTest, TriggerEnterStayExitIncludingKinematicBodies) {
    GameObject& gate = Make("gate", {0, 1, 0});
    gate.Add<BoxCollider>(BoxShape{.size = {2, 2, 0.5f}, .isTrigger = true});
    auto& gateEars = gate.Add<Listener>();

    GameObject& k = Make("kinematic", {0, 1, -3});
    auto& kb = k.Add<Rigidbody>(RigidbodySettings{.isKinematic = true});
    k.Add<SphereCollider>(SphereShape{.radius = 0.25f});
    k.Add<Listener>();
    // The wall spans x from 0.5 to 2.5 and the gate from -1 to 1, so they overlap. The kinematic
    // sphere travels at x = 0 and reaches only 0.25, so it passes the wall without touching it.
    GameObject& wall = Make("wall", {1.5f, 1, 0});  // static solid in the trigger: they never meet
    wall.Add<BoxCollider>(BoxShape{.size = {2, 2, 2}});
    wall.Add<Listener>();
    Step();
    EXPECT_TRUE(Take().empty());

    for (int i = 1; i <= 60; ++i) {
        // The target runs from z = -2.9 to z = 3, which carries the body in at one side of the
        // gate and fully out at the other.
        kb.MovePosition({0, 1, -3 + 0.1f * i});
        Step();
    }
    Lines heard = Take();
    // The whole list is compared, so a repeated enter, or any line from the wall, would fail too.
    ASSERT_EQ(heard, (Lines{"gate.TriggerEnter:kinematic", "kinematic.TriggerEnter:gate", "gate.TriggerExit:kinematic",
                            "kinematic.TriggerExit:gate"}));
    EXPECT_GE(gateEars.stays, 5) << "about 0.75 m at 0.1 m per step";

    // There is no floor here: in 60 steps the ball falls about 7 m, through the gate between y = 2
    // and y = 0 and out below it.
    GameObject& d = Ball("dynamic", {-0.4f, 4, 0});
    d.Add<Listener>();
    Step(60);
    heard = Take();
    EXPECT_TRUE(Contains(heard, "gate.TriggerEnter:dynamic"));
    EXPECT_TRUE(Contains(heard, "dynamic.TriggerEnter:gate"));
    EXPECT_TRUE(Contains(heard, "gate.TriggerExit:dynamic"));
    (void)d;
}

TEST_F(PhysicsTest, TriggerOnABodyRidesWithItAndReportsToBothObjects) {
    GameObject& ledge = Make("ledge", {0, 5, 3});
    ledge.Add<BoxCollider>(BoxShape{.size = {2, 0.2f, 2}});
    GameObject& body = Make("body", {0, 10, 0});
    auto& rb = body.Add<Rigidbody>();
    body.Add<SphereCollider>(SphereShape{.radius = 0.2f});
    body.Add<Listener>();
    GameObject& sensor = Make("sensor", {0, 10, 3}, &body.transform());  // reaches out over the ledge
    auto& field = sensor.Add<SphereCollider>(SphereShape{.radius = 0.5f, .isTrigger = true});
    sensor.Add<Listener>();
    Step();
    EXPECT_EQ(field.AttachedRigidbody(), &rb);
    // In 90 steps, or 1.8 s, the body drops about 16 m, from y = 10 to about -6. The sensor hangs
    // 3 m to the side at the same height, so it crosses the ledge at y = 5 while the body's own
    // sphere misses it.
    Step(90);  // the body falls past the ledge; its sensor passes through it
    Lines heard = Take();
    // For each event the object holding the collider hears first, then the object holding the
    // body.
    EXPECT_EQ(heard, (Lines{"sensor.TriggerEnter:ledge", "body.TriggerEnter:ledge", "sensor.TriggerExit:ledge",
                            "body.TriggerExit:ledge"}));
    EXPECT_LT(body.transform().Position().y, 0) << "a trigger does not hold its body up";
}

TEST_F(PhysicsTest, ContactsAreDeliveredInCreationOrderOfThePair) {
    // Three balls land at once; whatever the spatial order, the floor hears them in creation order.
    GameObject& floor = Floor();
    floor.Add<Listener>();
    // All three start 0.1 m above rest and land in the same step, so only the order within that
    // step is tested. Sorting by x would give a, b, c; creation order gives c, a, b.
    Ball("c", {4, 0.6f, 0});
    Ball("a", {-4, 0.6f, 0});
    Ball("b", {0, 0.6f, 0});
    Step(20);
    Lines heard = Take();
    Lines floorHeard;
    for (const auto& l : heard)
        if (l.rfind("floor.", 0) == 0) floorHeard.push_back(l);
    EXPECT_EQ(floorHeard, (Lines{"floor.CollisionEnter:c", "floor.CollisionEnter:a", "floor.CollisionEnter:b"}));
}

TEST_F(PhysicsTest, LayerMatrixAndIgnoredPairsLetBodiesPassThrough) {
    Layers::Define(8, "PLAYER");
    Layers::Define(9, "NOT_PLAYER_CROWD");
    enum class Filter { None, Layers, Pair, PairUndone };
    for (Filter f : {Filter::None, Filter::Layers, Filter::Pair, Filter::PairUndone}) {
        GameObject& floor = Floor();
        floor.SetLayer(9);
        GameObject& ball = Ball("ball", {0, 2, 0});
        ball.SetLayer(8);
        // This step puts both objects into the world before any filter is set, so the filters act
        // on colliders already known to it.
        Step();
        if (f == Filter::Layers) Physics::IgnoreLayerCollision(8, 9);
        if (f == Filter::Pair || f == Filter::PairUndone)
            Physics::IgnoreCollision(*ball.GetComponent<Collider>(), *floor.GetComponent<Collider>());
        if (f == Filter::PairUndone)
            Physics::IgnoreCollision(*ball.GetComponent<Collider>(), *floor.GetComponent<Collider>(), false);
        Step(100);
        // A ball that is held rests at y = 0.5, while one that passes through falls nearly 20 m in
        // 100 steps, so -1 separates the two clearly.
        bool fell = ball.transform().Position().y < -1;
        EXPECT_EQ(fell, f == Filter::Layers || f == Filter::Pair) << int(f);
        // The layers are asked for in the opposite order to the one they were set in, because the
        // rule must hold both ways round.
        EXPECT_EQ(Physics::GetIgnoreLayerCollision(9, 8), f == Filter::Layers);
        // The layer rule belongs to Physics, not to the objects, so it would carry over into the
        // next round if it were not lifted here.
        Physics::IgnoreLayerCollision(8, 9, false);
        GameObject::Destroy(floor);
        GameObject::Destroy(ball);
        Step();
    }
}

TEST_F(PhysicsTest, ChangingALayerWhileTouchingActsAtOnce) {
    Layers::Define(8, "PLAYER");
    Layers::Define(9, "NOT_PLAYER_CROWD");
    Physics::IgnoreLayerCollision(9, 10);
    GameObject& floor = Floor();
    floor.SetLayer(10);
    GameObject& ball = Ball("ball", {0, 0.5f, 0});
    ball.SetLayer(8);
    Step(30);
    EXPECT_NEAR(ball.transform().Position().y, 0.5f, 0.02f);
    // The pair is already touching when the rule starts to apply. If filters were consulted only
    // for new pairs, the ball would stay at 0.5; instead it must let go and fall.
    ball.SetLayer(9);
    Step(30);
    EXPECT_LT(ball.transform().Position().y, 0);
}

TEST_F(PhysicsTest, CompoundChildOnAnotherLayerIsFilteredOnItsOwn) {
    // A figure's second collider moves to a layer that ignores the floor: the figure now rests on its
    // main collider only, which is higher up.
    Physics::IgnoreLayerCollision(9, 10);
    GameObject& floor = Floor();
    floor.SetLayer(10);
    GameObject& human = Make("human", {0, 2, 0});
    // With free rotation the figure could roll over on its spheres, and its height would no longer
    // tell which one carries it.
    human.Add<Rigidbody>(RigidbodySettings{.constraints = kFreezeRotation});
    human.Add<SphereCollider>(SphereShape{.radius = 0.5f, .center = {0, 1, 0}});
    // Positions given to Make are in world space even with a parent, so this sphere is centred on
    // the figure's origin, 1 m below the main one.
    GameObject& low = Make("low", {0, 2, 0}, &human.transform());
    low.Add<SphereCollider>(SphereShape{.radius = 0.5f});
    Step(100);
    EXPECT_NEAR(human.transform().Position().y, 0.5f, 0.03f) << "standing on the low sphere";
    // Only the child changes layer; the main collider keeps the figure's own layer and goes on
    // meeting the floor.
    low.SetLayer(9);
    Step(100);
    // The main sphere's centre is 1 m above the origin and its radius is 0.5, so its lowest point
    // is at y + 0.5. That point meets the floor at 0 when y = -0.5.
    EXPECT_NEAR(human.transform().Position().y, -0.5f, 0.03f) << "standing on the high sphere";
}

TEST_F(PhysicsTest, APairThatNobodyListensToIsNotTrackedFromItsFirstStep) {
    // So a packed crowd whose figures declare no contact callbacks keeps no contact lists; a listener
    // added later hears a fresh enter instead of joining a running contact.
    Floor();
    GameObject& ball = Ball("ball", {0, 0.5f, 0});
    Step(3);
    EXPECT_TRUE(Take().empty());
    ball.Add<Listener>();
    Step();
    // The ball has touched the floor since the first step, yet its new listener hears an enter and
    // not a stay.
    EXPECT_EQ(Take(), (Lines{"ball.CollisionEnter:floor"}));
}

TEST_F(PhysicsTest, OnlyListeningObjectsAreTracked) {
    // Nothing listens, so the pair is not tracked however it meets and parts: a listener added later
    // hears a fresh enter instead of joining a running contact.
    GameObject& floor = Floor();
    GameObject& ball = Ball("ball", {0, 0.5f, 0});
    Step(3);
    // Lifting the ball and putting it back makes the pair part and meet again while nobody
    // listens. None of that may leave a record that would turn the later enter into a stay.
    ball.transform().SetPosition({0, 3, 0});
    Step(3);
    ball.transform().SetPosition({0, 0.5f, 0});
    Step(3);
    EXPECT_TRUE(Take().empty());
    ball.Add<Listener>();
    Step();
    EXPECT_EQ(Take(), (Lines{"ball.CollisionEnter:floor"}));
    (void)floor;
}

TEST_F(PhysicsTest, SwitchingAColliderOffEndsItsContactsForTheOtherSide) {
    GameObject& wall = Floor("wall");
    wall.Add<Listener>();
    GameObject& human = Ball("human", {0, 0.5f, 0});
    human.Add<Listener>();
    Step(5);
    // Drains the landing events, so that the next check sees only what the switch causes.
    Take();
    human.GetComponent<Collider>()->SetEnabled(false);  // during a frame, outside the step
    // No step runs in between: outside a step, SetEnabled delivers the exit before it returns. The
    // human listens too but hears nothing, since its own collider was the one switched off.
    EXPECT_EQ(Take(), (Lines{"wall.CollisionExit:human"}));
    Step(5);
    EXPECT_TRUE(Take().empty());
    human.GetComponent<Collider>()->SetEnabled(true);
    Step(60);
    Lines heard = Take();
    EXPECT_TRUE(Contains(heard, "wall.CollisionEnter:human"));
}

/// Kills what enters it: disables the other's collider and destroys its object, as the hazards do.
class Killer : public Listener {
public:
    // The event is noted before the kill. The collider goes off at once, while the object itself
    // lives until the end of the frame, so the rest of the delivery can still refer to it.
    void OnTriggerEnter(Collider& other) override {
        Note("TriggerEnter", other);
        other.SetEnabled(false);
        GameObject::Destroy(other.gameObject());
    }
};

TEST_F(PhysicsTest, DestroyDuringContactIsSafe) {
    // The saw is made first, so in each pair it hears before the figure and kills it before it hears.
    GameObject& saw = Make("saw", {0, 0.5f, 0});
    // The collider starts disabled so that both balls can settle on the wall first. Its box spans
    // x from -3 to 3 and so covers both at once.
    saw.Add<BoxCollider>(BoxShape{.size = {6, 1, 1}, .isTrigger = true}).SetEnabled(false);
    saw.Add<Killer>();
    GameObject& wall = Floor("wall");
    wall.Add<Listener>();
    GameObject& a = Ball("a", {-1, 0.5f, 0});
    a.Add<Listener>();
    GameObject& b = Ball("b", {1, 0.5f, 0});
    b.Add<Listener>();
    Step(5);
    // Each ball and the wall hear one enter per pair, which makes two pairs with two lines each.
    EXPECT_EQ(Take().size(), 4u) << "both rest on the wall";
    // The saw switches on around both figures: they enter it in one step and die one after the other.
    saw.GetComponent<Collider>()->SetEnabled(true);
    Step(3);
    Lines heard = Take();
    // Inside a step, the exits wait until the enters have been delivered, unlike those of a
    // collider switched off between frames. Neither a nor b has a line, though both listen and
    // both were in contact.
    EXPECT_EQ(heard, (Lines{"saw.TriggerEnter:a", "saw.TriggerEnter:b", "saw.TriggerExit:a", "wall.CollisionExit:a",
                            "saw.TriggerExit:b", "wall.CollisionExit:b"}))
        << "exits caused during delivery follow the step's own events; the dead hear nothing";
    Step(5);
    EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsTest, DestroyedObjectEndsItsContactsWhenItGoes) {
    GameObject& wall = Floor("wall");
    wall.Add<Listener>();
    GameObject& human = Ball("human", {0, 0.5f, 0});
    Step(5);
    Take();
    // The collider is not disabled first, so the removal of the object must itself end the
    // contact, and exactly once.
    GameObject::Destroy(human);
    Step();  // destruction happens at the end of that frame
    EXPECT_EQ(Take(), (Lines{"wall.CollisionExit:human"}));
    Step(3);
    EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsTest, WorldEmptiedAndRefilledInsideACallbackKeepsStepping) {
    // This belongs on the floor: c.rigidbody is the other side's body, and would be null if the
    // other side were static.
    struct Reset : Component {
        Ref<GameObject> made;
        void OnCollisionEnter(const Collision& c) override {
            // Everything physical goes away, and something new comes, all inside the contacts phase.
            c.thisCollider->SetEnabled(false);
            c.collider->SetEnabled(false);
            c.rigidbody->SetEnabled(false);
            GameObject& next = GameObject::Create("next");
            next.transform().SetPosition({0, 5, 0});
            next.Add<Rigidbody>();
            next.Add<SphereCollider>();
            made = next;
        }
    };
    GameObject& floor = Floor();
    auto& reset = floor.Add<Reset>();
    Ball("ball", {0, 0.6f, 0});
    Step(20);
    // The Ref stays empty unless the ball landed and the callback ran, so this also proves that
    // the reset took place.
    GameObject* next = reset.made.Get();
    ASSERT_NE(next, nullptr);
    // The old floor is switched off, so nothing holds the new body up; if it did not move, the
    // world would have stopped stepping after being emptied.
    float y = next->transform().Position().y;
    Step(5);
    EXPECT_LT(next->transform().Position().y, y) << "the new body falls";
}

TEST_F(PhysicsTest, ThrowingListenerIsLoggedAndTheRestStillHear) {
    struct Thrower : Component {
        void OnCollisionEnter(const Collision&) override { throw std::runtime_error("boom"); }
    };
    GameObject& floor = Floor();
    // Added before the Listener, so the exception comes first and the later component on the same
    // object must still get its call.
    floor.Add<Thrower>();
    floor.Add<Listener>();
    Ball("ball", {0, 0.6f, 0});
    int before = Log::ErrorCount();
    Step(10);
    EXPECT_EQ(Log::ErrorCount(), before + 1);
    // Moves the fixture's stored count past the one error this test expects.
    errorsBefore = Log::ErrorCount();
    EXPECT_EQ(Take(), (Lines{"floor.CollisionEnter:ball"}));
}

TEST_F(PhysicsTest, FastSmallSphereDoesNotTunnelThroughAThinBox) {
    for (bool continuous : {true, false}) {
        GameObject& pane = Make("pane", {0, 1, 5});
        pane.Add<BoxCollider>(BoxShape{.size = {4, 4, 0.05f}});
        GameObject& shot = Make("shot", {0, 1, 0});
        auto& rb = shot.Add<Rigidbody>(RigidbodySettings{.useGravity = false, .continuous = continuous});
        shot.Add<SphereCollider>(SphereShape{.radius = 0.05f});
        Step();
        // The sphere touches the pane only while its centre is within 0.075 m of z = 5. At 3 m a
        // step it goes from z = 3 to z = 6, so a test at the end of each step never sees an
        // overlap.
        rb.SetVelocity({0, 0, 150});  // 3 m per step
        Step(5);
        bool passed = shot.transform().Position().z > 5;
        EXPECT_EQ(passed, !continuous) << (continuous ? "swept motion stops it" : "without it, it tunnels");
        GameObject::Destroy(pane);
        GameObject::Destroy(shot);
        Step();
    }
}

TEST_F(PhysicsTest, BouncinessIsTheMeanOfBothMaterials) {
    for (float bounciness : {0.f, 1.f}) {
        GameObject& floor = Make("floor", {0, -0.5f, 0});
        floor.Add<BoxCollider>(BoxShape{.size = {40, 1, 40}, .material = {.bounciness = bounciness}});
        GameObject& ball = Make("ball", {0, 3, 0});
        ball.Add<Rigidbody>();
        ball.Add<SphereCollider>(SphereShape{.material = {.bounciness = bounciness}});
        float highest = 0;
        bool landed = false;
        for (int i = 0; i < 150; ++i) {
            Step();
            float y = ball.transform().Position().y;
            // Heights count only once the ball has come down near its resting height of 0.5;
            // otherwise the starting height of 3 would pass the bouncy case and fail the other.
            // The fall and the rise each take about 36 steps, so 150 cover the first rebound.
            if (y < 0.6f) landed = true;
            if (landed) highest = std::max(highest, y);
        }
        if (bounciness > 0)
            EXPECT_GT(highest, 2.f) << "bounces back most of the way";
        else
            EXPECT_LT(highest, 0.7f) << "stays down";
        // The next round builds its floor in the same place, so the old pair has to go first.
        GameObject::Destroy(floor);
        GameObject::Destroy(ball);
        Step();
    }
}

TEST_F(PhysicsTest, AStepTakenInsideAContactCallbackLeavesEveryContactItsOwnPoints) {
    // When the left ball lands, its listener lifts it off, drops another ball onto the floor and steps.
    // The contacts still waiting then, and those of the step it took, each carry their own pair's points.
    struct Recorder : Component {
        std::vector<Collision> heard;
        Ref<GameObject> drop;
        void OnCollisionEnter(const Collision& c) override {
            heard.push_back(c);
            // Only the left ball is given a drop. Clearing it before Simulate keeps callbacks in
            // the nested step, and any later landing, from starting another one.
            if (!drop) return;
            transform().SetPosition({-3, 5, 0});
            // At y = 0.5 the late ball touches the floor at once, so the nested step has a new
            // contact of its own to deliver while the outer delivery is unfinished.
            drop->transform().SetPosition({9, 0.5f, 0});
            drop = {};
            Physics::Simulate(Time::kPhysicsStep);
        }
        void OnCollisionStay(const Collision& c) override { heard.push_back(c); }
    };
    Floor();
    // The left ball is made before the right one, so its contact is delivered first and the right
    // one's is still waiting when the nested step runs.
    GameObject& left = Ball("left", {-3, 0.6f, 0});
    GameObject& right = Ball("right", {3, 0.6f, 0});
    GameObject& late = Ball("late", {9, 8, 0});
    auto& leftHeard = left.Add<Recorder>();
    auto& rightHeard = right.Add<Recorder>();
    auto& lateHeard = late.Add<Recorder>();
    leftHeard.drop = late;
    Step(10);
    ASSERT_FALSE(leftHeard.drop) << "the left ball landed";
    // The balls stand 6 m apart, so the x of a contact point tells which pair it belongs to. The
    // points are read only after all the steps, so the recorded contacts must still show the right
    // ones by then.
    for (auto [recorder, x] : {std::pair{&leftHeard, -3.f}, {&rightHeard, 3.f}, {&lateHeard, 9.f}}) {
        ASSERT_FALSE(recorder->heard.empty()) << x;
        for (const Collision& c : recorder->heard) {
            // With a count of zero the loop below would check nothing and pass.
            ASSERT_GT(c.contactCount, 0) << x;
            for (int k = 0; k < c.contactCount; ++k) EXPECT_NEAR(c.contacts[k].point.x, x, 0.05f) << x;
            EXPECT_GT(c.normal.y, 0.9f) << x;
        }
    }
}

}  // namespace
}  // namespace physicstest
