#include "platform/desktop/WindowDisplay.h"

#include <SDL.h>

namespace platform::desktop {

WindowDisplay::~WindowDisplay() {
    if (KeepScreenOn() && SDL_WasInit(SDL_INIT_VIDEO)) SDL_EnableScreenSaver();
}

void WindowDisplay::SetKeepScreenOn(bool on) {
    RecordingDisplay::SetKeepScreenOn(on);
    // Without a video subsystem (no window, the pilot) there is no screen saver to hold off.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (on)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

}  // namespace platform::desktop
