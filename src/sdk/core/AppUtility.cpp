/*
 * Answers questions about the device by asking the platform plugins, and fills in where they have
 * no answer. Screen insets come from the platform first, and the engine's safe area supplies the
 * sides it leaves open. The API level is remembered per object, while the pause flag is shared by
 * the whole process.
 */
#include "sdk/core/AppUtility.h"

#include <fmt/core.h>

#include <cstdlib>

#include "engine/core/ProcessState.h"
#include "engine/core/Screen.h"
#include "platform/AppUtilityPlugin.h"
#include "sdk/core/Velkora.h"

namespace velkora {

int AppUtility::ApiLevel() {
    // A negative level means "not read yet", so the plugin call and the log line happen on the
    // first use only, provided the plugin answers 0 or more.
    if (_apiLevel < 0) {
        _apiLevel = platform::AppUtilityPlugin().ApiLevel();
        Velkora::Logger().LogInfo(fmt::format("Android API Level: {}", _apiLevel));
    }
    return _apiLevel;
}

// A missing key and a stored empty text look the same to the caller.
std::string AppUtility::GetCachedStringValue(std::string_view key) const {
    return platform::AppUtilityPlugin().GetPreferenceString(key).value_or(std::string());
}

int AppUtility::GetCachedIntValue(std::string_view key) const {
    return platform::AppUtilityPlugin().GetPreferenceInt(key, -1);
}

int64_t AppUtility::GetRamUsedByAppMb() const { return platform::AppUtilityPlugin().GetCurrentRamUsageMb(); }

void AppUtility::ForceCrash(std::string_view message) {
    // Logged first because abort() ends the process at once, without running destructors or exit
    // handlers.
    Velkora::Logger().LogError(fmt::format("[AppUtility] Forced crash: {}", message));
    std::abort();
}

std::string Insets::ToString() const {
    return fmt::format("Top: {}, Right: {}, Bottom: {}, Left: {}", Top, Right, Bottom, Left);
}

namespace {
// Scales the safe area from the engine's kWidth by kHeight space to the viewport, then measures
// from the window's edges, with y counted from the bottom. With the viewport at x 100 and twice
// kWidth wide, sx is 2 and a safe x of 10 gives a left inset of 100 + 10 * 2 = 120. The casts drop
// fractions.
Insets EngineSafeAreaInsets() {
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
// The values are matched by position, so this order must follow the field order in Insets.
Insets FromPlugin(const platform::PluginInsets& p) { return {p.top, p.right, p.bottom, p.left}; }
}  // namespace

Insets ScreenUtility::GetScreenInsets() const {
    Insets i = FromPlugin(platform::ScreenUtilityPlugin().GetSafeAreaInsets());
    // The engine is asked only if some side is 0 or less. With a platform top of 80 and zeros
    // elsewhere, 80 stays and the other three sides come from the engine.
    if (i.Top > 0 && i.Right > 0 && i.Bottom > 0 && i.Left > 0) return i;
    Insets engine = EngineSafeAreaInsets();
    if (i.Top <= 0) i.Top = engine.Top;
    if (i.Right <= 0) i.Right = engine.Right;
    if (i.Bottom <= 0) i.Bottom = engine.Bottom;
    if (i.Left <= 0) i.Left = engine.Left;
    return i;
}

Insets ScreenUtility::GetSystemBarsInsets() const {
    return FromPlugin(platform::ScreenUtilityPlugin().GetSystemBarsInsets());
}

float ScreenUtility::GetScreenScale() const { return platform::ScreenUtilityPlugin().GetDensity(); }

void AppNativePauseUtility::SetNativePause(bool isPaused) {
    static bool paused = false;
    // Being static, the registration runs once, on the first call. The callback puts the flag back
    // to false when the process state is reset.
    [[maybe_unused]] static const bool reset =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { paused = false; });
    if (paused == isPaused) return;
    Velkora::Logger().LogError("Native pausing on Android not implemented");
    paused = isPaused;
}

}  // namespace velkora
