#pragma once
// The device's hang watchdog: it watches the main thread from a thread of its own, reports a possible
// hang (and a false alarm when the thread answers again soon after) as a JSON report, and keeps the last
// hang's report for the next start of the app. Reports arrive on the watchdog's thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

struct AnrWatchdogSettings {
    int checkInterval = 1500;      ///< Milliseconds between checks.
    int checkTimeout = 2000;       ///< Milliseconds the main thread may take to answer before a hang is reported.
    int healthCheckTimeout = 800;  ///< Milliseconds after a report in which an answer makes it a false alarm.
    int logLevel = 1;              ///< 0 logs each check, 1 only reports.
    bool autoKilling = true;       ///< Asked for; a desktop watchdog records and never kills.
    bool autoRestart = true;       ///< Likewise never restarts.
    bool logAllThreads = false;
    int maxStackLines = 3;  ///< Stack lines kept in the report cached for the next start; negative: 3.
};

/// The report as text, or none (a report without text).
using AnrReportCallback = std::function<void(std::optional<std::string> report)>;

class IAnrWatchdog {
public:
    virtual ~IAnrWatchdog() = default;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    /// Provokes a hang of the main thread, as a test of the whole chain.
    virtual void GenerateTestAnr() = 0;
    /// The report of a hang in the previous run, or none.
    virtual std::optional<std::string> GetCachedReport() = 0;
    virtual void SetStackTraceMaxLinesNumber(int number) = 0;
    virtual void SetLogAllThreads(bool flag) = 0;
};

using AnrWatchdogFactory = std::function<std::unique_ptr<IAnrWatchdog>(
    const AnrWatchdogSettings& settings, AnrReportCallback onPossibleAnr, AnrReportCallback onFalseAnr)>;

/// The device's watchdog maker; none (no watchdog) until the composition root sets one.
const AnrWatchdogFactory& AnrWatchdogMaker();
void SetAnrWatchdogMaker(AnrWatchdogFactory factory);

}  // namespace platform
