/*
 * Runs the track's hazards, triggers and corridors in small scenes and checks where their parts
 * and the crowd's figures end up. Moving hazards are built with an anchor by the fixture, given
 * their fields, started with EmitAction and then advanced with Step before their transforms are
 * read. Many triggers are entered by direct calls to Enter, Press or Cross, whose result tells
 * whether the call was accepted; the ramp and the killer bar are entered through physics. A
 * physics step lasts 0.02 s, so an expected distance is speed times 0.02 times the number of
 * steps. The later corridor and wall tests instantiate shipped templates and probe them with
 * physics queries.
 */
#include <cmath>
#include <set>
#include <string>
#include <string_view>

#include "../RunFixture.h"
#include "content/hazards/Hazards.h"
#include "content/run/RunTemplates.h"
#include "content/track/Track.h"
#include "engine/animation/Animator.h"
#include "run/fight/Fight.h"
#include "run/obstacles/Corridors.h"
#include "run/obstacles/GameCommands.h"
#include "run/obstacles/Obstacles.h"

namespace runtest {
namespace {

namespace M = swarmline::obstacle_motion;

// Scene-building helpers on top of RunTest. What they create stays in the scene until a test
// destroys it, so tests that loop over cases clean up at the end of each pass.
class ObstacleTest : public RunTest {
protected:
    Transform& Point(const char* name, Vec3 at) {
        GameObject& o = GameObject::Create(name);
        o.transform().SetPosition(at);
        return o.transform();
    }
    // Builds a hazard component on an object of its own, with a child as the anchor it moves. The
    // anchor must be set before EmitAction, so tests fill in only the remaining fields and then
    // start it.
    template <class T>
    T& Action() {
        GameObject& o = GameObject::Create(T::kTypeName);
        GameObject& anchor = GameObject::Create("Anchor", &o.transform());
        auto& a = o.Add<T>();
        a.anchorAction = &anchor.transform();
        return a;
    }
    /// The shipped hazard of that name; null when there is none.
    static const Template* Shipped(std::string_view name) {
        // Matches the exact name. A renamed template comes back as null, which is why callers
        // assert on the result before they instantiate it.
        for (const Template* t : content::hazards::ObstacleSet())
            if (t->Name() == name) return t;
        return nullptr;
    }
};

TEST(ObstacleMotion, WrapsCurveTimeAndStepsTowardsTarget) {
    EXPECT_FLOAT_EQ(M::Wrap(2.5f, 2), 0.5f);
    EXPECT_FLOAT_EQ(M::Wrap(-0.5f, 2), 1.5f);
    EXPECT_EQ(M::Wrap(3, 0), 0);  // a curve of no length reads at 0, never NaN
    // The step is a cap on the distance moved: 0.25 of the 1 unit to go.
    EXPECT_EQ(M::MoveTowards({0, 0, 0}, {0, 0, 1}, 0.25f), Vec3(0, 0, 0.25f));
    // Only 0.1 is left and the step is 0.25, so the result must be the target itself and not 1.15.
    EXPECT_EQ(M::MoveTowards({0, 0, 0.9f}, {0, 0, 1}, 0.25f), Vec3(0, 0, 1));
    // Start and target coincide and the step is zero: there is no direction to normalise, and the
    // point must come back unchanged.
    EXPECT_EQ(M::MoveTowards({1, 1, 1}, {1, 1, 1}, 0), Vec3(1, 1, 1));
}

TEST_F(ObstacleTest, RotorSupportShuttlesAndStartsTowardsSecondWaypoint) {
    auto& rotor = Action<Rotor>();
    Transform& a = Point("A", {0, 0, 0});
    Transform& b = Point("B", {2, 0, 0});
    GameObject& support = GameObject::Create("Support");
    // The entry holds the moved transform, its waypoints and the current target. The target given
    // is A, where the support already stands, yet the first movement has to be towards B.
    rotor.rotorMoves.push_back({&support.transform(), {&a, &b}, &a});
    rotor._speedMove = 10;
    rotor._speedRotate = 90;
    rotor.EmitAction();
    // 2.4 units of travel: 2 to reach B and up to 0.4 back, so x ends near 1.6. The wide bounds
    // below leave room for a frame spent on the switch.
    Step(12);  // 0.24 s at 10 u/s: reached B, on the way back
    EXPECT_LT(support.transform().Position().x, 2);
    EXPECT_GT(support.transform().Position().x, 0);
    // The target has turned back to A, which shows that B was reached and that x below 2 is not
    // just an unfinished first leg.
    EXPECT_EQ(rotor.rotorMoves[0].currentTargetMove.Get(), &a);
    // The anchor spins independently of the support's shuttling: 90 degrees a second for 0.24 s
    // gives 21.6 degrees.
    EXPECT_NEAR(rotor.anchorAction->LocalEuler().y, 90 * 12 * Time::kPhysicsStep, 0.5f);
}

TEST_F(ObstacleTest, CoincidentWaypointsSwitchAtMostOncePerFrame) {
    auto& rotor = Action<Rotor>();
    Transform& a = Point("A", {1, 0, 1});
    Transform& b = Point("B", {1, 0, 1});
    GameObject& support = GameObject::Create("Support");
    support.transform().SetPosition({1, 0, 1});
    // Both waypoints and the support share one spot, so the distance to either target is zero and
    // each check finds the support already arrived.
    rotor.rotorMoves.push_back({&support.transform(), {&a, &b}, &a});
    rotor._speedMove = 3;
    rotor.EmitAction();  // would never return if a switch did not wait for the next frame
    Step(5);
    EXPECT_EQ(support.transform().Position(), Vec3(1, 0, 1));
}

TEST_F(ObstacleTest, SawNeedsTwoWaypointsAndGoesToTheSecondFirst) {
    // One waypoint gives the saw nowhere to go, so it must stay at x 0. With two it must leave P0,
    // where it starts, and cover 0.1 s times 5 = 0.5 towards P1.
    for (int points : {1, 2}) {
        auto& saw = Action<Suw>();
        saw._speedMove = 5;
        saw._speedRotate = 180;
        saw.anchorAction->SetPosition({0, 0, 0});
        saw._pointsMove = {&Point("P0", {0, 0, 0})};
        if (points == 2) saw._pointsMove.push_back(&Point("P1", {1, 0, 0}));
        saw.EmitAction();
        Step(5);  // 0.1 s at 5 u/s
        EXPECT_NEAR(saw.anchorAction->Position().x, points == 2 ? 0.5f : 0.f, 1e-4f) << points;
        GameObject::Destroy(saw.gameObject());
        // Gives the destroyed saw a frame to go before the next pass builds another.
        Step();
    }
}

TEST_F(ObstacleTest, SwatterRepeatsWithTheCurvePeriodAndButtonSwatterSwingsOnce) {
    auto& sw = Action<Swatter>();
    GameObject& left = GameObject::Create("L");
    GameObject& right = GameObject::Create("R");
    sw._anchors = {&left.transform(), &right.transform()};
    // 80 degrees over 2 s is 40 degrees a second, so 0.5 s into the swing the left anchor stands
    // at 20. The right one mirrors it at -20, which Euler reports as 340.
    sw._curveRotate = engine::Curve::Linear(0, 0, 2, 80);
    sw.EmitAction();
    Step(25);  // 0.5 s
    const float at = left.transform().Euler().z;
    EXPECT_NEAR(at, 20, 0.6f);
    EXPECT_NEAR(right.transform().Euler().z, 360 - at, 0.6f);
    // 100 steps are exactly one curve length, so the curve time wraps to the same point. A swing
    // that stopped at its last key would read 80 here.
    Step(100);  // 2 s later: the same pose
    EXPECT_NEAR(left.transform().Euler().z, at, 0.6f);

    auto& button = Action<SwatterButton>();
    GameObject& l2 = GameObject::Create("L2");
    GameObject& r2 = GameObject::Create("R2");
    button._anchors = {&l2.transform(), &r2.transform()};
    // The swing lasts 0.2 s and 30 steps are 0.6 s, three times as long. Both anchors must hold
    // the end angle of 60; the left one turns the negative way here, opposite to the repeating
    // swatter.
    button._curveRotate = engine::Curve::Linear(0, 0, 0.2f, 60);
    button.EmitAction();
    Step(30);
    EXPECT_NEAR(l2.transform().LocalEuler().z, 300, 0.01f);  // -60
    EXPECT_NEAR(r2.transform().LocalEuler().z, 60, 0.01f);
}

TEST_F(ObstacleTest, BridgeSendsItsCommandsRaisesEachLeafAfterItsDelayAndThenLetsTheHoldGo) {
    auto& bridge = Action<SwatterButtonBridge>();
    GameObject& hold = GameObject::Create("Hold");
    // The bridge is given the collider, but what it switches off when it lets go is the collider's
    // whole object, as the ActiveSelf check shows.
    bridge._holdTrigger = &hold.Add<BoxCollider>(BoxShape{});
    auto& send = bridge.gameObject().Add<SendGameCommand>();
    send.coolDown = 0;
    bridge._sendGameCommand = {&send};
    GameObject& near = GameObject::Create("Near");
    GameObject& far = GameObject::Create("Far");
    // Each leaf starts at z -80, the curve's first value with its sign turned. The differing y
    // angles are there to prove that raising a leaf writes z only and keeps the way it faces.
    near.transform().SetLocalEuler({0, 90, -80});
    far.transform().SetLocalEuler({0, 270, -80});
    // Each anchor carries its own delay in seconds. With a 0.4 s curve the near leaf moves from 0
    // to 0.4 s and the far one from 0.5 to 0.9 s, so the two never move together and each can be
    // checked alone.
    bridge._anchors = {{&near.transform(), 0}, {&far.transform(), 0.5f}};
    bridge._curveRotate = engine::Curve::Linear(0, 80, 0.4f, 0);
    bridge.EmitAction();
    // Checked before any Step: the commands go out within EmitAction itself and do not wait for a
    // leaf.
    EXPECT_TRUE(send.isTriggered);
    // Holds the time of the curve's last key, not its largest value, which would be 80.
    EXPECT_FLOAT_EQ(bridge._maxValue, 0.4f);
    Step(25);  // 0.5 s: the near leaf is down, the far one has not started
    EXPECT_NEAR(near.transform().LocalEuler().z, 0, 0.01f);
    EXPECT_NEAR(near.transform().LocalEuler().y, 90, 0.01f);
    EXPECT_NEAR(far.transform().LocalEuler().z, 280, 0.01f);  // still -80
    EXPECT_FALSE(hold.ActiveSelf());                          // let go as the first leaf is down
    // One second in all, past the far leaf's end at 0.9 s.
    Step(25);
    EXPECT_NEAR(far.transform().LocalEuler().z, 0, 0.01f);
    EXPECT_NEAR(far.transform().LocalEuler().y, 270, 0.01f);
}

TEST_F(ObstacleTest, AnimatedSwatterOnlySwitchesItsAnimatorOn) {
    auto& sw = Action<SwatterSite>();
    auto& animator = sw.gameObject().Add<engine::Animator>();
    // Switched off first, so that the later check can only pass if EmitAction switched it on.
    animator.SetEnabled(false);
    sw._anim = &animator;
    sw.EmitAction();
    EXPECT_TRUE(animator.Enabled());
    auto& bare = Action<SwatterSite>();
    bare.EmitAction();  // without an animator it does nothing and ends
    Step(2);
}

TEST_F(ObstacleTest, FinishWinsOnceForAPlayerFigure) {
    auto* log = &GameObject::Create("Log").Add<EventLog>();
    log->Listen("WIN");
    GameObject& line = GameObject::Create("Finish");
    auto& finish = line.Add<Finish>();
    finish._coll = &line.Add<BoxCollider>(BoxShape{.isTrigger = true});
    // Both figures stand far from the line at the origin, so the Step below cannot carry them
    // through its trigger. Only the direct Cross calls count.
    GameObject& enemy = EnemyFigure().Instantiate(Vec3(0, 0, 20), Quat(1, 0, 0, 0), nullptr);
    GameObject& player = PlayerFigure().Instantiate(Vec3(0, 0, 30), Quat(1, 0, 0, 0), nullptr);
    Step();
    // A rejected enemy must not use up the single win: DidFinish stays false and the player's
    // first crossing is still accepted.
    EXPECT_FALSE(finish.Cross(enemy));
    EXPECT_FALSE(finish.DidFinish());
    EXPECT_TRUE(finish.Cross(player));
    // The second crossing is refused, and the event count of one confirms that WIN was not sent
    // again.
    EXPECT_FALSE(finish.Cross(player));
    EXPECT_TRUE(finish.DidFinish());
    EXPECT_EQ(log->Count("WIN"), 1);
}

TEST_F(ObstacleTest, RampLaunchesAFigureThatLeavesItAndNotOneTakenAwayOnIt) {
    GameObject& ramp = GameObject::Create("Ramp");
    ramp.Add<BoxCollider>(BoxShape{.size = {4, 1, 4}, .isTrigger = true});
    // The jump curve is flat, so the figure gains no height, but it lasts 0.5 s. That keeps the
    // jump running when it is checked 0.04 s after the exit.
    ramp.Add<Ramp>()._jumpY = engine::Curve::Linear(0, 0, 0.5f, 0);
    GameObject& leaver = PlayerFigure().Instantiate(Vec3(0, 0, 0), Quat(1, 0, 0, 0), nullptr);
    GameObject& taken = PlayerFigure().Instantiate(Vec3(1, 0, 0), Quat(1, 0, 0, 0), nullptr);
    GameObject& destroyed = PlayerFigure().Instantiate(Vec3(-1, 0, 0), Quat(1, 0, 0, 0), nullptr);
    // Lets physics register all three figures inside the trigger. Without this there would be no
    // exit for the moves below to cause.
    Step(2);
    leaver.transform().SetPosition({0, 0, 10});
    taken.SetActive(false);          // a figure killed on the ramp goes back to its pool
    GameObject::Destroy(destroyed);  // a figure the kill floor takes on the ramp: it is not marked first
    Step(2);
    EXPECT_TRUE(leaver.GetComponent<Human>()->IsJump());
    EXPECT_FALSE(taken.GetComponent<Human>()->IsJump());  // no routine starts on either: no error line
}

TEST_F(ObstacleTest, ThornRisesOnceAndStops) {
    auto& thorn = Action<Thorn>();
    thorn._speed = 1;
    // At 1 unit a second the thorn needs 0.5 s. It is at 0.2 after 10 steps, and after 50 it would
    // have passed 1.0 if it did not stop at the target.
    thorn._targetPosition = {0, 0.5f, 0};
    thorn.EmitAction();
    Step(10);
    EXPECT_NEAR(thorn.anchorAction->Position().y, 0.2f, 1e-4f);
    Step(40);
    EXPECT_NEAR(thorn.anchorAction->Position().y, 0.5f, 1e-6f);
}

TEST_F(ObstacleTest, FloorKillTakesTheFigureOutOfItsCrowdBeforeDestroyingIt) {
    Crowd& crowd = MakeCrowd(PlayerFigure(), 1, true);
    ASSERT_EQ(crowd.CountHuman(), 1);
    Human* h = crowd.Humans()[0];
    // A Ref can be asked after the object is gone, which the raw pointer h cannot. The last check
    // of this test depends on that.
    engine::Ref<Human> figure(h);
    GameObject& enemy = EnemyFigure().Instantiate();
    Step();
    EXPECT_FALSE(FloorKill::Take(enemy));  // other layers are not the floor's
    EXPECT_TRUE(FloorKill::Take(h->gameObject()));
    // Read before the next Step: the count must drop within Take, not when the destroyed object
    // finally disappears.
    EXPECT_EQ(crowd.CountHuman(), 0);
    EXPECT_TRUE(crowd.DidAllDestroy());  // the crowd could empty, so the level can end
    Step();
    EXPECT_TRUE(!figure || figure->gameObject().IsDestroyed()) << "the figure is gone, or going";
}

TEST_F(ObstacleTest, KillerKillsAnyFigureThatEntersItsTrigger) {
    GameObject& bar = GameObject::Create("Bar");
    bar.Add<BoxCollider>(BoxShape{.size = {4, 2, 4}, .center = {0, 1, 0}, .isTrigger = true});
    bar.Add<KillerHuman>();
    // The crowd starts at x 10 and the enemy beside it, outside the bar's reach of 2 units each
    // way. Moving them in after a Step makes a real entry into the trigger.
    Crowd& crowd = MakeCrowd(PlayerFigure(), 1, true, {10, 0, 0}, false);
    Human* player = crowd.Humans()[0];
    GameObject& enemy = EnemyFigure().Instantiate();
    enemy.transform().SetPosition({10, 0, 10});
    Step();
    player->transform().SetPosition({0, 0, 0});
    enemy.transform().SetPosition({0.5f, 0, 0.5f});
    Step(3);
    EXPECT_TRUE(player->MarkForDestroy());
    EXPECT_TRUE(enemy.GetComponent<Human>()->MarkForDestroy());
}

TEST_F(ObstacleTest, ButtonFiresItsObstacleOnceAndTheSensorNoLongerStartsIt) {
    auto& thorn = Action<Thorn>();
    GameObject& sensor = GameObject::Create("Sensor");
    // The thorn has two ways to start, its own sensor and the button. Firing by the button has to
    // close the other one, or the thorn would run twice.
    thorn.sensorFirstTouch = &sensor.Add<BoxCollider>(BoxShape{.isTrigger = true});
    thorn._speed = 1;
    thorn._targetPosition = {0, 1, 0};
    GameObject& button = GameObject::Create("Button");
    GameObject& up = GameObject::Create("Up", &button.transform());
    GameObject& down = GameObject::Create("Down", &button.transform());
    down.SetActive(false);
    auto& t = button.Add<TriggerObstacleAction>();
    t._coll = &button.Add<BoxCollider>(BoxShape{.isTrigger = true});
    t._senderTrigger = &thorn;
    t._state1 = &up;
    t._state2 = &down;
    GameObject& enemy = GameObject::Create("E");
    enemy.SetLayer(RunLayers::kEnemy);
    GameObject& player = GameObject::Create("P");
    player.SetLayer(RunLayers::kPlayer);
    // The enemy's touch must leave the button unpressed, so it comes before the player's accepted
    // press.
    EXPECT_FALSE(t.Press(enemy));
    EXPECT_TRUE(t.Press(player));
    EXPECT_FALSE(t.Press(player));
    EXPECT_FALSE(up.ActiveSelf());
    EXPECT_TRUE(down.ActiveSelf());
    EXPECT_FALSE(thorn.OnFirstTouch(player));
    Step(10);
    // 0.2 s at 1 unit a second. Two routines moving the same anchor would have brought it further.
    EXPECT_NEAR(thorn.anchorAction->Position().y, 0.2f, 1e-4f);  // one rise, not two
}

TEST_F(ObstacleTest, ChangePositionMovesEachParentOncePerColliderOfItsLayer) {
    GameObject& host = GameObject::Create("T");
    auto& t = host.Add<TriggerChangePosition>();
    t._layer = "PLAYER";
    t._localOffset = {0, 0, 2};
    GameObject& parent = GameObject::Create("Parent");
    GameObject& a = GameObject::Create("A", &parent.transform());
    a.SetLayer(RunLayers::kPlayer);
    auto& ca = a.Add<BoxCollider>(BoxShape{.isTrigger = true});
    // Shares the parent with A but is left off the PLAYER layer. If it were accepted, the parent
    // would move again and the z below would be 4 instead of 2.
    GameObject& b = GameObject::Create("B", &parent.transform());
    auto& cb = b.Add<BoxCollider>(BoxShape{.isTrigger = true});
    // The same collider enters twice and may shift the parent only the first time.
    t.Enter(ca);
    t.Enter(ca);
    t.Enter(cb);
    EXPECT_EQ(parent.transform().Position(), Vec3(0, 0, 2));
}

TEST_F(ObstacleTest, EveryHazardTemplateIsATaggedTileThatTheFirstLevelsIntroduce) {
    // Sets, because several templates may carry the same tag: what counts is that each kind of
    // hazard is introduced, not each template.
    std::set<std::string> tags, introduced;
    for (const Template* t : content::hazards::ObstacleSet()) {
        const auto* o = t->Prototype().GetComponent<Obstacle>();
        ASSERT_NE(o, nullptr) << t->Name();
        EXPECT_FALSE(o->Tag().empty()) << t->Name();
        EXPECT_FLOAT_EQ(o->Lenght(), 10) << t->Name();
        tags.insert(o->Tag());
    }
    const auto& lists = content::hazards::IntroLists();
    for (size_t level = 0; level < lists.size(); ++level)
        for (const Template* t : lists[level]) {
            const auto* o = t->Prototype().GetComponent<Obstacle>();
            // The index in the intro lists is the level number counted from 0. A hazard listed for
            // a level that is below its own minimum would contradict its data.
            EXPECT_LE(o->RequiredMinimumLevel(), static_cast<int>(level)) << t->Name();
            introduced.insert(o->Tag());
        }
    // Equality works both ways: no tag in the set is left without an introduction, and the lists
    // bring in no tag from outside it.
    EXPECT_EQ(introduced, tags);
    for (const char* tag :
         {"rotor", "saw", "swatter", "buttons", "bridge", "thorns", "hammer", "pit", "ramp", "wall", "corridor"})
        EXPECT_TRUE(tags.count(tag)) << tag;
}

TEST_F(ObstacleTest, CorridorDetachesOnTheCrowdsColliderAndHandsBackOncePerCollider) {
    // Both modes share the rules on who may enter and how often. Only with control disabled are
    // the figures taken off the crowd's transform and ENTER_TIGHT_CORRIDOR sent.
    for (bool disable : {false, true}) {
        Crowd& crowd = MakeCrowd(PlayerFigure(), 3, true);
        // The crowd's own collider is what the entry reacts to, so it has to be added for this
        // test.
        crowd.gameObject().Add<SphereCollider>(SphereShape{.isTrigger = true});
        auto* log = &GameObject::Create("Log").Add<EventLog>();
        log->Listen("ENTER_TIGHT_CORRIDOR");
        log->Listen("LEAVE_TIGHT_CORRIDOR");
        GameObject& entry = GameObject::Create("Entry");
        auto& move = entry.Add<TriggerCorridorMove>();
        move._coll = &entry.Add<BoxCollider>(BoxShape{.isTrigger = true});
        move._target = &Point("Target", {0, 0, 5});
        move._disableControl = disable;
        Human* first = crowd.Humans()[0];
        EXPECT_FALSE(move.Enter(*first->Coll()));  // a figure's own collider does not start it
        ASSERT_TRUE(move.Enter(*crowd.GetComponent<Collider>()));
        EXPECT_FALSE(move.Enter(*crowd.GetComponent<Collider>()));
        EXPECT_EQ(log->Count("ENTER_TIGHT_CORRIDOR"), disable ? 1 : 0);
        EXPECT_EQ(crowd.CountHuman(), 3);  // detached figures stay counted
        EXPECT_EQ(first->transform().Parent() == &crowd.transform(), !disable);
        const float z = first->transform().Position().z;
        Step(10);
        // More than 0.5 units in 0.2 s: the detached figures run on by themselves, without the
        // crowd moving them.
        if (disable) { EXPECT_GT(first->transform().Position().z, z + 0.5f); }

        GameObject& exit = GameObject::Create("Exit");
        auto& resume = exit.Add<TriggerResumeControl>();
        for (Human* h : crowd.Humans()) EXPECT_TRUE(resume.Enter(*h->Coll()));
        // The first figure has been handed back already, so its second pass is refused.
        EXPECT_FALSE(resume.Enter(*first->Coll()));
        // Three figures came out, but the event is sent once for the crowd. It is also sent when
        // control was never disabled.
        EXPECT_EQ(log->Count("LEAVE_TIGHT_CORRIDOR"), 1);
        EXPECT_EQ(first->transform().Parent(), &crowd.transform());
        // The next pass makes a fresh crowd and log, so its event counts start from zero.
        GameObject::Destroy(crowd.gameObject());
        GameObject::Destroy(log->gameObject());
        Step();
    }
}

TEST_F(ObstacleTest, AFigureLeavingTheCorridorDuringAFightGoesOnToTheFight) {
    // PointFight is reached through a single instance, so one is created only if none exists yet.
    if (!PointFight::Instance()) GameObject::Create("PointFight").Add<PointFight>();
    PointFight::Instance()->transform().SetPosition({0, 0, 6});
    Crowd& crowd = MakeCrowd(PlayerFigure(), 2, true);
    crowd.gameObject().Add<SphereCollider>(SphereShape{.isTrigger = true});
    GameObject& entry = GameObject::Create("Entry");
    auto& move = entry.Add<TriggerCorridorMove>();
    move._coll = &entry.Add<BoxCollider>(BoxShape{.isTrigger = true});
    move._target = &Point("Target", {0, 0, 5});
    ASSERT_TRUE(move.Enter(*crowd.GetComponent<Collider>()));
    crowd.OnFirstContactWithEnemy();  // the fight starts ahead while the figures are still inside
    GameObject& exit = GameObject::Create("Exit");
    auto& resume = exit.Add<TriggerResumeControl>();
    Human* fighter = crowd.Humans()[0];
    ASSERT_TRUE(resume.Enter(*fighter->Coll()));
    // The exit looks at the figure's own fight state: a fighter is sent to the fight point, since
    // returning it to the crowd's transform would pull it out of the fight.
    EXPECT_EQ(fighter->Target(), &PointFight::Instance()->transform());
    // Out of a fight, a figure comes back to its crowd.
    Human* runner = crowd.Humans()[1];
    runner->stateFight = false;
    ASSERT_TRUE(resume.Enter(*runner->Coll()));
    EXPECT_EQ(runner->Target(), &crowd.transform());
    GameObject::Destroy(crowd.gameObject());
    Step();
}

TEST_F(ObstacleTest, DetachedFiguresRunningAtABlockStopAtItsFace) {
    GameObject& block = GameObject::Create("Block");
    block.SetLayer(RunLayers::kRoad);
    // The block is 5 deep around z 3.5, so its near face is at z 1.0. It is 6 wide and has no gap
    // to slip through.
    block.transform().SetPosition({0, 0, 3.5f});
    block.Add<BoxCollider>(BoxShape{.size = {6, 1.4f, 5}, .center = {0, 0.7f, 0}});
    Crowd& crowd = MakeCrowd(PlayerFigure(), 4, true);
    crowd.gameObject().Add<SphereCollider>(SphereShape{.isTrigger = true});
    GameObject& entry = GameObject::Create("Entry");
    auto& move = entry.Add<TriggerCorridorMove>();
    move._coll = &entry.Add<BoxCollider>(BoxShape{.isTrigger = true});
    move._target = &Point("Target", {0, 0, 9});
    move._speedZ = 9;
    move._disableControl = true;
    ASSERT_TRUE(move.Enter(*crowd.GetComponent<Collider>()));
    // Unhindered, a figure at 9 units a second would be 22 units further on by now, well past the
    // block.
    Step(125);  // two and a half seconds pressed at the face, not yet long enough to be given up
    ASSERT_EQ(crowd.CountHuman(), 4);
    for (Human* h : crowd.Humans()) {
        // 0.22 is the figure's radius, so this is its foremost point. At the face it reads about
        // 1.0; one stopped behind another is 0.44 further back, at 0.56, just above the lower
        // limit.
        const float front = h->transform().Position().z + 0.22f;
        EXPECT_LT(front, 1.05f) << "a figure ran into or through the block";
        // One that finds no gap between those at the face stops right behind one of them, a figure's width back.
        EXPECT_GT(front, 0.55f) << "a figure did not run up to the block";
    }
}

TEST_F(ObstacleTest, FiguresDetachedAlreadyBeforeABlocksFaceFindTheGap) {
    // A long crowd reaches the corridor's entry with its front figures already pressed at the guides'
    // slopes, out to the kerbs: detached there, every one must still slide into the gap and run through.
    const Template* corridor = Shipped("CorridorCentre");
    ASSERT_NE(corridor, nullptr);
    GameObject& tile = corridor->Instantiate(nullptr);
    Crowd& crowd = MakeCrowd(PlayerFigure(), 4, true);
    crowd.gameObject().Add<SphereCollider>(SphereShape{.isTrigger = true});
    const Vec3 starts[] = {{2.3f, 0, 1.5f}, {1.7f, 0, 2.0f}, {-2.0f, 0, 1.7f}, {-2.6f, 0, 1.3f}};
    ASSERT_EQ(crowd.CountHuman(), 4);
    for (int i = 0; i < 4; ++i) {
        Human* h = crowd.Humans()[static_cast<size_t>(i)];
        h->transform().SetPosition(starts[i]);
        h->Coll()->SetMaterial({.friction = 0.1f});  // as the game's figures
    }
    Step();
    auto* move = tile.GetComponentInChildren<TriggerCorridorMove>();
    ASSERT_NE(move, nullptr);
    ASSERT_TRUE(move->Enter(*crowd.GetComponent<Collider>()));
    // Keeps the furthest z of each figure instead of its last, so one that ran through still
    // counts if it moves back later.
    std::vector<float> furthest(4, -1e9f);
    // Six seconds, and 8.5 lies near the far end of the 10 long tile: reaching the gap is not
    // enough, a figure has to run out of it.
    for (int s = 0; s < 300; ++s) {
        Step();
        for (int i = 0; i < 4; ++i)
            furthest[static_cast<size_t>(i)] = std::max(
                furthest[static_cast<size_t>(i)], crowd.Humans()[static_cast<size_t>(i)]->transform().Position().z);
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_GT(furthest[static_cast<size_t>(i)], 8.5f) << "figure " << i << " stayed at a block";
}

TEST_F(ObstacleTest, FiguresTheCrowdPressedIntoACorridorsBlockDieThereAndTheCrowdCanEmpty) {
    // Where the crowd's press has left them: just past the face of the block beside the gap, inside it,
    // where they stay for good. A crowd that counts them never empties for its finale.
    const Template* corridor = Shipped("CorridorLeft");
    ASSERT_NE(corridor, nullptr);
    GameObject& tile = corridor->Instantiate(nullptr);
    // Uses the game's own player figure in place of the fixture's.
    Crowd& crowd = MakeCrowd(content::run::kHumanPlayer, 2, true);
    crowd.gameObject().Add<SphereCollider>(SphereShape{.isTrigger = true});
    const float face = content::hazards::kCorridorFace;
    // Both centres lie 0.15 behind the face, so these figures begin inside the block and cannot be
    // freed by sliding along its front.
    const Vec3 caught[] = {{-0.26f, 0, face + 0.15f}, {0.45f, 0, face + 0.15f}};
    ASSERT_EQ(crowd.CountHuman(), 2);
    for (int i = 0; i < 2; ++i) crowd.Humans()[static_cast<size_t>(i)]->transform().SetPosition(caught[i]);
    Step();
    auto* move = tile.GetComponentInChildren<TriggerCorridorMove>();
    ASSERT_NE(move, nullptr);
    ASSERT_TRUE(move->Enter(*crowd.GetComponent<Collider>()));
    int heardEmpty = 0;
    // Registered before the wait, so that the moment the crowd empties cannot be missed. The
    // counter's address also serves as the handler's owner key.
    crowd.DeadCallBack.Add(Event<Crowd&>::Handler::Free(&heardEmpty, [&](Crowd&) { ++heardEmpty; }));
    Step(150);  // three seconds held there: not yet given up
    ASSERT_EQ(crowd.CountHuman(), 2);
    for (Human* h : crowd.Humans()) EXPECT_LT(h->transform().Position().z, face + 0.3f) << "the block let it go";
    // The crowd may be destroyed during the next 100 steps, after which the plain reference must
    // not be used. The Ref tells whether the count can still be read.
    const Ref<Crowd> alive(&crowd);  // an emptied player crowd goes away after its handler's delay
    // Five seconds held in all: the figures are given up somewhere between the third and the
    // fifth.
    Step(100);
    EXPECT_EQ(heardEmpty, 1) << "figures held in the block stayed in the crowd";
    if (alive) { EXPECT_EQ(alive->CountHuman(), 0); }
}

// The crowd presses its front figures hard against whatever stands before a corridor's blocks. No spot in
// front of a block's face may be free, or figures pressed into it stay there while the crowd runs on.
TEST_F(ObstacleTest, CorridorsLeaveNoRoomBeforeTheirBlocksAndNothingPastTheKerbs) {
    for (const char* name : {"CorridorCentre", "CorridorLeft"}) {
        const Template* piece = Shipped(name);
        ASSERT_NE(piece, nullptr) << name;
        GameObject& tile = piece->Instantiate(Vec3(0), Quat(1, 0, 0, 0), nullptr);
        Step();
        // The gap runs from the right edge of BlockLeft to the left edge of BlockRight, each found
        // as centre plus or minus half the width. If neither block is found both stay 0 and the
        // assert below fails.
        float gapFrom = 0, gapTo = 0;
        tile.Visit([&](const GameObject& o) {
            const auto* box = o.GetComponent<BoxCollider>();
            if (box && o.Name() == "BlockLeft") gapFrom = o.transform().Position().x + box->Size().x / 2;
            if (box && o.Name() == "BlockRight") gapTo = o.transform().Position().x - box->Size().x / 2;
            return true;
        });
        ASSERT_LT(gapFrom + 1, gapTo) << name;
        const uint32_t road = 1u << RunLayers::kRoad;
        // The probe's radius is 0.2, so it ends 0.05 short of the face. Whatever it hits stands
        // before the block and is not the block itself.
        const float z = content::hazards::kCorridorFace - 0.25f;
        for (float x = -3.6f; x <= 3.6f; x += 0.1f) {
            // The gap is meant to be free, so probes there, with a margin of 0.05 on either side,
            // are left out.
            if (x > gapFrom - 0.05f && x < gapTo + 0.05f) continue;
            EXPECT_FALSE(Physics::OverlapSphere({x, 0.5f, z}, 0.2f, road).empty())
                << name << ": a figure fits before the block at x " << x;
        }
        // The guides stay within the track: a figure pushed off it runs on beside it.
        for (float side : {-1.f, 1.f})
            for (float along = 0; along <= 10; along += 0.25f)
                for (Collider* c : Physics::OverlapSphere({side * 5.1f, 0.5f, along}, 0.22f, road))
                    EXPECT_NE(c->gameObject().Name().rfind("Guide", 0), 0u)
                        << name << ": a guide reaches past the kerb at z " << along;
        // The gap itself stays open all the way through.
        RaycastHit hit;
        // Sweeps a ball of a figure's radius down the middle of the gap, from z 0.2 to 9.2.
        EXPECT_FALSE(Physics::SphereCast({(gapFrom + gapTo) / 2, 0.5f, 0.2f}, 0.22f, kForward, hit, 9, road)) << name;
        // Removed before the next corridor is built, or its blocks would answer that one's probes
        // too.
        GameObject::Destroy(tile);
        Step();
    }
}

// A big crowd presses its edge figures hard against the kerbs' walls: a thin wall lets them through, and
// out beside the road they run on out of reach, while a fight waits for them for good.
TEST_F(ObstacleTest, EveryHazardKeepsWallsAsThickAsTheRoadsAlongBothKerbs) {
    const float half = content::track::kTrackWidth / 2;
    const uint32_t road = 1u << RunLayers::kRoad;
    for (const Template* piece : content::hazards::ObstacleSet()) {
        GameObject& tile = piece->Instantiate(Vec3(0), Quat(1, 0, 0, 0), nullptr);
        Step();
        for (float side : {-1.f, 1.f})
            for (float along = 0.25f; along < content::track::kTileLenght; along += 0.5f)
                EXPECT_FALSE(Physics::OverlapSphere({side * (half + 1.0f), 0.5f, along}, 0.1f, road).empty())
                    << piece->Name() << ": the wall is thin at z " << along << " on side " << side;
        // Otherwise the walls of this piece would still stand at the origin and hide a thin wall
        // in the next.
        GameObject::Destroy(tile);
        Step();
    }
}

}  // namespace
}  // namespace runtest
