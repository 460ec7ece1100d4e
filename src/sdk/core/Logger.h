#pragma once
// The SDK's logger. Every line reads "Velkora:" + I, W or E + ": " + text and goes through the engine's
// log, so SDK errors count like any other error.
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sdk/core/Value.h"

namespace velkora {

/// A logger passes lines at or above its own level; None passes nothing.
enum class LogLevel : uint8_t { Info = 0, Warning = 1, Error = 2, None = 255 };

std::string_view LogLevelName(LogLevel level);
/// The level named by the text in any letter case, or nothing.
std::optional<LogLevel> ParseLogLevel(std::string_view text);

/// Colour texts for the colour argument.
namespace LogColor {
inline constexpr std::string_view Red = "#FF0000";
inline constexpr std::string_view Black = "#000000";
inline constexpr std::string_view Blue = "#0000FF";
inline constexpr std::string_view Green = "#00FF00";
inline constexpr std::string_view Cyan = "#00FFFF";
inline constexpr std::string_view Gray = "#808080";
inline constexpr std::string_view Magenta = "#FF00FF";
inline constexpr std::string_view White = "#FFFFFF";
inline constexpr std::string_view Yellow = "#FFEB04";
}  // namespace LogColor

class ILogger {
public:
    virtual ~ILogger() = default;
    /// The threshold: lines below it are not written.
    virtual velkora::LogLevel LogLevel() const = 0;
    virtual void SetLogLevel(velkora::LogLevel level) = 0;
    /// Writes one line when `level` passes; `colorHex` (optional) wraps the whole line in a colour tag.
    virtual void Log(velkora::LogLevel level, std::string_view value, std::string_view colorHex = {}) = 0;
    /// "service: event: json" at Info; nothing when the level is above Info. Main thread only.
    virtual void LogEvent(std::string_view serviceName, std::string_view eventName,
                          std::string_view jsonProperties) = 0;

    bool Passes(velkora::LogLevel level) const { return level != velkora::LogLevel::None && level >= LogLevel(); }

    /// Lazy forms: the text is built only when the level passes.
    template <class F>
    requires std::invocable<F>
    void Log(velkora::LogLevel level, F&& message, std::string_view colorHex = {}) {
        if (Passes(level)) Log(level, std::string_view(std::string(message())), colorHex);
    }
    void LogInfo(std::string_view value, std::string_view colorHex = {}) {
        Log(velkora::LogLevel::Info, value, colorHex);
    }
    void LogWarning(std::string_view value, std::string_view colorHex = {}) {
        Log(velkora::LogLevel::Warning, value, colorHex);
    }
    void LogError(std::string_view value, std::string_view colorHex = {}) {
        Log(velkora::LogLevel::Error, value, colorHex);
    }
    template <class F>
    requires std::invocable<F>
    void LogInfo(F&& message, std::string_view colorHex = {}) {
        Log(velkora::LogLevel::Info, std::forward<F>(message), colorHex);
    }
    template <class F>
    requires std::invocable<F>
    void LogWarning(F&& message, std::string_view colorHex = {}) {
        Log(velkora::LogLevel::Warning, std::forward<F>(message), colorHex);
    }
    template <class F>
    requires std::invocable<F>
    void LogError(F&& message, std::string_view colorHex = {}) {
        Log(velkora::LogLevel::Error, std::forward<F>(message), colorHex);
    }
    /// The JSON text is built only when events are written.
    template <class F>
    requires std::invocable<F>
    void LogEvent(std::string_view serviceName, std::string_view eventName, F&& jsonPropertiesFunc) {
        if (Passes(velkora::LogLevel::Info))
            LogEvent(serviceName, eventName, std::string_view(std::string(jsonPropertiesFunc())));
    }
    /// The parameters as JSON when there is at least one.
    void LogEvent(std::string_view serviceName, std::string_view eventName, const Dictionary& properties);
    /// The same for parameters held as texts.
    void LogEvent(std::string_view serviceName, std::string_view eventName,
                  const std::vector<std::pair<std::string, std::string>>& properties);
};

class Logger final : public ILogger {
public:
    static constexpr std::string_view Label = "Velkora";
    static constexpr std::string_view ColorizedLogFormat = "<color={0}>{1}</color>";
    static constexpr velkora::LogLevel EventsLogLevel = velkora::LogLevel::Info;

    explicit Logger(velkora::LogLevel level) : _level(level) {}
    velkora::LogLevel LogLevel() const override { return _level; }
    void SetLogLevel(velkora::LogLevel level) override { _level = level; }
    void Log(velkora::LogLevel level, std::string_view value, std::string_view colorHex = {}) override;
    void LogEvent(std::string_view serviceName, std::string_view eventName, std::string_view jsonProperties) override;
    using ILogger::Log;
    using ILogger::LogEvent;

private:
    velkora::LogLevel _level;
    std::string _eventBuilder;  ///< Reused for event lines.
};

}  // namespace velkora
