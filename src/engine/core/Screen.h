#pragma once
// The virtual portrait screen of 1080 x 1920 units, letterboxed into whatever the window is, so steering
// feels the same everywhere. Origin bottom left.
#include "engine/core/Math.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    bool operator==(const Rect&) const = default;
};

namespace Screen {
inline constexpr float kWidth = 1080;
inline constexpr float kHeight = 1920;
float Width();   ///< Virtual units: always kWidth.
float Height();  ///< Virtual units: always kHeight.
/// The part of the screen free of notches and bars, virtual units. The whole screen on desktop.
Rect SafeArea();
void SetSafeArea(Rect area);

/// Window size in pixels and the letterboxed viewport inside it.
int WindowWidth();
int WindowHeight();
void SetWindowSize(int width, int height);
/// Pixel rectangle of the virtual screen inside the window (origin bottom left).
Rect Viewport();
/// Window pixels (origin top left, as windows report them) to virtual units.
Vec2 FromWindow(Vec2 pixel);
Vec2 ToWindow(Vec2 virtualPoint);
}  // namespace Screen

}  // namespace engine
