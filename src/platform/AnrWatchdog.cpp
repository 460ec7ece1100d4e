/*
 * Keeps the watchdog factory in a function-local static that starts empty; the first access also
 * registers the reset that empties it again.
 */
#include "platform/AnrWatchdog.h"

#include "engine/core/ProcessState.h"

namespace platform {
namespace {
AnrWatchdogFactory& Maker() {
    static AnrWatchdogFactory maker;
    [[maybe_unused]] static const bool reset =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { maker = {}; });
    return maker;
}
}  // namespace
const AnrWatchdogFactory& AnrWatchdogMaker() { return Maker(); }
void SetAnrWatchdogMaker(AnrWatchdogFactory factory) { Maker() = std::move(factory); }
}  // namespace platform
