// The simulation of a busy system allocates nothing once it runs.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "../EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"

namespace {
std::atomic<long> gAllocations{0};
}

// The replacements below pair malloc with free; the compiler cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
void* Allocate(std::size_t size) {
    ++gAllocations;
    return std::malloc(size ? size : 1);
}
}  // namespace

// Every plain form is replaced, so each new meets its own delete.
void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace engine {
namespace {

class ParticleAllocationTest : public testing::EngineTest {};

TEST_F(ParticleAllocationTest, SimulatingAllocatesNothing) {
    ParticleSystem& ps = GameObject::Create("Fountain").Add<ParticleSystem>();
    ps.main.startLifetime = MinMaxCurve::Between(0.5f, 1.5f);
    ps.main.maxParticles = 300;
    ps.main.gravityModifier = 1;
    ps.main.simulationSpace = SimulationSpace::World;
    ps.emission.rateOverTime = 400;
    ps.emission.bursts = {{.time = 0.1f, .count = 50, .cycles = 0, .interval = 0.2f}};
    ps.sizeOverLifetime = {.enabled = true, .size = MinMaxCurve::Over(Curve::Linear(0, 1, 1, 0))};
    ps.velocityOverLifetime = {.enabled = true, .y = MinMaxCurve::Between(-1, 1)};
    ps.rotationOverLifetime = {.enabled = true, .angularVelocity = 45};
    ps.Simulate(1.0f / 60);  // the first step may settle the buffer
    const long before = gAllocations;
    for (int i = 0; i < 600; ++i) ps.Simulate(1.0f / 60);
    EXPECT_EQ(gAllocations - before, 0);
    EXPECT_GT(ps.ParticleCount(), 200);
}

}  // namespace
}  // namespace engine
