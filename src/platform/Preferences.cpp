#include "platform/Preferences.h"

#include "engine/core/ProcessState.h"
#include "platform/MemoryPreferences.h"

namespace platform {

namespace {
IPreferences* g_prefs = nullptr;
[[maybe_unused]] const bool kReset =
    engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { g_prefs = nullptr; });
}  // namespace

IPreferences& Prefs() {
    // Until the composition root sets the device's store, a store in memory answers, so that code run
    // without it (tests of a single module) neither crashes nor touches the disk.
    static MemoryPreferences fallback;
    [[maybe_unused]] static const bool reset =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { fallback = MemoryPreferences(); });
    return g_prefs ? *g_prefs : fallback;
}

void SetPrefs(IPreferences* prefs) { g_prefs = prefs; }

}  // namespace platform
