/*
 * Records vibration patterns and hands out the process's haptics: the installed object, or a
 * static recorder while none is set. A process reset clears the pointer and replaces the recorder,
 * so its pattern, count and API level return to their defaults.
 */
#include "platform/Haptics.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace platform {

void RecordingHaptics::Play(std::span<const long> timingsMs, std::span<const int> amplitudes) {
    // Copied, because the spans only view the caller's memory.
    _timings.assign(timingsMs.begin(), timingsMs.end());
    _amplitudes.assign(amplitudes.begin(), amplitudes.end());
    ++_count;
    engine::Log::Info("haptics: timings [{}] ms, amplitudes [{}]", fmt::join(_timings, ", "),
                      fmt::join(_amplitudes, ", "));
}

namespace {
IHaptics* g_haptics = nullptr;
[[maybe_unused]] const bool kReset =
    engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { g_haptics = nullptr; });
}  // namespace

IHaptics& Haptics() {
    static RecordingHaptics standIn;
    [[maybe_unused]] static const bool reset =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { standIn = RecordingHaptics(); });
    return g_haptics ? *g_haptics : standIn;
}

void SetHaptics(IHaptics* haptics) { g_haptics = haptics; }

}  // namespace platform
