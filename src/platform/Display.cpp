/*
 * Holds the process-wide display pointer and falls back to a function-local recorder while it is
 * null; a process reset drops the pointer and puts the recorder back to its default settings.
 */
#include "platform/Display.h"

#include "engine/core/ProcessState.h"

namespace platform {

namespace {
IDisplay* g_display = nullptr;
[[maybe_unused]] const bool kReset =
    engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { g_display = nullptr; });
}  // namespace

IDisplay& Display() {
    static RecordingDisplay standIn;
    [[maybe_unused]] static const bool reset =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { standIn = RecordingDisplay(); });
    return g_display ? *g_display : standIn;
}

void SetDisplay(IDisplay* display) { g_display = display; }

}  // namespace platform
