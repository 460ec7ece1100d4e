// A whole fight on the level's road: the player's crowd runs into an enemy crowd and the two kill each
// other one for one until the enemy is gone, scripts, contacts, deaths and their puffs included, without
// drawing. One iteration is the fight from its first death to its last; `frames` is how many 60 Hz frames
// that took, so the time per frame is the total over `frames`, and `allocations` is per frame. The label is
// a digest of the state after it and what is left of each side.
#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <chrono>

#include "AllocationCounter.h"
#include "content/run/RunPreview.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "foundation/events/EventManager.h"
#include "run/crowd/Crowd.h"

namespace {

using namespace engine;

struct BenchClock : IClock {
    double now = 0;
    double Now() override { return now; }
};

constexpr double kFrame = 1.0 / 60;
constexpr int kMaxFrames = 60 * 60;  // a fight that runs a minute has gone wrong
constexpr int kQuietFrames = 120;

void RunFight(benchmark::State& state) {
    const int figures = static_cast<int>(state.range(0));
    const int enemies = static_cast<int>(state.range(1));
    BenchClock clock;
    Engine::Init({&clock, 1});
    content::run::BuildRunPreview({.figures = figures, .enemies = {enemies, 0}, .trackLength = 140});
    Ref<swarmline::Crowd> player, enemy;  // the beaten crowd removes itself
    auto frame = [&] {
        clock.now += kFrame;
        Engine::Frame();
    };
    auto count = [](const Ref<swarmline::Crowd>& c) { return c ? c->CountHuman() : 0; };
    frame();
    for (const auto& root : SceneManager::Active().Roots())
        if (auto* crowd = root->GetComponent<swarmline::Crowd>())
            (root->Name() == "CrowdPlayer" ? player : enemy) = crowd;
    if (!player || !enemy) {
        state.SkipWithError("the preview has no player or no enemy crowd");
        Engine::Shutdown();
        return;
    }
    swarmline::EventManager::EmitEvent("TAP_TO_PLAY");
    int frames = 0;
    long long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        while (count(enemy) == enemies && frames++ < kMaxFrames) frame();
        state.ResumeTiming();
        // Until one side is gone, or nobody has died for two seconds; timed to the last death.
        frames = 0;
        const long long before = AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        auto end = start;
        int quiet = 0, last = count(enemy);
        while (count(enemy) > 0 && count(player) > 0 && quiet < kQuietFrames && frames + quiet < kMaxFrames) {
            frame();
            if (count(enemy) == last) {
                ++quiet;
                continue;
            }
            frames += quiet + 1;
            quiet = 0;
            last = count(enemy);
            end = std::chrono::steady_clock::now();
            allocations = AllocationCount() - before;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.SetLabel(fmt::format("state {:016x} left {} enemy {}", Physics::StateHash(), count(player), count(enemy)));
    state.counters["frames"] = frames;
    state.counters["allocations"] = double(allocations) / std::max(frames, 1);
    Engine::Shutdown();
}

}  // namespace

BENCHMARK(RunFight)->Args({400, 300})->Args({800, 600})->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
