// A real running crowd advanced by one physics step of game time: the figures' pulls, the steering
// controller, the mesh animation and the count label, without drawing. Compare with BareBullet/N, the same
// number of spheres in a plain Bullet world. The allocations counter is our own heap allocations per step.
#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "content/run/RunTemplates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "foundation/events/EventManager.h"
#include "run/crowd/Crowd.h"
#include "run/crowd/RunLayers.h"
#include "run/fight/Fight.h"

namespace {
std::atomic<long long> gAllocations{0};
}  // namespace

// The counting allocator forwards to malloc and free; GCC takes the pair for a mismatch once inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

struct BenchClock : engine::IClock {
    double now = 0;
    double Now() override { return now; }
};

void RunStep(benchmark::State& state) {
    using namespace engine;
    const int n = static_cast<int>(state.range(0));
    BenchClock clock;
    Engine::Init({&clock, 1});
    swarmline::RunLayers::Define();
    GameObject& road = GameObject::Create("Road");
    road.SetLayer(swarmline::RunLayers::kRoad);
    road.transform().SetPosition({0, -0.5f, 5000});
    road.Add<BoxCollider>(BoxShape{.size = {7.4f, 1, 10100}});
    content::run::kPointFight.Instantiate();
    GameObject& crowdObj = content::run::kCrowdPlayer.Instantiate();
    auto* crowd = crowdObj.GetComponent<swarmline::Crowd>();
    crowd->_targetCountOnStart = n;
    auto frame = [&] {
        clock.now += Time::kPhysicsStep;
        Engine::Frame();
    };
    frame();
    swarmline::EventManager::EmitEvent("TAP_TO_PLAY");
    for (int i = 0; i < 100; ++i) frame();
    state.SetLabel(fmt::format("state {:016x} figures {}", Physics::StateHash(), crowd->CountHuman()));
    const long long before = gAllocations.load();
    for (auto _ : state) frame();
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(gAllocations.load() - before), benchmark::Counter::kAvgIterations);
    Engine::Shutdown();
}

}  // namespace

BENCHMARK(RunStep)->Arg(400)->Arg(1000)->Unit(benchmark::kMillisecond);
