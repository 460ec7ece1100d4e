#include "sdk/core/LoggingSettings.h"

#include "platform/Preferences.h"

namespace velkora {

LogLevel LoggingSettings::EnvironmentLogLevel() const {
#ifdef NDEBUG
    return _releaseBuildLogLevel;
#else
    return _debugBuildLogLevel;
#endif
}

std::optional<LogLevel> LoggingSettings::OverridenLogLevel() const {
    platform::IPreferences& prefs = platform::Prefs();
    if (!prefs.HasKey(kOverrideKey)) return std::nullopt;
    return ParseLogLevel(prefs.GetString(kOverrideKey));
}

void LoggingSettings::SetOverridenLogLevel(std::optional<LogLevel> level) {
    platform::IPreferences& prefs = platform::Prefs();
    if (!level || *level == EnvironmentLogLevel())
        prefs.DeleteKey(kOverrideKey);
    else
        prefs.SetString(kOverrideKey, LogLevelName(*level));
    prefs.Flush();
}

void LoggingSettings::Read(const Dictionary& data) {
    auto level = [&](std::string_view key, LogLevel& field) {
        if (auto l = ParseLogLevel(data.Get(key).AsString())) field = *l;
    };
    level("_editorLogLevel", _editorLogLevel);
    level("_debugBuildLogLevel", _debugBuildLogLevel);
    level("_releaseBuildLogLevel", _releaseBuildLogLevel);
    ReadField(data, "_isIosDebugBuildLogsInConsoleEnabled", _isIosDebugBuildLogsInConsoleEnabled);
}

}  // namespace velkora
