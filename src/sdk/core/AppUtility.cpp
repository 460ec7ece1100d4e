#include "sdk/core/AppUtility.h"

#include <fmt/core.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/ProcessState.h"
#include "engine/core/Screen.h"
#include "platform/Haptics.h"
#include "platform/Preferences.h"
#include "sdk/core/Velkora.h"

namespace velkora {

int AppUtility::ApiLevel() {
    if (_apiLevel < 0) {
        _apiLevel = platform::Haptics().ApiLevel();
        Velkora::Logger().LogInfo(fmt::format("Android API Level: {}", _apiLevel));
    }
    return _apiLevel;
}

std::string AppUtility::GetCachedStringValue(std::string_view key) const { return platform::Prefs().GetString(key); }

int AppUtility::GetCachedIntValue(std::string_view key) const {
    return static_cast<int>(platform::Prefs().GetInt(key, -1));
}

int64_t AppUtility::GetRamUsedByAppMb() const {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return static_cast<int64_t>(resident) * sysconf(_SC_PAGESIZE) / (1024 * 1024);
}

void AppUtility::ForceCrash(std::string_view message) {
    Velkora::Logger().LogError(fmt::format("[AppUtility] Forced crash: {}", message));
    std::abort();
}

std::string Insets::ToString() const {
    return fmt::format("Top: {}, Right: {}, Bottom: {}, Left: {}", Top, Right, Bottom, Left);
}

Insets ScreenUtility::GetScreenInsets() const {
    engine::Rect viewport = engine::Screen::Viewport();
    engine::Rect safe = engine::Screen::SafeArea();
    if (viewport.width <= 0 || viewport.height <= 0) return Insets::Zero();
    float sx = viewport.width / engine::Screen::kWidth, sy = viewport.height / engine::Screen::kHeight;
    Insets i;
    i.Left = static_cast<int>(viewport.x + safe.x * sx);
    i.Bottom = static_cast<int>(viewport.y + safe.y * sy);
    i.Right = static_cast<int>(engine::Screen::WindowWidth() - (viewport.x + (safe.x + safe.width) * sx));
    i.Top = static_cast<int>(engine::Screen::WindowHeight() - (viewport.y + (safe.y + safe.height) * sy));
    return i;
}

void AppNativePauseUtility::SetNativePause(bool isPaused) {
    static bool paused = false;
    [[maybe_unused]] static const bool reset =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { paused = false; });
    if (paused == isPaused) return;
    Velkora::Logger().LogError("Native pausing on Android not implemented");
    paused = isPaused;
}

}  // namespace velkora
