/*
 * Names log levels, formats lines and hands them to the engine's log. The LogEvent overloads build
 * on one another: text pairs become a Dictionary, a Dictionary becomes JSON text, and Logger joins
 * that to the service and event names and sends it through Log as an Info line.
 */
#include "sdk/core/Logger.h"

#include <fmt/core.h>

#include "engine/core/Log.h"
#include "sdk/core/Json.h"
#include "sdk/core/ValueUtility.h"

namespace velkora {

std::string_view LogLevelName(velkora::LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "Info";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Error:
            return "Error";
        case LogLevel::None:
            return "None";
    }
    // A value cast from a number that names no level falls out of the switch and lands here.
    return "None";
}

std::optional<LogLevel> ParseLogLevel(std::string_view text) {
    for (LogLevel l : {LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::None})
        if (ValueUtility::EqualsIgnoreCase(text, LogLevelName(l))) return l;
    return std::nullopt;
}

void ILogger::LogEvent(std::string_view serviceName, std::string_view eventName, const Dictionary& properties) {
    // No properties gives empty text rather than {}, so the event line ends after the event name.
    LogEvent(serviceName, eventName, properties.Empty() ? std::string() : ToJson(properties));
}

void ILogger::LogEvent(std::string_view serviceName, std::string_view eventName,
                       const std::vector<std::pair<std::string, std::string>>& properties) {
    Dictionary d;
    // Values stay texts: the pair count and 5 is written as {"count":"5"}, with the quotes.
    for (const auto& [key, value] : properties) d.Set(key, value);
    LogEvent(serviceName, eventName, d);
}

void Logger::Log(velkora::LogLevel level, std::string_view value, std::string_view colorHex) {
    if (!Passes(level)) return;
    std::string_view letter = level == LogLevel::Info ? "I" : level == LogLevel::Warning ? "W" : "E";
    std::string text = fmt::format("{}:{}: {}", Label, letter, value);
    if (!colorHex.empty()) text = fmt::format("<color={}>{}</color>", colorHex, text);
    switch (level) {
        case LogLevel::Info:
            engine::Log::Write(engine::LogLevel::Info, text);
            break;
        case LogLevel::Warning:
            engine::Log::Write(engine::LogLevel::Warning, text);
            break;
        case LogLevel::Error:
            engine::Log::Write(engine::LogLevel::Error, text);
            break;
        case LogLevel::None:
            break;
    }
}

void Logger::LogEvent(std::string_view serviceName, std::string_view eventName, std::string_view jsonProperties) {
    // Log would drop the line too; testing here saves building it.
    if (_level > EventsLogLevel) return;
    _eventBuilder.clear();
    _eventBuilder.append(serviceName).append(": ").append(eventName);
    if (!ValueUtility::Trim(jsonProperties).empty()) _eventBuilder.append(": ").append(jsonProperties);
    Log(LogLevel::Info, _eventBuilder);
    // Log has formatted its own copy by now, so the buffer can be emptied for the next event.
    _eventBuilder.clear();
}

}  // namespace velkora
