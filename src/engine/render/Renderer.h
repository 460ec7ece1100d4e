#pragma once
// The frame: every enabled camera by depth (sky, opaque instanced draws sorted by material and mesh,
// blob shadows, transparent ones back to front), then the 2D list, into a multisampled buffer that is
// resolved into the window. Drawing only reads the scene; the app installs it only when it draws.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine::render::Renderer {

/// Order of drawing within the Presentation phase (particles and layout run before it).
inline constexpr int kDrawOrder = 100;

/// Sets up drawing on the GL ES 3 context current on this thread. Returns an empty string, or the
/// reason it cannot draw.
std::string Init();
/// Releases GPU objects while the context is still current.
void Shutdown();
bool Ready();

/// Draws one frame into framebuffer 0 of width x height pixels (the window's drawable).
void DrawFrame(int width, int height);
/// The last frame's pixels, RGBA rows from the top. False before the first frame.
bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);

/// Adds the drawing step to the engine's Presentation phase: each frame it calls beforeDraw (the window
/// checks its size), draws at the window size of engine::Screen, then calls present (the buffer swap).
/// Returns the system id.
int Install(std::function<void()> present, std::function<void()> beforeDraw = {});
void Uninstall();

}  // namespace engine::render::Renderer
