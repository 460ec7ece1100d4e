#include "platform/Preferences.h"

#include "platform/MemoryPreferences.h"

namespace platform {

namespace {
IPreferences* g_prefs = nullptr;
}

IPreferences& Prefs() {
    // Until the composition root sets the device's store, a store in memory answers, so that code run
    // without it (tests of a single module) neither crashes nor touches the disk.
    static MemoryPreferences fallback;
    return g_prefs ? *g_prefs : fallback;
}

void SetPrefs(IPreferences* prefs) { g_prefs = prefs; }

}  // namespace platform
