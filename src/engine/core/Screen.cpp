/*
 * Converts between window pixels and the virtual screen, working out scale and bars from the
 * current window size on each call.
 */
#include "engine/core/Screen.h"

#include <algorithm>

namespace engine::Screen {

namespace {
int g_width = static_cast<int>(kWidth);
int g_height = static_cast<int>(kHeight);
Rect g_safe{0, 0, kWidth, kHeight};

// The smaller ratio fits both sides: a 1080 x 1080 window gives 0.5625, a viewport 607.5 wide with
// bars of 236.25.
float ScaleToWindow() { return std::min(g_width / kWidth, g_height / kHeight); }
}  // namespace

float Width() { return kWidth; }
float Height() { return kHeight; }
Rect SafeArea() { return g_safe; }
void SetSafeArea(Rect area) { g_safe = area; }

int WindowWidth() { return g_width; }
int WindowHeight() { return g_height; }
void SetWindowSize(int width, int height) {
    // At least 1, so the scale FromWindow divides by is never 0.
    g_width = std::max(width, 1);
    g_height = std::max(height, 1);
}

Rect Viewport() {
    float s = ScaleToWindow();
    float w = kWidth * s, h = kHeight * s;
    return {(g_width - w) / 2, (g_height - h) / 2, w, h};
}

Vec2 FromWindow(Vec2 pixel) {
    Rect v = Viewport();
    float s = ScaleToWindow();
    float fromBottom = g_height - pixel.y;
    return {(pixel.x - v.x) / s, (fromBottom - v.y) / s};
}

Vec2 ToWindow(Vec2 p) {
    Rect v = Viewport();
    float s = ScaleToWindow();
    return {v.x + p.x * s, g_height - (v.y + p.y * s)};
}

}  // namespace engine::Screen
