#pragma once
// A fresh engine with the UI hooked in, on a manual clock, and helpers to build screens and to touch them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Ui.h"

namespace engine::ui::testing {

class ManualClock final : public IClock {
public:
    double Now() override { return now; }
    double now = 0;
};

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Init({.clock = &clock, .seed = 1});
        Screen::SetWindowSize(1080, 1920);
        Screen::SetSafeArea({0, 0, Screen::kWidth, Screen::kHeight});
        ui::Init();
        errorsBefore = Log::ErrorCount();
    }
    void TearDown() override {
        EXPECT_EQ(Log::ErrorCount(), errorsBefore) << "error lines were logged";
        ui::Shutdown();
        Engine::Shutdown();
    }

    /// One frame of 1/60 s with the pointer as given (held or not).
    void Frame(Vec2 p) { Step(p); }
    void Frame() { Step(std::nullopt); }
    void Step(std::optional<Vec2> pointer) {
        Input::BeginFrame();
        if (pointer)
            Input::FeedPointer(0, *pointer, true);
        else if (_held)
            Input::FeedPointer(0, _last, false);
        for (Key k : _keysDown) Input::FeedKey(k, false);
        _keysDown.clear();
        if (!typed.empty()) Input::FeedText(typed);
        for (Key k : keys) Input::FeedKey(k, true);
        _keysDown = std::move(keys);
        typed.clear();
        keys.clear();
        _held = pointer.has_value();
        if (pointer) _last = *pointer;
        clock.now += 1.0 / 60;
        Engine::Frame();
    }
    /// Press, hold for a frame and release at one point.
    void Tap(Vec2 p) {
        Frame(p);
        Frame(p);
        Frame();
    }
    /// Press at a, move to b in steps, release there.
    void Drag(Vec2 a, Vec2 b, int steps = 6) {
        Frame(a);
        for (int i = 1; i <= steps; ++i) Frame(a + (b - a) * (float(i) / float(steps)));
        Frame();
    }

    static GameObject& Screen(int sortOrder = 0) {
        GameObject& o = GameObject::Create("Canvas");
        o.Add<Canvas>().sortOrder = sortOrder;
        return o;
    }
    /// A child with a rect anchored at a point of the parent (anchor = pivot).
    static GameObject& Child(GameObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
        GameObject& o = GameObject::Create(name, &parent.transform());
        o.Add<RectTransform>().Place(anchor, position, size);
        return o;
    }
    /// A plain-colour button centred at a screen point; counts its clicks.
    static Button& MakeButton(GameObject& parent, const char* name, Vec2 center, Vec2 size, int* clicks) {
        GameObject& o = Child(parent, name, {0, 0}, center, size);
        o.GetComponent<RectTransform>()->pivot = Vec2{0.5f};
        Image& img = o.Add<Image>();
        Button& b = o.Add<Button>();
        b.targetGraphic = &img;
        if (clicks) b.onClick.Add(Callback<>::Free(clicks, [clicks] { ++*clicks; }));
        return b;
    }

    ManualClock clock;
    int errorsBefore = 0;
    std::string typed;      ///< Fed as typed text in the next frame.
    std::vector<Key> keys;  ///< Pressed in the next frame, released in the one after.

private:
    bool _held = false;
    std::vector<Key> _keysDown;
    Vec2 _last{0};
};

}  // namespace engine::ui::testing
