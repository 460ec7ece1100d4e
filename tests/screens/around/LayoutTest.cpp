#include "../ScreensHarness.h"
#include "foundation/saves/Saves.h"
#include "screens/layout/LayoutHelpers.h"

namespace screenstest {
namespace {

using swarmline::SafeAreaOffset;
using swarmline::ScreenSide;

TEST(SafeArea, InsetsMoveRectsClearOfTheBandsAndANotchlessPhoneMovesNothing) {
    // Canvas and screen of 1920; safe area from y 40 to 1920 - 60.
    SafeAreaOffset::ComputeInsets(1920, 1920, 40, 1820);
    EXPECT_FLOAT_EQ(SafeAreaOffset::BottomUnsafeHeight, 40);
    EXPECT_FLOAT_EQ(SafeAreaOffset::TopUnsafeHeight, 60);
    EXPECT_FLOAT_EQ(SafeAreaOffset::OffsetFor(ScreenSide::Bottom, 30), 10);
    EXPECT_FLOAT_EQ(SafeAreaOffset::OffsetFor(ScreenSide::Top, 30), 30 - 60);
    EXPECT_FLOAT_EQ(SafeAreaOffset::OffsetFor(ScreenSide::Bottom, 50), 40);  // the band is no larger: c = 0
    EXPECT_FLOAT_EQ(swarmline::SafeAreaSizeOffset::Band(ScreenSide::Top, 960, 1920, 40, 1820), 30);
    EXPECT_FLOAT_EQ(swarmline::SafeAreaSizeOffset::Band(ScreenSide::Bottom, 960, 1920, 40, 1820), 20);

    SafeAreaOffset::ComputeInsets(1920, 1920, 0, 1920);
    for (ScreenSide side : {ScreenSide::Top, ScreenSide::Bottom})
        EXPECT_FLOAT_EQ(SafeAreaOffset::OffsetFor(side, 30), 0);
    EXPECT_FLOAT_EQ(swarmline::SafeAreaSizeOffset::Band(ScreenSide::Top, 960, 1920, 0, 1920), 0);
}

TEST(TranslateFormat, FillsNumberedPlaceholdersInOrderAndLeavesTheRest) {
    using swarmline::TranslateFormat;
    EXPECT_EQ(TranslateFormat::Format("GET {0} OF {1}", {"3", "5"}), "GET 3 OF 5");
    EXPECT_EQ(TranslateFormat::Format("{1}{0}{2}", {"a", "b"}), "ba{2}");
    EXPECT_EQ(TranslateFormat::Format("{x} {", {"a"}), "{x} {");
    EXPECT_TRUE(swarmline::FontSwapper::NeedsSwap("Chinese (Simplified)"));
    EXPECT_FALSE(swarmline::FontSwapper::NeedsSwap("chinese (simplified)"));
}

TEST_F(ScreensTest, AnObjectShownByProgressAppearsFromTheFifthCompletedLevel) {
    swarmline::Saves::LevelCompleteSum().SetValue(3);
    engine::GameObject& o = engine::GameObject::Create("Later");
    o.Add<swarmline::ProgressLevelDisabler>()._numLevelEnable = 5;
    Frame();
    EXPECT_FALSE(o.ActiveSelf());
    swarmline::Saves::LevelCompleteSum().SetValue(4);
    EXPECT_FALSE(o.ActiveSelf());
    swarmline::Saves::LevelCompleteSum().SetValue(5);
    EXPECT_TRUE(o.ActiveSelf());
}

}  // namespace
}  // namespace screenstest
