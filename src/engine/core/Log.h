#pragma once
// Logging to standard error. Error lines are counted: the pilot and the tests fail on any.
#include <fmt/core.h>

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

namespace Log {
void Write(LogLevel level, std::string_view text);
template <class... A>
void Info(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Warn(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Error(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
}

int ErrorCount();
void SetMinimumLevel(LogLevel level);  ///< Lines below it are not printed (still passed to the sink).
/// An extra receiver of every line, e.g. a test that asserts on a message. Empty to remove.
void SetSink(std::function<void(LogLevel, std::string_view)> sink);
}  // namespace Log

}  // namespace engine
