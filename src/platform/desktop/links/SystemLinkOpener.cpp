#include "platform/desktop/links/SystemLinkOpener.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace platform::desktop {

bool SystemLinkOpener::Open(const std::string& url) {
    // Callers pass only checked http(s) addresses (platform::OpenLink); check again, since this is the
    // last step before the address leaves the game.
    if (!IsWebLink(url)) return false;
    if (SDL_OpenURL(url.c_str()) != 0) {
        engine::Log::Warn("link: the system did not open {}: {}", url, SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace platform::desktop
