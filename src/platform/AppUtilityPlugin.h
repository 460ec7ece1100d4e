#pragma once
// The device's app and screen utilities, as the SDK reads them: values the platform's default
// preferences cache for other libraries (consent strings), the app's memory use, the platform's API
// level, and the screen's safe-area insets, system bars and density.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class IAppUtilityPlugin {
public:
    virtual ~IAppUtilityPlugin() = default;
    /// The text held under the key, or none.
    virtual std::optional<std::string> GetPreferenceString(std::string_view key) const = 0;
    /// The integer held under the key, else `defaultValue`.
    virtual int GetPreferenceInt(std::string_view key, int defaultValue) const = 0;
    /// The app's resident memory in megabytes; 0 when unknown.
    virtual int64_t GetCurrentRamUsageMb() const = 0;
    /// The platform's API level.
    virtual int ApiLevel() const = 0;
};

struct PluginInsets {
    int top = 0, right = 0, bottom = 0, left = 0;  ///< Pixels.
};

class IScreenUtilityPlugin {
public:
    virtual ~IScreenUtilityPlugin() = default;
    /// The platform's own safe-area insets; a side of 0 means the platform gives none for it.
    virtual PluginInsets GetSafeAreaInsets() const = 0;
    virtual PluginInsets GetSystemBarsInsets() const = 0;
    /// Pixels per density-independent pixel (1 at 160 dots per inch).
    virtual float GetDensity() const = 0;
};

/// This process's utilities: the preferences store, /proc/self/statm and the haptics' API level.
class ProcessAppUtility final : public IAppUtilityPlugin {
public:
    std::optional<std::string> GetPreferenceString(std::string_view key) const override;
    int GetPreferenceInt(std::string_view key, int defaultValue) const override;
    int64_t GetCurrentRamUsageMb() const override;
    int ApiLevel() const override;
};

/// A desktop window: no platform insets and no system bars over it; the density is the display's.
class DisplayScreenUtility final : public IScreenUtilityPlugin {
public:
    PluginInsets GetSafeAreaInsets() const override { return {}; }
    PluginInsets GetSystemBarsInsets() const override { return {}; }
    float GetDensity() const override;
};

/// The process's utilities; the stand-ins above until Set... is called (null restores them).
IAppUtilityPlugin& AppUtilityPlugin();
void SetAppUtilityPlugin(IAppUtilityPlugin* plugin);
IScreenUtilityPlugin& ScreenUtilityPlugin();
void SetScreenUtilityPlugin(IScreenUtilityPlugin* plugin);

}  // namespace platform
