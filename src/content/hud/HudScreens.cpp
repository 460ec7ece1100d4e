#include "content/hud/HudScreens.h"

#include "content/screens/ScreenArt.h"
#include "content/screens/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/kit/Kit.h"
#include "engine/ui/kit/Paint.h"
#include "foundation/misc/SmallComponents.h"
#include "foundation/panels/UI.h"
#include "screens/economy/Counters.h"
#include "screens/hud/Hud.h"
#include "screens/layout/LayoutHelpers.h"
#include "screens/upgrades/UpgradeShop.h"

namespace content::hud {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace kit = engine::ui::kit;
namespace ui = engine::ui;

namespace {

GameObject& FullScreen(GameObject& root) {
    root.Add<ui::RectTransform>().Stretch();
    return root;
}

/// One upgrade button: title, level, and a price with its coin; a video badge in the ADS state.
template <class T>
T& AddUpgrade(GameObject& strip, const char* title, float x, kit::Tone tone) {
    ui::Button& button = kit::MakeButton(strip.transform(), "", tone, {{0.5f, 0.5f}, {x, 0}, {400, 250}});
    GameObject& o = button.gameObject();
    auto& up = o.Add<T>();
    screens::Term(o.transform(), title, 50, {{0.5f, 1}, {0, -34}, {380, 60}});
    ui::Text& level = kit::MakeLabel(o.transform(), "1", 38, {{0.5f, 1}, {0, -92}, {380, 46}}, Color::Hex(0xFFF3B0));
    up._numLevel = {&level};
    GameObject& normal = kit::MakeAmount(o.transform(), kit::Icon::Coin, "0", {{0.5f, 0}, {0, 26}, {240, 80}});
    up._cost = {normal.GetComponentInChildren<ui::Text>(true)};
    up._stateNormal = {&normal};
    up._stateDisable = {&normal};
    // The ADS state: the upgrade itself can't be pressed, so a green face of its own, under the title and
    // level, takes the tap and offers the level for a video.
    ui::Button& free = screens::TermButton(o.transform(), "FREE", kit::Tone::Green, {{0.5f, 0.5f}, {0, 0}, {400, 250}});
    GameObject& adsButton = free.gameObject();
    adsButton.SetName("AdsButton");
    adsButton.transform().SetSiblingIndex(2);  // over the card's own lip and face
    adsButton.GetComponent<ui::RectTransform>()->Stretch();
    screens::Picture(adsButton.transform(), "Video", screens::ArtSprite(screens::Art::Video),
                     {{0.5f, 0}, {-80, 26}, {80, 80}});
    ui::Text& caption = *adsButton.GetComponentInChildren<ui::Text>(true);
    caption.fontSize = 44;
    caption.GetComponent<ui::RectTransform>()->Place({0.5f, 0}, {40, 30}, {200, 70});
    adsButton.Add<swarmline::AdsButton>()._upgradeButton = &o;
    adsButton.SetActive(false);
    up._stateAds = {&adsButton};
    return up;
}

/// A small round button with a picture for its face, below the notch.
ui::Button& RoundButton(GameObject& root, const char* name, screens::Art art, kit::Box box) {
    ui::Button& button = kit::MakeButton(root.transform(), "", kit::Tone::Blue, box);
    button.gameObject().SetName(name);
    screens::ClearOfNotch(button.gameObject());
    screens::Picture(button.transform(), "Icon", screens::ArtSprite(art), {Vec2{0.5f}, {0, 4}, {84, 84}});
    return button;
}

void BuildPanelGameplay(GameObject& root) {
    FullScreen(root);
    root.Add<swarmline::Panel>()._panelID = swarmline::GAMEPLAY;
    ui::Text& level = kit::MakeLabel(root.transform(), "LEVEL 1", 72, {{0.5f, 1}, {0, -110}, {600, 100}});
    level.gameObject().Add<swarmline::TopOffsetSafeArea>();  // below a notch, with the bar under it
    auto& number = root.Add<swarmline::LevelNumber>();
    number._text = &level;
    // The progress bar: a dark track with a bright fill that grows towards the finish.
    GameObject& bar = GameObject::Create("Progress", &root.transform());
    bar.Add<ui::RectTransform>().Place({0.5f, 1}, {0, -200}, {620, 44});
    bar.Add<swarmline::TopOffsetSafeArea>();
    auto& back = bar.Add<ui::Image>();
    back.sprite = kit::PanelSprite();
    back.type = ui::ImageType::Sliced;
    back.color = Color::Hex(0x2B3150);
    GameObject& fill = GameObject::Create("Fill", &bar.transform());
    fill.Add<ui::RectTransform>().Stretch({8, 8, 8, 8});
    auto& img = fill.Add<swarmline::SlicedFilledImage>();
    static const ui::Sprite fillSprite =
        kit::RoundedSprite({.face = Color{1, 1, 1, 1}, .outlineWidth = 0, .radius = 14}, "progress fill");
    img.m_Sprite = fillSprite;
    img.m_FillDirection = swarmline::SlicedFilledImage::FillDirection::Right;
    img.m_FillAmount = 0;
    img.raycastTarget = false;
    img.color = Color::Hex(0x7CE05C);
    root.Add<swarmline::LevelProgressBar>()._imgProgress = &img;
    // The coin pill at the top right; the coin particles fly into its icon.
    GameObject& coins =
        content::screens::BalanceCounter(root.transform(), kit::Icon::Coin, {{1, 1}, {-40, -60}, {300, 96}});

    // Top left: a restart of the level under way, and below it the switch that hides this interface for a
    // clear view of the track. The switch stays where it is to bring the interface back.
    ui::Button& restart = RoundButton(root, "Restart", screens::Art::Restart, {{0, 1}, {40, -60}, {120, 120}});
    restart.gameObject().Add<swarmline::ButtonTapToRestart>();
    ui::Button& eye = RoundButton(root, "Show interface", screens::Art::Eye, {{0, 1}, {40, -200}, {120, 120}});
    auto& toggle = eye.gameObject().Add<swarmline::ToggleShowUI>();
    for (ui::Image* image : coins.GetComponentsInChildren<ui::Image>(true)) toggle.renderersImage.emplace_back(image);
    toggle.renderersTexts = {&level};
    for (ui::Text* text : coins.GetComponentsInChildren<ui::Text>(true)) toggle.renderersTexts.emplace_back(text);
    toggle.renderersRootObject = {&restart.gameObject(), &bar};
}

void BuildUpgradeStrip(GameObject& root) {
    root.Add<ui::RectTransform>().Place({0.5f, 0}, {0, 810}, {900, 280});
    AddUpgrade<swarmline::UpgradeStartUnits>(root, "UPGRADE_UNITS", -215, kit::Tone::Blue);
    AddUpgrade<swarmline::UpgradeIncome>(root, "UPGRADE_INCOME", 215, kit::Tone::Orange);
    root.Add<swarmline::PumpingManager>()._vibroConfig.emplace();
}

}  // namespace

const engine::Template& PanelGameplay() {
    static const engine::Template t{"PanelGameplay", content::screens::WithClickSounds(BuildPanelGameplay)};
    return t;
}

const engine::Template& UpgradeStrip() {
    static const engine::Template t{"UpgradeStrip", content::screens::WithClickSounds(BuildUpgradeStrip)};
    return t;
}

void PanelTemplates() {
    PanelGameplay();
    UpgradeStrip();
}

}  // namespace content::hud
