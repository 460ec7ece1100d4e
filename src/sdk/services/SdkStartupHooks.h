#pragma once
// The SDK's module hooks with their load times, for the composition root's hook table.
#include <span>

#include "sdk/core/StartupHooks.h"

namespace velkora {

/// Core and deep links before the splash screen; analytics, consent, the privacy facade, the ANR
/// watchdog and debug before the first scene; the web view, the privacy module, the advertising module,
/// its settings applier and the remote configuration after it.
std::span<const StartupHook> SdkStartupHooks();

}  // namespace velkora
