/*
 * Answers the app and screen queries from the preferences store, /proc, the haptics and the
 * display, and lets a registered plugin replace either set of answers. The plugin pointers are not
 * owned, so a plugin must outlive its registration.
 */
#include "platform/AppUtilityPlugin.h"

#include <unistd.h>

#include <fstream>

#include "platform/Display.h"
#include "platform/Haptics.h"
#include "platform/Preferences.h"

namespace platform {

std::optional<std::string> ProcessAppUtility::GetPreferenceString(std::string_view key) const {
    // Asking first keeps a missing key apart from a stored empty text.
    if (!Prefs().HasKey(key)) return std::nullopt;
    return Prefs().GetString(key);
}

int ProcessAppUtility::GetPreferenceInt(std::string_view key, int defaultValue) const {
    return static_cast<int>(Prefs().GetInt(key, defaultValue));
}

int64_t ProcessAppUtility::GetCurrentRamUsageMb() const {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    // The file counts pages, so 51200 resident pages of 4096 bytes give 200; the division drops
    // any part of a megabyte.
    return static_cast<int64_t>(resident) * sysconf(_SC_PAGESIZE) / (1024 * 1024);
}

int ProcessAppUtility::ApiLevel() const { return Haptics().ApiLevel(); }

float DisplayScreenUtility::GetDensity() const { return Display().Density(); }

namespace {
IAppUtilityPlugin* g_app = nullptr;
IScreenUtilityPlugin* g_screen = nullptr;
}  // namespace

IAppUtilityPlugin& AppUtilityPlugin() {
    static ProcessAppUtility standIn;
    return g_app ? *g_app : standIn;
}
void SetAppUtilityPlugin(IAppUtilityPlugin* plugin) { g_app = plugin; }

IScreenUtilityPlugin& ScreenUtilityPlugin() {
    static DisplayScreenUtility standIn;
    return g_screen ? *g_screen : standIn;
}
void SetScreenUtilityPlugin(IScreenUtilityPlugin* plugin) { g_screen = plugin; }

}  // namespace platform
