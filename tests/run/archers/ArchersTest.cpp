/*
 * Checks ranged enemies from both ends: arrows and the archers and triggers that launch them, and
 * towers that take several fight contacts to fall. The templates build arrows, archers and towers
 * in code, without drawing, and the fixture adds helpers that shoot one arrow, count live ones or
 * set up a tower. Arrows and towers are driven directly, while volleys go through the crowd's
 * InitArcherAttak, called by the test or by an ArcherTrigger. Much of the outcome appears only
 * after some steps, so objects that may be destroyed meanwhile are held by Ref.
 */
#include <string>
#include <vector>

#include "../RunFixture.h"
#include "engine/core/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "run/archers/Archers.h"

namespace runtest {
namespace {

// A small trigger sphere on a kinematic body, so neither gravity nor collisions push it: the
// arrow's own code moves it. The two children let a test see the body hidden and the ground effect
// played separately.
const Template& HomingArrow() {
    static const Template t{"TestHomingArrow", [](GameObject& r) {
                                r.SetLayer(RunLayers::kEnemy);
                                r.Add<Rigidbody>(RigidbodySettings{.useGravity = false, .isKinematic = true});
                                auto& coll = r.Add<SphereCollider>(SphereShape{.radius = 0.15f, .isTrigger = true});
                                GameObject& body = GameObject::Create("Body", &r.transform());
                                GameObject& fx = GameObject::Create("Fx", &r.transform());
                                auto& ps = fx.Add<ParticleSystem>();
                                // Off, so that an effect found playing was started by the arrow's
                                // code.
                                ps.main.playOnAwake = false;
                                auto& a = r.Add<Arrow>();
                                a._coll = &coll;
                                a._renderObject = &body;
                                a._hitGroundFX = &ps;
                                a._speed = 0.2f;
                            }};
    return t;
}

// The plain test figure with the archer component, plus the arrow it shoots. The arrow template is
// a function static, so the stored pointer stays valid.
const Template& ArcherFigure() {
    static const Template t{"TestArcher", [](GameObject& r) {
                                BuildTestFigure<HumanEnemyArcher>(r, RunLayers::kEnemy);
                                r.GetComponent<HumanEnemyArcher>()->_prefArrow = &HomingArrow();
                            }};
    return t;
}

// Adds helpers for arrows and towers to the stepped world of RunTest. Tests that repeat a scene at
// the same spot must clear it after each round, or leftovers would get in the way of the next
// arrow.
class ArchersTest : public RunTest {
protected:
    /// Removes a one-figure crowd and its figure, whether or not the crowd has already gone with its last one.
    void Clear(Ref<Crowd> c, Ref<Human> h) {
        // Each Ref is tested right before its use, as a crowd goes with its last figure while a
        // dead figure stays on the track. The step at the end lets the removal take effect.
        if (h) GameObject::Destroy(h->gameObject());
        if (c) GameObject::Destroy(c->gameObject());
        Step();
    }

    int ArrowsAlive() const {
        int n = 0;
        for (auto& root : SceneManager::Active().Roots())
            for (Arrow* a : root->GetComponentsInChildren<Arrow>(false)) n += !a->gameObject().IsDestroyed();
        return n;
    }

    /// An arrow 2 units before `target`, aimed at it.
    Arrow& Shoot(Human& target, float chance, bool damage = true) {
        GameObject& o = HomingArrow().Instantiate(target.transform().Position() + Vec3(0, 0.5f, 2), Quat(1, 0, 0, 0));
        auto* a = o.GetComponent<Arrow>();
        // The chance and the damage flag are set before Init, which sends the arrow on its way.
        a->_percentToKillHuman = chance;
        a->_isDamage = damage;
        a->Init(target);
        return *a;
    }

    /// A tower of `hp` hit points with a body, base and window, its label on a child, under a tile.
    HumanEnemyTower& MakeTower(int hp, LabelTextTower** labelOut = nullptr) {
        // Built once and shared by all towers, so hp cannot be part of it; it is set on each
        // instance further down.
        static const Template tower{
            "TestTowerCrowd", [](GameObject& crowdObject) {
                auto& creator = crowdObject.Add<HumanCreator>();
                auto& crowd = crowdObject.Add<Crowd>();
                crowd._creator = &creator;
                crowd._formationOnStart = TypeFormationOnCreate::TOWER;
                crowdObject.Add<EnemyAllDestroy>();
                GameObject& t = GameObject::Create("Tower", &crowdObject.transform());
                t.SetLayer(RunLayers::kEnemy);
                auto& h = t.Add<HumanEnemyTower>();
                h._rb = &t.Add<Rigidbody>(RigidbodySettings{.useGravity = false, .isKinematic = true});
                h._coll = &t.Add<SphereCollider>(SphereShape{.radius = 1});
                h._tower = &GameObject::Create("Body", &t.transform());
                h._baseTower = &GameObject::Create("Base", &t.transform());
                // A child of the body, so it sinks together with it.
                h._windowTower = &GameObject::Create("Window", &h._tower->transform());
                // Maps hit points 0 to 10 onto heights -6 to 0, or 0.6 per point: 4 points give -6
                // + 2.4 = -3.6.
                h._animationHeight = Curve::Linear(0, -6, 10, 0);
                // Its inputs span -6 to 0, the same range as the heights of the curve above.
                h._animationBaseTower = Curve::Linear(-6, 0.5f, 0, 1);
                h._oppositKill = true;
                h._isMove = false;
                GameObject& fx = GameObject::Create("Damaged", &t.transform());
                auto& damaged = fx.Add<ParticleSystem>();
                damaged.main.playOnAwake = false;
                h.towerFX = &damaged;
                GameObject& fall = GameObject::Create("Fall", &t.transform());
                auto& dead = fall.Add<ParticleSystem>();
                dead.main.playOnAwake = false;
                dead.main.looping = false;
                h.towerDeadFX = &dead;
                GameObject& label = GameObject::Create("Label", &t.transform());
                GameObject& plate = GameObject::Create("Plate", &label.transform());
                auto& text = plate.Add<ui::Text>();
                // Stays in front of the number as the label's prefix: five hit points read "HP 5".
                text.text = "HP ";
                auto& l = label.Add<LabelTextTower>();
                l._text = &text;
                l._humanTower = &h;
            }};
        // Gives the crowd a parent, which the test of a falling tower needs to see where its last
        // effect goes.
        GameObject& tile = GameObject::Create("Tile");
        GameObject& o = tower.Instantiate(&tile.transform());
        // The tower's hit points come as the count of a crowd that starts outside a level.
        o.GetComponent<Crowd>()->_targetCountOnStart = hp + 1;
        // The crowd starts in this step, so its count had to be set before. For 5 hit points the
        // count is 6.
        Step();
        if (labelOut) *labelOut = o.GetComponentInChildren<LabelTextTower>(true);
        return *o.GetComponentInChildren<HumanEnemyTower>(true);
    }
};

TEST_F(ArchersTest, AnArrowKillsByItsChanceAndIsGoneAfterAHit) {
    struct Case {
        float chance;
        bool damage;
        bool kills;
    };
    // A chance of 0 spares the figure, a chance of 1 kills it, and with damage off even a chance
    // of 1 spares it. In all three cases the hit uses up the arrow.
    for (const Case c : {Case{0, true, false}, Case{1, true, true}, Case{1, false, false}}) {
        Ref<Crowd> player = &MakeCrowd(PlayerFigure(), 1, true, {0, 0, 0}, false);
        Ref<Human> target = player->Humans().front();
        Ref<Arrow> arrow = &Shoot(*target, c.chance, c.damage);
        Step(20);
        ASSERT_TRUE(target) << "a dead figure stays on the track";
        EXPECT_EQ(target->MarkForDestroy(), c.kills) << c.chance << " " << c.damage;
        EXPECT_FALSE(arrow) << "the arrow is destroyed by the hit";
        Clear(player, target);
    }
}

// 60 shots at 0.3 give 18 kills on average with a standard deviation of about 3.5. The accepted 7
// to 31 lies some three deviations to either side, wide enough for chance but narrow enough to
// catch a chance that is ignored.
TEST_F(ArchersTest, AboutTheChanceOfArrowsKill) {
    int kills = 0;
    for (int i = 0; i < 60; ++i) {
        Ref<Crowd> player = &MakeCrowd(PlayerFigure(), 1, true, {0, 0, 0}, false);
        Ref<Human> target = player->Humans().front();
        Shoot(*target, 0.3f);
        Step(20);
        ASSERT_TRUE(target);
        kills += target->MarkForDestroy();
        Clear(player, target);
    }
    EXPECT_GT(kills, 6);
    EXPECT_LT(kills, 32);
}

// Two scenes in one test. First an enemy stands at z 1, on the arrow's way from z 2 to z 0; then a
// wall on the road layer stands between another arrow and its target.
TEST_F(ArchersTest, ArrowsPassEnemiesAndStickInTheRoad) {
    Crowd& player = MakeCrowd(PlayerFigure(), 1, true, {0, 0, 0}, false);
    Human* target = player.Humans().front();
    Crowd& enemy = MakeCrowd(EnemyFigure(), 1, false, {0, 0, 1}, false);
    Human* between = enemy.Humans().front();
    between->transform().SetPosition({0, 0, 1});
    Arrow& arrow = Shoot(*target, 1);
    Ref<Arrow> ref(&arrow);
    Step(20);
    EXPECT_FALSE(between->MarkForDestroy());
    EXPECT_TRUE(target->MarkForDestroy()) << "the arrow flew on through the enemy";

    GameObject& wall = GameObject::Create("Wall");
    wall.SetLayer(RunLayers::kRoad);
    // The wall covers x 4.5 to 5.5, between the arrow at x 2 and the target at x 10, and is tall
    // enough for an arrow at height 0.5.
    wall.transform().SetPosition({5, 0.5f, 1});
    wall.Add<BoxCollider>(BoxShape{.size = {1, 2, 3}});
    Crowd& other = MakeCrowd(PlayerFigure(), 1, true, {10, 0, 0}, false);
    Human* behindWall = other.Humans().front();
    behindWall->transform().SetPosition({10, 0, 1});
    GameObject& o = HomingArrow().Instantiate({2, 0.5f, 1}, Quat(1, 0, 0, 0));
    Arrow* stuck = o.GetComponent<Arrow>();
    // A certain kill, so the target can only survive because the wall stopped the arrow.
    stuck->_percentToKillHuman = 1;
    stuck->Init(*behindWall);
    Step(20);
    EXPECT_FALSE(behindWall->MarkForDestroy());
    // A stuck arrow can hit nothing more: its collider is off and its body hidden, while the
    // object stays active for the ground effect.
    EXPECT_FALSE(stuck->_coll->Enabled());
    EXPECT_FALSE(stuck->_renderObject->ActiveSelf());
    EXPECT_TRUE(stuck->_hitGroundFX->IsPlaying());
    EXPECT_TRUE(o.ActiveSelf()) << "it stays until its lifetime ends";
    // Turns the lifetime into whole steps. The 20 steps already run make up for the fraction lost
    // in the cast.
    Step(static_cast<int>(Arrow::LIFETIME / Time::kPhysicsStep));
    EXPECT_FALSE(o.ActiveSelf());
}

TEST_F(ArchersTest, AnArrowWhoseTargetDiesIsPutAway) {
    Crowd& player = MakeCrowd(PlayerFigure(), 1, true, {0, 0, 0}, false);
    Human* target = player.Humans().front();
    // Starts 30 units away, so the figure dies by the test's own Kill and not by a hit.
    GameObject& o = HomingArrow().Instantiate({0, 0.5f, 30}, Quat(1, 0, 0, 0));
    o.GetComponent<Arrow>()->Init(*target);
    Step();
    target->Kill();
    Step(2);
    // Switched off rather than destroyed, unlike an arrow that hits, so the object can still be
    // asked here.
    EXPECT_FALSE(o.ActiveSelf());
}

TEST_F(ArchersTest, VolleysAimAtStandingFiguresUntilTheFight) {
    Crowd& player = MakeCrowd(PlayerFigure(), 2, true, {0, 0, 0}, false);
    Crowd& enemy = MakeCrowd(ArcherFigure(), 1, false, {0, 0, 40}, false);
    auto* archer = dynamic_cast<HumanEnemyArcher*>(enemy.Humans().front());
    ASSERT_NE(archer, nullptr);
    // Six arrows a volley with one second between volleys.
    archer->_countAttack = 6;
    archer->_delayAttack = 1;
    Human* loaded = player.Humans().front();
    loaded->Charging();  // gone into the cannon: hidden, yet still in its crowd's list
    Step();
    enemy.InitArcherAttak(player);
    EXPECT_EQ(ArrowsAlive(), 6) << "the first volley goes at once";
    for (auto& root : SceneManager::Active().Roots())
        for (Arrow* a : root->GetComponentsInChildren<Arrow>(false)) EXPECT_NE(a->Target(), loaded);
    // 25 steps fall short of the delay and the 30 after them carry the time past it. The archer
    // stands at z 40, so the first arrows are still in the air when the second volley is counted.
    Step(25);
    EXPECT_EQ(ArrowsAlive(), 6) << "the next after the delay";
    Step(30);
    EXPECT_GT(ArrowsAlive(), 6);
    EXPECT_TRUE(archer->IsShooting());
    archer->stateFight = true;
    // Longer than one delay, so a volley still waiting would have come due.
    Step(60);
    EXPECT_FALSE(archer->IsShooting()) << "a figure in the fight stops shooting for good";
}

// With nobody to aim at, the attack must end inside the call: the checks follow without a step, so
// a loop left waiting for a target would show as shooting.
TEST_F(ArchersTest, AVolleyAtAnEmptyCrowdEndsWithoutFiring) {
    GameObject& o = GameObject::Create("Empty");
    Crowd& empty = o.Add<Crowd>();
    Step();
    Crowd& enemy = MakeCrowd(ArcherFigure(), 1, false, {0, 0, 40}, false);
    enemy.InitArcherAttak(empty);
    auto* archer = dynamic_cast<HumanEnemyArcher*>(enemy.Humans().front());
    EXPECT_FALSE(archer->IsShooting());
    EXPECT_EQ(ArrowsAlive(), 0);
}

TEST_F(ArchersTest, TriggersStartTheirCrowdOnlyForThePlayer) {
    // The enemy round comes first and must leave both the archer and the trigger untouched. The
    // player round starts the archer and switches the trigger's collider off, so it cannot fire
    // twice.
    for (int layer : {RunLayers::kEnemy, RunLayers::kPlayer}) {
        Crowd& enemy = MakeCrowd(ArcherFigure(), 1, false, {0, 0, 40}, false);
        GameObject& t = GameObject::Create("ArcherTrigger");
        auto& trigger = t.Add<ArcherTrigger>();
        trigger._coll = &t.Add<BoxCollider>(BoxShape{.size = {8, 2, 1}, .center = {0, 1, 0}, .isTrigger = true});
        trigger._crowd = &enemy;
        Crowd& walker = MakeCrowd(layer == RunLayers::kPlayer ? PlayerFigure() : EnemyFigure(), 1,
                                  layer == RunLayers::kPlayer, {0, 0, -3}, false);
        // The walker's crowd starts at z -3, outside the box that covers z -0.5 to 0.5, and the
        // figure is put inside only once everything is wired up.
        walker.Humans().front()->transform().SetPosition({0, 0, 0});
        Step(2);
        auto* archer = dynamic_cast<HumanEnemyArcher*>(enemy.Humans().front());
        EXPECT_EQ(archer->IsShooting(), layer == RunLayers::kPlayer);
        EXPECT_EQ(trigger._coll->Enabled(), layer != RunLayers::kPlayer);
        // The next round uses the same places, so this round's archer, walker and trigger must go
        // first.
        GameObject::Destroy(enemy.gameObject());
        GameObject::Destroy(walker.gameObject());
        GameObject::Destroy(t);
        Step();
    }
}

TEST_F(ArchersTest, ATowerLosesAHitPointPerFightContactSinksAndFalls) {
    LabelTextTower* label = nullptr;
    HumanEnemyTower& tower = MakeTower(5, &label);
    EXPECT_EQ(tower.Health(), 5);
    // The first entries are taken before any hit, so each list ends up with six values for five
    // contacts.
    std::vector<std::string> shown{label->_text->text};
    std::vector<float> heights{tower.PositionYTower().y};
    for (int i = 0; i < 5; ++i) {
        tower.KillFight();
        shown.push_back(label->_text->text);
        heights.push_back(tower.PositionYTower().y);
        // Contacts 0 to 3 leave 4, 3, 2 and 1 hit points; the fifth, i = 4, brings it to 0 and
        // fells the tower.
        EXPECT_EQ(tower.MarkForDestroy(), i == 4) << i;
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"HP 5", "HP 4", "HP 3", "HP 2", "HP 1", "HP 0"}));
    // PositionYTower answers with the new height right after a hit, while the visible body needs
    // the steps below to get there.
    for (size_t i = 1; i < heights.size(); ++i) EXPECT_LT(heights[i], heights[i - 1]) << "sinks after each";
    EXPECT_TRUE(tower.towerDeadFX->IsPlaying());
    EXPECT_FALSE(tower.towerFX->IsPlaying());
    // The fall effect has moved up to the crowd's parent, here the tile. Left under the crowd it
    // would vanish with it, since a crowd goes with its last figure.
    EXPECT_EQ(tower.towerDeadFX->transform().Parent(), tower.GetCrowd()->transform().Parent());
    Step(80);
    EXPECT_NEAR(tower._tower->transform().LocalPosition().y, -6, 0.05f) << "the body follows smoothly";
}

TEST_F(ArchersTest, ALowTowerHidesItsWindowAndEndsItsCurveThere) {
    HumanEnemyTower& tower = MakeTower(4);  // 4 hit points map to -3.6, below the window's -3
    EXPECT_FALSE(tower._windowTower->ActiveSelf());
    // Back() needs at least one key, so the length is asserted first.
    ASSERT_GE(tower._animationHeight.Length(), 1);
    // The curve now ends at the tower's starting 4 hit points with a height of -3, and the body
    // starts at that height instead of -3.6.
    EXPECT_FLOAT_EQ(tower._animationHeight.Keys().back().time, 4);
    EXPECT_FLOAT_EQ(tower._animationHeight.Keys().back().value, -3);
    EXPECT_FLOAT_EQ(tower._tower->transform().LocalPosition().y, -3);

    // 9 hit points map to -6 + 5.4 = -0.6, above -3, so the window stays visible.
    HumanEnemyTower& tall = MakeTower(9);
    EXPECT_TRUE(tall._windowTower->ActiveSelf());
}

// A bare tower with no crowd, label, body or base, so KillFight must cope without them. The
// contact still plays the damage effect but must not count as the last hit point lost.
TEST_F(ArchersTest, ATowerTouchedBeforeItHasHitPointsTakesNoDamage) {
    GameObject& t = GameObject::Create("Tower");
    auto& tower = t.Add<HumanEnemyTower>();
    GameObject& fx = GameObject::Create("Damaged", &t.transform());
    auto& damaged = fx.Add<ParticleSystem>();
    damaged.main.playOnAwake = false;
    tower.towerFX = &damaged;
    Step();
    tower.KillFight();
    EXPECT_FALSE(tower.MarkForDestroy());
    EXPECT_TRUE(tower.isFXPlay);
    EXPECT_TRUE(damaged.IsPlaying());
}

}  // namespace
}  // namespace runtest
