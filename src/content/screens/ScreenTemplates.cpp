#include "content/screens/ScreenTemplates.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/hud/HudScreens.h"
#include "content/run/RunTemplates.h"
#include "content/screens/ScreenArt.h"
#include "content/screens/Widgets.h"
#include "content/store/StoreScreens.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/localization/Localization.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/kit/Kit.h"
#include "foundation/config/GameConfig.h"
#include "foundation/misc/SmallComponents.h"
#include "foundation/palitra/PalitraManager.h"
#include "foundation/panels/UI.h"
#include "foundation/sequences/BaseSequence.h"
#include "foundation/sound/SoundSystem.h"
#include "foundation/startup/StartupSettings.h"
#include "run/bonus/BonusWheels.h"
#include "run/control/Controller.h"
#include "screens/gift/GiftPanelController.h"
#include "screens/hud/Hud.h"
#include "screens/iap/IAPShop.h"
#include "screens/layout/LayoutHelpers.h"
#include "screens/lose/LoseScreens.h"
#include "screens/popups/Popups.h"
#include "screens/start/StartStrip.h"
#include "screens/win/AddRewardedCoinsButton.h"
#include "screens/win/BaseWinSequence.h"
#include "screens/win/WinPanels.h"

namespace content::screens {
namespace {

namespace kit = engine::ui::kit;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;
using kit::Box;

GameObject& Root(GameObject& root) {
    Stretch(root);
    return root;
}

// A card in the middle of the screen that eases in, with a title ribbon over its top edge.
GameObject& Card(Transform& parent, const char* title, kit::Tone tone, Vec2 position, Vec2 size) {
    GameObject& card = kit::MakePanel(parent, {Vec2{0.5f}, position, size});
    kit::EaseIn(card);
    TermRibbon(card.transform(), title, tone, {{0.5f, 1}, {0, 10}, {size.x * 0.86f, 150}});
    return card;
}

Text& AmountText(GameObject& amount) { return *amount.GetComponentInChildren<Text>(true); }

std::shared_ptr<std::vector<std::shared_ptr<swarmline::ISequence>>> Steps() {
    return std::make_shared<std::vector<std::shared_ptr<swarmline::ISequence>>>();
}

std::shared_ptr<swarmline::ISequence> Wait(float seconds) {
    auto s = std::make_shared<swarmline::WaitForSecondFloat>();
    s->time = seconds;
    return s;
}

std::shared_ptr<swarmline::ISequence> Show(std::vector<engine::Ref<GameObject>> objects, bool active = true) {
    auto s = std::make_shared<swarmline::SetActiveObject>();
    s->objects = std::move(objects);
    s->setActive = active;
    return s;
}

// The extra-reward button: "x2" with a video mark and the amount; pays coins unless told otherwise.
swarmline::AddRewardedCoinsButton& ExtraRewardButton(Transform& parent, const char* name, Box box, kit::Icon icon,
                                                     const char* placement) {
    Button& b = kit::MakeButton(parent, "", kit::Tone::Green, box);
    b.gameObject().SetName(name);
    Text& caption = ButtonLabel(b);
    caption.gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {40, 6},
                                                              {box.size.x * 0.5f, box.size.y * 0.7f});
    Picture(b.transform(), "Video", ArtSprite(Art::Video), {{0, 0.5f}, {24, 6}, {96, 96}});
    Picture(b.transform(), "Icon", kit::IconSprite(icon), {{1, 0.5f}, {-24, 6}, {84, 84}});
    auto& extra = b.gameObject().Add<swarmline::AddRewardedCoinsButton>();
    extra._buttonText = caption;
    extra._isCoins = icon == kit::Icon::Coin;
    extra.SetAdsPlacement(placement);
    extra._fxCoin = &RewardFlight(b.transform(), icon);
    return extra;
}

/// A tall card gives up its top to the notch band: its ribbon and title stay clear of the camera.
void ShrinkOutOfNotch(GameObject& card) {
    auto& shrink = card.Add<swarmline::SafeAreaSizeOffset>();
    shrink._side = swarmline::ScreenSide::Top;
    shrink._rt = card.GetComponent<RectTransform>();
}

// ---- start strip ----

void BuildStart(GameObject& root) {
    Root(root).Add<swarmline::Panel>()._panelID = swarmline::START;
    // The whole screen is the tap-to-play area; everything else lies over it.
    GameObject& area = GameObject::Create("Tap area", &root.transform());
    Stretch(area);
    area.Add<swarmline::NonDrawingGraphic>().raycastTarget = true;
    area.Add<swarmline::ButtonTapToPlay>();

    // The strip: current theme, the period's levels, next theme.
    // One icon per level of the colour-theme period.
    const auto* themes = swarmline::palitra::PalitraManager::Instance();
    const int levels =
        std::clamp(themes ? themes->_changePalitraEachLevels : swarmline::GameConfig::ChangePalitraEachLevels(), 1, 6);
    // Top left, beside the settings button and above the first gate, which stands just below the top band.
    GameObject& strip = Node(root.transform(), "Level strip", {{0, 1}, {24, -12}, {820, 190}});
    strip.transform().SetLocalScale(engine::Vec3(0.8f, 0.8f, 1));
    ClearOfNotch(strip);
    kit::MakePanel(strip.transform(), {Vec2{0.5f}, {0, 0}, {820, 170}});
    auto& menu = strip.Add<swarmline::StartMenuLevel>();
    menu._levelSprites = {ArtSprite(Art::LevelToCome), ArtSprite(Art::LevelPlayed)};
    for (int side = 0; side < 2; ++side) {
        Image& theme = Picture(strip.transform(), side == 0 ? "Theme now" : "Theme next", {},
                               {Vec2{0.5f}, {side == 0 ? -335.f : 335.f, 0}, {120, 120}});
        menu._imagePalitraLevels.push_back(theme);
        // The current theme's icon also comes from its palette, again after every level load.
        if (side == 0) {
            auto& coloring = theme.gameObject().Add<swarmline::palitra::ColoringImg>();
            coloring._key = "theme_icon";
            coloring._img = theme;
        }
    }
    for (int i = 0; i < levels; ++i) {
        // The marker on the first or last icon stays clear of the theme pictures at the ends.
        const float x = (i - (levels - 1) / 2.0f) * (400.f / std::max(1, levels - 1));
        Image& icon =
            Picture(strip.transform(), "Level", ArtSprite(Art::LevelToCome), {Vec2{0.5f}, {x, 0}, {110, 110}});
        menu._imageLevels.push_back(icon);
        Image& skull = Picture(strip.transform(), "Skull", ArtSprite(Art::Skull), {Vec2{0.5f}, {x + 42, 48}, {68, 68}});
        menu._skulls.push_back(skull);
    }
    Image& marker =
        Picture(strip.transform(), "Current level", ArtSprite(Art::LevelMarker), {Vec2{0.5f}, {0, 0}, {140, 140}});
    menu._selectedLevel = marker.gameObject();
    // The current level's number in the marker's middle.
    Text& number = kit::MakeLabel(marker.transform(), "1", 56, {Vec2{0.5f}, {0, 0}, {110, 80}});
    number.raycastTarget = false;
    number.gameObject().Add<swarmline::LevelNumberSimple>()._text = number;
    // The skulls draw over the marker.
    for (auto& skull : menu._skulls) skull->transform().SetParent(&strip.transform(), false);

    // The upgrade shop's two buttons until the start tap, clear above the crowd's count, and the call to play
    // above them, in the theme's colours: the call with its outline, the hint in its text colour.
    content::hud::UpgradeStrip().Instantiate(&root.transform()).SetName("Upgrade strip");
    // Between the colour wheel on the left and the same room on the right: a longer call shrinks to fit.
    Text& play = Term(root.transform(), "TAP_TO_PLAY", 88, {{0.5f, 0}, {0, kBannerClear + 1090}, {580, 130}});
    play.wordWrap = false;
    play.autoSize = true;
    play.maxSize = 88;
    play.minSize = 48;
    auto& playColours = play.gameObject().Add<swarmline::palitra::ColoringTMP>();
    playColours._key = "level_text";
    playColours._tmp = play;
    Text& hint = Term(root.transform(), "HOLD_AND_DRAG", 48, {{0.5f, 0}, {0, kBannerClear + 1000}, {900, 70}});
    auto& hintColour = hint.gameObject().Add<swarmline::palitra::ColoringTMPColorFont>();
    hintColour._key = "text_main";
    hintColour._tmp = hint;

    Button& settings = kit::MakeButton(root.transform(), "", kit::Tone::Blue, {{1, 1}, {-40, -60}, {140, 140}});
    settings.gameObject().SetName("Settings button");
    ClearOfNotch(settings.gameObject());
    Picture(settings.transform(), "Gear", ArtSprite(Art::Gear), {Vec2{0.5f}, {0, 6}, {96, 96}});
    auto& open = settings.gameObject().Add<swarmline::SettingButton>();
    open._button = settings;
    settings.onClick.Add(&open, &swarmline::SettingButton::CreatePanelSetting);
    root.Add<swarmline::VibroInit>();
    root.Add<swarmline::StartMenuPlatformController>();
    store::AddStartButtons(root);
}

// ---- settings ----

/// A switch row; returns its label.
template <class Toggle>
Text& SwitchRow(Transform& parent, const char* term, float y) {
    GameObject& row = Node(parent, term, {{0.5f, 1}, {0, y}, {720, 150}});
    Text& label = Term(row.transform(), term, 60, {{0, 0.5f}, {0, 0}, {380, 110}}, kit::Colors::kBodyText, false);
    auto& toggle = row.Add<Toggle>();
    Button& on = TermButton(row.transform(), "SWITCH_ON", kit::Tone::Green, {{1, 0.5f}, {0, 0}, {280, 130}});
    Button& off = TermButton(row.transform(), "SWITCH_OFF", kit::Tone::Grey, {{1, 0.5f}, {0, 0}, {280, 130}});
    on.gameObject().SetName(std::string(term) + " on");
    off.gameObject().SetName(std::string(term) + " off");
    toggle._toggleState = {on.gameObject(), off.gameObject()};
    on.onClick.Add(&toggle, &Toggle::OnClick);
    off.onClick.Add(&toggle, &Toggle::OnClick);
    return label;
}

void BuildSettings(GameObject& root) {
    Root(root);
    auto& panel = root.Add<swarmline::SettingPanel>();
    Shade(root.transform(), 0.55f);
    GameObject& card = Card(root.transform(), "SETTINGS", kit::Tone::Blue, {0, 100}, {900, 1320});
    auto& top = card.Add<engine::ui::CanvasGroup>();
    panel._canvasGroupTop = top;
    panel._canvasGroupContent = top;
    Text& sound = SwitchRow<swarmline::ToggleSoundButton>(card.transform(), "SOUND", -200);
    Text& vibration = SwitchRow<swarmline::VibroButton>(card.transform(), "VIBRATION", -370);
    // Both row labels show the size the longer one fits in.
    auto& sizes = card.Add<swarmline::TextSizeCopy>();
    sizes._textThis = sound;
    sizes._textLinked = vibration;
    // The privacy choices show only where consent applies: the column closes up and stays centred without them.
    GameObject& links = Node(card.transform(), "Links", {{0.5f, 1}, {0, -540}, {720, 540}});
    auto& column = links.Add<engine::ui::VerticalLayoutGroup>();
    column.spacing = 30;
    column.childControlWidth = column.childControlHeight = false;
    column.childAlignment = engine::ui::Alignment::Center;
    panel._privacySettingsButton =
        TermButton(links.transform(), "PRIVACY_SETTINGS", kit::Tone::Blue, {{0.5f, 1}, {0, 0}, {720, 140}});
    panel._privacySettingsButton->gameObject().SetName("Privacy settings");
    panel._privacyPolicyButton =
        TermButton(links.transform(), "PRIVACY_POLICY_LINK", kit::Tone::Purple, {{0.5f, 1}, {0, 0}, {720, 130}});
    panel._termsOfUseButton =
        TermButton(links.transform(), "TERMS_OF_USE_LINK", kit::Tone::Purple, {{0.5f, 1}, {0, 0}, {720, 130}});
    // Restoring is the store's own purchase fetch on this platform: the button hides itself as it shows.
    Button& restore =
        TermButton(links.transform(), "RESTORE_PURCHASES", kit::Tone::Purple, {{0.5f, 1}, {0, 0}, {720, 130}});
    restore.gameObject().SetName("Restore purchases");
    auto& restorer = restore.gameObject().Add<swarmline::ButtonRestorePurchase>();
    restorer._button = restore;
    restorer._circleWait =
        Picture(restore.transform(), "Waiting", ArtSprite(Art::Spinner), {{0, 0.5f}, {60, 0}, {80, 80}});
    TurnAboutCentre(*restorer._circleWait->GetComponent<engine::ui::RectTransform>());
    restorer._circleWait->gameObject().SetActive(false);
    restore.onClick.Add(&restorer, &swarmline::ButtonRestorePurchase::OnClick);
    Button& back = TermButton(card.transform(), "CLOSE", kit::Tone::Orange, {{0.5f, 0}, {0, 60}, {460, 150}});
    back.onClick.Add(&panel, &swarmline::SettingPanel::OnClickBack);
}

// ---- regular win ----

// The gift card's moods: at rest, a nudge as it opens, and a joyful bounce once the bar is full.
std::shared_ptr<engine::AnimatorController> GiftAnimations() {
    using engine::Curve;
    auto open = std::make_shared<engine::AnimationClip>("Open", false);
    const Curve nudge{{0, 1}, {0.15f, 1.05f}, {0.35f, 1}};
    open->BindScale("", nudge, nudge, Curve::Constant(1));
    auto complete = std::make_shared<engine::AnimationClip>("Complete", false);
    const Curve bounce{{0, 1}, {0.18f, 1.12f}, {0.36f, 0.96f}, {0.55f, 1.04f}, {0.75f, 1}};
    complete->BindScale("", bounce, bounce, Curve::Constant(1));
    complete->BindRotation("", Curve::Constant(0), Curve::Constant(0),
                           Curve{{0, 0}, {0.15f, -4}, {0.35f, 4}, {0.55f, -2}, {0.75f, 0}});
    auto controller = std::make_shared<engine::AnimatorController>("Gift");
    auto& layer = controller->AddLayer("Base");
    layer.AddState("Idle", nullptr);
    layer.AddState("Open", open);
    layer.AddState("Complete", complete);
    for (const char* state : {"Idle", "Open", "Complete"}) {
        controller->AddParameter(state, engine::AnimatorParameterType::Trigger);
        layer.AddAnyStateTransition(state).When(state);
    }
    return controller;
}

void BuildWin(GameObject& root) {
    Root(root);
    auto& panel = root.Add<swarmline::WinGiftPanel>();
    panel._panelId = swarmline::WIN;
    auto& steps = root.Add<swarmline::BaseWinSequence>();
    panel._baseWinSequences = steps;
    Shade(root.transform(), 0.45f);

    GameObject& center = Node(root.transform(), "Content", {Vec2{0.5f}, {0, 60}, {1080, 1500}});
    ShrinkOutOfNotch(center);
    kit::EaseIn(center);
    GameObject& ribbon = kit::MakeRibbon(center.transform(), "", kit::Tone::Green, {{0.5f, 1}, {0, -40}, {900, 170}});
    panel._titleWin = *ribbon.GetComponentInChildren<Text>(true);
    panel._titleWin->autoSize = true;
    panel._titleWin->maxSize = panel._titleWin->fontSize;
    panel._titleWin->minSize = panel._titleWin->fontSize * 0.5f;
    // The coin balance, where the level's coins and the extra reward land.
    BalanceCounter(root.transform(), kit::Icon::Coin, {{1, 1}, {-40, -60}, {300, 96}});

    // The gift: the skin's picture over its outline, the bar and the percent, then the claim and refuse
    // buttons once the bar is full.
    // The controller sits beside the panel, whose title it turns to "new skin" once the bar is full.
    GameObject& giftRoot = Node(center.transform(), "Gift", {Vec2{0.5f}, {0, 0}, {1080, 1500}});
    auto& gift = root.Add<swarmline::GiftPanelController>();
    panel._giftPanelController = gift;
    gift.SetEnabled(false);
    // The card moves down once the gift is nearly won; the claim button then sits in its lower part.
    GameObject& area = Node(giftRoot.transform(), "Gift area", {Vec2{0.5f}, {-13, 110}, {600, 470}});
    kit::MakePanel(area.transform(), {Vec2{0.5f}, {0, 0}, {600, 470}});
    gift._giftPanel = area;
    Image& sky = Picture(area.transform(), "Sky", ArtSprite(Art::Glow), {Vec2{0.5f}, {0, 105}, {250, 250}});
    sky.color = Color{1, 0.85f, 0.45f, 0.8f};
    gift._skinSkyPreview = sky;
    gift._skinOutlinePreview = Picture(area.transform(), "Outline", {}, {Vec2{0.5f}, {0, 105}, {240, 240}});
    gift._skinPreview = Picture(area.transform(), "Skin", {}, {Vec2{0.5f}, {0, 105}, {240, 240}});
    gift._skinPreview->gameObject().SetActive(false);  // the locked look: only the outline until it is won
    gift._animatorGift = area.Add<engine::Animator>();
    gift._animatorGift->SetController(GiftAnimations());
    GameObject& bar = Node(area.transform(), "Bar", {Vec2{0.5f}, {0, -55}, {500, 64}});
    Image& back = bar.Add<Image>();
    back.sprite = kit::ButtonSprite(kit::Tone::Grey);  // a rounded track without a panel's shadow
    back.type = engine::ui::ImageType::Sliced;
    back.color = Color::Hex(0xB9A98C);
    Image& fill = Picture(bar.transform(), "Fill", {}, {Vec2{0.5f}, {0, 2}, {468, 40}});
    fill.color = Color::Hex(0xFF9F1C);
    fill.preserveAspect = false;
    fill.type = engine::ui::ImageType::Filled;
    fill.fillMethod = engine::ui::FillMethod::Horizontal;
    fill.fillAmount = 0;
    gift._fillImage = fill;
    gift._percentsText = kit::MakeLabel(bar.transform(), "0%", 46, {Vec2{0.5f}, {0, 2}, {300, 60}});
    GameObject& full = GameObject::Create("Full reward buttons", &giftRoot.transform());
    Stretch(full);
    gift._fullRewardButtons = full;
    Button& claim = TermButton(full.transform(), "CLAIM", kit::Tone::Green, {Vec2{0.5f}, {-13, -43 - 160}, {520, 140}});
    claim.gameObject().SetName("Claim gift");
    Picture(claim.transform(), "Video", ArtSprite(Art::Video), {{0, 0.5f}, {20, 6}, {90, 90}});
    auto& receive = claim.gameObject().Add<swarmline::GiftReceiveButton>();
    receive._giftPanel = gift;
    receive._show = {gift._skinPreview->gameObject()};
    // The won skin pops out of its outline.
    receive._animator = gift._skinPreview->gameObject().Add<engine::Animator>();
    receive._animator->SetController(
        PopController("GiftClaim", {receive._claimTriggerName.c_str()}, "Claim", engine::Vec3{1.3f, 1.3f, 1}, 0.5f));
    claim.onClick.Add(&receive, &swarmline::GiftReceiveButton::ClickHandler);
    Button& refuse = TermButton(full.transform(), "NO_THANKS", kit::Tone::Grey, {{0.5f, 0}, {0, 20}, {420, 120}});
    refuse.gameObject().SetName("Refuse gift");
    auto& refuser = refuse.gameObject().Add<swarmline::GiftWinRefuseButton>();
    refuser._giftPanelController = gift;
    refuse.onClick.Add(&refuser, &swarmline::GiftWinRefuseButton::ClickHandler);
    receive._hide = {full};
    full.SetActive(false);

    // The usual reward: the level's coins and the offer of twice as many again.
    GameObject& usual = Node(center.transform(), "Rewarded usual", {Vec2{0.5f}, {-15.7f, -324}, {900, 300}});
    panel._rewardedUsual = usual;
    GameObject& amount = kit::MakeAmount(usual.transform(), kit::Icon::Coin, "0", {{0.5f, 1}, {0, 0}, {360, 100}});
    panel._moneyCount = AmountText(amount);
    // The level's coins, paid as the panel opens, fly quietly from their amount into the balance.
    GameObject& paid = RewardFlight(amount.transform(), kit::Icon::Coin, true);
    panel._startFx = paid;
    auto& extra = ExtraRewardButton(usual.transform(), "Extra reward", {{0.5f, 0}, {0, 20}, {620, 170}},
                                    kit::Icon::Coin, "win_x2_coins");
    panel._addRewardedCoinsButton = extra;
    Button& extraButton = *extra.gameObject().GetComponent<Button>();
    extraButton.onClick.Add(&extra, &swarmline::AddRewardedCoinsButton::OnClick);

    // Leaving: shown by the gift's step list once the bar has settled, and after a paid extra reward.
    Button& next =
        TermButton(root.transform(), "CONTINUE", kit::Tone::Orange, {{0.5f, 0}, {0, kBannerClear + 40}, {520, 150}});
    next.gameObject().SetName("Continue");
    auto& proceed = next.gameObject().Add<swarmline::ContinueWinGiftPanel>();
    next.onClick.Add(&proceed, &swarmline::ContinueWinGiftPanel::OnClick);
    next.gameObject().SetActive(false);
    extra._continueButton = next.gameObject();
    panel._nextLevel = next.gameObject();
    steps._objectsToDisable = {next.gameObject()};
    steps._sequencesGift = Steps();
    steps._sequencesGift->push_back(Wait(0.6f));
    steps._sequencesGift->push_back(Show({next.gameObject()}));
}

}  // namespace

/// One wedge of a wheel: the coloured sector, and over it the light that the wheel tints to mark its choice
/// (clear until then). The light is the wheel's image of the wedge, so that hiding it leaves the wedge and
/// its label in place.
static Image& WheelSector(Transform& face, Color color, float from, float to, float size) {
    const Box box{Vec2{0.5f}, {0, 0}, Vec2{size}};
    Picture(face, "Sector", SectorSprite(color, from, to), box);
    Image& light = Picture(face, "Sector light", SectorLightSprite(from, to), box);
    light.color = Color{1, 1, 1, 0};
    return light;
}

/// A voice of a wheel: its opening and choosing sounds, or its tick, each on a source of its own.
static swarmline::sound::AudioSourceComponent& WheelVoice(GameObject& o) {
    auto& voice = o.Add<swarmline::sound::AudioSourceComponent>();
    voice._audioSource = &o.Add<engine::AudioSource>();
    return voice;
}

swarmline::BonusGateWin& MakeMultiplierWheel(Transform& parent, Box box, float faceSize, float faceY) {
    GameObject& wheelRoot = Node(parent, "Multiplier wheel", box);
    auto& wheel = wheelRoot.Add<swarmline::BonusGateWin>();
    wheel._speed = 1.1f;
    wheel._boundsAngleArrow = 60;
    wheel._reduceRewardAfterGet = 0;
    wheel._audioSourceComponentOpenMenu = &WheelVoice(wheelRoot);
    GameObject& face = Node(wheelRoot.transform(), "Wheel", {Vec2{0.5f}, {0, faceY}, Vec2{faceSize}});
    wheel._menuSubGame = face;
    const struct {
        float from, to;
        Color color;
        const char* label;
        float labelAngle;
    } wedges[] = {{-66, -22, Color::Hex(0x4FA8FF), "x2", -44},
                  {-22, 22, Color::Hex(0xFF8A3D), "x5", 0},
                  {22, 66, Color::Hex(0x4CC35A), "x3", 44}};
    const float labelRadius = faceSize * 270 / 760;
    for (const auto& w : wedges) {
        Image& img = WheelSector(face.transform(), w.color, w.from, w.to, faceSize);
        const float a = w.labelAngle * 3.14159265f / 180;
        kit::MakeLabel(img.transform(), w.label, 72,
                       {Vec2{0.5f}, {std::sin(a) * labelRadius, std::cos(a) * labelRadius}, {150, 100}});
        wheel.images.push_back(img);
    }
    // Markers between the wedges: the needle's angle is the negative of its swing from up, so the wedge
    // on the left (x2) lies above the first marker.
    for (float angle : {0.f, 22.f, -22.f}) {
        GameObject& m = Node(face.transform(), "Marker", {Vec2{0.5f}, {0, 0}, {4, 4}});
        m.transform().SetLocalEuler({0, 0, angle});
        wheel.angleMarkers.push_back(m.transform());
    }
    Image& needle =
        Picture(face.transform(), "Arrow", ArtSprite(Art::Arrow), {Vec2{0.5f}, {0, 0}, {64, faceSize * 320 / 760}});
    needle.GetRect()->pivot = {0.5f, 28.f / 256};
    wheel._rootArrow = needle.transform();
    GameObject& tick = GameObject::Create("Tick", &wheelRoot.transform());
    tick.Add<swarmline::SectorSound>()._audioSourceComponent = &WheelVoice(tick);
    return wheel;
}

namespace {

// ---- boss win ----

void BuildWinBoss(GameObject& root) {
    Root(root);
    auto& panel = root.Add<swarmline::WinDiamondPanel>();
    panel._panelId = swarmline::WIN_BOSS;
    auto& steps = root.Add<swarmline::BaseWinSequence>();
    panel._baseWinSequences = steps;
    Shade(root.transform(), 0.45f);

    GameObject& center = Node(root.transform(), "Content", {Vec2{0.5f}, {0, 60}, {1080, 1500}});
    ShrinkOutOfNotch(center);
    kit::EaseIn(center);
    GameObject& ribbon = kit::MakeRibbon(center.transform(), "", kit::Tone::Purple, {{0.5f, 1}, {0, -40}, {900, 170}});
    panel._titleWin = *ribbon.GetComponentInChildren<Text>(true);
    panel._titleWin->autoSize = true;
    panel._titleWin->maxSize = panel._titleWin->fontSize;
    panel._titleWin->minSize = panel._titleWin->fontSize * 0.5f;
    GameObject& amount =
        kit::MakeAmount(center.transform(), kit::Icon::Diamond, "0", {{0.5f, 1}, {0, -250}, {360, 100}});
    panel._moneyCount = AmountText(amount);
    // The diamond balance, where the diamonds won land.
    BalanceCounter(root.transform(), kit::Icon::Diamond, {{1, 1}, {-40, -60}, {300, 96}});

    // The wheel: three wedges of x2, x5 and x3 under a swinging needle.
    auto& wheel = MakeMultiplierWheel(center.transform(), {Vec2{0.5f}, {0, 60}, {760, 560}}, 760, -200);
    panel._bonusGateWin = wheel;

    // One obvious action: the button stops the needle, then asks for the video of the chosen amount.
    auto& extra = ExtraRewardButton(root.transform(), "Extra reward", {{0.5f, 0}, {0, kBannerClear + 230}, {640, 170}},
                                    kit::Icon::Diamond, "boss_get_X_crystals");
    panel._addRewardedCoinsButton = extra;
    auto& first =
        ExtraRewardButton(root.transform(), "First session reward", {{0.5f, 0}, {0, kBannerClear + 230}, {640, 170}},
                          kit::Icon::Diamond, "boss_get_X_crystals");
    first._ifFirstSession = true;
    panel._firstSession = first;
    for (auto* b : {&extra, &first})
        b->gameObject().GetComponent<Button>()->onClick.Add(&wheel, &swarmline::BonusGateWin::OnClickStopArrow);
    Button& leave =
        TermButton(root.transform(), "NO_THANKS", kit::Tone::Grey, {{0.5f, 0}, {0, kBannerClear + 50}, {420, 120}});
    leave.gameObject().SetName("Leave");
    leave.gameObject().Add<swarmline::ButtonWin>();
    wheel._containerRestartBtn = leave.gameObject();
    extra._noThanksText = leave.gameObject();
    first._noThanksText = leave.gameObject();
}

// ---- lose ----

void BuildLose(GameObject& root, int id, const char* title, bool boss) {
    Root(root);
    root.Add<swarmline::Panel>()._panelID = id;
    root.Add<swarmline::LoseInterstitial>();
    Shade(root.transform(), 0.5f);
    GameObject& card = Card(root.transform(), title, kit::Tone::Red, {0, 120}, {860, 760});
    // A red cross: the loss reads at a glance (crossed bones behind the boss's skull).
    Picture(card.transform(), "Cross", ArtSprite(Art::Cross), {Vec2{0.5f}, {0, 80}, {220, 220}}).color =
        Color::Hex(0xFF6B6B);
    if (boss) Picture(card.transform(), "Skull", ArtSprite(Art::Skull), {Vec2{0.5f}, {0, 80}, {160, 160}});
    Text& level =
        kit::MakeLabel(card.transform(), "", 64, {Vec2{0.5f}, {0, -140}, {700, 100}}, kit::Colors::kBodyText, false);
    level.gameObject().Add<swarmline::LevelNumber>()._text = level;
    if (boss) {
        // The coins collected before the boss won are paid all the same.
        GameObject& earned =
            kit::MakeAmount(card.transform(), kit::Icon::Coin, "0", {Vec2{0.5f}, {0, -265}, {340, 100}});
        earned.SetName("Coins earned");
        earned.Add<swarmline::MoneyEarned>()._textCoins = AmountText(earned);
    }
    Button& retry =
        TermButton(root.transform(), "RETRY", kit::Tone::Orange, {{0.5f, 0}, {0, kBannerClear + 120}, {560, 170}});
    retry.gameObject().SetName("Retry");
    if (boss)
        retry.gameObject().Add<swarmline::ButtonLoseBoss>();
    else
        retry.gameObject().Add<swarmline::ButtonLose>();
    auto& autoBoost = root.Add<swarmline::LosePanelAutoBoost>();
    autoBoost._buttonContinue = retry.gameObject();
    autoBoost._waitBoost = 1.5f;
}

// ---- popup ----

void BuildPopup(GameObject& root) {
    Root(root);
    auto& popup = root.Add<swarmline::PopupMessagePanel>();
    Shade(root.transform(), 0.35f);
    GameObject& card = kit::MakePanel(root.transform(), {Vec2{0.5f}, {0, 120}, {860, 420}});
    kit::EaseIn(card);
    Text& text =
        kit::MakeLabel(card.transform(), "", 60, {Vec2{0.5f}, {0, 0}, {760, 320}}, kit::Colors::kBodyText, false);
    text.autoSize = true;
    text.maxSize = 60;
    text.minSize = 30;
    popup._textMessage = text;
}

// ---- the bonus gate's wheel (a screen of the level scene) ----

void PlaceBonusGateScreen() {
    GameObject& safe = kit::MakeScreen("Bonus gate screen", 20);
    auto& gate = safe.Add<swarmline::BonusGate>();
    gate._speed = 1.2f;
    gate._boundsAngleArrow = 70;
    gate._audioSourceComponentOpenMenu = &WheelVoice(safe);
    gate._prefTextPopup = &content::run::kBonusPopup;  // the humans won rise over the crowd
    GameObject& menu = GameObject::Create("Wheel screen", &safe.transform());
    Stretch(menu);
    gate._menuSubGame = menu;
    Shade(menu.transform(), 0.35f);
    GameObject& face = Node(menu.transform(), "Wheel", {Vec2{0.5f}, {0, 0}, {900, 900}});
    const struct {
        float from, to;
        Color color;
        const char* label;
    } wedges[] = {{-72, -36, Color::Hex(0x4FA8FF), "+10"},
                  {-36, 0, Color::Hex(0x4CC35A), "+40"},
                  {0, 36, Color::Hex(0xFF8A3D), "+80"},
                  {36, 72, Color::Hex(0x4CC35A), "+40"}};
    for (const auto& w : wedges) {
        Image& img = WheelSector(face.transform(), w.color, w.from, w.to, 900);
        const float a = (w.from + w.to) / 2 * 3.14159265f / 180;
        kit::MakeLabel(img.transform(), w.label, 64, {Vec2{0.5f}, {std::sin(a) * 320, std::cos(a) * 320}, {170, 90}});
        gate.images.push_back(img);
    }
    for (float angle : {0.f, 36.f, 0.f, -36.f}) {
        GameObject& m = Node(face.transform(), "Marker", {Vec2{0.5f}, {0, 0}, {4, 4}});
        m.transform().SetLocalEuler({0, 0, angle});
        gate.angleMarkers.push_back(m.transform());
    }
    Image& needle = Picture(face.transform(), "Arrow", ArtSprite(Art::Arrow), {Vec2{0.5f}, {0, 0}, {70, 380}});
    needle.GetRect()->pivot = {0.5f, 28.f / 256};
    gate._rootArrow = needle.transform();
    GameObject& tick = GameObject::Create("Tick", &face.transform());
    tick.Add<swarmline::SectorSound>()._audioSourceComponent = &WheelVoice(tick);
    // The whole screen stops the arrow; the hint pulses with it.
    GameObject& area = GameObject::Create("Tap area", &menu.transform());
    Stretch(area);
    area.Add<swarmline::NonDrawingGraphic>().raycastTarget = true;
    Button& tap = area.Add<Button>();
    tap.onClick.Add(&gate, &swarmline::BonusGate::OnClickStopArrow);
    // The hint pulses up to 1.44 times its width: 680 wide, it stays on screen at its widest.
    Text& hint = Term(menu.transform(), "TAP_TO_STOP", 80, {{0.5f, 0}, {0, kBannerClear + 200}, {680, 120}});
    gate.TapToChoice = hint.transform();
    menu.SetActive(false);
}

// ---- the testers' language switcher ----

const int kLanguageTag = 0;

/// A language drop-down under the settings button, hidden until the testers' actions ask for it; N steps
/// through the languages. Choosing one switches the game's language at once.
void PlaceLanguageSwitcher() {
    GameObject& screen = kit::MakeScreen("Language switcher", 25);
    GameObject& container = Node(screen.transform(), "Languages", {{1, 1}, {-24, -220}, {460, 150}});
    kit::MakePanel(container.transform(), {Vec2{0.5f}, {0, 0}, {460, 150}});
    GameObject& field = Node(container.transform(), "Language", {Vec2{0.5f}, {0, 0}, {400, 110}});
    Image& face = field.Add<Image>();
    face.sprite = kit::ButtonSprite(kit::Tone::Blue);
    face.type = engine::ui::ImageType::Sliced;
    auto& dropdown = field.Add<engine::ui::Dropdown>();
    dropdown.captionText = kit::MakeLabel(field.transform(), "", 50, {Vec2{0.5f}, {0, 4}, {360, 90}});
    const auto& languages = engine::Localization::Source().Languages();
    dropdown.SetOptions(languages);
    const auto current = std::find(languages.begin(), languages.end(), engine::Localization::CurrentLanguage());
    if (current != languages.end()) dropdown.SetValue(static_cast<int>(current - languages.begin()), false);

    // Its fields are set while it is inactive: it shows or hides the container when it wakes.
    GameObject& holder = GameObject::Create("Switcher", &screen.transform());
    holder.SetActive(false);
    auto& toggle = holder.Add<swarmline::ToggleLocalizationContainer>();
    toggle._forShow = container;
    toggle._dropDown = dropdown;
    dropdown.onValueChanged.Add(engine::Callback<int>::Owned(&toggle, &kLanguageTag, [&toggle, &dropdown](int i) {
        if (i >= 0 && i < static_cast<int>(dropdown.Options().size()))
            engine::Localization::SetCurrentLanguage(dropdown.Options()[static_cast<size_t>(i)]);
        toggle.OnValueChangetEvent(i);
    }));
    holder.SetActive(true);
}

}  // namespace

const engine::Template kPanelStart{"PanelStart", WithClickSounds(BuildStart)};
const engine::Template kPanelSettings{"PanelSettings", WithClickSounds(BuildSettings)};
const engine::Template kPanelWin{"PanelWin", WithClickSounds(BuildWin)};
const engine::Template kPanelWinBoss{"PanelWinBoss", WithClickSounds(BuildWinBoss)};
const engine::Template kPanelLose{
    "PanelLose", WithClickSounds([](GameObject& root) { BuildLose(root, swarmline::LOSE, "YOU_LOSE", false); })};
const engine::Template kPanelLoseBoss{
    "PanelLoseBoss", WithClickSounds([](GameObject& root) { BuildLose(root, swarmline::LOSEBOSS, "BOSS_WON", true); })};
const engine::Template kPanelPopupMessage{"PanelPopupMessage", WithClickSounds(BuildPopup)};

void PlaceLevelScreens() {
    swarmline::GiftPanelController::SpriteLookup() = [](const std::string& name) { return GiftSprite(name); };
    PaintThemePictures();
    if (!swarmline::GameTimeManager::Instance()) {
        GameObject& time = GameObject::Create("GameTimeManager");
        time.Add<swarmline::GameTimeManager>();
        GameObject::DontDestroyOnLoad(time);
    }
    GameObject::Create("BannerLoader").Add<swarmline::BannerLoader>();
    PlaceBonusGateScreen();
    PlaceLanguageSwitcher();
}

}  // namespace content::screens
