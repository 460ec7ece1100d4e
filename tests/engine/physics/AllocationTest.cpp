// A step in steady state allocates nothing in our code: a crowd resting on a floor, some of it inside a
// trigger, with listeners on both kinds of contact.
#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "Harness.h"

// The sanitizers bring their own allocator; the count is taken in the other builds.
#if !defined(__SANITIZE_ADDRESS__)

namespace {
std::atomic<long> gAllocations{0};
}  // namespace

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace physicstest {
namespace {

/// Counts without allocating.
class Counter : public Component {
public:
    int triggers = 0, collisions = 0;
    void OnTriggerStay(Collider&) override { ++triggers; }
    void OnCollisionStay(const Collision&) override { ++collisions; }
};

TEST_F(PhysicsTest, SteadyStepAllocatesNothing) {
    GameObject& floor = Floor();
    auto& floorEars = floor.Add<Counter>();
    GameObject& zone = Make("zone", {0, 0.5f, 0});
    zone.Add<BoxCollider>(BoxShape{.size = {4, 1, 4}, .isTrigger = true});
    auto& zoneEars = zone.Add<Counter>();
    for (int i = 0; i < 200; ++i) {
        GameObject& o = Ball("ball", {float(i % 20) - 10, 0.5f, float(i / 20) - 5}, {.useGravity = true});
        o.transform().SetLocalScale(Vec3(0.9f));
        if (i % 3 == 0) o.Add<Counter>();
    }
    Step(100);  // settle, and let every vector reach its size
    long before = gAllocations.load();
    ASSERT_GT(before, 0) << "the counter sees allocations at all";
    for (int i = 0; i < 50; ++i) Physics::Simulate(Time::kPhysicsStep);
    EXPECT_EQ(gAllocations.load() - before, 0);
    EXPECT_GT(floorEars.collisions, 0);
    EXPECT_GT(zoneEars.triggers, 0);
}

// An overlap into a kept list allocates nothing once the list has held its largest result.
TEST_F(PhysicsTest, AnOverlapIntoAKeptListAllocatesNothing) {
    for (int i = 0; i < 5; ++i) Ball("ball", {float(i) * 0.5f, 0.5f, 0}, {});
    Step();
    std::vector<Collider*> hits;
    Physics::OverlapSphere({1, 0.5f, 0}, 2, hits);
    ASSERT_EQ(hits.size(), 5u);
    const long before = gAllocations.load();
    for (int i = 0; i < 20; ++i) Physics::OverlapSphere({float(i % 3), 0.5f, 0}, 1, hits);
    EXPECT_EQ(gAllocations.load() - before, 0);
    EXPECT_FALSE(hits.empty());
}

#if defined(__GLIBC__)
// A scene's crowd grows the contact lists and the library's caches; once its last collider has gone they
// are let go at once, not carried into the next scene (nor held until its first collider comes).
TEST_F(PhysicsTest, AnEmptiedWorldGivesBackWhatItsCrowdTook) {
    auto inUse = [] { return static_cast<long>(mallinfo2().uordblks); };
    GameObject& first = Floor();
    Step();
    GameObject::Destroy(first);
    Step();  // the world has held something and emptied: the baseline is an empty world
    const long empty = inUse();

    std::vector<GameObject*> all{&Floor()};
    all.back()->Add<Counter>();
    for (int i = 0; i < 900; ++i) {
        all.push_back(&Ball("ball", {(i % 30 - 15) * 0.9f, 0.5f, (i / 30 - 15) * 0.9f}, {.useGravity = true}));
        all.back()->Add<Counter>();
    }
    Step(30);
    const long crowded = inUse();
    for (GameObject* o : all) GameObject::Destroy(*o);
    Step();
    all = {};
    EXPECT_GT(crowded - empty, 4l << 20) << "the crowd took memory worth looking at";
    EXPECT_LT(inUse() - empty, 1l << 20) << "what the crowd took is back, but for the object table's slots";
}

// Spheres whose bounds overlap but that do not touch hold no contact manifold: a packed crowd's figures each
// overlap the bounds of several others, and a manifold for each of those pairs ran to megabytes.
TEST_F(PhysicsTest, APackedCrowdKeepsContactDataOnlyForThePairsThatTouch) {
    auto inUse = [] { return static_cast<long>(mallinfo2().uordblks); };
    constexpr int kFigures = 3000;
    // Bytes a figure of a floating crowd costs, its neighbours this far apart.
    auto perFigure = [&](float spacing) {
        Step();
        const long before = inUse();
        std::vector<GameObject*> all;
        for (int i = 0; i < kFigures; ++i)
            all.push_back(&Ball("ball", {(i % 50 - 25) * spacing, 0.5f, (i / 50 - 30) * spacing}));
        Step(10);
        const long cost = (inUse() - before) / kFigures;
        for (GameObject* o : all) GameObject::Destroy(*o);
        Step();
        return cost;
    };
    const long apart = perFigure(1.5f);
    // A few centimetres apart: the bounds of the four beside each overlap, the spheres do not touch.
    const long packed = perFigure(1.05f);
    EXPECT_LT(packed - apart, 1200) << "a manifold for each neighbour cost some 3000 bytes more";
}
#endif

}  // namespace
}  // namespace physicstest

#endif
