// Draws a finished-looking reward panel of the widget kit through the real renderer and saves it as a PNG
// (in SWARMLINE_SHOTS when set, else the working folder). Skips when no GL ES 3 context can be made.
#include "UiTest.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/kit/Kit.h"
#include "engine/ui/kit/Paint.h"
#include "platform/desktop/Window.h"

namespace engine::ui::testing {
namespace {

using KitPicture = UiTest;

/// A sunny backdrop standing in for the level behind the panel, dimmed as a modal does.
void Backdrop(GameObject& canvas) {
    // Siblings draw in order, so the backdrop has to be created before the dimming layer that
    // covers it.
    GameObject& o = GameObject::Create("Backdrop", &canvas.transform());
    o.Add<RectTransform>().Stretch();
    Image& img = o.Add<Image>();
    // The colour changes only with height, so 8 columns are enough and the stretch does the rest.
    // The ground blend runs from 0 to 1 over the lowest 35 percent; above that the sky is chosen,
    // already 35 percent into its own blend.
    img.sprite.texture = kit::Paint(8, 256, [](Vec2 p) {
        const float t = p.y / 256;
        const Color sky = Lerp(Color::Hex(0x9FD8FF), Color::Hex(0x3E9BEA), t);
        const Color ground = Lerp(Color::Hex(0x7CCB5B), Color::Hex(0xB7E07A), t / 0.35f);
        return t < 0.35f ? ground : sky;
    });
    img.sprite.pixels = {0, 0, 8, 256};
    img.raycastTarget = false;
    GameObject& dim = GameObject::Create("Dim", &canvas.transform());
    dim.Add<RectTransform>().Stretch();
    dim.Add<Image>().color = {0.05f, 0.06f, 0.16f, 0.55f};
}

struct Rgb {
    int r, g, b;
};
// Maps canvas units, with y upwards, to a pixel in rows stored from the top. In a 270 x 480 image
// the centre (540, 960) gives x = 135 and y = 480 - 1 - 240 = 239. The point must lie inside the
// canvas: nothing is clamped, and y = kHeight would give row -1.
Rgb PixelAt(const std::vector<uint8_t>& rgba, int width, int height, Vec2 virtualPoint) {
    const int x = static_cast<int>(virtualPoint.x / Screen::kWidth * width);
    const int y = height - 1 - static_cast<int>(virtualPoint.y / Screen::kHeight * height);  // rows from the top
    const uint8_t* p = rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
    return {p[0], p[1], p[2]};
}

TEST_F(KitPicture, RewardPanel) {
    std::string error;
    auto window = platform::desktop::Window::Open({.width = 1080, .height = 1920, .offscreen = true}, error);
    if (!window) GTEST_SKIP() << "no GL: " << error;
    // From here on each Frame also draws into the window, so the test needs no draw call of its
    // own.
    window->InstallRenderer();

    GameObject& safe = kit::MakeScreen("Reward");
    // The safe area's parent is the whole canvas. The backdrop goes there so that it fills the
    // screen and not just the safe area.
    GameObject& canvas = safe.transform().Parent()->gameObject();
    Backdrop(canvas);
    // Backdrop has just added its two layers after the safe area, which would hide the widgets.
    // Moving the safe area to the last index makes it draw on top.
    safe.transform().SetSiblingIndex(canvas.transform().ChildCount() - 1);  // Over the backdrop.

    // The top bar: what the player owns.
    kit::MakeAmount(safe.transform(), kit::Icon::Coin, "12,480", {{0, 1}, {40, -40}, {360, 110}});
    kit::MakeAmount(safe.transform(), kit::Icon::Diamond, "86", {{1, 1}, {-40, -40}, {260, 110}});

    // Centred and raised by 40, the panel covers x 90 to 990 and y 500 to 1500. The sample points
    // at the end are worked out from these edges.
    GameObject& panel = kit::MakePanel(safe.transform(), {Vec2{0.5f}, {0, 40}, {900, 1000}});
    // The offset of 70 above the top edge lets the ribbon stick out of the panel, with its other
    // 80 units lying over it.
    kit::MakeRibbon(panel.transform(), "LEVEL 12 CLEAR!", kit::Tone::Orange, {{0.5f, 1}, {0, 70}, {760, 150}});
    kit::MakeLabel(panel.transform(), "GREAT RUN!", 96, {{0.5f, 1}, {0, -150}, {780, 130}}, Color::Hex(0xFFD23F));
    Text& body = kit::MakeLabel(panel.transform(), "Your crowd reached the finish with 128 runners. Claim your reward!",
                                50, {{0.5f, 1}, {0, -300}, {760, 170}}, kit::Colors::kBodyText, false);
    body.lineSpacing = 1.05f;
    // Created before the coin amount so that it draws behind it.
    GameObject& glow = GameObject::Create("Glow", &panel.transform());
    glow.Add<RectTransform>().Place(Vec2{0.5f}, {-130, -20}, {420, 420});
    Image& glowImage = glow.Add<Image>();
    glowImage.sprite = kit::GlowSprite();
    glowImage.color = Color::Hex(0xFFD23F, 0.8f);
    glowImage.raycastTarget = false;
    kit::MakeAmount(panel.transform(), kit::Icon::Coin, "+250", {{0.5f, 0.5f}, {-10, -20}, {380, 150}}, true);
    kit::MakeButton(panel.transform(), "CLAIM x3", kit::Tone::Green, {{0.5f, 0}, {0, 210}, {640, 170}});
    // Its top is at 50 + 130 = 180, which leaves a gap of 30 under the main button.
    kit::MakeButton(panel.transform(), "NO, THANKS", kit::Tone::Blue, {{0.5f, 0}, {0, 50}, {440, 130}});

    for (int i = 0; i < 30; ++i) Frame();  // Past the ease-in of nothing, and a few frames of drawing.

    const char* dir = std::getenv("SWARMLINE_SHOTS");
    // An empty variable counts as unset; the null test has to come first, since *dir reads through
    // the pointer.
    const std::string path = std::string(dir && *dir ? dir : ".") + "/kit_reward_panel.png";
    ASSERT_TRUE(window->SavePNG(path));
    std::printf("picture: %s\n", path.c_str());

    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(render::Renderer::ReadPixels(rgba, w, h));
    // The panel's bottom is at 960 + 40 - 500 = 500, the button starts 210 higher and the sample
    // lies 60 inside it. At x = 290 it is 70 units in from the button's left edge.
    const Rgb claim = PixelAt(rgba, w, h, {540 - 250, 960 + 40 - 500 + 210 + 60});
    EXPECT_GT(claim.g, claim.r + 40) << "the main button reads green";
    // Halfway up the panel and 50 units inside its left edge, away from the widgets in the middle.
    const Rgb face = PixelAt(rgba, w, h, {540 - 400, 960 + 40});
    EXPECT_GT(face.r, 220) << "the panel face is cream";
    EXPECT_GT(face.g, 210);
}

TEST_F(KitPicture, ScrollingGridClipsToItsView) {
    std::string error;
    // Half the size of the other picture. The layout and PixelAt work in canvas units, so the
    // positions do not change.
    auto window = platform::desktop::Window::Open({.width = 540, .height = 960, .offscreen = true}, error);
    if (!window) GTEST_SKIP() << "no GL: " << error;
    window->InstallRenderer();

    GameObject& safe = kit::MakeScreen("Store");
    GameObject& canvas = safe.transform().Parent()->gameObject();
    Backdrop(canvas);
    safe.transform().SetSiblingIndex(canvas.transform().ChildCount() - 1);
    GameObject& panel = kit::MakePanel(safe.transform(), {Vec2{0.5f}, {0, 0}, {960, 1400}});
    kit::MakeRibbon(panel.transform(), "SKINS", kit::Tone::Purple, {{0.5f, 1}, {0, 70}, {520, 150}});

    // A view over a grid taller than it, scrolled part way.
    GameObject& content = kit::MakeVerticalScroll(panel.transform(), "View", {40, 60, 40, 140});
    auto& grid = content.Add<GridLayoutGroup>();
    // Three columns take 3 * 260 + 2 * 30 + 20 = 860 units; a fourth would need 1150, more than
    // the panel has. The 15 cells therefore make five rows, 1460 units high with gaps and padding,
    // which is taller than the whole panel.
    grid.cellSize = {260, 260};
    grid.spacing = {30, 30};
    grid.padding = {.left = 10, .right = 10, .top = 20, .bottom = 20};
    grid.childAlignment = Alignment::Top;
    // Makes the content as tall as its rows; the part that exceeds the view is what can be
    // scrolled.
    content.Add<ContentSizeFitter>().verticalFit = ContentSizeFitter::Fit::PreferredSize;
    // MakeVerticalScroll returns the content, so the view with its ScrollView is reached through
    // the parent.
    GameObject& view = content.transform().Parent()->gameObject();
    ScrollView& scroll = *view.GetComponent<ScrollView>();
    const kit::Tone tones[] = {kit::Tone::Green, kit::Tone::Blue, kit::Tone::Orange, kit::Tone::Red};
    // The grid places the cells, so the position passed to each button does not matter.
    for (int i = 0; i < 15; ++i)
        kit::MakeButton(content.transform(), std::to_string(100 * (i + 1)), tones[i % 4],
                        {Vec2{0.5f}, {0, 0}, {260, 260}});

    // Lays out the grid first: a normalized position is a share of the overflow, which is unknown
    // until the content has its size.
    Frame();
    // Away from both ends, so content overhangs the view above and below.
    scroll.SetNormalizedPosition({0, 0.6f});
    for (int i = 0; i < 10; ++i) Frame();

    const char* dir = std::getenv("SWARMLINE_SHOTS");
    const std::string path = std::string(dir && *dir ? dir : ".") + "/kit_scrolling_grid.png";
    ASSERT_TRUE(window->SavePNG(path));
    std::printf("picture: %s\n", path.c_str());

    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(render::Renderer::ReadPixels(rgba, w, h));
    // Just below the view, inside the panel: cream, though grid cells lie there unclipped.
    const Rect v = view.GetComponent<RectTransform>()->CanvasBounds();
    // 150 units in from the left falls within the first column and not in a gap between columns,
    // where a missing clip could go unnoticed.
    const Rgb below = PixelAt(rgba, w, h, {v.x + 150, v.y - 25});
    EXPECT_GT(below.r, 220);
    EXPECT_GT(below.g, 210);
    // Cream is bright in all three channels, while a strongly coloured button is dark in at least
    // one.
    EXPECT_GT(below.b, 190) << "a cell shows outside the view";
}

TEST_F(KitPicture, WorldLabelDrawsWhereTheCameraSeesIt) {
    std::string error;
    auto window = platform::desktop::Window::Open({.width = 270, .height = 480, .offscreen = true}, error);
    if (!window) GTEST_SKIP() << "no GL: " << error;
    window->InstallRenderer();

    GameObject& eye = GameObject::Create("Camera");
    render::Camera& camera = eye.Add<render::Camera>();
    camera.clearFlags = render::ClearFlags::Color;
    camera.backgroundColor = Color{0, 0, 0, 1};
    // A label 10 units ahead and 2 to the right, 2 x 1 units, facing the camera.
    GameObject& label = GameObject::Create("Label");
    label.Add<Canvas>().renderMode = RenderMode::World;
    label.GetComponent<RectTransform>()->sizeDelta = {200, 100};
    label.transform().SetPosition({2, 0, 10});
    label.transform().SetLocalScale(Vec3{0.01f});
    // With no sprite the image is a flat colour, so the pixel read back can be compared with it
    // directly: 0.5 of 255 is about 128.
    label.Add<Image>().color = Color{1, 0.5f, 0, 1};
    for (int i = 0; i < 3; ++i) Frame();

    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(render::Renderer::ReadPixels(rgba, w, h));
    // Asks the camera where the label should appear, so the test does not depend on its field of
    // view. The result is in canvas units, as PixelAt expects.
    const Vec3 at = camera.WorldToScreenPoint({2, 0, 10});
    const Rgb centre = PixelAt(rgba, w, h, {at.x, at.y});
    EXPECT_GT(centre.r, 200);
    EXPECT_NEAR(centre.g, 128, 30);
    EXPECT_LT(centre.b, 40);
    // The label spans x 1 to 3 in the world, so its mirror image at -3 to -1 does not touch it. A
    // flipped or centred label would show up here.
    const Rgb beside = PixelAt(rgba, w, h, {Screen::kWidth - at.x, at.y});  // Mirrored left: nothing there.
    EXPECT_LT(beside.r, 40);
}

}  // namespace
}  // namespace engine::ui::testing
