// One step of the attack's simulation (every system and the disc solver, for 0.02 s) on a crowd packed
// round its leader, to set against BareBullet. The label is a digest of the state after the warm-up;
// `allocations` counts heap allocations per step, and `spread` is the crowd's radius over the radius it
// would fill close-packed, so a crowd that blows apart shows as a large value.
#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/entities/Components.h"
#include "engine/entities/DiscSolver.h"
#include "engine/entities/World.h"
#include "shipattack/simulation/AttackSubScene.h"
#include "shipattack/simulation/AttackSystems.h"

namespace {

using namespace engine;
using namespace swarmline::shipattack;

constexpr float kStep = 0.02f;
constexpr int kWarmUpSteps = 50;

struct BenchClock : IClock {
    double now = 0;
    double Now() override { return now; }
};

uint64_t Digest(World& w) {
    uint64_t h = 1469598103934665603ull;
    w.Each<LocalTransform, ComponentPlayer>([&](Entity, LocalTransform& t, ComponentPlayer&) {
        float v[3] = {t.position.x, t.position.y, t.position.z};
        auto* c = reinterpret_cast<const unsigned char*>(v);
        for (size_t i = 0; i < sizeof v; ++i) h = (h ^ c[i]) * 1099511628211ull;
    });
    return h;
}

void AttackStep(benchmark::State& state) {
    int n = int(state.range(0));
    BenchClock clock;
    Engine::Init({&clock, 1});
    GameObject& leader = GameObject::Create("leader");
    leader.transform().SetPosition({0, 0, 0});
    {
        World w;
        AddAttackSystems(w);
        w.LoadSubScene(kAttackSubScene);
        w.Update(kStep);
        auto* units = w.GetSystem<SystemCreateUnits>();
        // A square block round the leader, at the spacing the spawner uses.
        int side = int(std::ceil(std::sqrt(float(n))));
        for (int i = 0; i < n; ++i) {
            Entity e = units->CreatePlayerUnit();
            w.Get<LocalTransform>(e).position = {(i % side - side / 2) * 0.6f, 0, (i / side - side / 2) * 0.6f};
        }
        w.GetSystem<SystemMoveToFollowPoint>()->followObject = &leader.transform();
        auto step = [&] {
            w.Step(kStep);
            w.Update(kStep);
        };
        for (int i = 0; i < kWarmUpSteps; ++i) step();
        state.SetLabel(fmt::format("state {:016x}", Digest(w)));
        long long before = AllocationCount();
        long steps = 0;
        for (auto _ : state) {
            step();
            ++steps;
        }
        state.counters["allocations"] = double(AllocationCount() - before) / double(std::max(steps, 1l));
        float spread = 0;
        w.Each<LocalTransform, ComponentPlayer>(
            [&](Entity, LocalTransform& t, ComponentPlayer&) { spread = std::max(spread, glm::length(t.position)); });
        state.counters["spread"] = spread / (0.52f * kHumanRadius * std::sqrt(float(n)) * 2);
        state.counters["humans"] = double(w.Count<ComponentPlayer>());
        state.counters["contacts"] = double(engine::DiscSolver::CollisionEvents(w).size());
    }
    Engine::Shutdown();
}

}  // namespace

BENCHMARK(AttackStep)->Arg(300)->Arg(2000)->Unit(benchmark::kMillisecond);
