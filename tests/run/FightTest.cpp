/*
 * Lets crowds meet under stepped physics and judges the fight by what it leaves: events on the
 * bus, the stateFight of figures, the place of the fight point and the objects still alive. SetUp
 * puts a PointFight and a listening EventLog into the world before a test makes its crowds, since
 * both must be there when the first contact comes. The log keeps growing through a test, so tests
 * that loop over two cases note its length first and read from there. Those loops also give each
 * case its own x, which keeps leftovers of the first case out of the second.
 */
#include <gtest/gtest.h>

#include "RunFixture.h"

namespace runtest {

class FightTest : public RunTest {
protected:
    // The base goes first, because it starts the engine that the objects below are created in.
    void SetUp() override {
        RunTest::SetUp();
        GameObject::Create("PointFight").Add<PointFight>();
        auto& o = GameObject::Create("Log");
        log = &o.Add<EventLog>();
        // The log hears these three names and no others, so Count of another name gives 0 whatever
        // happened.
        for (auto n : {"FIRST_CONTACT_WITH_ENEMY", "ALL_HUMAN_IN_CROWD_ENEMY_DESTROY", "UPDATE_FIGHT_POSITION"})
            log->Listen(n);
    }
    // Belongs to the Log object; set again by SetUp for each test.
    EventLog* log = nullptr;
};

// The enemies' _oppositKill decides the price of a fight. When it is set, 10 players against 4
// enemies leave 10 - 4 = 6; when it is clear, all 10 survive.
TEST_F(FightTest, CrowdsFightOneForOneUntilTheEnemyIsGone) {
    for (bool opposite : {true, false}) {
        Crowd& player = MakeCrowd(PlayerFigure(), 10, true, {opposite ? 0.f : 20.f, 0, 0});
        Crowd& enemy = MakeCrowd(EnemyFigure(), 4, false, {opposite ? 0.f : 20.f, 0, 4}, false);
        for (Human* h : enemy.Humans()) h->_oppositKill = opposite;
        // The enemy crowd is destroyed during the loop below. The Ref then tests false, which ends
        // the loop early and keeps the test from touching a dead object.
        Ref<GameObject> enemyObj = &enemy.gameObject();
        const size_t heard = log->names.size();
        // The player's crowd walks into the enemies.
        for (int i = 0; i < 200 && enemyObj; ++i) {
            // The empty check must come first, as it guards the access to element 0. The test
            // moves the crowd 0.1 per step, which covers the 4 units in some 40 of the 200 steps,
            // and stops once the first figure fights so that the fight's own pull takes over.
            if (!player.Humans().empty() && !player.Humans()[0]->stateFight)
                player.transform().SetPosition(player.transform().Position() + Vec3(0, 0, 0.1f));
            Step();
        }
        EXPECT_FALSE(enemyObj) << "the enemy crowd is removed once empty";
        EXPECT_EQ(player.CountHuman(), opposite ? 6 : 10) << "one player figure per enemy figure, or none";
        int firsts = 0, ends = 0;
        // Starts at the length noted before this round, so the first round's events are not
        // counted again. Each comparison adds 0 or 1.
        for (size_t i = heard; i < log->names.size(); ++i) {
            firsts += log->names[i] == "FIRST_CONTACT_WITH_ENEMY";
            ends += log->names[i] == "ALL_HUMAN_IN_CROWD_ENEMY_DESTROY";
        }
        EXPECT_EQ(firsts, 1) << "a fight starts once";
        EXPECT_EQ(ends, 1);
        for (Human* h : player.Humans()) EXPECT_TRUE(h->stateFight) << "until the controller resumes the run";
        // No controller runs here, so the test itself makes the call that releases the figures
        // from the fight.
        player.AllEnemyInCrowdDestroy();
        for (Human* h : player.Humans()) EXPECT_FALSE(h->stateFight);
    }
}

// The crowds stand at z 0 and z 2. A moving enemy gives the midpoint, z 1, and a standing one
// gives its crowd's own place, z 2. Neither is where the figures touch, near z 0.3, so a point
// taken from the contact would fail.
TEST_F(FightTest, AStandingEnemyPutsTheFightPointAtItsCrowdAMovingOneHalfway) {
    for (bool moving : {true, false}) {
        const float x = moving ? 0.f : 30.f;
        Crowd& player = MakeCrowd(PlayerFigure(), 1, true, {x, 0, 0}, false);
        Crowd& enemy = MakeCrowd(EnemyFigure(), 1, false, {x, 0, 2}, false);
        enemy.Humans()[0]->_isMove = moving;
        const size_t heard = log->names.size();
        // Two spheres of radius 0.22 overlap below a distance of 0.44, and 0.3 is below it.
        enemy.Humans()[0]->transform().SetPosition({x, 0, 0.3f});  // touching the player's figure
        Step(2);
        // An assertion that stops the test, because the next lines index the log at heard.
        ASSERT_GT(log->names.size(), heard);
        EXPECT_EQ(log->names[heard], "FIRST_CONTACT_WITH_ENEMY");
        const Vec3 point = *log->payloads[heard].Get<Vec3>();
        EXPECT_NEAR(glm::distance(point, Vec3(x, 0, moving ? 1.f : 2.f)), 0, 1e-4f) << moving;
        EXPECT_NEAR(glm::distance(PointFight::Instance()->transform().Position(), point), 0, 1e-4f);
        EXPECT_TRUE(player.Humans()[0]->stateFight);
    }
}

// The figures are 0.35 apart, less than the 0.44 at which their spheres meet, so there is a real
// contact. It must be ignored because one side has no crowd to bring into a fight.
TEST_F(FightTest, AFigureWithoutACrowdStartsNoFight) {
    Human* stray = PlayerFigure().Instantiate().GetComponent<Human>();
    stray->transform().SetPosition({0, 0, 0});
    Crowd& enemy = MakeCrowd(EnemyFigure(), 1, false, {0, 0, 0.35f}, false);
    Step(3);
    EXPECT_EQ(log->Count("FIRST_CONTACT_WITH_ENEMY"), 0);
    EXPECT_FALSE(enemy.Humans()[0]->stateFight);
    EXPECT_FALSE(stray->MarkForDestroy());
}

TEST_F(FightTest, ASecondPointFightRemovesItself) {
    PointFight* first = PointFight::Instance();
    GameObject& second = GameObject::Create("PointFight2");
    second.Add<PointFight>();
    // Checked before any step: the second one is marked destroyed while it is being added. The
    // step after it shows that its removal leaves the first instance in place.
    EXPECT_TRUE(second.IsDestroyed());
    Step();
    EXPECT_EQ(PointFight::Instance(), first);
}

}  // namespace runtest

namespace runtest {

// The crowd objects stay at z 0 and z 4, so the midpoint is z 2, while a TOWER formation puts the
// point at the enemy crowd, z 4. Only the player's figure is moved, which does not shift the
// midpoint.
TEST_F(FightTest, TheCrowdZoneStartsOneFightAtTheMidpointOrAtATower) {
    for (auto formation : {TypeFormationOnCreate::HEXAGON, TypeFormationOnCreate::TOWER}) {
        const float x = formation == TypeFormationOnCreate::TOWER ? 40.f : 0.f;
        Crowd& player = MakeCrowd(PlayerFigure(), 1, true, {x, 0, 0}, false);
        Crowd& enemy = MakeCrowd(EnemyFigure(), 1, false, {x, 0, 4}, false);
        enemy._formationOnStart = formation;
        GameObject& zone = GameObject::Create("ColliderFight", &enemy.transform());
        zone.transform().SetLocalPosition(Vec3(0));
        zone.Add<CylinderCollider>(CylinderShape{.radius = 1.5f, .height = 1, .center = {0, 0.5f, 0}});
        zone.Add<ColliderFight>();
        // One step with the zone over its own enemy figure and the player still out of reach.
        Step();
        EXPECT_FALSE(enemy.Humans()[0]->stateFight) << "the zone ignores its own figures";
        const size_t heard = log->names.size();
        // 1.6 from the enemy's centre: inside the zone's reach of 1.5 + 0.22 = 1.72, yet well
        // outside the 0.44 at which the two figures would touch. The fight can therefore only come
        // from the zone.
        player.Humans()[0]->transform().SetPosition({x, 0, 2.4f});
        Step(2);
        ASSERT_GT(log->names.size(), heard);
        const Vec3 point = *log->payloads[heard].Get<Vec3>();
        const Vec3 expected = formation == TypeFormationOnCreate::TOWER ? Vec3(x, 0, 4) : Vec3(x, 0, 2);
        EXPECT_NEAR(glm::distance(point, expected), 0, 1e-4f);
        EXPECT_FALSE(zone.ActiveSelf()) << "a zone starts one fight";
        EXPECT_TRUE(player.Humans()[0]->stateFight);
    }
}

// An enemy figure can start the fight before a player figure touches the crowd's zone. The zone ignores
// figures already in a fight, so it stayed: a solid ring around the enemies, with the players pressed at
// its outside and the last enemies at the fight point inside, and the fight never ended.
TEST_F(FightTest, AZoneWhoseFightAFigureStartedLetsTheFightersMeet) {
    Crowd& player = MakeCrowd(PlayerFigure(), 3, true, {0, 0, 0}, false);
    Crowd& enemy = MakeCrowd(EnemyFigure(), 1, false, {0, 0, 4}, false);
    GameObject& zone = GameObject::Create("ColliderFight", &enemy.transform());
    zone.transform().SetLocalPosition(Vec3(0));
    zone.Add<CylinderCollider>(CylinderShape{.radius = 1.6f, .height = 1.2f, .center = {0, 0.6f, 0}});
    zone.Add<ColliderFight>();
    Step();
    // What an enemy figure's touch does for a standing crowd: the fight point at the enemies, both crowds in.
    EventManager::EmitEvent("FIRST_CONTACT_WITH_ENEMY", Vec3(0, 0, 4));
    enemy.OnFirstContactWithEnemy();
    player.OnFirstContactWithEnemy();
    // Both objects may be gone after the steps below, so they are held by Ref and tested before
    // use.
    Ref<GameObject> enemyObj = &enemy.gameObject();
    Ref<GameObject> zoneObj = &zone;  // goes with its crowd once the fight is over
    Step(250);
    EXPECT_TRUE(!zoneObj || !zoneObj->ActiveSelf()) << "the zone stayed between the fighters";
    EXPECT_FALSE(enemyObj) << "the fight never ended";
    // The one event counted is the one this test emitted, so a fight started by the zone would
    // make it 2.
    EXPECT_EQ(log->Count("FIRST_CONTACT_WITH_ENEMY"), 1) << "the zone started a second fight";
}

// A fight zone catches each player figure once, sends it to the fight point with its own pull, and
// reports its first catch once; other layers pass through.
TEST_F(FightTest, AFightZoneCatchesEachPlayerFigureOnce) {
    GameObject& zone = GameObject::Create("FightZone");
    zone.transform().SetPosition({0, 0, 10});
    zone.Add<BoxCollider>(BoxShape{.size = {2, 2, 2}, .center = {0, 1, 0}, .isTrigger = true});
    auto& trigger = zone.Add<TriggerFight>();
    int first = 0, caught = 0;
    trigger.CallbackFirstToushFight = [&](Human*) { ++first; };
    trigger.CallbackTriggerHuman = [&](Human&) { ++caught; };
    Crowd& player = MakeCrowd(PlayerFigure(), 2, true);
    Crowd& enemy = MakeCrowd(EnemyFigure(), 1, false, {5, 0, 0});
    // Both crowds were made with a pull at the start. Dropping it means that a target found at the
    // end was set by the zone, and that the enemy's null target proves something.
    player.BreakTargetMove();
    enemy.BreakTargetMove();
    Human& runner = *player.Humans()[0];
    Human& other = *enemy.Humans()[0];
    // In, out and in again: the box covers z 9 to 11, so z 20 is outside. The enemy walks 0.6
    // beside the runner, within the box's half width of 1 but beyond the 0.44 at which the two
    // would touch and start a fight.
    for (Vec3 at : {Vec3(0, 0, 10), Vec3(0, 0, 20), Vec3(0, 0, 10)}) {
        runner.transform().SetPosition(at);
        other.transform().SetPosition(at + Vec3(0.6f, 0, 0));
        Step();
    }
    EXPECT_EQ(caught, 1) << "a figure that leaves and comes back is caught once";
    EXPECT_EQ(first, 1);
    EXPECT_EQ(runner.Target(), &PointFight::Instance()->transform());
    EXPECT_FLOAT_EQ(runner.CoeffSpeedMove(), runner._forceMoveToTarget * trigger._speedToFightFoss);
    EXPECT_EQ(other.Target(), nullptr) << "an enemy figure is not caught";
}

}  // namespace runtest
