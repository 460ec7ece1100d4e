#pragma once
// Keeps the loaded graphics driver in memory until the process ends. Drivers are unloaded at exit, which
// leaves the leak checker of sanitizer builds unable to name them in its reports, so their own
// allocations cannot be told apart from ours; pinned, they can (see scripts/lsan.supp).
namespace platform::desktop {

/// Pins every loaded driver module; call once a GL context exists. Does nothing outside sanitizer builds.
void PinGraphicsDrivers();

}  // namespace platform::desktop
