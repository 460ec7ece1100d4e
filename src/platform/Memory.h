#pragma once
// The device's memory warnings: a phone tells a running app when its memory runs low. A machine that
// gives no such warning never raises the event.
#include "engine/core/Callback.h"

namespace platform {

/// Raised on the main thread each time the device warns that the app's memory runs low.
engine::Event<>& LowMemory();

}  // namespace platform
