#pragma once
// Log levels per build kind, and a developer's override kept in the preferences.
#include <optional>
#include <string_view>

#include "sdk/core/Logger.h"
#include "sdk/core/Settings.h"

namespace velkora {

class LoggingSettings final : public SettingsAsset<LoggingSettings> {
public:
    static constexpr std::string_view kTypeName = "LoggingSettings";
    static constexpr std::string_view kAssetName = "LoggingSettings";
    static constexpr std::string_view kSettingsFolderName = "Core";
    static constexpr std::string_view kOverrideKey = "VelkoraSDK.Logging.LogLevel";

    LogLevel _editorLogLevel = LogLevel::Info;
    LogLevel _debugBuildLogLevel = LogLevel::Info;
    LogLevel _releaseBuildLogLevel = LogLevel::Warning;
    bool _isIosDebugBuildLogsInConsoleEnabled = true;

    /// The level of this build kind: the release level in an optimised build.
    LogLevel EnvironmentLogLevel() const;
    /// The stored override, or nothing when absent or unreadable.
    std::optional<LogLevel> OverridenLogLevel() const;
    /// Nothing or the environment's level deletes the key; another level stores its name.
    void SetOverridenLogLevel(std::optional<LogLevel> level);
    LogLevel CurrentLogLevel() const { return OverridenLogLevel().value_or(EnvironmentLogLevel()); }
    bool IsExternalSdkInfoLogEnabled() const { return CurrentLogLevel() == LogLevel::Info; }

    void Read(const Dictionary& data);
};

}  // namespace velkora
