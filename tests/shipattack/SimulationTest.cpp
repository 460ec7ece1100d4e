/*
 * Runs the attack mode's systems on a bare entity world and checks what they write into the
 * components. The fixture registers the systems, loads the sub-scene and runs one Update, which
 * starts the mode; the unit factories depend on the single Converter that this brings in. Tests
 * then place units by writing their transforms and advance the world in two separate ways: Update
 * runs the frame logic (following, clamping, delays, queued deaths), while Step resolves contacts
 * and trigger volumes. A test that needs both must call them in that order, since Step sees the
 * positions that Update has written.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/entities/Components.h"
#include "engine/entities/DiscSolver.h"
#include "shipattack/simulation/AttackSubScene.h"
#include "shipattack/simulation/AttackSystems.h"

using namespace engine;
using namespace swarmline::shipattack;

namespace {

// Needed only by the follower test, which starts the engine to get a GameObject to follow and
// moves this clock by hand.
struct Clock : IClock {
    double now = 0;
    double Now() override { return now; }
};

class Simulation : public ::testing::Test {
protected:
    World w;
    SystemCreateUnits* units = nullptr;
    uint32_t scene = 0;
    int inits = 0;

    // The listener goes in before the first Update because the start is raised during that Update
    // and is not repeated for late listeners.
    void SetUp() override {
        AddAttackSystems(w);
        units = w.GetSystem<SystemCreateUnits>();
        units->OnInit.Add(Callback<>::Free(this, [this] { ++inits; }));
        scene = w.LoadSubScene(kAttackSubScene);
        w.Update(0.02f);
    }
    template <class S>
    S& Sys() {
        // The pointer is dereferenced directly, so S must be a system that AddAttackSystems has
        // registered.
        return *w.GetSystem<S>();
    }
    Entity Player(glm::vec3 p) {
        Entity e = units->CreatePlayerUnit();
        w.Get<LocalTransform>(e).position = p;
        return e;
    }
    Entity Enemy(glm::vec3 p) {
        Entity e = units->CreateEnemyUnit();
        w.Get<LocalTransform>(e).position = p;
        return e;
    }
    ComponentHuman& Human(Entity e) { return w.Get<ComponentHuman>(e); }
    glm::vec3& Velocity(Entity e) { return w.Get<PhysicsVelocity>(e).linear; }
};

}  // namespace

TEST_F(Simulation, StartsOncePerEnablingWhenExactlyOneConverterHasItsCastle) {
    EXPECT_EQ(inits, 1);
    EXPECT_FALSE(units->enabled);
    w.Update(0.02f);
    EXPECT_EQ(inits, 1);

    // Re-entering: a fresh sub-scene after the old one is unloaded starts the mode again.
    w.UnloadSubScene(scene);
    // The first start switched the system off, so loading the sub-scene again is not enough by
    // itself; it has to be enabled anew.
    units->enabled = true;
    uint32_t again = w.LoadSubScene(kAttackSubScene);
    w.Update(0.02f);
    EXPECT_EQ(inits, 2);

    // The sub-scene streamed in twice: no single converter, so no start, whatever the frames.
    units->enabled = true;
    // This copy joins the one loaded as `again`, which makes two converters.
    w.LoadSubScene(kAttackSubScene);
    for (int i = 0; i < 3; ++i) w.Update(0.02f);
    EXPECT_EQ(inits, 2);
    // The factories need the single converter as well, so they throw while there are two.
    EXPECT_THROW(units->CreatePlayerUnit(), EntityError);
    // Unloading one copy leaves a single converter. The system is still enabled from before, so
    // the next Update makes the third start.
    w.UnloadSubScene(again);
    w.Update(0.02f);
    EXPECT_EQ(inits, 3);
}

TEST_F(Simulation, WaitsForTheCastleTemplateAndSwitchesOffEvenWithNobodyListening) {
    w.Clear();
    // With no listener left, `enabled` alone shows whether the start took place.
    units->OnInit.Clear();
    units->enabled = true;
    Entity c = w.Create();
    w.Add<Converter>(c);
    w.Update(0.02f);
    EXPECT_TRUE(units->enabled);  // castle still null: polling
    // An empty prefab will do: the start waits for the castle reference to be set, not for
    // anything on the template.
    w.Get<Converter>(c).PrefEntityCastleHuman = w.CreatePrefab();
    w.Update(0.02f);
    EXPECT_FALSE(units->enabled);
    units->OnInit.Add(Callback<>::Free(this, [this] { ++inits; }));
    w.Update(0.02f);
    EXPECT_EQ(inits, 1);  // only the first start, from SetUp
}

TEST_F(Simulation, FactoriesMakeLiveCopiesWithTheirMarkers) {
    Entity p = units->CreatePlayerUnit();
    Entity e = units->CreateEnemyUnit();
    EXPECT_TRUE(w.Has<ComponentPlayer>(p) && w.Has<DiscBody>(p) && !w.Has<ComponentEnemy>(p));
    EXPECT_TRUE(w.Has<ComponentEnemy>(e) && !w.Has<ComponentPlayer>(e));
    EXPECT_TRUE(Human(p).isPlayer);
    EXPECT_FALSE(Human(e).isPlayer);
    EXPECT_FLOAT_EQ(Human(p).delayDestroy, 0.1f);
    EXPECT_TRUE(w.Has<ComponentCastleDestroy>(units->CreateCastleUnit()));
    for (Entity o : {units->CreateHammerDestructor(), units->CreateSawDestructor(), units->CreateStaticSawDestructor()})
        EXPECT_TRUE(w.Has<ComponentHumanDestroy>(o) && w.Has<TriggerVolume>(o));
    EXPECT_EQ(w.Count<ComponentPlayer>(), 1u);

    // A template that already carries a human gets the factory's values.
    Converter& conv = w.Singleton<Converter>();
    // The template is marked for destruction and not a player, the opposite of what the factory
    // sets, so values merely copied from it would fail the checks below.
    w.Add<ComponentHuman>(conv.PrefEntityPlayer, {true, 5, false});
    Entity q = units->CreatePlayerUnit();
    EXPECT_FALSE(Human(q).toDestroy);
    EXPECT_TRUE(Human(q).isPlayer);
}

TEST_F(Simulation, SceneRequestsAreAllServedInOneFrameAndRemoved) {
    // The requests keep a pointer to this sub-scene and it is streamed in a frame later, so it is
    // static. Each load creates one enemy, which makes the final enemy count the number of loads.
    static const SubScene kExtra{"Extra", [](World& world) { world.Add<ComponentEnemy>(world.Create()); }};
    for (int i = 0; i < 3; ++i) w.Add<SceneLoader>(w.Create(), {&kExtra});
    w.Update(0.02f);
    EXPECT_EQ(w.Count<SceneLoader>(), 0u);
    w.Update(0.02f);  // streamed in one frame later
    EXPECT_EQ(w.Count<ComponentEnemy>(), 3u);
}

TEST_F(Simulation, FollowersRunAtTheirPointAndCoastWithoutIt) {
    Clock clock;
    Engine::Init({&clock, 1});
    GameObject& leader = GameObject::Create("leader");
    leader.transform().SetPosition({0, 0, 10});
    Entity far = Player({3, 0, 6});
    Entity at = Player({0, 0, 10});
    Entity enemy = Enemy({0, 0, 0});
    Sys<SystemMoveToFollowPoint>().followObject = &leader.transform();
    // The Update below already halves this to 4, the first speed recorded in the loop.
    Velocity(enemy) = {8, 0, 0};
    w.Update(0.02f);
    // The way from (3, 0, 6) to the leader is (-3, 0, 4), 5 units long; its direction (-0.6, 0,
    // 0.8) at speed 10 gives (-6, 0, 8).
    EXPECT_NEAR(Velocity(far).x, -6, 1e-4f);
    EXPECT_NEAR(Velocity(far).z, 8, 1e-4f);
    // Standing exactly on the point leaves no direction to normalise, and the velocity must come
    // out as zero, not NaN.
    EXPECT_EQ(Velocity(at), glm::vec3(0));
    // The enemy's follower has no point: halves per frame, whatever the frame time.
    std::vector<float> speeds;
    for (float dt : {0.1f, 0.001f, 0.05f}) {
        speeds.push_back(Velocity(enemy).x);
        w.Update(dt);
    }
    EXPECT_EQ(speeds, (std::vector<float>{4, 2, 1}));
    // A destroyed point counts as none.
    Velocity(far) = {0, 0, 8};
    GameObject::Destroy(leader);
    clock.now += 0.02;
    Engine::Frame();
    w.Update(0.02f);
    EXPECT_FLOAT_EQ(Velocity(far).z, 4);
    // Shut down here and not in a TearDown, because no other test of this fixture starts the
    // engine.
    Engine::Shutdown();
}

TEST_F(Simulation, FreshEnemiesArePushedOnlyWhileFarFromTheirGatheringPoint) {
    Entity e = Enemy({0, 0, 0});
    w.Add<ComponentMoveTarget>(e, {{0, 0, 1.5f}, 1.2f});
    w.Update(0.05f);
    EXPECT_FLOAT_EQ(w.Get<ComponentMoveTarget>(e).maxTimeMove, 1.2f);  // within 2 units: no push, no time used
    EXPECT_EQ(Velocity(e), glm::vec3(0));
    // Now 4.5 units from the gathering point, beyond the 2 units that count as near.
    w.Get<LocalTransform>(e).position = {0, 0, -3};  // knocked away
    w.Update(0.05f);
    EXPECT_FLOAT_EQ(Velocity(e).z, 15);
    // Only a frame with a push uses up time: 1.2 - 0.05 = 1.15.
    EXPECT_FLOAT_EQ(w.Get<ComponentMoveTarget>(e).maxTimeMove, 1.15f);
    w.Get<ComponentMoveTarget>(e).maxTimeMove = 0;  // time used up: no more push
    w.Update(0.05f);
    // Update does not move bodies, so the enemy is still 4.5 units away and only the spent time
    // stops the push. What remains is the follower's halving of 15.
    EXPECT_FLOAT_EQ(Velocity(e).z, 7.5f);
}

TEST_F(Simulation, HumansAreSetBackUprightOnTheGround) {
    Entity p = Player({1, 0.7f, 2});
    w.Get<LocalTransform>(p).rotation = glm::angleAxis(1.f, glm::vec3(1, 0, 0));
    // Linear velocity comes first, then angular. The upward 3 and the whole spin must go, while
    // the sideways part is left to the follower.
    w.Get<PhysicsVelocity>(p) = {{1, 3, 2}, {4, 5, 6}};
    w.Update(0.02f);
    const auto& t = w.Get<LocalTransform>(p);
    EXPECT_EQ(t.position, glm::vec3(1, 0, 2));
    EXPECT_EQ(t.rotation, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(w.Get<PhysicsVelocity>(p).angular, glm::vec3(0));
    EXPECT_EQ(Velocity(p).y, 0);
    EXPECT_FLOAT_EQ(Velocity(p).x, 0.5f);  // the idle follower's halving, not the clamp
}

TEST_F(Simulation, ObstacleVolumesFollowTheirAnimatedObjects) {
    Entity saw = units->CreateSawDestructor();
    w.Add<ComponentCopyTransforms>(saw, {{4, 0, 5}, glm::angleAxis(0.5f, glm::vec3(0, 1, 0))});
    Entity p = Player({0, 0, 5});
    // Update copies the animated pose into the volume's transform; the Step after it tests
    // overlaps at that place, 4 units away from the human.
    w.Update(0.02f);
    EXPECT_EQ(w.Get<LocalTransform>(saw).position, glm::vec3(4, 0, 5));
    w.Step(0.02f);
    EXPECT_FALSE(Human(p).toDestroy);
    w.Get<ComponentCopyTransforms>(saw).position = {0, 0, 5};
    w.Update(0.02f);
    w.Step(0.02f);
    EXPECT_TRUE(Human(p).toDestroy);
    // An obstacle sets the delay to zero, so the human is removed without the 0.1 s that a fight
    // leaves.
    EXPECT_EQ(Human(p).delayDestroy, 0);
    EXPECT_EQ(w.Get<ComponentHumanDestroy>(saw).count, 1);
}

TEST_F(Simulation, OnePlayerHumanTakesOneEnemyAndSameSideContactsDoNothing) {
    Entity p = Player({0, 0, 0});
    // Both enemies touch p in the same step, one on each side, so p has two possible opponents and
    // may take only one.
    Entity e1 = Enemy({0.45f, 0, 0});
    Entity e2 = Enemy({-0.45f, 0, 0});
    Entity mate = Player({0, 0, 0.45f});
    w.Step(0.02f);
    EXPECT_TRUE(Human(p).toDestroy);
    EXPECT_NE(Human(e1).toDestroy, Human(e2).toDestroy);  // exactly one
    EXPECT_FALSE(Human(mate).toDestroy);                  // touches the marked p and the marked enemy only
    EXPECT_FLOAT_EQ(Human(p).delayDestroy, 0.1f);

    // Two of a side, or a human and a volume-less body, never fight.
    Entity a = Enemy({10, 0, 0}), b = Enemy({10.4f, 0, 0});
    Entity rock = w.Create();
    // Close enough to touch enemy a, but with neither a human nor a trigger volume on it.
    w.Add<LocalTransform>(rock, {.position = {10, 0, 0.4f}});
    w.Add<PhysicsVelocity>(rock);
    w.Add<DiscBody>(rock);
    w.Step(0.02f);
    EXPECT_FALSE(Human(a).toDestroy || Human(b).toDestroy);
}

TEST_F(Simulation, CastleScoresEachPlayerHumanOnceAndSparesEnemies) {
    Entity castle = units->CreateCastleUnit();
    w.Get<LocalTransform>(castle).position = {0, 0, 20};
    Entity p = Player({0, 0, 20});
    Entity e = Enemy({1, 0, 20});
    // The mark set in the first step keeps the later steps from counting the same human again.
    for (int i = 0; i < 3; ++i) w.Step(0.02f);  // stays inside for several steps
    auto& hits = w.Get<ComponentCastleDestroy>(castle);
    EXPECT_EQ(hits.count, 1);
    EXPECT_EQ(hits.bufferReduceHit, 1);
    EXPECT_TRUE(Human(p).toDestroy);
    // The castle replaces the factory's 0.1 with 0.2, which lets the checks below tell a castle
    // hit from a fight.
    EXPECT_FLOAT_EQ(Human(p).delayDestroy, 0.2f);
    EXPECT_FALSE(Human(e).toDestroy);

    // Marked by a fight first: no hit. Castle and obstacle in one step: a castle hit.
    Entity fought = Player({-1.5f, 0, 20});
    Human(fought).toDestroy = true;
    Entity saw = units->CreateStaticSawDestructor();
    w.Get<LocalTransform>(saw).position = {1.8f, 0, 20};
    Entity both = Player({1.8f, 0, 20});
    w.Step(0.02f);
    // Only `both` adds to the count, taking it from 1 to 2; `fought` was already marked and is
    // passed over.
    EXPECT_EQ(hits.count, 2);
    EXPECT_FLOAT_EQ(Human(both).delayDestroy, 0.2f);
    EXPECT_FLOAT_EQ(Human(fought).delayDestroy, 0.1f);
    // The castle claimed the human first, so the saw finds it marked and does not count it.
    EXPECT_EQ(w.Get<ComponentHumanDestroy>(saw).count, 0);
}

TEST_F(Simulation, MarkedHumansAreQueuedOnceWhenTheirDelayRunsOut) {
    auto& deaths = Sys<SystemCheckToDestroyHuman>().queEventsPointDestroy;
    Entity slow = Player({0, 0, 0});
    Entity now = Enemy({5, 0, 0});
    Entity alive = Player({9, 0, 0});
    // Only the mark is set, so the factory's delay of 0.1 still has to run out.
    Human(slow).toDestroy = true;
    Human(now) = {true, 0, false};
    // The delay is tested before the frame's time is taken off. `now` starts at 0 and is queued at
    // once; `slow` goes from 0.1 to 0.04, then to -0.02, and is queued in the third frame.
    w.Update(0.06f);
    ASSERT_EQ(deaths.Count(), 1);
    DataDestroyHuman d = deaths.Dequeue();
    EXPECT_EQ(d.position, glm::vec3(5, 0, 0));
    EXPECT_FALSE(d.isPlayer);
    EXPECT_FALSE(w.Alive(now));
    w.Update(0.06f);  // 0.1 - 0.06 - 0.06 < 0: queued next frame
    EXPECT_EQ(deaths.Count(), 0);
    w.Update(0.06f);
    ASSERT_EQ(deaths.Count(), 1);
    EXPECT_TRUE(deaths.Dequeue().isPlayer);
    // Further frames show that a queued human is not queued twice and that an unmarked one stays
    // alive.
    for (int i = 0; i < 5; ++i) w.Update(0.06f);
    EXPECT_EQ(deaths.Count(), 0);
    EXPECT_TRUE(w.Alive(alive));
    EXPECT_FALSE(w.Alive(slow));
}
