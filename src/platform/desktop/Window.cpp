/*
 * Starts SDL video, creates a window with its GL context, and connects both to the engine's
 * renderer. Window::Open builds in a fixed order (video driver, window, context, renderer) and the
 * destructor takes the last three down in reverse. After that a frame comes either through the
 * callbacks handed over in InstallRenderer or from DrawNow, and SyncSize is the one place that
 * passes the pixel size on to engine::Screen.
 */
#include "platform/desktop/Window.h"

#include "engine/core/ProcessState.h"

#include "platform/desktop/DriverPin.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Renderer.h"

namespace platform::desktop {
namespace {

// A video system that is already running is kept, unless offscreen is asked for and another driver
// is active; then it is shut down and started again, since SDL picks its driver only at init.
bool StartVideo(bool offscreen, std::string& error) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        const char* driver = SDL_GetCurrentVideoDriver();
        if (!offscreen || (driver && std::strcmp(driver, "offscreen") == 0)) return true;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    if (offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    error = SDL_GetError();
    if (offscreen) return false;
    // No display: the same drawing, offscreen.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    // Both reasons are kept, the display's first: "A; offscreen: B".
    error += std::string("; offscreen: ") + SDL_GetError();
    return false;
}

// The video system belongs to the process: a program that opens windows again and again (a test program)
// starts it afresh, with the driver the environment asks for.
[[maybe_unused]] const bool kVideoReset = engine::OnProcessReset(engine::ResetStage::AfterObjects, [] {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // Otherwise an offscreen hint set by StartVideo would stay in force for the next window.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
});

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    std::unique_ptr<Window> w(new Window());
    std::string videoError;
    if (!StartVideo(options.offscreen, videoError)) {
        error = "no video: " + videoError;
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // Taken from the driver that really runs, not from options.offscreen, so the fallback for a
    // missing display counts as offscreen too.
    w->_offscreen = driver && std::strcmp(driver, "offscreen") == 0;

    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Depth and samples live in the renderer's own framebuffer; the window only shows the result.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | (options.resizable ? Uint32(SDL_WINDOW_RESIZABLE) : 0u);
    if (w->_offscreen) flags |= SDL_WINDOW_HIDDEN;
    auto* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    std::max(options.width, 1), std::max(options.height, 1), flags);
    if (!window) {
        error = std::string("no OpenGL ES window: ") + SDL_GetError();
        return nullptr;
    }
    w->_window = window;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
        return nullptr;  // the destructor closes the window
    }
    w->_context = context;
    SDL_GL_MakeCurrent(window, context);
    PinGraphicsDrivers();
    // The swap interval belongs to the current context, so this has to come after
    // SDL_GL_MakeCurrent.
    SDL_GL_SetSwapInterval(0);
    if (std::string why = engine::render::Renderer::Init(); !why.empty()) {
        error = "cannot draw: " + why;
        return nullptr;
    }
    // Offscreen these values stay as the size; for a real window SyncSize replaces them with the
    // drawable size.
    w->_width = std::max(options.width, 1), w->_height = std::max(options.height, 1);
    w->SyncSize();
    return w;
}

// Also runs for a half-opened window when Open fails, hence the null checks. The context is made
// current before Shutdown because GL objects can only be released in a current context.
Window::~Window() {
    engine::render::Renderer::Uninstall();
    if (_context) {
        SDL_GL_MakeCurrent(static_cast<SDL_Window*>(_window), static_cast<SDL_GLContext>(_context));
        engine::render::Renderer::Shutdown();
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    }
    if (_window) SDL_DestroyWindow(static_cast<SDL_Window*>(_window));
}

void Window::Resize(int width, int height) {
    // Sizes below 1 are raised, so Resize(0, -5) gives 1 x 1.
    _width = std::max(width, 1), _height = std::max(height, 1);
    SDL_SetWindowSize(static_cast<SDL_Window*>(_window), _width, _height);
    SyncSize();
}

void Window::SyncSize() {
    // A real window reports what the user dragged it to; offscreen, the size is what was asked.
    if (!_offscreen) SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(_window), &_width, &_height);
    // Screen is told only when a side differs, so calling this every frame is cheap.
    if (engine::Screen::WindowWidth() != _width || engine::Screen::WindowHeight() != _height)
        engine::Screen::SetWindowSize(_width, _height);
}

void Window::Present() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(_window)); }

void Window::InstallRenderer() {
    // The lambdas hold a bare this, so they must not run once the window is gone; the destructor
    // calls Uninstall before anything else.
    engine::render::Renderer::Install([this] { Present(); }, [this] { SyncSize(); });
}

void Window::DrawNow() {
    SyncSize();
    engine::render::Renderer::DrawFrame(_width, _height);
    Present();
}

bool Window::SavePNG(const std::string& path) const {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!engine::render::Renderer::ReadPixels(rgba, w, h)) {
        engine::Log::Error("Window: no frame to save as {}", path);
        return false;
    }
    // Alpha is every fourth byte: 3, 7, 11 and so on.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // a picture of the screen is opaque
    // The surface borrows the pixels instead of copying them, so rgba must outlive it. The row
    // length is w * 4 bytes, 2160 for a width of 540.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        engine::Log::Error("Window: {}", SDL_GetError());
        return false;
    }
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) engine::Log::Error("Window: cannot save {}: {}", path, IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace platform::desktop
