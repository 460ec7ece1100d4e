/*
 * Checks the layout helpers from plain arithmetic up to live objects. The first tests call static
 * functions for safe-area insets and text placeholders, and others build a SlicedFilledImage mesh
 * directly and measure its quads. The remaining ones create objects, run frames or send events,
 * and read the result from components, the global shader value or the current language. Insets,
 * saved values, shader globals and the language are shared state, so each test that reads them
 * sets its own starting point first.
 */
#include <algorithm>
#include <vector>
#include "../ScreensHarness.h"

#include "content/screens/ScreenTemplates.h"
#include "content/screens/Widgets.h"
#include "engine/core/Curve.h"
#include "engine/core/Scene.h"
#include "engine/localization/Localization.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/kit/Kit.h"
#include "foundation/events/EventManager.h"
#include "foundation/saves/Saves.h"
#include "screens/layout/LayoutHelpers.h"

namespace screenstest {
namespace {

using swarmline::SafeAreaOffset;
using swarmline::ScreenSide;

TEST(SafeArea, InsetsMoveRectsClearOfTheBandsAndANotchlessPhoneMovesNothing) {
    // Canvas and screen of 1920; safe area from y 40 to 1920 - 60.
    SafeAreaOffset::ComputeInsets(1920, 1920, 40, 1820);
    // The bottom band is where the safe area starts, 40, and the top band what is left above it:
    // 1920 - 1820 = 60.
    EXPECT_FLOAT_EQ(SafeAreaOffset::BottomUnsafeHeight, 40);
    EXPECT_FLOAT_EQ(SafeAreaOffset::TopUnsafeHeight, 60);
    // The distance given is taken off a band larger than itself: 40 - 30 = 10 upwards at the
    // bottom, 60 - 30 = 30 downwards at the top, hence -30. Otherwise the full band is used, as
    // for 50 below.
    EXPECT_FLOAT_EQ(SafeAreaOffset::OffsetFor(ScreenSide::Bottom, 30), 10);
    EXPECT_FLOAT_EQ(SafeAreaOffset::OffsetFor(ScreenSide::Top, 30), 30 - 60);
    EXPECT_FLOAT_EQ(SafeAreaOffset::OffsetFor(ScreenSide::Bottom, 50), 40);  // the band is no larger: c = 0
    // The canvas is half as tall as the screen, so the bands are halved on the way: 60 becomes 30
    // and 40 becomes 20.
    EXPECT_FLOAT_EQ(swarmline::SafeAreaSizeOffset::Band(ScreenSide::Top, 960, 1920, 40, 1820), 30);
    EXPECT_FLOAT_EQ(swarmline::SafeAreaSizeOffset::Band(ScreenSide::Bottom, 960, 1920, 40, 1820), 20);

    // ComputeInsets overwrites the static bands, and the offsets below read the new ones.
    SafeAreaOffset::ComputeInsets(1920, 1920, 0, 1920);
    for (ScreenSide side : {ScreenSide::Top, ScreenSide::Bottom})
        EXPECT_FLOAT_EQ(SafeAreaOffset::OffsetFor(side, 30), 0);
    EXPECT_FLOAT_EQ(swarmline::SafeAreaSizeOffset::Band(ScreenSide::Top, 960, 1920, 0, 1920), 0);
}

TEST(TranslateFormat, FillsNumberedPlaceholdersInOrderAndLeavesTheRest) {
    using swarmline::TranslateFormat;
    EXPECT_EQ(TranslateFormat::Format("GET {0} OF {1}", {"3", "5"}), "GET 3 OF 5");
    // The number in the braces picks the argument, whatever its place in the text. There is no
    // third argument, so {2} stays as written.
    EXPECT_EQ(TranslateFormat::Format("{1}{0}{2}", {"a", "b"}), "ba{2}");
    // A name in braces and a brace that is never closed are copied through unchanged and cause no
    // failure.
    EXPECT_EQ(TranslateFormat::Format("{x} {", {"a"}), "{x} {");
    EXPECT_TRUE(swarmline::FontSwapper::NeedsSwap("Chinese (Simplified)"));
    // The language name is compared with its case, so the lower-case spelling does not swap the
    // font.
    EXPECT_FALSE(swarmline::FontSwapper::NeedsSwap("chinese (simplified)"));
}

TEST_F(ScreensTest, AnObjectShownByProgressAppearsFromTheFifthCompletedLevel) {
    swarmline::Saves::LevelCompleteSum().SetValue(3);
    engine::GameObject& o = engine::GameObject::Create("Later");
    o.Add<swarmline::ProgressLevelDisabler>()._numLevelEnable = 5;
    Frame();
    EXPECT_FALSE(o.ActiveSelf());
    // No frames run from here on: the object, although inactive, must react to the change of the
    // saved value itself. 4 is still below 5, and 5 is the first value that shows it.
    swarmline::Saves::LevelCompleteSum().SetValue(4);
    EXPECT_FALSE(o.ActiveSelf());
    swarmline::Saves::LevelCompleteSum().SetValue(5);
    EXPECT_TRUE(o.ActiveSelf());
}

}  // namespace

namespace {

using swarmline::SlicedFilledImage;
using Dir = SlicedFilledImage::FillDirection;

/// A 10 x 10 sprite with borders of 3 pixels; the lower left pixel is transparent.
engine::ui::Sprite BorderedSprite(float border) {
    std::vector<uint8_t> rgba(10 * 10 * 4, 255);
    // Byte 3 is the alpha of the first pixel, which is the lower left one; the touch test aims at
    // it.
    rgba[3] = 0;
    engine::ui::Sprite s;
    s.texture = engine::render::Texture::Create(10, 10, rgba.data());
    s.pixels = {0, 0, 10, 10};
    // One number sets the border of all four sides; 0 gives a plain sprite without slices.
    s.border = engine::Vec4{border};
    // The name matters to the aspect test, where a sprite is fitted again when its name changes.
    s.name = "bar";
    return s;
}

// The bounds start inverted, so the first quad replaces them. With no quads they stay at 1e9 and
// -1e9, and just `quads` and `area` are meaningful.
struct Extent {
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f, area = 0;
    size_t quads = 0;
};

// Builds the mesh straight from the image, with no canvas or frame, and sums up its quads.
// Overlaps count twice in the area and gaps not at all, so the area shows whether the slices tile
// the rect.
Extent Measure(SlicedFilledImage& image, engine::Rect rect) {
    engine::ui::MeshBuilder out;
    image.Build(out, rect);
    Extent e;
    for (const auto& part : out.Parts())
        for (size_t q = 0; q + 3 < part.vertices.size(); q += 4) {
            // Vertices come in fours, and numbers 0 and 2 of each four are opposite corners, the
            // lower one first; another order would make the area negative.
            const engine::Vec2 a = part.vertices[q].position, c = part.vertices[q + 2].position;
            e.minX = std::min(e.minX, a.x), e.maxX = std::max(e.maxX, c.x);
            e.minY = std::min(e.minY, a.y), e.maxY = std::max(e.maxY, c.y);
            e.area += (c.x - a.x) * (c.y - a.y);
            ++e.quads;
        }
    return e;
}

}  // namespace

TEST(SlicedFilledImage, ClipsTheNineSlicesToTheFillInEachDirection) {
    SlicedFilledImage image;
    image.m_Sprite = BorderedSprite(3);
    const engine::Rect rect{0, 0, 100, 20};
    // At 0.4 the rect of 100 by 20 is cut to 40 units across or 8 units up. Left therefore starts
    // at 100 - 40 = 60 and Down at 20 - 8 = 12.
    const struct {
        Dir dir;
        float minX, maxX, minY, maxY;
    } cases[] = {
        {Dir::Right, 0, 40, 0, 20}, {Dir::Left, 60, 100, 0, 20}, {Dir::Up, 0, 100, 0, 8}, {Dir::Down, 0, 100, 12, 20}};
    for (const auto& c : cases) {
        image.m_FillDirection = c.dir;
        image.m_FillAmount = 0.4f;
        const Extent e = Measure(image, rect);
        EXPECT_FLOAT_EQ(e.minX, c.minX) << static_cast<int>(c.dir);
        EXPECT_FLOAT_EQ(e.maxX, c.maxX) << static_cast<int>(c.dir);
        EXPECT_FLOAT_EQ(e.minY, c.minY) << static_cast<int>(c.dir);
        EXPECT_FLOAT_EQ(e.maxY, c.maxY) << static_cast<int>(c.dir);
        EXPECT_NEAR(e.area, 100 * 20 * 0.4f, 1e-2f) << "the slices tile the filled part without gaps";
    }
    // Full, the nine slices: the corners keep their 3 units; without the centre eight remain.
    image.m_FillDirection = Dir::Right;
    image.m_FillAmount = 1;
    EXPECT_EQ(Measure(image, rect).quads, 9u);
    image.m_FillCenter = false;
    EXPECT_EQ(Measure(image, rect).quads, 8u);
    // The centre left out is 100 - 2 * 3 = 94 by 20 - 2 * 3 = 14 units, so 2000 - 1316 = 684
    // remain.
    EXPECT_NEAR(Measure(image, rect).area, 100 * 20 - 94 * 14, 1e-2f);
    // Nearly empty draws nothing; above 1 counts as full.
    image.m_FillAmount = 0.0005f;
    EXPECT_EQ(Measure(image, rect).quads, 0u);
    image.m_FillAmount = 3;
    // An amount of 3 must not stretch the mesh to 300: it ends at the rect's edge.
    EXPECT_FLOAT_EQ(Measure(image, rect).maxX, 100);
}

TEST(SlicedFilledImage, BordersFollowTheMultiplierAndShrinkToASmallRectAndPlainSpritesFillOneQuad) {
    SlicedFilledImage image;
    image.m_Sprite = BorderedSprite(3);
    image.m_PixelsPerUnitMultiplier = 2;  // borders of 1.5 units
    engine::ui::MeshBuilder out;
    image.Build(out, {0, 0, 100, 20});
    ASSERT_FALSE(out.Parts().empty());
    // The first quad is a corner slice, so the x of its far corner is the border's width: 3 / 2 =
    // 1.5.
    EXPECT_FLOAT_EQ(out.Parts()[0].vertices[2].position.x, 1.5f);
    // Two borders of 3 in a rect 4 wide: each shrinks to 2.
    image.m_PixelsPerUnitMultiplier = 1;
    // A fresh builder for each mesh keeps Parts()[0] the first part of the build being checked.
    engine::ui::MeshBuilder small;
    image.Build(small, {0, 0, 4, 20});
    EXPECT_FLOAT_EQ(small.Parts()[0].vertices[2].position.x, 2);
    // Without borders: one quad whose texture coordinates stop where the fill does.
    image.m_Sprite = BorderedSprite(0);
    image.m_FillAmount = 0.25f;
    engine::ui::MeshBuilder plain;
    image.Build(plain, {0, 0, 100, 20});
    ASSERT_EQ(plain.Parts()[0].vertices.size(), 4u);
    // A quarter of the fill must show a quarter of the picture; a span of 1 would mean the whole
    // sprite squeezed into 25 units.
    EXPECT_NEAR(plain.Parts()[0].vertices[2].uv.x - plain.Parts()[0].vertices[0].uv.x, 0.25f, 1e-4f);
    // An override sprite wins; with no sprite at all the whole rect is a plain colour.
    image.m_OverrideSprite = BorderedSprite(3);
    EXPECT_EQ(&image.ActiveSprite(), &image.m_OverrideSprite);
    image.m_Sprite = {};
    image.m_OverrideSprite = {};
    image.m_FillAmount = 0.25f;
    const Extent e = Measure(image, {0, 0, 100, 20});
    // The fill amount of 0.25 is ignored without a sprite: the mesh reaches 100, not 25.
    EXPECT_FLOAT_EQ(e.maxX, 100);
    // With no sprite there is no preferred size, given as -1; with the 10 pixel sprite in the next
    // test it is 10.
    EXPECT_EQ(image.LayoutPreferred(0), -1);
}

TEST_F(ScreensTest, ASlicedFillAcceptsTouchesOnlyWhereItsSpriteIsOpaqueEnough) {
    engine::GameObject& canvas = engine::GameObject::Create("Canvas");
    canvas.Add<engine::ui::Canvas>();
    engine::GameObject& o = engine::GameObject::Create("Bar", &canvas.transform());
    o.Add<engine::ui::RectTransform>().Place({0.5f, 0.5f}, {0, 0}, {100, 20});
    auto& image = o.Add<SlicedFilledImage>();
    image.m_Sprite = BorderedSprite(3);
    EXPECT_FLOAT_EQ(image.LayoutPreferred(0), 10);
    // The layout is computed by hand because no frame runs here, and the points below are taken
    // from the resulting rect.
    engine::ui::UpdateLayout();
    const engine::Rect r = image.GetRect()->LocalRect();
    ASSERT_FLOAT_EQ(r.width, 100);
    // A corner slice is drawn at one unit per pixel, so 0.2 units from the edge falls inside the
    // transparent first pixel.
    const engine::Vec2 corner{r.x + 0.2f, r.y + 0.2f}, middle = r.Center();
    EXPECT_TRUE(image.HitLocal(corner)) << "no threshold: every point";
    image.alphaHitTestMinimumThreshold = 0.5f;
    // The pixel's alpha of 0 is below the threshold of 0.5, while the opaque middle passes it.
    EXPECT_FALSE(image.HitLocal(corner));
    EXPECT_TRUE(image.HitLocal(middle));
}

TEST_F(ScreensTest, APictureKeepsTheAspectOfTheSpriteItShowsNow) {
    engine::GameObject& o = engine::GameObject::Create("Best award");
    o.Add<engine::ui::RectTransform>();
    auto& image = o.Add<engine::ui::Image>();
    auto& fitter = o.Add<engine::ui::AspectRatioFitter>();
    auto& size = o.Add<swarmline::AspectRatioSize>();
    size._bestAwardContent = image;
    Frame();
    EXPECT_FLOAT_EQ(fitter.aspectRatio, 1) << "no sprite: nothing to fit";
    image.sprite = BorderedSprite(0);
    image.sprite.pixels = {0, 0, 10, 5};
    Frame();
    // 10 wide by 5 high gives 10 / 5 = 2.
    EXPECT_FLOAT_EQ(fitter.aspectRatio, 2);
    // The same sprite name is not fitted again; another one is.
    image.sprite.pixels = {0, 0, 5, 10};
    Frame();
    EXPECT_FLOAT_EQ(fitter.aspectRatio, 2);
    // The new name triggers the fit, which then reads the size set earlier: 5 / 10 = 0.5. A
    // picture changed under the same name keeps its old ratio.
    image.sprite.name = "skin";
    Frame();
    EXPECT_FLOAT_EQ(fitter.aspectRatio, 0.5f);
}

TEST_F(ScreensTest, ThePreviewCharacterBlinksAlongItsCurveOnlyAfterAnUnlock) {
    // The curve runs between 1 and 0, so -1 can still be told apart as "not written yet".
    engine::render::Shader::SetGlobalFloat("Blink2FX", -1);
    engine::GameObject& o = engine::GameObject::Create("Preview");
    auto& character = o.Add<swarmline::ShopCharacter>();
    character.curveBlink = engine::Curve::Linear(0, 1, 1, 0);
    RunFor(0.2);
    EXPECT_FLOAT_EQ(engine::render::Shader::GetGlobalFloat("Blink2FX"), -1) << "no blink at start";
    swarmline::EventManager::EmitEvent("BLINK_UNLOCK_MATERIAL");
    EXPECT_FLOAT_EQ(character.blinkTime, 0);
    Frame(0.09);
    // The time is scaled to the curve's length: 0.09 / 0.3 = 0.3, and the falling line gives 1 -
    // 0.3 = 0.7.
    EXPECT_NEAR(engine::render::Shader::GetGlobalFloat("Blink2FX"), 0.7f, 1e-3f) << "0.09 s of 0.3 s";
    RunFor(0.5);
    const float last = engine::render::Shader::GetGlobalFloat("Blink2FX");
    EXPECT_LE(last, 0.0f);
    o.SetActive(false);
    swarmline::EventManager::EmitEvent("BLINK_UNLOCK_MATERIAL");
    // The event would set the time back to 0, as it did above; staying at or past the maximum
    // shows that it was not received.
    EXPECT_GE(character.blinkTime, character.blinkTimeMax) << "a hidden preview does not listen";
}

TEST_F(ScreensTest, TheLevelScenesLanguageSwitcherOpensForTestersAndSwitchesTheLanguage) {
    const auto& languages = engine::Localization::Source().Languages();
    ASSERT_GE(languages.size(), 2u);
    engine::Localization::SetCurrentLanguage(languages[0]);
    content::screens::PlaceLevelScreens();
    Frame();
    engine::GameObject* container = nullptr;
    engine::ui::Dropdown* dropdown = nullptr;
    // PlaceLevelScreens returns nothing to hold on to, so the scene's roots are searched, by name
    // for the container and by component for the dropdown.
    for (const auto& root : engine::SceneManager::Active().Roots())
        root->Visit([&](const engine::GameObject& o) {
            if (o.Name() == "Languages") container = const_cast<engine::GameObject*>(&o);
            if (auto* d = o.GetComponent<engine::ui::Dropdown>()) dropdown = d;
            return true;
        });
    ASSERT_NE(container, nullptr);
    ASSERT_NE(dropdown, nullptr);
    EXPECT_FALSE(container->ActiveSelf()) << "hidden for players";
    swarmline::EventManager::EmitEvent("OPEN_LOCALIZATION_PANEL");
    EXPECT_TRUE(container->ActiveSelf());
    EXPECT_EQ(dropdown->Value(), 0);
    // Statics, because the handler is registered outside this function's scope: it can still write
    // here after the test has returned. The address of `tag` serves as the listener's key.
    static int announced = -1;
    static const int tag = 0;
    swarmline::EventManager::StartListening(
        "ON_CHANGE_LANGUAGE", swarmline::EventManager::Handler::Free(&tag, [](const swarmline::Payload& p) {
            if (const int* i = p.Get<int>()) announced = *i;
        }));
    dropdown->SetValue(1);
    // The dropdown's index is the index in Languages(), and the language has switched before
    // SetValue returns; the announcement is checked after some time has run.
    EXPECT_EQ(engine::Localization::CurrentLanguage(), languages[1]);
    RunFor(0.1);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(ScreensTest, AShownTermFollowsALanguageSwitchAndAHiddenOneCatchesUpWhenShown) {
    const auto& languages = engine::Localization::Source().Languages();
    ASSERT_GE(languages.size(), 2u);
    engine::Localization::SetCurrentLanguage(languages[0]);
    const std::string before = engine::Localization::Translate("TAP_TO_PLAY");
    engine::GameObject& screen = engine::ui::kit::MakeScreen("Terms");
    engine::ui::Text& shown =
        content::screens::Term(screen.transform(), "TAP_TO_PLAY", 80, {{0.5f, 0.5f}, {0, 0}, {800, 120}});
    engine::ui::Text& hidden =
        content::screens::Term(screen.transform(), "TAP_TO_PLAY", 80, {{0.5f, 0.5f}, {0, 0}, {800, 120}});
    // Hidden before the first frame, so that the language switch later finds one label active and
    // one not.
    hidden.gameObject().SetActive(false);
    Frame();
    EXPECT_EQ(shown.text, before);

    engine::Localization::SetCurrentLanguage(languages[1]);
    const std::string after = engine::Localization::Translate("TAP_TO_PLAY");
    // If both languages had the same text, the checks below could not tell an updated label from
    // an old one.
    ASSERT_NE(after, before);
    EXPECT_EQ(shown.text, after) << "a label on screen changes with the language";
    // The inactive label keeps the old text until it is shown, so code that reads a hidden label
    // may see the previous language.
    EXPECT_EQ(hidden.text, before);
    hidden.gameObject().SetActive(true);
    EXPECT_EQ(hidden.text, after) << "a hidden one reads the language once shown";
    EXPECT_EQ(NewErrors(), 0);
}

}  // namespace screenstest
