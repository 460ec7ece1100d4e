/*
 * Runs the start-up hooks of one load time, remembering by function pointer which have already
 * run.
 */
#include "sdk/core/StartupHooks.h"

#include <set>

#include "engine/core/ProcessState.h"
#include "sdk/core/Velkora.h"

namespace velkora {

void RunStartupHooks(std::span<const StartupHook> hooks, HookLoadTime loadTime) {
    static std::set<void (*)()> ran;
    [[maybe_unused]] static const bool reset =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { ran.clear(); });
    for (const StartupHook& hook : hooks) {
        // The pointer is recorded before the call, so a hook that re-enters this function is not
        // run again; one function listed twice runs once.
        if (hook.LoadTime != loadTime || !hook.Run || !ran.insert(hook.Run).second) continue;
        hook.Run();
    }
}

void DebugConfiguration::Configure() {}

}  // namespace velkora
