/*
 * Creates the process's one low-memory event on first use and has it cleared on a process reset.
 */
#include "platform/Memory.h"

#include "engine/core/ProcessState.h"

namespace platform {

engine::Event<>& LowMemory() {
    static engine::Event<> event;
    [[maybe_unused]] static const bool reset =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { event.Clear(); });
    return event;
}

}  // namespace platform
