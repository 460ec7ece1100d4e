// A step in steady state allocates nothing in our code: a crowd resting on a floor, some of it inside a
// trigger, with listeners on both kinds of contact.
#include <atomic>
#include <cstdlib>
#include <new>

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

}  // namespace
}  // namespace physicstest

#endif
