/*
 * Checks the engine services that need no objects or frames: random numbers, input, the virtual
 * screen, curves and layers. Random, Input, Screen and Layers are used through static calls and
 * keep their state between calls, so their tests first seed, reset, size or define what they rely
 * on. Input is driven by hand: BeginFrame opens a frame and the Feed calls after it supply that
 * frame's events.
 */
#include <set>

#include "Harness.h"
#include "engine/core/Curve.h"
#include "engine/core/Input.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"

using namespace engine;
using namespace enginetest;

TEST(Random, ASeedGivesOneSequenceAndTheStateReplaysIt) {
    Random::Seed(42);
    std::vector<uint64_t> a;
    for (int i = 0; i < 50; ++i) a.push_back(Random::Next());
    Random::Seed(42);
    uint64_t mid = 0;
    for (int i = 0; i < 50; ++i) {
        // The state is read before the draw with index 25, so restoring it must give a[25] again
        // and not the number after it.
        if (i == 25) mid = Random::State();
        EXPECT_EQ(Random::Next(), a[i]);
    }
    Random::SetState(mid);
    EXPECT_EQ(Random::Next(), a[25]);
    Random::Seed(43);
    EXPECT_NE(Random::Next(), a[0]);
}

TEST(Random, RangesKeepToTheirDocumentedEnds) {
    Random::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(-2, 3);
        EXPECT_GE(v, -2);
        // The integer range leaves out its upper end, while the float range below may return both
        // of its ends.
        EXPECT_LT(v, 3);
        seen.insert(v);
        float f = Random::Range(1.5f, 2.5f);
        EXPECT_GE(f, 1.5f);
        EXPECT_LE(f, 2.5f);
        float u = Random::Value();
        EXPECT_GE(u, 0.f);
        EXPECT_LE(u, 1.f);
        EXPECT_LE(glm::length(Random::InsideUnitSphere()), 1.f);
        EXPECT_LE(glm::length(Random::InsideUnitCircle()), 1.f);
    }
    // The five values are -2, -1, 0, 1 and 2. With 2000 draws, a missing one would mean that the
    // range is cut short.
    EXPECT_EQ(seen.size(), 5u);
    // An empty or reversed integer range gives back its first argument.
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(4, 1), 4);
    // The width of this range is 2^32 - 1, which does not fit a signed 32-bit integer, so a plain
    // int subtraction would overflow.
    EXPECT_EQ(Random::Range(INT32_MIN, INT32_MAX) < INT32_MAX, true);
}

TEST(Input, EdgesLastOneFrameAndTheFirstTouchIsThePointer) {
    Input::Reset();
    Input::BeginFrame();
    Input::FeedPointer(0, {100, 200}, true);
    EXPECT_TRUE(Input::PointerDown());
    EXPECT_TRUE(Input::PointerHeld());
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::BeginFrame();
    EXPECT_FALSE(Input::PointerDown());
    EXPECT_TRUE(Input::PointerHeld());
    Input::FeedPointer(1, {500, 500}, true);  // a second finger is not the pointer
    Input::FeedPointer(0, {110, 230}, true);
    EXPECT_FALSE(Input::PointerDown());
    // The movement since the last frame: from (100, 200) to (110, 230). Finger 1 landed far away
    // and must not disturb it.
    EXPECT_EQ(Input::PointerDelta(), (Vec2{10, 30}));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::TouchCount(), 2);
    Input::BeginFrame();
    Input::FeedPointer(0, {110, 230}, false);
    EXPECT_TRUE(Input::PointerUp());
    // The release of finger 0 is reported as PointerUp, while the position already comes from
    // finger 1 in the same frame.
    EXPECT_EQ(Input::PointerPosition(), (Vec2{500, 500}));  // the finger still down takes over
    Input::BeginFrame();
    // The released finger was still part of the frame that saw it go up; it leaves the count with
    // the next BeginFrame.
    EXPECT_EQ(Input::TouchCount(), 1);

    // A tap that goes down and up between two frames still shows both edges.
    Input::FeedPointer(1, {0, 0}, false);
    Input::BeginFrame();
    Input::FeedPointer(3, {5, 5}, true);
    Input::FeedPointer(3, {5, 5}, false);
    EXPECT_TRUE(Input::PointerDown());
    EXPECT_TRUE(Input::PointerUp());
    EXPECT_EQ(Input::PointerPosition(), (Vec2{5, 5}));
    // The same finger id comes back within one frame, so its finished touch must give way to the
    // new one.
    Input::FeedPointer(3, {7, 7}, true);  // and again, before the frame has seen the first
    EXPECT_TRUE(Input::PointerHeld());
    EXPECT_EQ(Input::PointerPosition(), (Vec2{7, 7}));
}

TEST(Input, KeysPinchAndText) {
    Input::Reset();
    Input::BeginFrame();
    Input::FeedKey(Key::Space, true);
    Input::FeedPinch(0.25f);
    Input::FeedText("hé");
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetKey(Key::Space));
    EXPECT_FLOAT_EQ(Input::Pinch(), 0.25f);
    EXPECT_EQ(Input::TypedText(), "hé");
    // A new frame clears the key edge, the pinch and the typed text, but a key that is held stays
    // held until its release is fed.
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetKey(Key::Space));
    EXPECT_EQ(Input::Pinch(), 0.f);
    EXPECT_EQ(Input::TypedText(), "");
    Input::FeedKey(Key::Space, false);
    EXPECT_TRUE(Input::GetKeyUp(Key::Space));
    Input::FeedKey(Key::Count, true);  // not a key
    EXPECT_FALSE(Input::GetKey(Key::Count));
}

TEST(Screen, LetterboxesTheVirtualScreenIntoAnyWindow) {
    struct Case {
        int w, h;
        Rect viewport;
    };
    // The virtual screen is 1080 x 1920. A 1080 x 1080 window limits the height, giving a width of
    // 1080 * 1080 / 1920 = 607.5 and side bars of (1080 - 607.5) / 2 = 236.25. At 1080 x 2400 the
    // width limits, leaving (2400 - 1920) / 2 = 240 above and below.
    for (Case c : {Case{540, 960, {0, 0, 540, 960}}, Case{1080, 1080, {236.25f, 0, 607.5f, 1080}},
                   Case{1080, 2400, {0, 240, 1080, 1920}}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        Screen::SetWindowSize(c.w, c.h);
        EXPECT_EQ(Screen::Viewport(), c.viewport);
        // The viewport's top-left pixel is the virtual top left; a round trip is exact.
        Vec2 topLeft = Screen::FromWindow({c.viewport.x, c.h - c.viewport.y - c.viewport.height});
        EXPECT_NEAR(topLeft.x, 0, 1e-3f);
        // Window y grows downwards and virtual y upwards, so the top edge is kHeight and not 0.
        EXPECT_NEAR(topLeft.y, Screen::kHeight, 1e-3f);
        Vec2 p = Screen::ToWindow({300, 700});
        Vec2 back = Screen::FromWindow(p);
        EXPECT_NEAR(back.x, 300, 1e-3f);
        EXPECT_NEAR(back.y, 700, 1e-3f);
    }
    // The last window was 1080 x 2400; the size seen by callers is the virtual one whatever the
    // window.
    EXPECT_EQ(Screen::Width(), 1080.f);
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 1080, 1920}));
}

TEST(Curve, HermiteBetweenKeysAndClampedOutside) {
    Curve line = Curve::Linear(0, 0, 2, 10);
    EXPECT_FLOAT_EQ(line.Evaluate(1), 5);
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 2.5f);
    EXPECT_FLOAT_EQ(line.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(line.Evaluate(3), 10);
    Curve ease = Curve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    // With flat ends the Hermite curve gives 3 * 0.01 - 2 * 0.001 = 0.028 at 0.1, well under the
    // straight line.
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);  // flat at the ends
    // A curve without keys evaluates to 0.
    EXPECT_EQ(Curve{}.Evaluate(1), 0.f);
    EXPECT_EQ(Curve::Constant(3).Evaluate(100), 3.f);
    Curve c;
    c.AddKey({2, 20});
    c.AddKey({0, 0});
    c.AddKey({1, 10});
    // Keys added in the order 2, 0, 1 are kept sorted by time, so the middle one is at 1.
    EXPECT_EQ(c.Keys()[1].time, 1.f);
    EXPECT_EQ(c.Duration(), 2.f);
    EXPECT_EQ(c.Evaluate(1), 10.f);
}

TEST(Curve, EasesRunFromZeroToOne) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::OutCubic, Ease::InOutCubic,
                   Ease::OutBack, Ease::OutElastic, Ease::OutBounce}) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_NEAR(ApplyEase(e, 0), 0, 1e-5f);
        EXPECT_NEAR(ApplyEase(e, 1), 1, 1e-5f);
        // Input past the end is clamped to 1. The output is not clamped, as OutBack shows below.
        EXPECT_NEAR(ApplyEase(e, 2), 1, 1e-5f);
    }
    EXPECT_GT(ApplyEase(Ease::OutBack, 0.7f), 1.f);  // overshoots
    EXPECT_FLOAT_EQ(ApplyEase(Ease::InOutQuad, 0.5f), 0.5f);
}

TEST(Layers, DefaultIsZeroAndNamesMakeMasks) {
    EXPECT_EQ(Layers::FromName("Default"), 0);
    Layers::Define(8, "PLAYER");
    Layers::Define(9, "ENEMY");
    EXPECT_EQ(Layers::FromName("ENEMY"), 9);
    EXPECT_EQ(Layers::Name(8), "PLAYER");
    EXPECT_EQ(Layers::FromName("NOPE"), -1);
    // An unknown name adds no bit. Its index of -1 must not reach the shift, where it would be
    // undefined behaviour.
    EXPECT_EQ(Layers::Mask({"PLAYER", "ENEMY", "NOPE"}), (1u << 8) | (1u << 9));
}
