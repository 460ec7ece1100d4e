#pragma once
// The desktop window: an SDL window with an OpenGL ES 3.0 context, drawn into by engine::render. With
// no display, or when asked (picture runs of the pilot), the same renderer draws offscreen and its frames
// can be saved as PNG. Vsync is off: the game paces itself. Resizing updates engine::Screen.
#include <memory>
#include <string>

namespace platform::desktop {

struct WindowOptions {
    std::string title = "Swarmline";
    int width = 540;  ///< Pixels; portrait by default.
    int height = 960;
    bool offscreen = false;  ///< Draw without a visible window even when a display exists.
    bool resizable = true;
};

class Window {
public:
    /// Opens the window and sets up drawing. On failure returns null and one line in error (no OpenGL
    /// ES 3.0, no video at all); the caller reports it and exits non-zero.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool Offscreen() const { return _offscreen; }
    int Width() const { return _width; }  ///< Drawable pixels.
    int Height() const { return _height; }
    /// Changes the size (offscreen: the size of the pictures).
    void Resize(int width, int height);

    /// Adds drawing to the engine's frame (Presentation phase): size check, draw, swap.
    void InstallRenderer();
    /// Draws one frame now (outside the engine's loop: tests, single pictures).
    void DrawNow();
    /// Saves the last drawn frame as PNG. False (with an error line) when there is none or writing fails.
    bool SavePNG(const std::string& path) const;

private:
    Window() = default;
    void SyncSize();
    void Present();

    void* _window = nullptr;   // SDL_Window
    void* _context = nullptr;  // SDL_GLContext
    bool _offscreen = false;
    int _width = 0, _height = 0;
};

}  // namespace platform::desktop
