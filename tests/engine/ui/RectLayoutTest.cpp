/*
 * Checks the numbers that rect solving, layout groups and fitters arrive at, in canvas units on a
 * 1080 x 1920 screen with y growing upwards. The first test calls the axis solver directly; the
 * others build a small tree under a canvas, run UpdateLayout and compare the resulting bounds. A
 * test that changes a setting halfway lays out again before it looks. Expected values follow by
 * hand from the anchors, padding and spacing set in the same test.
 */
#include "UiTest.h"

#include "engine/ui/Layout.h"

namespace engine::ui::testing {
namespace {

using RectLayout = UiTest;

Rect Bounds(GameObject& o) { return o.GetComponent<RectTransform>()->CanvasBounds(); }

// Rects are given as lower-left corner and size; the tolerance absorbs float rounding through
// nested parents and rotation.
void ExpectRect(const Rect& r, Rect want) {
    EXPECT_NEAR(r.x, want.x, 0.01f);
    EXPECT_NEAR(r.y, want.y, 0.01f);
    EXPECT_NEAR(r.width, want.width, 0.01f);
    EXPECT_NEAR(r.height, want.height, 0.01f);
}

// The size is the anchor span times the parent, plus sizeDelta. The pivot lies at the point that
// divides the anchor span in the pivot's proportion, plus position. In the last case the anchors
// fall at 200 and 600, so the size is 400 + 0 and pivot 0 lands on 200 + 10 = 210.
TEST(RectMaths, AxisFromAnchorsPivotAndSizeDelta) {
    struct Case {
        float anchorMin, anchorMax, pivot, position, sizeDelta, wantPivot, wantSize;
    };
    // Parent of 1000 units.
    for (const Case& c : {Case{0.5f, 0.5f, 0.5f, 0, 200, 500, 200},  // centred, fixed size
                          Case{0, 0, 0, 30, 100, 30, 100},           // from the left edge
                          Case{1, 1, 1, -30, 100, 970, 100},         // from the right edge
                          Case{0, 1, 0.5f, 0, -100, 500, 900},       // stretched with 50 each side
                          Case{0.2f, 0.6f, 0, 10, 0, 210, 400}}) {   // a share of the parent
        const AxisRect r = SolveAxis(1000, c.anchorMin, c.anchorMax, c.pivot, c.position, c.sizeDelta);
        EXPECT_FLOAT_EQ(r.pivotPosition, c.wantPivot);
        EXPECT_FLOAT_EQ(r.size, c.wantSize);
    }
}

TEST_F(RectLayout, NestedRectsWithStretchRotationAndScale) {
    GameObject& c = Screen();
    GameObject& panel = Child(c, "panel", {0.5f, 0.5f}, {0, 100}, {600, 400});
    GameObject& inner = GameObject::Create("inner", &panel.transform());
    // The insets act as left, bottom, right, top: 600 - 10 - 30 = 560 wide and 400 - 20 - 40 = 340
    // high, starting at (240 + 10, 860 + 20).
    inner.Add<RectTransform>().Stretch({10, 20, 30, 40});
    GameObject& corner = Child(panel, "corner", {1, 1}, {-10, -10}, {100, 50});
    UpdateLayout();
    ExpectRect(Bounds(panel), {240, 860, 600, 400});
    ExpectRect(Bounds(inner), {250, 880, 560, 340});
    ExpectRect(Bounds(corner), {730, 1200, 100, 50});

    // Scale and rotation act about the pivot, and children follow.
    panel.transform().SetLocalScale({2, 2, 1});
    UpdateLayout();
    ExpectRect(Bounds(panel), {-60, 660, 1200, 800});
    // The scale goes back to 1 first so that the next bounds show the rotation alone: a quarter
    // turn about the centre (540, 1060) turns 600 x 400 into 400 x 600.
    panel.transform().SetLocalScale({1, 1, 1});
    panel.transform().SetLocalEuler({0, 0, 90});
    UpdateLayout();
    ExpectRect(Bounds(panel), {340, 760, 400, 600});
    EXPECT_TRUE(panel.GetComponent<RectTransform>()->ContainsCanvasPoint({540, 1250}));
    // This point lay inside the unturned panel, which reached x 840; the turned one ends at 740,
    // so the point test has to follow the rotation.
    EXPECT_FALSE(panel.GetComponent<RectTransform>()->ContainsCanvasPoint({800, 1060}));
}

TEST_F(RectLayout, SafeAreaKeepsContentClearOfTheNotch) {
    GameObject& c = Screen();
    GameObject& safe = GameObject::Create("safe", &c.transform());
    safe.Add<RectTransform>().Stretch();
    safe.Add<SafeAreaFitter>();
    GameObject& top = Child(safe, "top bar", {0.5f, 1}, {0, 0}, {1080, 200});
    UpdateLayout();
    ExpectRect(Bounds(safe), {0, 0, 1080, 1920});  // No notch: the whole screen.

    // The qualified name finds the engine's class despite the fixture's Screen() helper, because
    // lookup before :: ignores functions. SetUp sets the full area again for the next test.
    Screen::SetSafeArea({0, 60, 1080, 1740});  // Bands of 60 below and 120 above.
    UpdateLayout();
    ExpectRect(Bounds(safe), {0, 60, 1080, 1740});
    // The bar hangs from the top of the safe area, 60 + 1740 = 1800, so its lower edge is at 1600.
    ExpectRect(Bounds(top), {0, 1600, 1080, 200});
}

TEST_F(RectLayout, VerticalGroupStacksPreferredSizesWithPaddingAndSpacing) {
    GameObject& c = Screen();
    // With the pivot at the top left, the top edge stays at 1820 when the fitter shrinks the
    // height from 1000 to 430; the expected positions below depend on that.
    GameObject& column = Child(c, "column", {0, 1}, {100, -100}, {500, 1000});
    auto& group = column.Add<VerticalLayoutGroup>();
    group.padding = {.left = 10, .right = 20, .top = 30, .bottom = 40};
    group.spacing = 5;
    group.childControlWidth = group.childForceExpandWidth = true;
    for (float h : {100.f, 200.f, 50.f}) {
        GameObject& item = GameObject::Create("item", &column.transform());
        item.Add<RectTransform>();
        item.Add<LayoutElement>().preferredHeight = h;
    }
    // Being ignored, the badge takes no slot and adds nothing to the fitted height. It keeps its
    // own anchor instead: the column's top right corner (600, 1820) less 40 each way gives (560,
    // 1780).
    GameObject& ignored = GameObject::Create("badge", &column.transform());
    ignored.Add<RectTransform>().Place({1, 1}, {0, 0}, {40, 40});
    ignored.Add<LayoutElement>().ignoreLayout = true;
    column.Add<ContentSizeFitter>().verticalFit = ContentSizeFitter::Fit::PreferredSize;
    UpdateLayout();

    // Top edge at 1920 - 100; items from 30 below it, 5 apart, inset 10 and 20.
    const float top = 1820;
    ExpectRect(Bounds(column.transform().Child(0).gameObject()), {110, top - 130, 470, 100});
    ExpectRect(Bounds(column.transform().Child(1).gameObject()), {110, top - 335, 470, 200});
    ExpectRect(Bounds(column.transform().Child(2).gameObject()), {110, top - 390, 470, 50});
    ExpectRect(Bounds(ignored), {560, 1780, 40, 40});
    // The fitter sizes the column to its content: 30 + 100 + 5 + 200 + 5 + 50 + 40.
    EXPECT_FLOAT_EQ(Bounds(column).height, 430);
}

TEST_F(RectLayout, HorizontalGroupSharesSpareRoomByFlexibility) {
    GameObject& c = Screen();
    GameObject& row = Child(c, "row", {0, 0}, {0, 0}, {1000, 100});
    auto& group = row.Add<HorizontalLayoutGroup>();
    group.spacing = 10;
    group.childAlignment = Alignment::Center;
    // The items' rects are given no size, so the widths and heights checked below come from the
    // LayoutElement and the group.
    auto add = [&](float preferred, float flexible) {
        GameObject& item = GameObject::Create("item", &row.transform());
        item.Add<RectTransform>();
        auto& e = item.Add<LayoutElement>();
        e.preferredWidth = preferred;
        e.flexibleWidth = flexible;
        e.preferredHeight = 60;
        return &item;
    };
    GameObject* a = add(100, 1);
    GameObject* b = add(200, 3);
    UpdateLayout();
    // Spare room 1000 - 300 - 10 = 690, shared 1 : 3.
    ExpectRect(Bounds(*a), {0, 20, 100 + 172.5f, 60});
    // b starts after a's 272.5 and the gap of 10, and ends exactly at the row's 1000. The y of 20
    // centres a height of 60 in 100.
    ExpectRect(Bounds(*b), {282.5f, 20, 200 + 517.5f, 60});

    // Nothing flexible: the block is centred.
    a->GetComponent<LayoutElement>()->flexibleWidth = 0;
    b->GetComponent<LayoutElement>()->flexibleWidth = 0;
    UpdateLayout();
    // The block is 100 + 10 + 200 = 310 wide, so (1000 - 310) / 2 = 345 is left on either side.
    ExpectRect(Bounds(*a), {345, 20, 100, 60});
    ExpectRect(Bounds(*b), {455, 20, 200, 60});
}

TEST_F(RectLayout, GridFillsRowsFromTheTopLeft) {
    GameObject& c = Screen();
    GameObject& grid = Child(c, "grid", {0, 1}, {0, 0}, {700, 800});
    auto& g = grid.Add<GridLayoutGroup>();
    g.cellSize = {200, 100};
    g.spacing = {20, 10};
    g.padding = {.left = 10, .top = 10};
    for (int i = 0; i < 7; ++i) GameObject::Create("cell", &grid.transform()).Add<RectTransform>();
    grid.Add<ContentSizeFitter>().verticalFit = ContentSizeFitter::Fit::PreferredSize;
    UpdateLayout();
    // One spacing is added back because the last column has no gap after it; 710 / 220 is about
    // 3.2 and rounds down.
    EXPECT_EQ(g.Columns(), 3);  // (700 - 10 + 20) / 220
    // Index 4 is the second cell of the second row: x is 10 + 220, and its lower edge is 10 + 110
    // + 100 = 220 below the top.
    ExpectRect(Bounds(grid.transform().Child(4).gameObject()), {230, 1920 - 220, 200, 100});
    ExpectRect(Bounds(grid.transform().Child(6).gameObject()), {10, 1920 - 330, 200, 100});
    EXPECT_FLOAT_EQ(Bounds(grid).height, 10 + 3 * 100 + 2 * 10);
}

TEST_F(RectLayout, AspectRatioFitterSizesFromEitherSideOrTheParent) {
    using Mode = AspectRatioFitter::Mode;
    GameObject& c = Screen();
    GameObject& frame = Child(c, "frame", {0.5f, 0.5f}, {0, 0}, {1000, 500});
    struct Want {
        Mode mode;
        Vec2 size;
    };
    // With a ratio of 1 in a 1000 x 500 frame, each mode has to pick one side for both: the 500
    // fits inside the frame, the 1000 covers it.
    for (const Want& w : {Want{Mode::WidthControlsHeight, {1000, 1000}}, Want{Mode::HeightControlsWidth, {500, 500}},
                          Want{Mode::FitInParent, {500, 500}}, Want{Mode::EnvelopeParent, {1000, 1000}}}) {
        GameObject& o = GameObject::Create("picture", &frame.transform());
        RectTransform& rt = o.Add<RectTransform>();
        rt.Stretch();  // Both sides follow the frame until the fitter takes one (or both) over.
        auto& fitter = o.Add<AspectRatioFitter>();
        fitter.aspectMode = w.mode;
        fitter.aspectRatio = 1;
        UpdateLayout();
        EXPECT_NEAR(rt.LocalRect().width, w.size.x, 0.01f) << static_cast<int>(w.mode);
        EXPECT_NEAR(rt.LocalRect().height, w.size.y, 0.01f) << static_cast<int>(w.mode);
        EXPECT_EQ(rt.CanvasBounds().Center(), Vec2(540, 960));
        // The picture is still used after Destroy, so this relies on it not being freed at once.
        // No frame runs in the loop; switching it off retires it before the next mode's picture is
        // made.
        GameObject::Destroy(o);
        o.SetActive(false);
    }
}

}  // namespace
}  // namespace engine::ui::testing
