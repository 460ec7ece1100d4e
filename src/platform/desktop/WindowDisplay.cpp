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

float WindowDisplay::Density() const {
    float ddpi = 0;
    if (!SDL_WasInit(SDL_INIT_VIDEO) || SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) != 0 || ddpi <= 0) return 1.0f;
    return ddpi / 160.0f;
}

}  // namespace platform::desktop
