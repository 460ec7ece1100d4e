/*
 * Runs the components that act at startup or when a level loads, and checks what they leave in the
 * saves, the service locator and the user interface. The version controller repairs selections
 * when the stored version differs from its own. Other tests follow events from the emitting call
 * to the component and on to a listener placed by the test. Since several components do their work
 * as they wake, saves and the current language have to be set before the component is created or
 * activated.
 */
#include "FlowFixture.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Controls.h"
#include "foundation/startup/StartupSettings.h"
#include "sdk/core/Velkora.h"
#include "sdk/services/privacy/PrivacyPolicy.h"

using namespace swarmline;
using foundationtest::FlowTest;

namespace {
/// A version controller that wakes with its designer fields set.
void RunVersionController(const char* version, const StorePageSettings* skins, const StorePageSettings* colours) {
    auto& o = engine::GameObject::Create("Version");
    // Adding the component to an inactive object holds back its waking until the version and both
    // page settings are in place. On an active object it would wake with these fields still unset.
    o.SetActive(false);
    auto& v = o.Add<VersionController>();
    v.versionName = version;
    v._storePageSettings = skins;
    v._colors = colours;
    o.SetActive(true);
}
}  // namespace

TEST_F(FlowTest, AFirstInstallRepairsTheSelectionsOnce) {
    const BalanceData& b = GameAssets::Balance();
    auto run = [&] { RunVersionController("2.0", &b.storePageSettings, &b.storePageSettingsColors); };
    // Moves the entry away from its default of 1, so that the 1 checked below can only come from
    // the controller's reset.
    Saves::ABTestStairsChest().SetValue(0);
    run();
    EXPECT_EQ(prefs.GetString("CurrentApplicationVersion"), "2.0");
    EXPECT_EQ(prefs.GetString("SelectedStoreItem"), "Default");
    EXPECT_EQ(prefs.GetString("SelectedStoreItemColor"), "DefaultColor");
    EXPECT_EQ(Saves::SelectIndexRandomSkinColor().Value(), 0);
    EXPECT_EQ(prefs.GetInt("ABTEST_STAIRS_CHEST"), 1);

    // The same version again writes nothing.
    const int flushes = prefs.FlushCount();
    VersionController::SetBadSkin();
    // SetBadSkin flushes on its own account, so the baseline for the second run is taken after it.
    // Comparing with the earlier count would blame the controller for that write.
    const int afterBad = prefs.FlushCount();
    run();
    EXPECT_EQ(prefs.FlushCount(), afterBad);
    // The bad skin stays, because the repair depends on a change of version and not on the state
    // of the selection. With 2.0 already stored, the second run leaves everything alone.
    EXPECT_EQ(Saves::SelectedStoreItem().Value(), "2344");
    EXPECT_GT(afterBad, flushes);
}

TEST_F(FlowTest, AnUpdateResetsAMissingSkinAndUnlocksAKeptColour) {
    const BalanceData& b = GameAssets::Balance();
    // A stored version that differs from the controller's 2.0 makes this an update and not a first
    // installation.
    Saves::ApplicationVersion().SetValue("1.0");
    VersionController::SetBadSkin();
    // Grape exists in the colour page, so it is kept, while the skin set by SetBadSkin falls back
    // to Default.
    Saves::SelectedStoreItemColor().SetValue("Grape");
    Saves::SelectIndexRandomSkinColor().SetValue(4);
    RunVersionController("2.0", &b.storePageSettings, &b.storePageSettingsColors);
    EXPECT_EQ(Saves::SelectedStoreItem().Value(), "Default");
    EXPECT_EQ(Saves::SelectedStoreItemColor().Value(), "Grape");
    // A kept colour must also be usable, so the update clears its lock.
    EXPECT_FALSE(Saves::StoreItemColor(*b.storePageSettingsColors.Find("Grape")).IsLocked());
    // The random colour index belongs to the selected colour: 4 survives with Grape, and further
    // down the index returns to 0 when the colour is replaced.
    EXPECT_EQ(Saves::SelectIndexRandomSkinColor().Value(), 4);

    // The version is set back because the first run has moved it on; otherwise the next controller
    // would see no update and skip the repair.
    Saves::ApplicationVersion().SetValue("1.0");
    VersionController::SetBadColor();
    RunVersionController("2.0", &b.storePageSettings, &b.storePageSettingsColors);
    EXPECT_EQ(Saves::SelectedStoreItemColor().Value(), "DefaultColor");
    EXPECT_EQ(Saves::SelectIndexRandomSkinColor().Value(), 0);
}

TEST_F(FlowTest, EveryLevelLoadStoresTheSpeedBeforeAskingForTheConstants) {
    StartLevelScene();
    engine::GameObject::Create("PreInit").Add<PreInitSaves>();
    // The speed is looked up by the number of completed levels, so this has to be set before the
    // load event.
    Saves::LevelCompleteSum().SetValue(20);
    float seenSpeed = 0;
    int tag = 0;
    // The handler reads the save at the moment of the event. If the speed were stored only after
    // UPDATE_CONSTANTS, seenSpeed would hold the previous value and not the one for level 20.
    EventManager::StartListening("UPDATE_CONSTANTS", EventManager::Handler::Free(&tag, [&](const Payload&) {
                                     seenSpeed = Saves::MoveSpeedZ().Value();
                                 }));
    EventManager::EmitEvent("LEVEL_DID_LOAD", GameManager::LevelActive());
    EXPECT_FLOAT_EQ(seenSpeed, GameConfig::SpeedZ().Evaluate(20));
    // The fixed number also catches a change in the speed curve itself, which the comparison above
    // would simply follow.
    EXPECT_FLOAT_EQ(seenSpeed, 13.f);
}

TEST_F(FlowTest, ThePrivacyTextsAreTakenInTheCurrentLanguage) {
    // The localiser takes its texts when it is created, so the language has to be chosen first.
    ASSERT_TRUE(engine::Localization::SetCurrentLanguage("German"));
    auto& l = engine::GameObject::Create("Privacy").Add<PrivacyPolicyLocalizer>();
    EXPECT_EQ(l.Texts().header, "Bevor du spielst");
    EXPECT_EQ(l.Texts().accept, "AKZEPTIEREN");
    EXPECT_EQ(l.Texts().descriptionDefaultToTcf, "Wähle als Nächstes, welche Partner deine Daten nutzen dürfen.");
    // The SDK's window holds the same texts, in its own order of fields.
    auto bound = velkora::Velkora::ServiceLocator().Resolve<velkora::PrivacyPolicyTexts>();
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(bound->Header, "Bevor du spielst");
    EXPECT_EQ(bound->AcceptButton, "AKZEPTIEREN");
    EXPECT_EQ(bound->TermsOfUseLinkText, l.Texts().termsOfUseLink);
    EXPECT_EQ(bound->DefaultToTcfDescription, l.Texts().descriptionDefaultToTcf);
    // A second localiser (a language changed before the window) replaces the texts in the bound record.
    engine::Localization::SetCurrentLanguage("English");
    engine::GameObject::Create("Privacy again").Add<PrivacyPolicyLocalizer>();
    // The same record is filled again and not replaced by a new binding, so whoever resolved it
    // earlier sees the new language too.
    EXPECT_EQ(velkora::Velkora::ServiceLocator().Resolve<velkora::PrivacyPolicyTexts>(), bound);
    EXPECT_NE(bound->Header, "Bevor du spielst");
}

TEST_F(FlowTest, TheLanguageSwitcherWrapsAroundAndRemembersItsVisibility) {
    auto& container = engine::GameObject::Create("Languages");
    auto& dropdown = engine::GameObject::Create("Dropdown").Add<engine::ui::Dropdown>();
    // The options follow the order of the language list, so a dropdown value is also an index into
    // that list.
    dropdown.SetOptions(engine::Localization::Source().Languages());
    auto& toggle = engine::GameObject::Create("Toggle").Add<ToggleLocalizationContainer>();
    toggle._forShow = &container;
    toggle._dropDown = &dropdown;
    EXPECT_EQ(Saves::LocalizationPanel().Value(), 0);
    EventManager::EmitEvent("OPEN_LOCALIZATION_PANEL");
    EXPECT_TRUE(container.ActiveSelf());
    EXPECT_EQ(Saves::LocalizationPanel().Value(), 1);

    ASSERT_TRUE(engine::Localization::SetCurrentLanguage("French"));  // the last of four
    // French has index 3, and one step further would be 4, past the end; the value wraps round to
    // 0.
    toggle.NextLanguage();
    EXPECT_EQ(dropdown.Value(), 0);

    std::vector<int> announced;
    int tag = 0;
    EventManager::StartListening("ON_CHANGE_LANGUAGE", EventManager::Handler::Free(&tag, [&](const Payload& p) {
                                     // An event without a value would be noted as -1 and so fail
                                     // the comparison below.
                                     announced.push_back(p.ValueOr(-1));
                                 }));
    toggle.OnValueChangetEvent(2);
    // The announcement is not made inside the call: the list is still empty here, and index 2
    // arrives within the next 0.1 seconds.
    EXPECT_TRUE(announced.empty());
    RunFor(0.1);
    EXPECT_EQ(announced, std::vector<int>{2});
}
