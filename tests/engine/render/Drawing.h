#pragma once
// A fixture for tests that draw: a fresh engine and an offscreen window, or a clean skip when this
// machine cannot make a GL ES 3 context.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "platform/desktop/Window.h"

namespace testdraw {

class StepClock : public engine::IClock {
public:
    double Now() override { return _now += 1.0 / 60; }

private:
    double _now = 0;
};

class Drawing : public ::testing::Test {
protected:
    void Open(int width, int height) {
        engine::Engine::Init({.clock = &_clock});
        _errors = engine::Log::ErrorCount();
        engine::render::RenderSettings::Current() = {};
        std::string error;
        window = platform::desktop::Window::Open({.width = width, .height = height, .offscreen = true}, error);
        if (!window) GTEST_SKIP() << "no GL ES 3 context: " << error;
    }
    void SetUp() override { Open(270, 480); }
    void TearDown() override {
        EXPECT_EQ(engine::Log::ErrorCount(), _errors) << "error lines while drawing";
        window.reset();
        engine::Engine::Shutdown();
    }

    /// Draws a frame and returns its pixels (RGBA rows from the top).
    void Draw() {
        window->DrawNow();
        ASSERT_TRUE(engine::render::Renderer::ReadPixels(pixels, width, height));
    }
    /// The colour at a window pixel (origin top left).
    engine::Color At(int x, int y) const {
        EXPECT_TRUE(x >= 0 && y >= 0 && x < width && y < height) << "pixel " << x << "," << y << " is off the picture";
        x = std::clamp(x, 0, width - 1), y = std::clamp(y, 0, height - 1);
        const uint8_t* p = &pixels[(size_t(y) * width + x) * 4];
        return engine::Color::Bytes(p[0], p[1], p[2], p[3]);
    }
    /// The colour where a virtual screen point lands in the window.
    engine::Color AtScreen(engine::Vec2 virtualPoint) const {
        engine::Vec2 w = engine::Screen::ToWindow(virtualPoint);
        return At(int(w.x), int(w.y));
    }

    std::unique_ptr<platform::desktop::Window> window;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;

private:
    StepClock _clock;
    int _errors = 0;
};

inline bool Near(engine::Color a, engine::Color b, float tolerance = 0.08f) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance;
}

}  // namespace testdraw
