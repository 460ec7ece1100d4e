/*
 * Checks the rules for bows in small hand-built scenes: a row of gate sides with a lock in front
 * of each, a dispenser that arms a crowd, the crowd's own shooting, and a remover. Some tests move
 * figures into trigger boxes and step the simulation; others emit "BOW_RECEIVED" or "BOW_LOST"
 * themselves and skip the collision. The results are read from hit points, lanes, armed counts and
 * the arrows in flight. A built row needs one Step before its locks and lanes can be read, and
 * values a test sets by hand must come after that Step if they are to replace the starting ones.
 */
#include <string>
#include <vector>

#include "../RunFixture.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "run/bows/Bows.h"
#include "run/gates/Gate.h"

namespace runtest {
namespace {

// Static because Arm stores the template's address in a CrowdBows, so the object must outlive the
// call. ArrowStraight is the only component it adds, which is enough for flight and for finding
// arrows among the scene's roots.
const Template& TestArrow() {
    static const Template t{"TestBowArrow", [](GameObject& r) { r.Add<ArrowStraight>(); }};
    return t;
}
// An empty object will do: the tests only ask whether a bow exists and whose child it is.
const Template& TestBow() {
    static const Template t{"TestBow", [](GameObject&) {}};
    return t;
}

class BowsTest : public RunTest {
protected:
    // Builds a lock whose label is its child and whose "Open" object is a root that starts
    // inactive, so ActiveSelf turning true on it can only come from unlocking. The address of that
    // object goes to `unlock` when the caller passes one.
    ShootableLock& MakeLock(Vec3 at, GameObject** unlock = nullptr) {
        GameObject& o = GameObject::Create("Lock");
        o.transform().SetPosition(at);
        GameObject& label = GameObject::Create("Label", &o.transform());
        auto& lock = o.Add<ShootableLock>();
        lock._text = &label.Add<ui::Text>();
        GameObject& open = GameObject::Create("Open");
        open.SetActive(false);
        lock._enableOnUnlock = {&open};
        if (unlock) *unlock = &open;
        return lock;
    }

    /// A dispenser at z = 0 with a lock and a side per lane x, the locks at z = 20, the row at 21.
    BowsDispenserTrigger& MakeRow(const std::vector<float>& lanes) {
        GameObject& row = GameObject::Create("Row");
        // The sides are children of the row and take its z of 21 with a local z of 0, while the
        // locks are roots placed in world space at z = 20, one unit before them.
        row.transform().SetPosition({0, 0, 21});
        gate = &row.Add<Gate>();
        GameObject& d = GameObject::Create("Dispenser");
        auto& dispenser = d.Add<BowsDispenserTrigger>();
        // The box spans x -4 to 4, y 0 to 2 and z -0.5 to 0.5, so a figure at z = 0 is inside it
        // and one at z = -3 is well clear.
        dispenser._coll = &d.Add<BoxCollider>(BoxShape{.size = {8, 2, 1}, .center = {0, 1, 0}, .isTrigger = true});
        dispenser._gate = gate;
        // Both numbers of a pair are equal, which makes the expected hit points exact: a factor of
        // 1 for an ordinary lock and 2 for the toughest.
        dispenser._hpLockOther = {1, 1};
        dispenser._hpLockToughest = {2, 2};
        for (size_t i = 0; i < lanes.size(); ++i) {
            GameObject& s = GameObject::Create("Side" + std::to_string(i), &row.transform());
            s.transform().SetLocalPosition({lanes[i], 0, 0});
            auto& side = s.Add<GateSide>();
            // _gates and _locks are filled together, so the same index in both means the same
            // lane. The tests rely on this when they compare a lock with the side behind it.
            dispenser._gates.emplace_back(&side);
            dispenser._locks.emplace_back(&MakeLock({lanes[i], 1, 20}));
        }
        return dispenser;
    }

    // Puts a CrowdBows on the crowd's own object and fills its settings before Init. The delay of
    // 0.2 s and reload of 0.5 s are the numbers behind the shot time bounds tested below; a test
    // may still change a setting afterwards, as one does with the arrow speed.
    CrowdBows& Arm(Crowd& crowd) {
        auto& bows = crowd.gameObject().Add<CrowdBows>();
        bows._arrowTemplate = &TestArrow();
        bows._bowTemplate = &TestBow();
        bows._reloadDuration = 0.5f;
        bows._initialShootDelay = 0.2f;
        bows._arrowFlySpeed = 50;
        bows.Init(crowd);
        return bows;
    }

    // Set by MakeRow and null before it; tests call Init on it to send the row new data.
    Gate* gate = nullptr;
};

TEST_F(BowsTest, LockShowsItsHitPointsAndOpensBelowTwo) {
    GameObject* open = nullptr;
    ShootableLock& lock = MakeLock(Vec3(0), &open);
    lock.SetHitPoints(5);
    std::vector<std::string> shown;
    // The label is read before each hit, giving 5, 4, 3, 2. The fourth hit takes the lock from 2
    // to 1, and that is the one that opens it, so the check that it is still active holds at the
    // top of every pass.
    for (int i = 0; i < 4; ++i) {
        shown.push_back(lock._text->text);
        EXPECT_TRUE(lock.gameObject().ActiveSelf());
        lock.Hit();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2"}));
    EXPECT_EQ(lock.HealthLeft(), 1);
    EXPECT_FALSE(lock.gameObject().ActiveSelf()) << "a lock opens at 1, not at 0";
    EXPECT_TRUE(open->ActiveSelf());

    // Hit points that start at 1 or 0 open the lock straight from SetHitPoints, with no hit at
    // all.
    for (int hp : {1, 0}) {
        GameObject* shownOnOpen = nullptr;
        ShootableLock& other = MakeLock(Vec3(0), &shownOnOpen);
        other.SetHitPoints(hp);
        EXPECT_FALSE(other.gameObject().ActiveSelf()) << hp;
        EXPECT_TRUE(shownOnOpen->ActiveSelf()) << hp;
    }
}

TEST_F(BowsTest, LocksGetHitPointsByCrowdSizeAndAgainWithEachGateData) {
    BowsDispenserTrigger& d = MakeRow({-2, 2});
    Step();
    // Which lock is the toughest is read, not assumed; with two locks, 1 - toughest is the index
    // of the other one.
    const int toughest = d._toughestLock;
    ASSERT_GE(toughest, 0);
    ASSERT_LT(toughest, 2);
    // 30 and 15 are the factors 2 and 1 applied to a size of 15. After Init with 40 the toughest
    // lock has 2 * 40 = 80.
    EXPECT_EQ(d._locks[static_cast<size_t>(toughest)]->HealthLeft(), 30);
    EXPECT_EQ(d._locks[static_cast<size_t>(1 - toughest)]->HealthLeft(), 15);
    // The lanes meet halfway between the locks.
    ASSERT_EQ(d._locksHitArea.size(), 2u);
    // With locks at -2 and 2 the border lies at 0, and each lane reaches as far outwards as
    // inwards: -2 - 2 = -4 on the left, 2 + 2 = 4 on the right.
    EXPECT_EQ(d._locksHitArea[0], Vec2(-4, 0));
    EXPECT_EQ(d._locksHitArea[1], Vec2(0, 4));
    gate->Init(nullptr, 40);
    // The index is read again because the new data may have picked another lock.
    EXPECT_EQ(d._locks[static_cast<size_t>(d._toughestLock)]->HealthLeft(), 80);
}

TEST_F(BowsTest, SingleLockCoversTheTrackAndKeepsItsOwnHitPoints) {
    BowsDispenserTrigger& d = MakeRow({1});
    // Set before the first Step, so the test would notice if the dispenser's start overwrote the
    // 7.
    d._locks[0]->SetHitPoints(7);
    Step();
    EXPECT_EQ(d._locks[0]->HealthLeft(), 7);
    ASSERT_EQ(d._locksHitArea.size(), 1u);
    EXPECT_EQ(d._locksHitArea[0], Vec2(-100, 100));
    gate->Init(nullptr, 40);
    EXPECT_EQ(d._locks[0]->HealthLeft(), 7) << "a single lock does not listen to its row";
}

TEST_F(BowsTest, ArrowsAreCaughtAtTheLockLineAndHitOnlyInsideALane) {
    BowsDispenserTrigger& d = MakeRow({-2, 2});
    // The locks stand at z = 20, so arrows are caught from 20 + 0.5 = 20.5 onwards; the first two
    // cases sit on either side of that value.
    d._arrowTargetOffsetZ = 0.5f;
    Step();
    // Equal and well above 1, so no lock opens during the cases and a lost point shows in either
    // lane.
    d._locks[0]->SetHitPoints(10);
    d._locks[1]->SetHitPoints(10);
    struct Case {
        Vec3 at;
        bool caught;
        int lane;  ///< -1: no lock loses a hit point.
    };
    const Case cases[] = {
        {{-2, 1, 20.4f}, false, -1},  // before the line
        {{-2, 1, 20.5f}, true, 0},   {{3.5f, 1, 25}, true, 1},
        {{0, 1, 20.6f}, true, -1},  // exactly on the border between the lanes
        {{9, 1, 21}, true, -1},     // outside every lane
    };
    for (const Case& c : cases) {
        // Taken anew for each case, so a case doesn't depend on the hits before it. The comparison
        // with c.lane counts as 1 or 0, and a lane of -1 leaves both locks unchanged.
        const int before0 = d._locks[0]->HealthLeft(), before1 = d._locks[1]->HealthLeft();
        EXPECT_EQ(d.CatchArrow(c.at), c.caught) << c.at.x << "," << c.at.z;
        EXPECT_EQ(d._locks[0]->HealthLeft(), before0 - (c.lane == 0)) << c.at.x;
        EXPECT_EQ(d._locks[1]->HealthLeft(), before1 - (c.lane == 1)) << c.at.x;
    }
}

TEST_F(BowsTest, HandingOutMovesTheBestSideBehindTheToughestLockOnce) {
    EventLog& log = GameObject::Create("Log").Add<EventLog>();
    log.Listen("BOW_RECEIVED");
    BowsDispenserTrigger& d = MakeRow({-2.4f, 0, 2.4f});
    Step();
    // Overrides the choice made during the Step, so the best side has a known place to go: lane 0
    // at x = -2.4.
    d._toughestLock = 0;
    // A row outside a level shows +10 on every side when it starts: the values come afterwards.
    for (int i = 0; i < 3; ++i) d._gates[static_cast<size_t>(i)]->SetValue(TypeMathSymbol::ADD, 20 + 20 * (i > 0));
    Crowd& player = MakeCrowd(PlayerFigure(), 1, true, {0, 0, -1}, false);
    Human* h = player.Humans().front();
    h->transform().SetPosition({0, 0, 0});
    Step(2);
    // Stops the test here when nothing was logged, since payloads[0] would not exist.
    ASSERT_EQ(log.Count("BOW_RECEIVED"), 1);
    EXPECT_EQ(log.payloads[0].Get<BowsDispenserTrigger>(), &d);
    EXPECT_FALSE(d._coll->Enabled());
    // 20, 40, 40: the first of the best is the second side; it now stands in lane 0.
    EXPECT_FLOAT_EQ(d._gates[1]->transform().Position().x, -2.4f);
    // The two sides trade places: side 0 takes x = 0, which side 1 left. Side 2 also shows 40 but
    // stays, because a tie goes to the lower index.
    EXPECT_FLOAT_EQ(d._gates[0]->transform().Position().x, 0);
    EXPECT_FLOAT_EQ(d._gates[2]->transform().Position().x, 2.4f);
    // Leaves the box and enters it a second time, which must not hand out bows again.
    h->transform().SetPosition({0, 0, -3});
    Step(2);
    h->transform().SetPosition({0, 0, 0});
    Step(2);
    EXPECT_EQ(log.Count("BOW_RECEIVED"), 1) << "a dispenser hands out once";
}

TEST_F(BowsTest, EnemyFiguresDoNotTakeBows) {
    EventLog& log = GameObject::Create("Log").Add<EventLog>();
    log.Listen("BOW_RECEIVED");
    MakeRow({-2, 2});
    // The figure stands in the middle of the dispenser's box, so only its being an enemy can keep
    // the count at 0.
    Crowd& enemy = MakeCrowd(EnemyFigure(), 1, false, {0, 0, 0}, false);
    enemy.Humans().front()->transform().SetPosition({0, 0, 0});
    Step(3);
    EXPECT_EQ(log.Count("BOW_RECEIVED"), 0);
}

TEST_F(BowsTest, ArmedHumansShootAtTheirOwnPaceUntilTheBowsAreLost) {
    BowsDispenserTrigger& d = MakeRow({-2, 2});
    Crowd& player = MakeCrowd(PlayerFigure(), 12, true, {0, 0, -30}, false);
    CrowdBows& bows = Arm(player);
    Step();
    EXPECT_EQ(bows.ArmedCount(), 0) << "unarmed until a dispenser hands out";
    // Read before the event, so that it is a lower bound for the moment of arming. The first shot
    // then falls between 0.2 s and 0.2 + 0.5 s later, and the upper check adds two physics steps
    // because arming happens in the Step that follows.
    const float now = static_cast<float>(Time::Now());
    // Emitted by hand because the crowd stands at z = -30, far from the dispenser's box. The
    // payload names the dispenser, as it does when a figure walks in.
    EventManager::EmitEvent("BOW_RECEIVED", &d);
    Step();
    ASSERT_TRUE(bows.Active());
    ASSERT_EQ(bows.ArmedCount(), 12);
    for (Human* h : player.Humans()) {
        const BowShootData* data = bows.ShootData(*h);
        ASSERT_NE(data, nullptr);
        EXPECT_TRUE(data->bow);
        // Being a child of the figure is what lets the ChildCount check after "BOW_LOST" prove
        // that the bows are gone.
        EXPECT_TRUE(data->bow->transform().IsChildOf(h->transform()));
        EXPECT_GE(data->nextShotTime, now + 0.2f);
        EXPECT_LE(data->nextShotTime, now + 0.2f + 0.5f + 2 * Time::kPhysicsStep);
    }
    Step(40);  // 0.8 s: every human has shot at least once, no one more than twice
    const int locksBefore = d._locks[0]->HealthLeft() + d._locks[1]->HealthLeft();
    Step(60);  // the arrows cross 30 units at 50 u/s
    EXPECT_LT(d._locks[0]->HealthLeft() + d._locks[1]->HealthLeft(), locksBefore);

    // A figure that joins later is armed on the next frame; one that is dying is not.
    player.AddHuman(1);
    Step(2);
    EXPECT_EQ(bows.ArmedCount(), 13);
    Human* dying = player.Humans().front();
    dying->Kill();
    Step();
    EXPECT_EQ(bows.ShootData(*dying), nullptr);

    EventManager::EmitEvent("BOW_LOST");
    Step();
    EXPECT_FALSE(bows.Active());
    EXPECT_EQ(bows.ArmedCount(), 0);
    for (Human* h : player.Humans()) EXPECT_EQ(h->transform().ChildCount(), 0) << "bows are destroyed";
    // 60 steps of 0.02 s are 1.2 s, in which an arrow at 50 u/s covers 60 units. That is more than
    // the 50 between the crowd at z = -30 and the locks at z = 20, so arrows shot just before the
    // loss have landed too.
    Step(60);
    EXPECT_EQ(bows.ArrowsInFlight(), 0) << "arrows in flight reach the lock line all the same";
}

TEST_F(BowsTest, FiguresThatHaveGoneAreNeverArmed) {
    BowsDispenserTrigger& d = MakeRow({-2, 2});
    Crowd& player = MakeCrowd(PlayerFigure(), 4, true, {0, 0, -30}, false);
    CrowdBows& bows = Arm(player);
    // Charged before the event, so the figure is still listed when the crowd is armed; 4 figures
    // minus this one gives the 3 expected.
    Human* loaded = player.Humans().back();
    loaded->Charging();  // gone into the cannon: hidden, yet still in its crowd's list
    EventManager::EmitEvent("BOW_RECEIVED", &d);
    Step();
    EXPECT_EQ(bows.ShootData(*loaded), nullptr);
    EXPECT_EQ(bows.ArmedCount(), 3);
}

TEST_F(BowsTest, DestroyingTheBowsDestroysTheirArrows) {
    BowsDispenserTrigger& d = MakeRow({-2, 2});
    Crowd& player = MakeCrowd(PlayerFigure(), 6, true, {0, 0, -300}, false);
    CrowdBows& bows = Arm(player);
    // At 1 u/s, from z = -300, no arrow gets near the locks during the 50 steps, so those in
    // flight stay there until the bows are destroyed.
    bows._arrowFlySpeed = 1;
    EventManager::EmitEvent("BOW_RECEIVED", &d);
    Step(50);
    ASSERT_GT(bows.ArrowsInFlight(), 0);
    // Ref tests false once its object is destroyed, where a plain pointer would be left dangling.
    std::vector<Ref<ArrowStraight>> arrows;
    for (auto& root : SceneManager::Active().Roots())
        if (auto* a = root->GetComponent<ArrowStraight>()) arrows.emplace_back(a);
    // Takes the component, not the crowd's object. The Step after it lets the destruction take
    // effect before the arrows are looked at.
    GameObject::Destroy(bows);
    Step();
    for (auto& a : arrows) EXPECT_FALSE(a) << "an arrow outlived its bows";
}

TEST_F(BowsTest, OnlyACrowdAtTheRemoverLosesItsBows) {
    EventLog& log = GameObject::Create("Log").Add<EventLog>();
    log.Listen("BOW_LOST");
    GameObject& r = GameObject::Create("Remover");
    auto& remover = r.Add<BowsRemoverTrigger>();
    remover._coll = &r.Add<BoxCollider>(BoxShape{.size = {8, 2, 1}, .center = {0, 1, 0}, .isTrigger = true});
    Crowd& player = MakeCrowd(PlayerFigure(), 1, true, {0, 0, -5}, false);
    player.Humans().front()->transform().SetPosition({0, 0, 0});  // a figure alone is not the crowd
    Step(2);
    EXPECT_EQ(log.Count("BOW_LOST"), 0);
    GameObject& root = player.gameObject();
    // Gives the crowd's root a body and a trigger of its own, so that the root itself can meet the
    // remover's box. It is kinematic because the test moves it through its transform.
    root.Add<Rigidbody>(RigidbodySettings{.useGravity = false, .isKinematic = true});
    root.Add<SphereCollider>(SphereShape{.radius = 0.5f, .isTrigger = true});
    root.transform().SetPosition({0, 0, 0});
    Step(2);
    EXPECT_EQ(log.Count("BOW_LOST"), 1);
    EXPECT_FALSE(remover._coll->Enabled());
}

}  // namespace
}  // namespace runtest
