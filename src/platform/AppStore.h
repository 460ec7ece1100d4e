#pragma once
// The device's app-store page, as the attribution library opens it for a promoted app.
#include "engine/core/Callback.h"

namespace platform {

/// Raised on the main thread when a store page starts loading, and when it closes.
engine::Event<>& AppStoreLoadingStarted();
engine::Event<>& AppStoreClosed();

}  // namespace platform
