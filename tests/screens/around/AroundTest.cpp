/*
 * Opens whole panels by their ids and checks what taps, saved values and ads do to them. The usual
 * path is to put saved values in place, build the panels with MakeUi, open one, let time pass with
 * Frame or RunFor, and then tap or look up objects by name. Results are read from the fixture's
 * `left`, `plainLeaves` and `ads`, and from Saves and the preferences. Saved values, the safe area
 * and counters such as CashCouins are reached through statics, so a test sets what it depends on
 * before the panel opens. The last test runs a list of steps with no panel at all.
 */
#include <algorithm>

#include "AroundHarness.h"
#include "content/hud/HudScreens.h"
#include "content/screens/ScreenArt.h"
#include "content/screens/ScreenTemplates.h"
#include "content/track/Track.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Screen.h"
#include "engine/core/Template.h"
#include "engine/render/Material.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "foundation/config/GameConfig.h"
#include "foundation/palitra/PalitraManager.h"
#include "foundation/saves/Saves.h"
#include "foundation/sequences/BaseSequence.h"
#include "foundation/sound/SoundDrivers.h"
#include "foundation/sound/SoundRecipes.h"
#include "foundation/sound/SoundSystem.h"
#include "foundation/store/StoreItems.h"
#include "platform/Preferences.h"
#include "screens/gift/GiftPanelController.h"
#include "screens/iap/IAPShop.h"
#include "screens/layout/LayoutHelpers.h"
#include "screens/lose/LoseScreens.h"
#include "screens/popups/Popups.h"
#include "screens/start/StartStrip.h"
#include "screens/win/BaseWinSequence.h"
#include "sdk/core/ads/VelkoraAdvertising.h"

namespace screenstest {
namespace {

using swarmline::Saves;

// Where the loss interstitial comes, by the A/B value.
class LoseAb : public AroundTest, public ::testing::WithParamInterface<std::tuple<const char*, bool, bool>> {};

// Each row gives the stored value, whether an ad is up 0.3 s after opening, and whether an
// interstitial is up after the retry. The A/B value is written before the panel opens, since the
// first check already depends on it.
TEST_P(LoseAb, TheLossInterstitialComesBeforeAfterOrNever) {
    auto [value, atOpening, atRetry] = GetParam();
    Saves::ABTestLvlLoseInter().SetValue(value);
    StartAds();
    MakeUi({"PanelLose"});
    ui->Open(swarmline::LOSE);
    RunFor(0.3);
    EXPECT_EQ(ads.IsShowing(), atOpening);
    // An ad left on show would still be there at the later check and pass for one started by the
    // retry.
    if (ads.IsShowing()) ads.Finish();
    RunFor(0.5);
    // The retry right after the interstitial finds it within the 30 s gap: wait it out on the wall clock.
    ads.Tick(1e6);
    ASSERT_TRUE(Tap("Retry"));
    RunFor(0.3);
    // The format is compared as well, so an ad of another kind on show after the retry does not
    // count as the loss interstitial.
    EXPECT_EQ(ads.IsShowing() && ads.ShowingFormat() == platform::AdFormat::Interstitial, atRetry && !atOpening);
    // For "int_after_lose" the interstitial is still on show here and has not been finished, yet
    // the restart has already been sent: the event does not wait for the ad to end.
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0], "TAP_TO_RESTART");
    EXPECT_EQ(plainLeaves, 1);  // a retry by hand carries no boost offer
}

// The third row differs from the second in letter case alone and expects no ad at either moment,
// so the stored value must match exactly.
INSTANTIATE_TEST_SUITE_P(Values, LoseAb,
                         ::testing::Values(std::tuple{"int_before_lose", true, false},
                                           std::tuple{"int_after_lose", false, true},
                                           std::tuple{"Int_After_Lose", false, false}));

// Neither the A/B value nor the ads are set up here. Five seconds without a tap must not send the
// player on, which rules out a shorter automatic restart.
TEST_F(AroundTest, WithTheRemoteDefaultsTheLosePanelWaitsForTheRetryTap) {
    MakeUi({"PanelLose"});
    ui->Open(swarmline::LOSE);
    RunFor(5);
    EXPECT_TRUE(left.empty());
    EXPECT_TRUE(Shown("Retry"));
}

TEST_F(AroundTest, TheHudRestartsTheLevelAndHidesItselfForAClearViewOfTheTrack) {
    content::hud::PanelGameplay();  // registers the template
    std::vector<bool> toggles;
    // Listening starts before the panels are built, so that the event sent on opening is caught
    // too; it is the first `true` in the list.
    swarmline::EventManager::StartListening(
        "TOGGLE_SHOW_UI", swarmline::EventManager::Handler::Free(this, [&toggles](const swarmline::Payload& p) {
            // Get hands back a pointer that may be null: a payload without a bool is recorded as
            // false instead of being dereferenced.
            toggles.push_back(p.Get<bool>() && *p.Get<bool>());
        }));
    MakeUi({"PanelGameplay"});
    ui->Open(swarmline::GAMEPLAY);
    RunFor(0.1);
    EXPECT_EQ(toggles, std::vector<bool>{true});
    // The fallback of -1 tells a key that was never written from a stored 0 or 1.
    EXPECT_EQ(platform::Prefs().GetInt("SHOW_UI", -1), 1);

    ASSERT_TRUE(Tap("Restart"));
    EXPECT_EQ(left, std::vector<std::string>{"TAP_TO_RESTART"});
    EXPECT_EQ(plainLeaves, 1);

    engine::GameObject& coins = Must("Coins");
    // The colours are noted before the first hiding, as they are the reference for what must come
    // back after each showing.
    std::vector<engine::Color> colours;
    for (auto* image : coins.GetComponentsInChildren<engine::ui::Image>(true)) colours.push_back(image->color);
    ASSERT_FALSE(colours.empty());
    auto* amount = coins.GetComponentInChildren<engine::ui::Text>(true);
    ASSERT_TRUE(amount);
    // The second round catches a switch that takes the already transparent colours for the
    // original ones, or that restores properly just once.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(Tap("Show interface"));
        EXPECT_FALSE(Shown("Restart"));
        EXPECT_FALSE(Shown("Progress"));
        EXPECT_FALSE(amount->Enabled());
        // The coin pictures are hidden by an alpha of 0 and the amount by disabling its text, so
        // Shown on "Coins" would not tell the two states apart.
        for (auto* image : coins.GetComponentsInChildren<engine::ui::Image>(true)) EXPECT_EQ(image->color.a, 0);
        EXPECT_TRUE(Shown("Show interface")) << "the switch stays to bring the interface back";
        EXPECT_EQ(platform::Prefs().GetInt("SHOW_UI", -1), 0);

        ASSERT_TRUE(Tap("Show interface"));
        EXPECT_TRUE(Shown("Restart") && Shown("Progress") && amount->Enabled());
        // Colours are matched by position, which relies on GetComponentsInChildren giving the same
        // order as when they were noted. The bound check stops the test before an index past the
        // end.
        size_t i = 0;
        for (auto* image : coins.GetComponentsInChildren<engine::ui::Image>(true)) {
            ASSERT_LT(i, colours.size());
            EXPECT_EQ(image->color, colours[i++]);
        }
    }
    // One event comes from the opening and two from each round, a hide and a show: 1 + 2 * 2 = 5.
    EXPECT_EQ(toggles, (std::vector<bool>{true, false, true, false, true}));
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(AroundTest, TheScreensDrawnButtonsClickAndTheirTapAreasStaySilent) {
    swarmline::sound::CreateSoundService();
    int clicking = 0;
    for (const char* name : {"PanelStart", "PanelSettings", "PanelWin", "PanelWinBoss", "PanelLose", "PanelStore",
                             "PanelStoreColors", "PanelPrize", "PanelRateUs", "PanelBoostOffer"}) {
        const engine::Template* t = engine::Template::Find(name);
        ASSERT_NE(t, nullptr) << name;
        // The templates' prototypes are searched rather than live panels, with inactive children
        // included, so buttons that start hidden are covered too.
        for (auto* b : t->Prototype().GetComponentsInChildren<engine::ui::Button>(true)) {
            const bool tapArea = b->gameObject().GetComponent<swarmline::NonDrawingGraphic>() != nullptr;
            // The comparison works both ways: a drawn button without a ButtonSound fails, and so
            // does a tap area that has one.
            EXPECT_EQ(b->gameObject().GetComponent<swarmline::sound::ButtonSound>() != nullptr, !tapArea)
                << name << ": " << b->gameObject().Name();
            clicking += tapArea ? 0 : 1;
        }
    }
    // Guards against an empty pass: were few or no buttons found, the loop above would have had
    // little to compare and still succeeded.
    EXPECT_GT(clicking, 20);

    MakeUi({"PanelStart", "PanelSettings"});
    ui->Open(swarmline::START);
    Frame();
    // Counts the one-shots still running, so it has to be asked right after the tap, before a
    // frame can let the click end.
    auto clicks = [] {
        const auto& shots = swarmline::sound::SoundSystem::Instance()->RunningOneShots();
        return std::count_if(shots.begin(), shots.end(),
                             [](const auto& s) { return s.soundEvent == swarmline::sound::SoundEvents::BUTTON_CLICK; });
    };
    // Opening the panel must make no click of its own; otherwise the 1 after the tap would prove
    // nothing.
    EXPECT_EQ(clicks(), 0);
    ASSERT_TRUE(Tap("Settings button"));
    EXPECT_EQ(clicks(), 1);
}

TEST_F(AroundTest, TheTestersSoundTestPlaysAnyEventAndHidesOnTheirAction) {
    swarmline::sound::CreateSoundService();
    MakeUi({});
    const engine::Template* menu = engine::Template::Find("TestersMenu");
    ASSERT_NE(menu, nullptr);
    // The menu is not opened by a panel id: MakeUi gets an empty list and the template is
    // instantiated directly below the ui.
    menu->Instantiate(&ui->transform());
    Frame();
    ASSERT_TRUE(Shown("Sound test panel")) << "shown while the stored switch is on";
    auto* list = Must("Sound event").GetComponent<engine::ui::Dropdown>();
    ASSERT_NE(list, nullptr);
    // The number of options is fixed here, so adding an event to the list or removing one means
    // changing this figure as well.
    EXPECT_EQ(list->Options().size(), 69u);
    EXPECT_EQ(list->Options()[list->Value()], "BUTTON_CLICK");
    // Moves one entry on from the default. The preference keeps the index in the list, not the
    // event's name, so reordering the options changes what a stored value selects.
    list->SetValue(list->Value() + 1);
    EXPECT_EQ(platform::Prefs().GetInt("TEST_SOUND_BUTTON", -1), list->Value());
    auto* source = Must("Sound test panel").GetComponent<engine::AudioSource>();
    ASSERT_TRUE(Tap("Play sound"));
    // Playing is checked one frame after the tap, while stopping is expected to take effect within
    // the tap itself.
    Frame();
    EXPECT_TRUE(source->IsPlaying());
    ASSERT_TRUE(Tap("Stop sound"));
    EXPECT_FALSE(source->IsPlaying());
    ASSERT_TRUE(Tap("Sound test"));
    EXPECT_FALSE(Shown("Sound test panel"));
    // The tap on "Sound test" must also store the switch as 0, not just hide the panel, since the
    // stored value decides whether the panel is shown.
    EXPECT_EQ(Saves::SoundPanel().Value(), 0);
    EXPECT_EQ(NewErrors(), 0);
}

// The testers' switches as the menu binds them: each tap writes its value, and the mechanics switch reloads.
TEST_F(AroundTest, TheTestersSwitchesWriteTheirValues) {
    MakeUi({});
    engine::Template::Find("TestersMenu")->Instantiate(&ui->transform());
    Frame();
    const std::string caption = "ForceRewarded";
    // Looks the text up anew on each call and returns a copy, because plain `auto` drops the
    // reference.
    auto label = [&] { return Must(caption).GetComponentInChildren<engine::ui::Text>(true)->text; };
    EXPECT_EQ(label(), "ForceRewarded: Off");
    ASSERT_TRUE(Tap(caption));
    EXPECT_EQ(label(), "ForceRewarded: On");
    EXPECT_EQ(Saves::ForceRewardedAds().Value(), 1);
    // The value is compared as the exact string, and the loss test at the top shows that a
    // difference in case is enough to lose the setting.
    for (auto [button, value] : {std::pair{"Lose ad before", "int_before_lose"}, {"Lose ad after", "int_after_lose"}}) {
        ASSERT_TRUE(Tap(button));
        EXPECT_EQ(Saves::ABTestLvlLoseInter().Value(), value);
    }
    for (auto [button, value] : {std::pair{"Containers on", "container_on"}, {"Containers off", "container_off"}}) {
        ASSERT_TRUE(Tap(button));
        EXPECT_EQ(Saves::ABTestContainer().Value(), value);
    }
    // Five taps have been made by now and two of them sent a restart. The list is read once at the
    // end, so it does not tell which taps those were.
    EXPECT_EQ(left, (std::vector<std::string>{"TAP_TO_RESTART", "TAP_TO_RESTART"}));
    // The app's icon cannot change on this platform: both icon buttons only say so.
    EXPECT_TRUE(Tap("Default icon"));
    EXPECT_TRUE(Tap("Alternate icon"));
    EXPECT_EQ(NewErrors(), 0);
}

// The panel shows the counter of the level just played. The saved balance is not set here, so a
// panel reading that one instead would not show 37.
TEST_F(AroundTest, TheBossLosePanelShowsTheCoinsCollectedInTheLevel) {
    swarmline::GameManager::CashCouins = 37;
    MakeUi({"PanelLoseBoss"});
    ui->Open(swarmline::LOSEBOSS);
    Frame();
    ASSERT_TRUE(Shown("Coins earned"));
    EXPECT_EQ(Must("Coins earned").GetComponentInChildren<engine::ui::Text>()->text, "37");
}

TEST_F(AroundTest, TheStripMarksPlayedCurrentAndComingLevelsAndTheBosses) {
    // Five levels completed; bosses every third level.
    Saves::LevelCompleteSum().SetValue(4);
    content::screens::PaintThemePictures();
    auto& themes = swarmline::palitra::CreatePalitraManager();
    MakeUi({"PanelStart"});
    ui->Open(swarmline::START);
    Frame();
    auto* strip = Must("Level strip").GetComponent<swarmline::StartMenuLevel>();
    ASSERT_NE(strip, nullptr);
    // The step is the current level's place in the strip: icons before it are played, those after
    // it are still to come. Both bounds are checked because it is used to tell the icons apart.
    const int s = swarmline::palitra::PalitraManager::StepBeforeChangePalitra();
    ASSERT_GE(s, 0);
    const int icons = static_cast<int>(strip->_imageLevels.size());
    ASSERT_LT(s, icons);
    for (int i = 0; i < icons; ++i) {
        SCOPED_TRACE(i);
        if (i == s) {
            // The current level is recognised by the selection marker hanging below its icon; the
            // icon's own sprite is not compared.
            EXPECT_EQ(&strip->_selectedLevel->transform().Parent()->gameObject(),
                      &strip->_imageLevels[i]->gameObject());
        } else {
            EXPECT_EQ(strip->_imageLevels[i]->sprite.name, i < s ? "level played" : "level to come");
        }
        // Icon s stands for level index 4 and its neighbours count away from it. With s = 1, icon
        // 0 would be level 3 and icon 2 level 5.
        EXPECT_EQ(strip->_skulls[i]->gameObject().ActiveSelf(), swarmline::GameManager::LevelIsBoss(4 + i - s));
    }
    // The current and the next theme's pictures, each painted and shown at the strip's ends.
    ASSERT_EQ(strip->_imagePalitraLevels.size(), 2u);
    const size_t count = themes._palitras.size();
    const size_t now = static_cast<size_t>(swarmline::palitra::PalitraManager::SelectIndexPalitra());
    for (size_t k = 0; k < 2; ++k) {
        const engine::ui::Image& picture = *strip->_imagePalitraLevels[k];
        EXPECT_TRUE(picture.IsActiveAndEnabled()) << k;
        EXPECT_NE(picture.sprite.texture, nullptr) << k;
        // The remainder wraps the last theme round to the first: with 6 themes and now = 5, the
        // second picture takes index (5 + 1) % 6 = 0.
        EXPECT_EQ(picture.sprite.name, themes._palitras[(now + k) % count]->levelSprite.name) << k;
    }
}

TEST_F(AroundTest, TheStartScreenAndTheStairsNumbersTakeTheCurrentThemesLook) {
    using namespace swarmline::palitra;
    // The second theme, so that a look left at its default would show.
    auto& manager = CreatePalitraManager();
    // Completing as many levels as one theme lasts leads to index 1. The max keeps the sum at 1 or
    // more if the theme length is 0 or negative.
    Saves::LevelCompleteSum().SetValue(std::max(1, manager._changePalitraEachLevels));
    manager.SelectPalitra();
    ASSERT_EQ(PalitraManager::SelectIndexPalitra(), 1);
    const PalitraAsset& theme = *manager.Current();
    const TextStyle* style = theme.GetMaterialTMP("level_text");
    const MaterialArray* fill = theme.GetMaterial("level_text");
    // These pointers are dereferenced further down, so a theme lacking one of the entries must end
    // the test here.
    ASSERT_TRUE(style && fill && theme.GetSprite("theme_icon"));

    MakeUi({"PanelStart"});
    ui->Open(swarmline::START);
    Frame();
    EXPECT_EQ(Must("Theme now").GetComponent<engine::ui::Image>()->sprite.name, theme.GetSprite("theme_icon")->name);
    // Finds a text by its translation key, not by its object's name. It returns a reference and so
    // cannot report "not found" as null; it throws, which fails the test with the key in the
    // message.
    auto term = [&](const char* key) -> engine::ui::Text& {
        for (auto* f : ui->gameObject().GetComponentsInChildren<swarmline::TranslateFormat>(true))
            if (f->_textFormat == key) return *f->_textComponent;
        throw std::runtime_error(std::string("no text ") + key);
    };
    // The outline comes from the theme's text style and the fill from the first material of the
    // same key, so both lookups have to reach the label.
    EXPECT_EQ(term("TAP_TO_PLAY").outlineColor, style->outlineColor);
    EXPECT_EQ(term("TAP_TO_PLAY").outlineWidth, style->outlineWidth);
    EXPECT_EQ(term("TAP_TO_PLAY").color, fill->front()->GetColor());
    EXPECT_EQ(term("HOLD_AND_DRAG").color, theme.GetColor("text_main"));

    engine::GameObject& stairs = content::track::kStairsFinale.Instantiate();
    Frame();
    const auto numbers = stairs.GetComponentsInChildren<ColoringTMP>(true);
    // Without a number on the stairs the loop below would check nothing and still pass.
    ASSERT_FALSE(numbers.empty());
    for (const ColoringTMP* number : numbers) {
        EXPECT_EQ(number->_tmp->outlineColor, style->outlineColor);
        EXPECT_EQ(number->_tmp->color, fill->front()->GetColor());
    }
}

TEST_F(AroundTest, TheTopItemsMoveClearOfANotchOnceAndStayPutWithoutOne) {
    for (float notch : {0.f, 90.f}) {
        SCOPED_TRACE(notch);
        // The insets are static and marked as measured. Clearing the mark makes the second round
        // measure its own notch and not keep the 0 of the first.
        swarmline::SafeAreaOffset::InitializedSize = false;
        // The safe area starts at y = 0 and loses height, so the notch lies at the top: for 90 it
        // ends at kHeight - 90.
        engine::Screen::SetSafeArea({0, 0, engine::Screen::kWidth, engine::Screen::kHeight - notch});
        MakeUi({"PanelStart", "PanelWin"});
        ui->Open(swarmline::START);
        for (int i = 0; i < 3; ++i) Frame();
        const float band = swarmline::SafeAreaOffset::TopUnsafeHeight;
        EXPECT_NEAR(band, notch, 1e-3) << "the panel manager's canvas is as tall as the screen";
        auto y = [&](const char* name) {
            return Must(name).GetComponent<engine::ui::RectTransform>()->anchoredPosition.y;
        };
        // Offsets from the top are negative, so the band is subtracted: the button stands at -60
        // without a notch and at -60 - 90 = -150 with one.
        EXPECT_NEAR(y("Settings button"), -60 - band, 1e-3);
        EXPECT_NEAR(y("Level strip"), -12 - band, 1e-3);
        Open(swarmline::WIN);
        for (int i = 0; i < 3; ++i) Frame();
        EXPECT_NEAR(y("Coins"), -60 - band, 1e-3);
        ui->Open(swarmline::START);
        Frame();
        // A second move would put the button at -60 - 90 - 90 = -240. The round with no notch
        // cannot show this, as its shift is 0.
        EXPECT_NEAR(y("Settings button"), -60 - band, 1e-3) << "moved once, not on every showing";
        // The old ui is destroyed and a frame run before the next round, so that lookups by name
        // do not meet two sets of panels.
        engine::GameObject::Destroy(ui->gameObject());
        Frame();
    }
    // Screen and insets are static and outlive the test; both are put back so that later tests
    // start with no notch.
    engine::Screen::SetSafeArea({0, 0, engine::Screen::kWidth, engine::Screen::kHeight});
    swarmline::SafeAreaOffset::InitializedSize = false;
}

TEST_F(AroundTest, VibrationStartsOffOnOldAndroidOnceAndTheSwitchesFlip) {
    // The pairs sit on either side of the limit: at API level 25 vibration is turned off, at 26 it
    // stays on.
    for (auto [api, on] : {std::pair{25, 0}, {26, 1}}) {
        // Clearing the flag makes each call count as a first run, and setting vibration to 1
        // ensures that a 0 afterwards was written by the rule.
        Saves::DidFirstInitVibro().SetValue(0);
        Saves::VibrationSetting().SetValue(1);
        swarmline::FirstRunVibrationRule(api);
        EXPECT_EQ(Saves::VibrationSetting().Value(), on) << api;
    }
    Saves::VibrationSetting().SetValue(0);
    swarmline::FirstRunVibrationRule(26);  // a second start keeps the player's value
    EXPECT_EQ(Saves::VibrationSetting().Value(), 0);

    Saves::SoundSetting().SetValue(5);  // neither 0 nor 1: off
    MakeUi({"PanelSettings"});
    ui->CreateSinglePanel(swarmline::SETTINGS);
    Frame();
    EXPECT_FALSE(Shown("SOUND on"));
    // On and off are two separate objects, so each tap has to name the one now showing. The first
    // tap starts from the stored 5 and must write a plain 1.
    EXPECT_TRUE(Tap("SOUND off"));
    EXPECT_EQ(Saves::SoundSetting().Value(), 1);
    EXPECT_TRUE(Shown("SOUND on"));
    EXPECT_TRUE(Tap("SOUND on"));
    EXPECT_EQ(Saves::SoundSetting().Value(), 0);
    // Without a consent form the privacy-settings button is hidden; restoring is the store's own fetch
    // here, so the restore button hides itself as it shows.
    EXPECT_FALSE(Shown("Privacy settings"));
    EXPECT_FALSE(Shown("Restore purchases"));
    // Shown is false for a missing button too; this proves that the button exists and is merely
    // hidden.
    EXPECT_NE(Must("Restore purchases").GetComponent<swarmline::ButtonRestorePurchase>(), nullptr);
}

TEST_F(AroundTest, TheStartScreenShowsTheCoinBalanceAndFollowsIt) {
    Saves::SoftCurrency().SetValue(420);
    MakeUi({"PanelStart"});
    ui->Open(swarmline::START);
    Frame();
    ASSERT_TRUE(Shown("Start coins"));
    auto* amount = Must("Start coins").GetComponentInChildren<engine::ui::Text>();
    EXPECT_EQ(amount->text, "420");
    // No frame runs between the change and the check, so the label must follow the saved value
    // directly: 420 - 300 = 120.
    Saves::SoftCurrency().Add(-300);
    EXPECT_EQ(amount->text, "120");
}

TEST_F(AroundTest, TheSettingsRowLabelsShowOneSizeTheLongerFitsIn) {
    MakeUi({"PanelSettings"});
    ui->CreateSinglePanel(swarmline::SETTINGS);
    auto label = [&](const char* row) { return Must(row).GetComponentInChildren<engine::ui::Text>(); };
    engine::ui::Text* sound = label("SOUND");
    engine::ui::Text* vibration = label("VIBRATION");
    ASSERT_EQ(sound->text.empty(), false);
    vibration->text = "VIBRATIONSRUECKMELDUNG";  // a translation too long for the row
    // Several frames are given because the long label has to be measured and shrunk before its
    // size can be passed to the other one.
    for (int i = 0; i < 4; ++i) Frame();
    ASSERT_LT(vibration->ShownSize(), 60) << "the long label shrinks to fit";
    EXPECT_FLOAT_EQ(sound->ShownSize(), vibration->ShownSize());
    // The label that fits gives up its own sizing and takes the size of the longer one, which goes
    // on sizing itself.
    EXPECT_FALSE(sound->autoSize);
    EXPECT_TRUE(vibration->autoSize);
}

TEST_F(AroundTest, APopupWithoutTextClosesIntoTheStartPanel) {
    MakeUi({"PanelPopupMessage", "PanelStart"});
    ui->CreateSinglePanel(swarmline::POPUP_MESSAGE);
    Frame();
    engine::GameObject* popup = Find(ui->gameObject(), "PanelPopupMessage");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetComponentInChildren<engine::ui::Text>(true)->text, "");
    // The shade takes the taps meant for what lies under it.
    EXPECT_TRUE(popup->GetComponentInChildren<engine::ui::Image>()->raycastTarget);
    // Nothing is tapped: the popup has to close on its own within 2.1 s, open START and leave no
    // object of its name behind.
    RunFor(2.1);
    EXPECT_EQ(ui->CurrentPanelId(), swarmline::START);
    EXPECT_EQ(Find(ui->gameObject(), "PanelPopupMessage"), nullptr);
}

TEST_F(AroundTest, TheBannerIsAskedForOnlyWithoutNoAdsEvenIfBoughtDuringStartUp) {
    MakeUi({});
    auto& loader = engine::GameObject::Create("Banner").Add<swarmline::BannerLoader>();
    RunFor(1);  // the SDK never starts: nothing is asked, nothing fails
    EXPECT_FALSE(loader.Requested());
    // The purchase comes before the SDK starts, so the loader has to look at it again when its
    // wait ends; a check made just at its own start would miss it.
    Saves::PurchaseNoAds().SetValue(1);  // bought while the loader waits
    StartAds();
    RunFor(0.5);
    EXPECT_FALSE(loader.Requested());
    EXPECT_FALSE(ads.IsBannerShowing());
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(AroundTest, TheBannerShowsOnceTheSdkIsReadyAndLocksWhenNoAdsIsBought) {
    MakeUi({});
    auto& loader = engine::GameObject::Create("Banner").Add<swarmline::BannerLoader>();
    StartAds();
    RunFor(0.5);
    EXPECT_TRUE(loader.Requested());
    EXPECT_TRUE(ads.IsBannerShowing());
    Saves::PurchaseNoAds().SetValue(1);
    RunFor(0.2);
    // Asks for availability, not for what is on screen: after the purchase a new request for this
    // placement must be refused.
    EXPECT_FALSE(velkora::VelkoraAdvertising::IsAdAvailable(velkora::AdType::Banner, "gameplay__bottom"));
}

// A claim whose video ends after the win panel has gone still earns the skin; only the claim's show and the
// move on go with the panel.
TEST_F(AroundTest, AGiftVideoThatEndsAfterThePanelHasGoneStillGrantsTheSkin) {
    StartAds();
    Saves::GiftProgress().SetValue(90);
    swarmline::GameManager::CashCouins = 0;
    MakeUi({"PanelWin"});
    ui->Open(swarmline::WIN);
    // An ad that comes with the opening gets up to 120 frames to end and is then finished, so that
    // the one finished further down is the claim's video.
    for (int i = 0; i < 120 && ads.IsShowing(); ++i) Frame();
    if (ads.IsShowing()) ads.Finish();
    RunFor(3);
    ASSERT_TRUE(Tap("Claim gift"));
    // The id is copied while the panel lives, as the controller and its Skin pointer go with it.
    const std::string skin = Must("PanelWin").GetComponent<swarmline::GiftPanelController>()->Skin->Id();
    // Gives the claim's video time to start; the panel must vanish while it is on show, not
    // before.
    RunFor(0.3);
    engine::GameObject::Destroy(Must("PanelWin"));
    Frame();
    ads.Finish();
    RunFor(3);
    const auto* item = swarmline::GameConfig::StorePageSettings().Find(skin);
    ASSERT_TRUE(item);
    // The grant has four parts: the skin is unlocked and selected, the progress returns to 0 and
    // the remembered gift id is emptied.
    EXPECT_FALSE(Saves::StoreItem(*item).IsLocked());
    EXPECT_EQ(Saves::SelectedStoreItem().Value(), skin);
    EXPECT_FLOAT_EQ(Saves::GiftProgress().Value(), 0);
    EXPECT_TRUE(Saves::GiftSkinId().Value().empty());
    EXPECT_TRUE(left.empty());  // no move on without the button
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(AroundTest, GiftProgressIsCappedAndFullOnlyAboveNinetyNine) {
    // 95 + 20 = 115 is capped at 100 and counts as full; 79 + 20 = 99 is not full, which puts the
    // limit above 99.
    for (auto [from, full] : {std::pair{95.f, true}, {79.f, false}}) {
        SCOPED_TRACE(from);
        Saves::GiftProgress().SetValue(from);
        Saves::LevelCompleteSum().SetValue(10);  // the normal step of 20
        MakeUi({"PanelWin"});
        ui->Open(swarmline::WIN);
        RunFor(3);
        EXPECT_FLOAT_EQ(Saves::GiftProgress().Value(), std::min(100.f, from + 20));
        EXPECT_EQ(Shown("Full reward buttons"), full);
        engine::GameObject::Destroy(ui->gameObject());
        Frame();
    }
}

// Steps of a list run one after the other, each after the previous has ended, and stop with the list.
TEST_F(ScreensTest, WinStepsRunInTurnAndStopWithTheirComponent) {
    // Writes its start and end to a shared log, so the order of the entries shows whether steps
    // overlap.
    struct Step : swarmline::ISequence {
        std::vector<std::string>* log;
        std::string name;
        double seconds;
        engine::Routine Do() override {
            log->push_back(name + " start");
            // With 0 seconds nothing is awaited, so the step starts and ends in one go.
            if (seconds > 0) co_await engine::Seconds{seconds};
            log->push_back(name + " end");
        }
    };
    std::vector<std::string> log;
    auto& seq = engine::GameObject::Create("Seq").Add<swarmline::BaseWinSequence>();
    seq._sequences = std::make_shared<std::vector<std::shared_ptr<swarmline::ISequence>>>();
    for (auto [name, s] : {std::pair{"a", 0.0}, {"b", 0.5}, {"c", 0.5}}) {
        auto step = std::make_shared<Step>();
        step->log = &log;
        step->name = name;
        step->seconds = s;
        seq._sequences->push_back(step);
    }
    seq.ToInitGift();  // absent list: nothing
    seq.ToInitUsual();
    // No frame has run yet: the call itself carries "a" through and goes on into "b", up to its
    // first wait.
    EXPECT_EQ(log, (std::vector<std::string>{"a start", "a end", "b start"}));
    // 0.6 s is past the 0.5 s of "b" but short of the end of "c", so the list is halted in the
    // middle of a step.
    RunFor(0.6);
    EXPECT_EQ(log.back(), "c start");
    seq.SetEnabled(false);
    // This second would be ample for "c" to end; the missing "c end" shows that disabling the
    // component stopped the running step too.
    RunFor(1);
    EXPECT_EQ(log.back(), "c start");
}

}  // namespace
}  // namespace screenstest
