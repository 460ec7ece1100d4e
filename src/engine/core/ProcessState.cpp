#include "engine/core/ProcessState.h"

#include <utility>
#include <vector>

#include "engine/core/CoreInternal.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace engine {

namespace {
struct Resets {
    std::vector<void (*)()> before, after;
};
Resets& resets() {
    static auto* r = new Resets;  // outlives every static that registers into it
    return *r;
}
void Run(const std::vector<void (*)()>& list) {
    // Over a copy: a reset may bring a lazily made piece of state back, which registers again.
    const std::vector<void (*)()> copy = list;
    for (auto it = copy.rbegin(); it != copy.rend(); ++it) (*it)();
}
}  // namespace

bool OnProcessReset(ResetStage stage, void (*reset)()) {
    auto& list = stage == ResetStage::BeforeObjects ? resets().before : resets().after;
    for (auto* r : list)
        if (r == reset) return true;
    list.push_back(reset);
    return true;
}

void ResetProcessState() {
    Run(resets().before);
    Engine::Shutdown();
    detail::ResetTime();
    Random::Seed(1);
    Log::SetSink({});
    Log::SetMinimumLevel(LogLevel::Info);
    Run(resets().after);
}

}  // namespace engine
