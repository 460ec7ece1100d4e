#pragma once
// The ANR watchdog module: configures the device's hang watchdog before the first scene, offers it as
// IAnrChecker (events with parsed reports, the previous run's report, a test hang), and hands reports to
// the health analytics on the main thread.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/analytics/AnalyticsTypes.h"
#include "sdk/analytics/Categories.h"
#include "sdk/core/Settings.h"

namespace platform {
class IAnrWatchdog;
}

namespace velkora {

namespace Constants {
inline constexpr int CheckIntervalDefault = 1500;
inline constexpr int CheckTimeoutDefault = 2000;
inline constexpr int HealthCheckTimeoutDefault = 800;
inline constexpr int DefaultMaxLinesNumberForStackTraceCache = 3;
inline constexpr bool ShouldLogAllThreads = false;
inline constexpr AnrCheckerAnalyticsVerbosityLevel DefaultAnalyticsVerbosityLevel =
    AnrCheckerAnalyticsVerbosityLevel::Minimal;
}  // namespace Constants

class CheckerSettings {
public:
    CheckerSettings() = default;
    CheckerSettings(int checkInterval, int checkTimeout, int healthCheckTimeout, bool useAutoKilling,
                    bool useAutoRestart, bool logAllThreads, int maxLinesNumberForStackTraceCache,
                    AnrCheckerAnalyticsVerbosityLevel analyticsVerbosityLevel);
    int CheckInterval() const { return _checkInterval; }            ///< Milliseconds.
    int CheckTimeout() const { return _checkTimeout; }              ///< Milliseconds.
    int HealthCheckTimeout() const { return _healthCheckTimeout; }  ///< Milliseconds.
    bool UseAutoKilling() const { return _useAutoKilling; }
    bool UseAutoRestart() const { return _useAutoRestart; }
    bool LogAllThreads() const { return _logAllThreads; }
    /// Stack lines kept for the cached report; a negative setting reads as 3.
    int MaxLinesNumberForStackTraceCache() const {
        return _maxLinesNumberForStackTraceCache < 0 ? Constants::DefaultMaxLinesNumberForStackTraceCache
                                                     : _maxLinesNumberForStackTraceCache;
    }
    AnrCheckerAnalyticsVerbosityLevel AnalyticsVerbosityLevel() const { return _analyticsVerbosityLevel; }
    int LogLevel() const { return _logLevel; }  ///< 0 with the watchdog's logging on, 1 off.
    void EnableLogging(bool enable) { _logLevel = enable ? 0 : 1; }
    void SetAnalyticsVerbosityLevel(AnrCheckerAnalyticsVerbosityLevel level) { _analyticsVerbosityLevel = level; }
    void Read(const Dictionary& d);

private:
    int _checkInterval = Constants::CheckIntervalDefault;
    int _checkTimeout = Constants::CheckTimeoutDefault;
    int _healthCheckTimeout = Constants::HealthCheckTimeoutDefault;
    bool _useAutoKilling = true;
    bool _useAutoRestart = true;
    bool _logAllThreads = Constants::ShouldLogAllThreads;
    int _maxLinesNumberForStackTraceCache = Constants::DefaultMaxLinesNumberForStackTraceCache;
    AnrCheckerAnalyticsVerbosityLevel _analyticsVerbosityLevel = Constants::DefaultAnalyticsVerbosityLevel;
    int _logLevel = 1;
};

/// "AnrChecker/AnrCheckerSettings.json".
class AnrCheckerSettings final : public SingletonSettingsAsset<AnrCheckerSettings> {
public:
    static constexpr std::string_view kAssetName = "AnrCheckerSettings";
    static constexpr std::string_view kSettingsFolderName = "AnrChecker";
    void Read(const Dictionary& d);
    bool IsEnabled() const { return _isEnabled; }
    const CheckerSettings& GetCheckerSettings() const { return _checkerSettings; }
    bool _isEnabled = true;
    CheckerSettings _checkerSettings;
};

struct StackTrace {
    std::string Func, File;
    int Line = 0;
};
struct ThreadData {
    std::string Name, State;
    bool Supervised = false;
    std::vector<StackTrace> Stack;
};

class IAnrCheckerData {
public:
    virtual ~IAnrCheckerData() = default;
    virtual std::string GetDevice() const = 0;
    /// The name of the report's first thread; "Unknown thread" for a report without threads.
    virtual std::string GetTitle() const = 0;
    virtual std::string GetStackTrace() const = 0;
};

class AnrCheckerData final : public IAnrCheckerData {
public:
    /// Parses a report; on failure gives none and the reason.
    static std::optional<AnrCheckerData> Parse(std::string_view json, std::string* error);
    std::string GetDevice() const override { return Device; }
    std::string GetTitle() const override;
    std::string GetStackTrace() const override;

    std::string Title, Device, Name;
    std::vector<ThreadData> Callstacks;

private:
    mutable std::optional<std::string> _stackTrace;
};

/// A callback list that may be added to, removed from and raised on any thread.
template <class... A>
class ThreadSafeEvent {
public:
    void Add(const void* key, std::function<void(A...)> f) {
        std::lock_guard lock(_m);
        _handlers.push_back({key, std::make_shared<std::function<void(A...)>>(std::move(f))});
    }
    void Remove(const void* key) {
        std::lock_guard lock(_m);
        std::erase_if(_handlers, [key](const auto& h) { return h.key == key; });
    }
    bool Empty() const {
        std::lock_guard lock(_m);
        return _handlers.empty();
    }
    void Invoke(A... a) const {
        std::vector<std::shared_ptr<std::function<void(A...)>>> snapshot;
        {
            std::lock_guard lock(_m);
            for (const auto& h : _handlers) snapshot.push_back(h.fn);
        }
        for (const auto& f : snapshot) (*f)(a...);
    }

private:
    struct Entry {
        const void* key;
        std::shared_ptr<std::function<void(A...)>> fn;
    };
    mutable std::mutex _m;
    std::vector<Entry> _handlers;
};

class IAnrChecker {
public:
    virtual ~IAnrChecker() = default;
    /// Raised on the watchdog's thread.
    virtual ThreadSafeEvent<const IAnrCheckerData&>& OnPossibleAnrDetected() = 0;
    virtual ThreadSafeEvent<const IAnrCheckerData&>& OnFalseAnrDetected() = 0;
    virtual void StartChecking() = 0;
    virtual void StopChecking() = 0;
    /// Whether the previous run ended in a hang whose report parses; the parsed report in `data`.
    virtual bool WasAnrInPreviousSession(std::optional<AnrCheckerData>& data) = 0;
    virtual void SetStackTraceMaxLinesNumber(int number) = 0;
    virtual void SetLogAllThreads(bool flag) = 0;
    virtual AnrCheckerAnalyticsVerbosityLevel GetEventSettings() const = 0;
    virtual void GenerateTestAnr() = 0;
    virtual void SetEventSettings(AnrCheckerAnalyticsVerbosityLevel level) = 0;
    virtual void GenerateFalsePositiveEvents(std::string_view stackTrace) = 0;
};

/// The device side: raw report texts, and the calls on the device's watchdog.
class IAnrCheckerPlatform {
public:
    virtual ~IAnrCheckerPlatform() = default;
    ThreadSafeEvent<std::optional<std::string>> OnPossibleAnrDetected, OnFalseAnrDetected;
    virtual void StartChecking() = 0;
    virtual void StopChecking() = 0;
    virtual void GenerateTestAnr() = 0;
    virtual bool WasAnrInPreviousSession(std::string& stackTrace) = 0;
    virtual void SetStackTraceMaxLinesNumber(int number) = 0;
    virtual void SetLogAllThreads(bool flag) = 0;
};

class AndroidProxyCallback;

/// Over the device's watchdog (platform/AnrWatchdog.h), which calls back through two proxy callbacks;
/// every call is skipped when there is no watchdog.
class AnrCheckerAndroid final : public IAnrCheckerPlatform {
public:
    explicit AnrCheckerAndroid(const CheckerSettings& settings);
    ~AnrCheckerAndroid() override;
    void StartChecking() override;
    void StopChecking() override;
    void GenerateTestAnr() override;
    bool WasAnrInPreviousSession(std::string& stackTrace) override;
    void SetStackTraceMaxLinesNumber(int number) override;
    void SetLogAllThreads(bool flag) override;

private:
    std::shared_ptr<AndroidProxyCallback> _possibleCallback, _falseCallback;
    std::unique_ptr<platform::IAnrWatchdog> _anrChecker;
    std::optional<std::string> _cashedAnrStackTrace;
};

class AnrChecker final : public IAnrChecker {
public:
    static constexpr std::string_view kTypeName = "AnrChecker";
    /// Over the given device side, or the device's watchdog when none is given.
    explicit AnrChecker(const CheckerSettings& settings, std::unique_ptr<IAnrCheckerPlatform> platform = nullptr);
    ~AnrChecker() override;
    ThreadSafeEvent<const IAnrCheckerData&>& OnPossibleAnrDetected() override { return _onPossible; }
    ThreadSafeEvent<const IAnrCheckerData&>& OnFalseAnrDetected() override { return _onFalse; }
    void StartChecking() override;
    void StopChecking() override;
    bool WasAnrInPreviousSession(std::optional<AnrCheckerData>& data) override;
    void SetStackTraceMaxLinesNumber(int number) override;
    void SetLogAllThreads(bool flag) override;
    AnrCheckerAnalyticsVerbosityLevel GetEventSettings() const override { return _analyticsVerbosityLevel; }
    void GenerateTestAnr() override;
    void SetEventSettings(AnrCheckerAnalyticsVerbosityLevel level) override { _analyticsVerbosityLevel = level; }
    void GenerateFalsePositiveEvents(std::string_view stackTrace) override;
    /// Whether this instance is the one watchdog (a second construction is refused).
    bool IsActive() const { return _anrChecker != nullptr; }
    /// Lets a test build a watchdog again in the same process.
    static void ResetForTests();

private:
    void Handle(const std::optional<std::string>& report, bool falseAlarm);

    std::unique_ptr<IAnrCheckerPlatform> _anrChecker;
    AnrCheckerAnalyticsVerbosityLevel _analyticsVerbosityLevel;
    ThreadSafeEvent<const IAnrCheckerData&> _onPossible, _onFalse;
};

/// Hands the device's low-memory warnings and the watchdog's reports, with its verbosity, to the health
/// analytics on the main thread, and reports the previous run's hang when the analytics module asks.
/// Without a watchdog (none given) only the memory warnings go.
class ApplicationHealthAnalyticsEventHandler final : public IApplicationHealthAnalyticsEventHandler {
public:
    explicit ApplicationHealthAnalyticsEventHandler(std::shared_ptr<IAnrChecker> checker);
    ~ApplicationHealthAnalyticsEventHandler() override;
    ApplicationHealthAnalyticsEventHandler(const ApplicationHealthAnalyticsEventHandler&) = delete;
    ApplicationHealthAnalyticsEventHandler& operator=(const ApplicationHealthAnalyticsEventHandler&) = delete;
    void CheckPreviousSession() override;

private:
    void OnLowMemory();
    void Forward(const IAnrCheckerData& data, bool falseAlarm);
    std::shared_ptr<IAnrChecker> _checker;
};

/// The start-up hook (before the first scene): no watchdog and no wiring when the settings disable it.
namespace AnrCheckerInitializer {
void BeforeSceneLoaded();
}

}  // namespace velkora
