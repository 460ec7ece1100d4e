#pragma once
// The desktop's event pump: window, mouse, touch, wheel, keys and text into engine::Input, once per frame.
namespace platform::desktop {

struct PumpResult {
    bool quit = false;  ///< The window was closed.
};

/// Drains the window system's queue; call once per frame before the engine's frame. Needs an open Window.
PumpResult PumpEvents();

}  // namespace platform::desktop
