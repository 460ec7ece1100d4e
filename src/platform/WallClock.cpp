/*
 * Answers with local time in seconds, from the system clock unless another clock has been set.
 */
#include "platform/WallClock.h"

#include "engine/core/ProcessState.h"

#include <sys/time.h>

#include <ctime>

namespace platform {

double SystemWallClock::LocalSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm local{};
    time_t t = ts.tv_sec;
    localtime_r(&t, &local);
    // The offset is the one in force at this very instant, so it follows daylight saving: at
    // UTC+2, 1000 s and 500000000 ns give 1000 + 7200 + 0.5 = 8200.5.
    return static_cast<double>(ts.tv_sec + local.tm_gmtoff) + ts.tv_nsec * 1e-9;
}

namespace {
IWallClock* g_clock = nullptr;
[[maybe_unused]] const bool kReset =
    engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { g_clock = nullptr; });
}  // namespace

IWallClock& WallClock() {
    static SystemWallClock system;
    return g_clock ? *g_clock : system;
}

void SetWallClock(IWallClock* clock) { g_clock = clock; }

}  // namespace platform
