#pragma once
// The desktop's hang watchdog: a thread of its own posts a token to the main thread's queue at each check
// and reports a hang when the token is not taken in time. It records and never kills.
#include <filesystem>
#include <memory>

#include "platform/AnrWatchdog.h"

namespace platform::desktop {

class WatchdogThread final : public IAnrWatchdog {
public:
    /// `reportFile` keeps the last hang's report for the next start; the one found there now is read
    /// and removed, so that it is reported once.
    WatchdogThread(const AnrWatchdogSettings& settings, AnrReportCallback onPossibleAnr, AnrReportCallback onFalseAnr,
                   std::filesystem::path reportFile);
    ~WatchdogThread() override;

    void Start() override;
    void Stop() override;
    void GenerateTestAnr() override;
    std::optional<std::string> GetCachedReport() override { return _cachedReport; }
    void SetStackTraceMaxLinesNumber(int number) override;
    void SetLogAllThreads(bool flag) override;

    /// The maker the composition root installs: reports kept in the data folder.
    static std::unique_ptr<IAnrWatchdog> Make(const AnrWatchdogSettings& settings, AnrReportCallback onPossibleAnr,
                                              AnrReportCallback onFalseAnr);

private:
    struct Shared;
    std::shared_ptr<Shared> _shared;
    std::optional<std::string> _cachedReport;
};

}  // namespace platform::desktop
