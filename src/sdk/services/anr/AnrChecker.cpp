/*
 * Runs the hang watchdog and carries its reports to the health analytics. A report arrives as JSON
 * text on the watchdog's thread, passes through the AnrCheckerAndroid events into
 * AnrChecker::Handle, and is parsed and raised again as typed data.
 * ApplicationHealthAnalyticsEventHandler turns that data into parameters and posts them to the
 * main thread, where the analytics service logs them. At start-up the checker is created first and
 * the handler second, and the handler also works without a checker, for low memory alone.
 */
#include "sdk/services/anr/AnrChecker.h"

#include <fmt/core.h>

#include <atomic>

#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "platform/AnrWatchdog.h"
#include "platform/Memory.h"
#include "sdk/analytics/Categories.h"
#include "sdk/analytics/Reporters.h"
#include "sdk/core/Initialization.h"
#include "sdk/core/Json.h"
#include "sdk/core/LoggingSettings.h"
#include "sdk/core/Velkora.h"
#include "sdk/services/anr/AndroidCallback.h"

namespace velkora {
namespace {

// Allows one active checker per process. The AnrChecker constructor claims it; a process reset or
// ResetForTests frees it.
std::atomic<bool> gIsInitialized{false};
[[maybe_unused]] const bool kReset =
    engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { gIsInitialized = false; });

// A missing key or a value of another type gives an empty string, so an incomplete report can
// still be parsed.
std::string TextOf(const Dictionary& d, std::string_view key) {
    const Value* v = d.Find(key);
    return v && v->IsString() ? v->AsString() : std::string();
}

}  // namespace

// ---- settings ----

CheckerSettings::CheckerSettings(int checkInterval, int checkTimeout, int healthCheckTimeout, bool useAutoKilling,
                                 bool useAutoRestart, bool logAllThreads, int maxLinesNumberForStackTraceCache,
                                 AnrCheckerAnalyticsVerbosityLevel analyticsVerbosityLevel)
    : _checkInterval(checkInterval),
      _checkTimeout(checkTimeout),
      _healthCheckTimeout(healthCheckTimeout),
      _useAutoKilling(useAutoKilling),
      _useAutoRestart(useAutoRestart),
      _logAllThreads(logAllThreads),
      _maxLinesNumberForStackTraceCache(maxLinesNumberForStackTraceCache),
      _analyticsVerbosityLevel(analyticsVerbosityLevel) {}

void CheckerSettings::Read(const Dictionary& d) {
    ReadField(d, "_checkInterval", _checkInterval);
    ReadField(d, "_checkTimeout", _checkTimeout);
    ReadField(d, "_healthCheckTimeout", _healthCheckTimeout);
    ReadField(d, "_useAutoKilling", _useAutoKilling);
    ReadField(d, "_useAutoRestart", _useAutoRestart);
    ReadField(d, "_logAllThreads", _logAllThreads);
    ReadField(d, "_maxLinesNumberForStackTraceCache", _maxLinesNumberForStackTraceCache);
    // The enum is read through an int that starts at the current level, so the level stays as it
    // is if nothing is read into it.
    int verbosity = static_cast<int>(_analyticsVerbosityLevel);
    ReadField(d, "_analyticsVerbosityLevel", verbosity);
    // Only 0 to 2 are accepted before the cast. A stored 5 is ignored and the previous level
    // stays.
    if (verbosity >= 0 && verbosity <= 2)
        _analyticsVerbosityLevel = static_cast<AnrCheckerAnalyticsVerbosityLevel>(verbosity);
}

void AnrCheckerSettings::Read(const Dictionary& d) {
    ReadField(d, "_isEnabled", _isEnabled);
    // The nested settings are read only from a dictionary; anything else leaves them unchanged.
    if (const Value* c = d.Find("_checkerSettings"); c && c->IsDictionary()) _checkerSettings.Read(c->AsDictionary());
}

// ---- the report ----

std::optional<AnrCheckerData> AnrCheckerData::Parse(std::string_view json, std::string* error) {
    std::string why;
    std::optional<Value> v = ParseJson(json, &why);
    // Two failures end here: text that is not JSON, reported with the parser's reason, and valid
    // JSON of another kind, such as [1, 2], reported with the fixed message. The caller may pass
    // null for error.
    if (!v || !v->IsDictionary()) {
        if (error) *error = v ? "the report is not a JSON object" : why;
        return std::nullopt;
    }
    const Dictionary& d = v->AsDictionary();
    AnrCheckerData data;
    data.Title = TextOf(d, "title");
    data.Device = TextOf(d, "device");
    data.Name = TextOf(d, "name");
    if (const Value* stacks = d.Find("callstacks"); stacks && stacks->IsList()) {
        for (const Value& t : stacks->AsList()) {
            // A malformed thread or frame is skipped by itself, so the rest of the report is kept.
            if (!t.IsDictionary()) continue;
            const Dictionary& td = t.AsDictionary();
            ThreadData thread;
            thread.Name = TextOf(td, "name");
            thread.State = TextOf(td, "state");
            if (const Value* s = td.Find("supervised")) thread.Supervised = s->AsBool();
            if (const Value* frames = td.Find("stack"); frames && frames->IsList())
                for (const Value& f : frames->AsList()) {
                    if (!f.IsDictionary()) continue;
                    const Dictionary& fd = f.AsDictionary();
                    const Value* line = fd.Find("line");
                    thread.Stack.push_back(
                        {TextOf(fd, "func"), TextOf(fd, "file"), line ? static_cast<int>(line->AsInt()) : 0});
                }
            data.Callstacks.push_back(std::move(thread));
        }
    }
    return data;
}

std::string AnrCheckerData::GetTitle() const {
    // The title is the name of the first thread in the callstacks, not the parsed Title field, so
    // the order of threads in the report matters.
    return Callstacks.empty() ? std::string("Unknown thread") : Callstacks.front().Name;
}

std::string AnrCheckerData::GetStackTrace() const {
    // The text is built once and then reused, so changes made to Callstacks after the first call
    // do not show up in it.
    if (_stackTrace) return *_stackTrace;
    std::string out;
    for (const ThreadData& t : Callstacks) {
        // One line per thread. A supervised thread "main" in state "Blocked" with a single frame
        // gives "main:Blocked; isSupervised:True; StackTrace: run A.java:12; ".
        out += fmt::format("{}:{}; isSupervised:{}; StackTrace: ", t.Name, t.State, t.Supervised ? "True" : "False");
        for (const StackTrace& f : t.Stack) out += fmt::format("{} {}:{}; ", f.Func, f.File, f.Line);
        out += '\n';
    }
    _stackTrace = out;
    return out;
}

// ---- the device side ----

AnrCheckerAndroid::AnrCheckerAndroid(const CheckerSettings& s) {
    const platform::AnrWatchdogFactory& make = platform::AnrWatchdogMaker();
    // Without a watchdog factory _anrChecker stays null, and each method below turns into a no-op
    // or returns false.
    if (!make) return;
    platform::AnrWatchdogSettings w;
    w.checkInterval = s.CheckInterval();
    w.checkTimeout = s.CheckTimeout();
    w.healthCheckTimeout = s.HealthCheckTimeout();
    w.logLevel = s.LogLevel();
    w.autoKilling = s.UseAutoKilling();
    w.autoRestart = s.UseAutoRestart();
    w.logAllThreads = s.LogAllThreads();
    w.maxStackLines = s.MaxLinesNumberForStackTraceCache();
    // The callback holds the event by reference, so the event must outlive the watchdog's calls;
    // the destructor stops the watchdog for that reason.
    auto proxy = [this](ThreadSafeEvent<std::optional<std::string>>& event) {
        // The thread check covers only the making of the objects. The calls themselves arrive
        // later, on whatever thread the device side uses.
        return AndroidCallbackDispatcher::CheckThreadAttach([&] {
            return std::make_shared<AndroidProxyCallback>(std::make_shared<AndroidCallback>(
                [&event](std::optional<std::string> report) { event.Invoke(std::move(report)); }));
        });
    };
    _possibleCallback = proxy(OnPossibleAnrDetected);
    _falseCallback = proxy(OnFalseAnrDetected);
    // The device side calls with its report, or with nothing.
    auto call = [](std::shared_ptr<AndroidProxyCallback> p) {
        // Keeps the difference between a report with text and a call with no argument. Capturing p
        // by value shares ownership of the proxy with the watchdog's function.
        return [p](std::optional<std::string> report) { report ? p->call(std::move(*report)) : p->call(); };
    };
    // The watchdog is only created here; checking begins with StartChecking.
    _anrChecker = make(w, call(_possibleCallback), call(_falseCallback));
}

AnrCheckerAndroid::~AnrCheckerAndroid() {
    if (_anrChecker) _anrChecker->Stop();  // before the events its thread raises go
}

void AnrCheckerAndroid::StartChecking() {
    if (_anrChecker) _anrChecker->Start();
}
void AnrCheckerAndroid::StopChecking() {
    if (_anrChecker) _anrChecker->Stop();
}
void AnrCheckerAndroid::GenerateTestAnr() {
    if (_anrChecker) _anrChecker->GenerateTestAnr();
}
bool AnrCheckerAndroid::WasAnrInPreviousSession(std::string& stackTrace) {
    if (!_anrChecker) return false;
    // Once a report is held, later calls answer from it without asking the watchdog again.
    if (!_cashedAnrStackTrace) _cashedAnrStackTrace = _anrChecker->GetCachedReport();
    // No report and an empty report look the same to the caller: empty text and false. Without a
    // watchdog, stackTrace is left untouched.
    stackTrace = _cashedAnrStackTrace.value_or("");
    return !stackTrace.empty();
}
void AnrCheckerAndroid::SetStackTraceMaxLinesNumber(int number) {
    // A negative number falls back to 3, while 0 is passed on as it is.
    if (_anrChecker) _anrChecker->SetStackTraceMaxLinesNumber(number < 0 ? 3 : number);
}
void AnrCheckerAndroid::SetLogAllThreads(bool flag) {
    if (_anrChecker) _anrChecker->SetLogAllThreads(flag);
}

// ---- the service ----

AnrChecker::AnrChecker(const CheckerSettings& settings, std::unique_ptr<IAnrCheckerPlatform> platform)
    : _analyticsVerbosityLevel(settings.AnalyticsVerbosityLevel()) {
    // The exchange tests and claims the flag in one step, so of two checkers made at the same
    // moment only one gets through. The other keeps a null _anrChecker, and its start, stop and
    // setter calls do nothing.
    if (gIsInitialized.exchange(true)) {
        Velkora::Logger().LogError(
            "[Anr Checker] One Anr Checker is already active. Please delete your existing initialization");
        return;
    }
    // A platform passed in is taken over and used instead of the Android one; the settings then
    // supply only the verbosity level.
    _anrChecker = platform ? std::move(platform) : std::make_unique<AnrCheckerAndroid>(settings);
    // Both handlers are in place before anyone can call StartChecking on this object, so its first
    // report finds them.
    _anrChecker->OnPossibleAnrDetected.Add(this, [this](std::optional<std::string> r) { Handle(r, false); });
    _anrChecker->OnFalseAnrDetected.Add(this, [this](std::optional<std::string> r) { Handle(r, true); });
}

AnrChecker::~AnrChecker() {
    if (_anrChecker) {
        // Checking stops before the handlers go. They capture this, so they must not stay on the
        // events. A checker that was turned away has no platform and skips all of it.
        _anrChecker->StopChecking();
        _anrChecker->OnPossibleAnrDetected.Remove(this);
        _anrChecker->OnFalseAnrDetected.Remove(this);
    }
}

void AnrChecker::ResetForTests() { gIsInitialized = false; }

// Shared path for real and false alarms. It runs on the thread that raised the event, so
// subscribers to the typed events must expect the watchdog's thread.
void AnrChecker::Handle(const std::optional<std::string>& report, bool falseAlarm) {
    ILogger& log = Velkora::Logger();
    const char* what = falseAlarm ? "FalseAnrDetected" : "PossibleAnrDetected";
    // A call without text is handled as an empty report and goes through the same parsing.
    const std::string text = report.value_or(std::string());
    log.LogInfo([&] { return fmt::format("[Anr Checker] {}. StackTrace: {}", what, text); });
    std::string error;
    std::optional<AnrCheckerData> data = AnrCheckerData::Parse(text, &error);
    if (!data) {
        log.LogError(fmt::format("Error parsing received ANR: {}", error));
        // A report that cannot be parsed is logged and goes no further; subscribers see parsed
        // data only.
        return;
    }
    ThreadSafeEvent<const IAnrCheckerData&>& event = falseAlarm ? _onFalse : _onPossible;
    if (!event.Empty()) event.Invoke(*data);
}

void AnrChecker::StartChecking() {
    if (_anrChecker) _anrChecker->StartChecking();
}
void AnrChecker::StopChecking() {
    if (_anrChecker) _anrChecker->StopChecking();
}
bool AnrChecker::WasAnrInPreviousSession(std::optional<AnrCheckerData>& data) {
    // Cleared first, so a false return never leaves an older report in data.
    data.reset();
    std::string text;
    if (!_anrChecker || !_anrChecker->WasAnrInPreviousSession(text)) return false;
    std::string error;
    data = AnrCheckerData::Parse(text, &error);
    if (!data) Velkora::Logger().LogError(fmt::format("Error parsing received ANR: {}", error));
    // A stored report that cannot be parsed is logged and counts as no report.
    return data.has_value();
}
void AnrChecker::SetStackTraceMaxLinesNumber(int number) {
    if (_anrChecker) _anrChecker->SetStackTraceMaxLinesNumber(number);
}
void AnrChecker::SetLogAllThreads(bool flag) {
    if (_anrChecker) _anrChecker->SetLogAllThreads(flag);
}
void AnrChecker::GenerateTestAnr() {
    if (_anrChecker) _anrChecker->GenerateTestAnr();
}
// Sends the same text through Handle twice, first as a detected hang and then as a false alarm.
// The watchdog is not involved, so this also works when _anrChecker is null.
void AnrChecker::GenerateFalsePositiveEvents(std::string_view stackTrace) {
    std::optional<std::string> text{std::string(stackTrace)};
    Handle(text, false);
    Handle(text, true);
}

// ---- health analytics ----

namespace {
// Shared by live reports and the previous session's report, so both carry the same three keys.
Dictionary HealthParameters(const IAnrCheckerData& data) {
    Dictionary p;
    p.Set("title", data.GetTitle());
    p.Set("device", data.GetDevice());
    p.Set("stack_trace", data.GetStackTrace());
    return p;
}
}  // namespace

ApplicationHealthAnalyticsEventHandler::ApplicationHealthAnalyticsEventHandler(std::shared_ptr<IAnrChecker> checker)
    : _checker(std::move(checker)) {
    // Subscribed before the null check, so low memory is reported even when there is no checker.
    platform::LowMemory().Add(Handler<>(this, [this] { OnLowMemory(); }));
    if (!_checker) return;
    _checker->OnPossibleAnrDetected().Add(this, [this](const IAnrCheckerData& d) { Forward(d, false); });
    _checker->OnFalseAnrDetected().Add(this, [this](const IAnrCheckerData& d) { Forward(d, true); });
}

ApplicationHealthAnalyticsEventHandler::~ApplicationHealthAnalyticsEventHandler() {
    // Mirrors the constructor: low memory is always removed, the checker's events only if there is
    // a checker. The handlers capture this and must not outlive it.
    platform::LowMemory().Remove(HandlerKeyOf(this));
    if (!_checker) return;
    _checker->OnPossibleAnrDetected().Remove(this);
    _checker->OnFalseAnrDetected().Remove(this);
}

void ApplicationHealthAnalyticsEventHandler::OnLowMemory() {
    // The service is looked up when the event happens, not at construction, because it may be
    // bound later. While there is none, the event is dropped.
    if (auto health = Velkora::ServiceLocator().Resolve<IApplicationHealthAnalyticsService>())
        health->LogLowMemoryEvent(Dictionary{{std::string(ApplicationHealthEvents::Parameters::TimeSinceStartup),
                                              static_cast<float>(engine::Time::RealNow())}});
}

void ApplicationHealthAnalyticsEventHandler::Forward(const IAnrCheckerData& data, bool falseAlarm) {
    // Reports come on the watchdog's thread; the hub and its vendors live on the main thread.
    Dictionary parameters = HealthParameters(data);
    // The queued task holds the checker weakly, so it does not prolong the checker's life. If the
    // checker is gone when the task runs, the report is dropped.
    std::weak_ptr<IAnrChecker> checker = _checker;
    // The task owns its parameters. The report itself is only a reference and may be gone once
    // this call returns.
    engine::Engine::Post([parameters = std::move(parameters), falseAlarm, checker] {
        auto c = checker.lock();
        auto health = Velkora::ServiceLocator().Resolve<IApplicationHealthAnalyticsService>();
        if (!c || !health) return;
        // The checker's verbosity is set before logging, so that it is in place for this event.
        health->SetAnrCheckerEventVerbosityLevel(c->GetEventSettings());
        if (falseAlarm)
            health->LogAnrFalsePositive(parameters);
        else
            health->LogAnrDetected(parameters);
    });
}

// Logs directly instead of posting, so it has to be called on the main thread, where the analytics
// service lives.
void ApplicationHealthAnalyticsEventHandler::CheckPreviousSession() {
    std::optional<AnrCheckerData> data;
    if (!_checker || !_checker->WasAnrInPreviousSession(data) || !data) return;
    if (auto health = Velkora::ServiceLocator().Resolve<IApplicationHealthAnalyticsService>()) {
        health->SetAnrCheckerEventVerbosityLevel(_checker->GetEventSettings());
        health->LogAnrPreviousSession(HealthParameters(*data));
    }
}

// ---- start-up ----

namespace {
// Returns a reference so that start-up can assign the handler. The process reset releases it here,
// and its destructor unsubscribes once no other owner is left.
std::shared_ptr<ApplicationHealthAnalyticsEventHandler>& HealthHandler() {
    static std::shared_ptr<ApplicationHealthAnalyticsEventHandler> handler;
    [[maybe_unused]] static const bool reset =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { handler.reset(); });
    return handler;
}
}  // namespace

namespace {
/// The running watchdog, or none when the settings disable it or it cannot run here.
std::shared_ptr<AnrChecker> StartChecker() {
    // Without a settings asset the watchdog still runs, on the defaults of CheckerSettings; only
    // an asset that says so disables it.
    CheckerSettings settings;
    if (AnrCheckerSettings::DoesInstanceExist()) {
        if (!AnrCheckerSettings::Instance().IsEnabled()) {
            Velkora::Logger().LogInfo("[Anr Checker] Disabled in the settings");
            return nullptr;
        }
        settings = AnrCheckerSettings::Instance().GetCheckerSettings();
    }
    // Must come before the checker is made, because AnrCheckerAndroid copies the settings to the
    // watchdog in its constructor.
    settings.EnableLogging(LoggingSettings::Instance().IsExternalSdkInfoLogEnabled());
    auto checker = std::make_shared<AnrChecker>(settings);
    // An inactive checker is dropped here, so it is neither started nor bound.
    if (!checker->IsActive()) return nullptr;
    checker->StartChecking();
    return checker;
}
}  // namespace

void AnrCheckerInitializer::BeforeSceneLoaded() {
    auto checker = StartChecker();
    // Low memory reaches the health analytics whether the watchdog runs or not.
    HealthHandler() = std::make_shared<ApplicationHealthAnalyticsEventHandler>(checker);
    IServiceLocator& l = Velkora::ServiceLocator();
    l.Bind<IApplicationHealthAnalyticsEventHandler>().FromInstance(HealthHandler());
    // Bound only when the watchdog runs, so code that resolves IAnrChecker must be ready to find
    // none.
    if (checker) l.Bind<IAnrChecker>().FromInstance(checker);
}

}  // namespace velkora
