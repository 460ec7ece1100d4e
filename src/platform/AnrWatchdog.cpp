#include "platform/AnrWatchdog.h"

namespace platform {
namespace {
AnrWatchdogFactory& Maker() {
    static AnrWatchdogFactory maker;
    return maker;
}
}  // namespace
const AnrWatchdogFactory& AnrWatchdogMaker() { return Maker(); }
void SetAnrWatchdogMaker(AnrWatchdogFactory factory) { Maker() = std::move(factory); }
}  // namespace platform
