#pragma once
// The table of module start-up hooks. The engine has no load-time callbacks of its own, so the composition
// root lists every module's hook with the moment it runs, and runs the table at those moments.
#include <span>
#include <string_view>

namespace velkora {

enum class HookLoadTime { BeforeSplashScreen, BeforeSceneLoad, AfterSceneLoad };

struct StartupHook {
    HookLoadTime LoadTime;
    std::string_view Name;
    void (*Run)();
};

/// Runs, in table order, every hook of the load time that has not run yet in this process.
void RunStartupHooks(std::span<const StartupHook> hooks, HookLoadTime loadTime);

/// The core's hooks: the debug module installs nothing in this build.
namespace DebugConfiguration {
void Configure();
}

}  // namespace velkora
