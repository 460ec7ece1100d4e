/*
 * Exercises the entity World through its public calls: creation, components, queries, templates,
 * deferred destruction and streamed sub-scenes. Each test builds its own World, so nothing carries
 * over between them. Tag carries a number that tells entities apart, and Values reads those
 * numbers back in visiting order. The sub-scene tests share kScene, and CountingSystem reacts to
 * what the scene brings in. Deferred work takes effect in Playback or Update, so the order of
 * calls is part of what is checked.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/entities/Components.h"
#include "engine/entities/World.h"

using namespace engine;

namespace {
struct Tag {
    int value = 0;
};
struct Other {
    float f = 0;
};

// Returns values in the order Each visits them, without sorting, so a test can check the storage
// order as well as the contents.
std::vector<int> Values(World& w) {
    std::vector<int> out;
    w.Each<Tag>([&](Entity, Tag& t) { out.push_back(t.value); });
    return out;
}
}  // namespace

TEST(World, DestroyedEntityReadsDeadAndItsSlotGetsANewGeneration) {
    World w;
    Entity a = w.Create();
    w.Add<Tag>(a, {1});
    w.Destroy(a);
    Entity b = w.Create();
    // The shared index proves the slot was reused; otherwise the checks on the stale handle below
    // would show little.
    EXPECT_EQ(b.index, a.index);
    EXPECT_FALSE(w.Alive(a));
    EXPECT_FALSE(w.Has<Tag>(b));  // the old component does not leak into the recycled slot
    EXPECT_EQ(w.TryGet<Tag>(a), nullptr);
    EXPECT_THROW(w.Get<Tag>(a), EntityError);
    EXPECT_THROW(w.Add<Tag>(a), EntityError);
}

TEST(World, QueryVisitsOnlyEntitiesWithEveryComponentAndSkipsTemplates) {
    World w;
    for (int i = 0; i < 6; ++i) {
        Entity e = w.Create();
        w.Add<Tag>(e, {i});
        // Tags 0, 2 and 4 get both components; 1, 3 and 5 have Tag alone and must be missed by the
        // two-component query.
        if (i % 2 == 0) w.Add<Other>(e);
    }
    Entity prefab = w.CreatePrefab();
    w.Add<Tag>(prefab, {99});
    w.Add<Other>(prefab);
    std::vector<int> seen;
    w.Each<Tag, Other>([&](Entity, Tag& t, Other&) { seen.push_back(t.value); });
    EXPECT_EQ(seen, (std::vector<int>{0, 2, 4}));
    // The template also carries Tag, yet neither this count nor EntityCount includes it.
    EXPECT_EQ(w.Count<Tag>(), 6u);
    EXPECT_EQ(w.EntityCount(), 6u);
}

TEST(World, RemovalKeepsArraysDenseAndOrderFollowsOperations) {
    World w;
    std::vector<Entity> es;
    for (int i = 0; i < 5; ++i) w.Add<Tag>(es.emplace_back(w.Create()), {i});
    w.Destroy(es[1]);
    EXPECT_EQ(Values(w), (std::vector<int>{0, 4, 2, 3}));  // the last moved into the hole
    EXPECT_EQ(w.Get<Tag>(es[4]).value, 4);
}

TEST(World, SingletonNeedsExactlyOneLiveEntity) {
    World w;
    EXPECT_THROW(w.Singleton<Tag>(), EntityError);
    w.Add<Tag>(w.CreatePrefab(), {7});  // a template is not an instance
    EXPECT_THROW(w.Singleton<Tag>(), EntityError);
    Entity a = w.Create();
    w.Add<Tag>(a, {3});
    EXPECT_EQ(w.Singleton<Tag>().value, 3);
    w.Add<Tag>(w.Create(), {4});
    EXPECT_THROW(w.Singleton<Tag>(), EntityError);
}

TEST(World, InstantiateCopiesTheTemplatesComponentsAsALiveEntity) {
    World w;
    Entity prefab = w.CreatePrefab();
    w.Add<Tag>(prefab, {5});
    w.Add<LocalTransform>(prefab, {.position = {1, 2, 3}});
    Entity e = w.Instantiate(prefab);
    EXPECT_FALSE(w.IsPrefab(e));
    EXPECT_EQ(w.Get<Tag>(e).value, 5);
    // Writing to the copy and then reading the template shows that the two do not share storage.
    w.Get<Tag>(e).value = 6;
    EXPECT_EQ(w.Get<Tag>(prefab).value, 5);
    EXPECT_EQ(w.Get<LocalTransform>(e).position.z, 3);
    EXPECT_EQ(Values(w), std::vector<int>{6});
}

TEST(World, DeferredDestructionWaitsForPlaybackAndHappensOnce) {
    World w;
    Entity a = w.Create();
    w.Add<Tag>(a, {1});
    w.Each<Tag>([&](Entity e, Tag&) {
        // Two records for one entity are queued while the query is still running over it.
        w.DestroyDeferred(e);
        w.DestroyDeferred(e);
    });
    EXPECT_TRUE(w.Alive(a));
    w.Playback();
    EXPECT_FALSE(w.Alive(a));
    Entity b = w.Create();  // takes a's slot; the stale second record must not touch it
    w.Playback();
    EXPECT_TRUE(w.Alive(b));
}

namespace {
struct Marker {};
// Building the scene yields one template with Tag 10 and one live Marker entity, so the two kinds
// can be followed separately.
const SubScene kScene{"Test", [](World& w) {
                          Entity prefab = w.CreatePrefab();
                          w.Add<Tag>(prefab, {10});
                          w.Add<Marker>(w.Create());
                      }};

struct CountingSystem : System {
    int runs = 0;
    // Once the Marker entities are gone the system is skipped, which keeps runs at 1 on the second
    // update.
    bool ShouldRun(World& w) override { return w.Count<Marker>() > 0; }
    void OnUpdate(World& w, float) override {
        ++runs;
        w.Each<Marker>([&](Entity e, Marker&) { w.DestroyDeferred(e); });
    }
};
}  // namespace

TEST(World, SubSceneArrivesNextUpdateAndUnloadRemovesOnlyItsOwnEntities) {
    World w;
    auto& sys = w.AddSystem<CountingSystem>(SystemGroup::Frame);
    uint32_t id = w.LoadSubScene(kScene);
    EXPECT_EQ(w.Count<Marker>(), 0u);
    EXPECT_FALSE(w.IsSubSceneLoaded(id));
    w.Update(0.02f);
    EXPECT_TRUE(w.IsSubSceneLoaded(id));
    EXPECT_EQ(sys.runs, 1);            // saw the streamed marker in the same update
    EXPECT_EQ(w.Count<Marker>(), 0u);  // and its deferred destruction played back
    w.Update(0.02f);
    EXPECT_EQ(sys.runs, 1);  // nothing matches any more

    // Queries skip templates, so the test goes to the pool itself. At this point the scene's
    // template is its sole Tag holder.
    Entity prefab = w.PoolOf<Tag>().dense.at(0);
    ASSERT_TRUE(w.IsPrefab(prefab));
    Entity copy = w.Instantiate(prefab);  // made by the game, not by the sub-scene
    w.UnloadSubScene(id);
    EXPECT_FALSE(w.Alive(prefab));
    EXPECT_TRUE(w.Alive(copy));
    // The remaining Tag is on the copy, which outlives the template it was made from.
    EXPECT_EQ(w.Count<Tag>(), 1u);
}

TEST(World, UnloadBeforeArrivalCancelsTheStream) {
    World w;
    uint32_t id = w.LoadSubScene(kScene);
    w.UnloadSubScene(id);
    w.Update(0.02f);
    EXPECT_EQ(w.Count<Marker>(), 0u);
    EXPECT_FALSE(w.IsSubSceneLoaded(id));
}
