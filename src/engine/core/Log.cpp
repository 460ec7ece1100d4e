/*
 * Prints log lines to stderr, counts errors and forwards each line to an optional sink. One mutex
 * guards the minimum level and the sink, and keeps printed lines whole; the error count is atomic,
 * so it is read without the lock.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine::Log {

namespace {

struct State {
    std::mutex mutex;
    std::atomic<int> errors{0};
    LogLevel minimum = LogLevel::Info;
    std::function<void(LogLevel, std::string_view)> sink;
};

State& state() {
    static State s;
    return s;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "I: ";
        case LogLevel::Warning:
            return "W: ";
        case LogLevel::Error:
            return "E: ";
    }
    return "";
}

}  // namespace

void Write(LogLevel level, std::string_view text) {
    State& s = state();
    // Counted before the level check, so errors below the minimum still count.
    if (level == LogLevel::Error) ++s.errors;
    std::function<void(LogLevel, std::string_view)> sink;
    {
        std::lock_guard lock(s.mutex);
        if (level >= s.minimum) {
            // A string_view need not end in a null, hence the explicit length.
            std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
            std::fflush(stderr);
        }
        // Copied under the lock, so SetSink can replace the original while this copy runs.
        sink = s.sink;
    }
    // Outside the lock, so a sink may log in turn.
    if (sink) sink(level, text);
}

int ErrorCount() { return state().errors.load(); }

void SetMinimumLevel(LogLevel level) {
    std::lock_guard lock(state().mutex);
    state().minimum = level;
}

void SetSink(std::function<void(LogLevel, std::string_view)> sink) {
    std::lock_guard lock(state().mutex);
    state().sink = std::move(sink);
}

}  // namespace engine::Log
