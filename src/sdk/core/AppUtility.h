#pragma once
// Small bridges to the device: cached platform values, memory use, screen insets, native pause.
#include <cstdint>
#include <string>
#include <string_view>

namespace velkora {

class AppUtility {
public:
    static constexpr std::string_view kTypeName = "AppUtility";
    /// The platform's API level, read once and logged.
    int ApiLevel();
    /// A text the platform's default preferences hold under the key (consent strings), or empty text
    /// when there is none.
    std::string GetCachedStringValue(std::string_view key) const;
    /// An integer held there, −1 when absent.
    int GetCachedIntValue(std::string_view key) const;
    /// The app's resident memory in megabytes, 0 when unknown.
    int64_t GetRamUsedByAppMb() const;
    /// Ends the app with the message (a test aid for crash reporting).
    [[noreturn]] void ForceCrash(std::string_view message);

private:
    int _apiLevel = -1;
};

struct Insets {
    int Top = 0, Right = 0, Bottom = 0, Left = 0;
    static Insets Zero() { return {}; }
    std::string ToString() const;
};

class ScreenUtility {
public:
    static constexpr std::string_view kTypeName = "ScreenUtility";
    /// The platform's safe-area insets; a side the platform leaves at 0 is the engine's safe area's
    /// distance from that edge of the window, in pixels.
    Insets GetScreenInsets() const;
    /// The platform's system-bar insets as they are.
    Insets GetSystemBarsInsets() const;
    /// The platform's density.
    float GetScreenScale() const;
};

namespace AppNativePauseUtility {
void SetNativePause(bool isPaused);
}

}  // namespace velkora
