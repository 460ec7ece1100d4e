#include <cmath>

#include "AroundHarness.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "foundation/saves/Saves.h"
#include "run/bonus/BonusWheels.h"
#include "screens/win/AddRewardedCoinsButton.h"

namespace screenstest {
namespace {

using swarmline::ArrowWheel;
using swarmline::BonusGate;
using swarmline::BonusGateWin;

// A wheel with its arrow, markers at the given angles and one image (with a text child) per sector.
template <class W>
W& MakeWheel(std::initializer_list<float> markers, int sectors) {
    engine::GameObject& root = engine::GameObject::Create("Wheel");
    root.SetActive(false);
    W& w = root.Add<W>();
    engine::GameObject& arrow = engine::GameObject::Create("Arrow", &root.transform());
    w._rootArrow = arrow.transform();
    for (float a : markers) {
        engine::GameObject& m = engine::GameObject::Create("Marker", &root.transform());
        m.transform().SetLocalEuler({0, 0, a});
        w.angleMarkers.push_back(m.transform());
    }
    for (int i = 0; i < sectors; ++i) {
        engine::GameObject& img = engine::GameObject::Create("Sector", &root.transform());
        w.images.push_back(img.Add<engine::ui::Image>());
        engine::GameObject::Create("Text", &img.transform()).template Add<engine::ui::Text>();
    }
    root.SetActive(true);
    return w;
}

void Point(ArrowWheel& w, float degrees) { w._rootArrow->SetLocalEuler({0, 0, degrees}); }

TEST_F(ScreensTest, SectorsFollowTheMarkersAndAMarkerItselfIsNoSector) {
    BonusGate& gate = MakeWheel<BonusGate>({0, 30, 0, -30}, 4);
    BonusGateWin& win = MakeWheel<BonusGateWin>({0, 20, -20}, 3);
    struct Case {
        float angle;
        int gateSector, winSector;
    };
    for (Case c :
         {Case{50, 0, 0}, {30, -1, 0}, {10, 1, 1}, {0, -1, 1}, {-10, 2, 1}, {-20, 2, -1}, {-50, 3, 2}, {350, 2, 1}}) {
        SCOPED_TRACE(c.angle);
        Point(gate, c.angle);
        Point(win, c.angle);
        EXPECT_EQ(gate.GetSector(), c.gateSector);
        EXPECT_EQ(win.GetSector(), c.winSector);
    }
}

// The level's wheel is built on an active screen: its markers are set after it was enabled. Opening it
// still reads them, and reopening does not count them twice.
TEST_F(ScreensTest, AWheelGivenItsMarkersAfterEnablingFindsItsSectorsWhenItOpens) {
    BonusGate& gate = engine::GameObject::Create("Wheel").Add<BonusGate>();
    gate._rootArrow = engine::GameObject::Create("Arrow", &gate.transform()).transform();
    for (float a : {0.f, 30.f, 0.f, -30.f}) {
        engine::GameObject& m = engine::GameObject::Create("Marker", &gate.transform());
        m.transform().SetLocalEuler({0, 0, a});
        gate.angleMarkers.push_back(m.transform());
    }
    Point(gate, -10);
    EXPECT_EQ(gate.GetSector(), -1);  // nothing read yet
    for (int open = 0; open < 2; ++open) {
        gate.OnShowMenu();
        Point(gate, -10);
        EXPECT_EQ(gate.GetSector(), 2);
    }
}

// With speed 2 and bounds 60 the arrow crosses from +60 to -60 in half a real second and comes back in
// another, whatever the time scale.
TEST_F(ScreensTest, TheArrowSwingsInRealTimeWhileTheGameStandsStill) {
    BonusGateWin& w = MakeWheel<BonusGateWin>({0, 20, -20}, 3);
    w._speed = 2;
    w._boundsAngleArrow = 60;
    engine::Time::SetScale(0);
    w.OnStartArrow();
    EXPECT_NEAR(w.GetArrowAngle(), 60, 0.01);
    // The angle shown lags the sweep by one frame.
    RunFor(0.5 + 1.0 / 60);
    EXPECT_NEAR(w.GetArrowAngle(), -60, 0.5);
    Frame();
    EXPECT_FALSE(w.ForwardArrowMove());
    RunFor(0.5 - 1.0 / 60);
    EXPECT_NEAR(w.GetArrowAngle(), 60, 0.5);
}

TEST_F(ScreensTest, TheTimeScaleEasesAndAZeroDurationArrivesInOneFrame) {
    auto& tm = engine::GameObject::Create("Time").Add<swarmline::GameTimeManager>();
    tm._timeSmoothToStop = 0;
    bool done = false;
    Frame();  // started inside a frame, as the gate starts it
    tm.ShootChangeTime(1, 0, [&] { done = true; });
    Frame();
    EXPECT_EQ(engine::Time::Scale(), 0);
    for (int i = 0; i < 3 && !done; ++i) Frame();
    EXPECT_TRUE(done);
    EXPECT_FALSE(tm.Changing());
    // A second change while one runs is ignored; one to the current scale calls back at once.
    tm._timeSmoothFromStop = 1;
    tm.ShootChangeTime(0, 1);
    tm.ShootChangeTime(1, 0);
    RunFor(1.2);
    EXPECT_EQ(engine::Time::Scale(), 1);
}

TEST_F(ScreensTest, TheTapHintPulsesWithTheArrow) {
    BonusGate& gate = MakeWheel<BonusGate>({0, 30, 0, -30}, 4);
    engine::GameObject& hint = engine::GameObject::Create("Hint");
    gate.TapToChoice = hint.transform();
    for (auto [angle, scale] : {std::pair{0.f, engine::Vec3{1.44f, 1.32f, 1.2f}}, {40.f, {1.2f, 1.1f, 1.0f}}}) {
        Point(gate, angle);
        RunFor(1);
        const engine::Vec3 s = hint.transform().LocalScale();
        EXPECT_NEAR(s.x, scale.x, 1e-3);
        EXPECT_NEAR(s.y, scale.y, 1e-3);
        EXPECT_NEAR(s.z, scale.z, 1e-3);
    }
}

TEST_F(ScreensTest, TheTickSoundsOnEachNewSectorAndEachTurn) {
    BonusGate& gate = MakeWheel<BonusGate>({0, 30, 0, -30}, 4);
    engine::GameObject& tickObject = engine::GameObject::Create("Tick", &gate.transform());
    auto& tick = tickObject.Add<swarmline::SectorSound>();
    Point(gate, 50);  // sector 0, not swinging forward: the first frame is silent
    Frame();
    EXPECT_EQ(tick.Ticks(), 0);
    int expected = 0;
    for (float a : {10.f, -10.f, -50.f, 50.f, 10.f, -10.f, -50.f, 50.f}) {
        Point(gate, a);
        Frame();
        EXPECT_EQ(tick.Ticks(), ++expected);
    }
}

// The stopped multiplier wheel blinks the sector whose amount its button shows, then presses the button;
// an arrow stopped on a marker before any choice still blinks and pays what the button showed.
TEST_F(ScreensTest, TheMultiplierWheelBlinksThenPressesItsButton) {
    swarmline::Saves::ForceRewardedAds().SetValue(1);  // rewards at once, no video
    for (float stopAt : {-40.f, 20.f}) {
        SCOPED_TRACE(stopAt);
        BonusGateWin& w = MakeWheel<BonusGateWin>({0, 20, -20}, 3);
        engine::GameObject& b = engine::GameObject::Create("Button", &w.transform());
        auto& button = b.Add<swarmline::AddRewardedCoinsButton>();
        button._isCoins = false;
        w.SetCountDiamond(10);
        w.SetAddRewardedCoins(&button);
        const int before = swarmline::Saves::Diamond().Value();
        Point(w, stopAt + (stopAt == 20.f ? 5 : 0));  // the frame before the stop: just above the marker
        Frame();
        Point(w, stopAt);
        w.OnClickStopArrow();
        RunFor(0.3);
        EXPECT_EQ(swarmline::Saves::Diamond().Value(), before);  // still blinking
        RunFor(0.6);
        EXPECT_TRUE(w.IsAnimation());
        const int paid = stopAt == 20.f ? 20 : 30;  // x2 above the first marker, x3 below the last
        EXPECT_EQ(swarmline::Saves::Diamond().Value(), before + paid);
        engine::GameObject::Destroy(w.gameObject());
        Frame();
    }
}

}  // namespace
}  // namespace screenstest
