/*
 * Drives the in-game debug panel through its public calls and through simulated touches, then
 * inspects the widgets it built. Tabs form a tree whose leaves are pages of content, and opening a
 * branch leads down to one of its leaves. Elements refresh from predicates and value sources while
 * frames run, so many checks have to advance frames first. The last test draws the panel into an
 * offscreen window and saves a picture.
 */
#include <cstdio>

#include "../../SdkHarness.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "platform/desktop/Window.h"
#include "sdk/core/Velkora.h"
#include "sdk/services/debug/DebugPanel.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

using namespace velkora;

namespace {

class DebugPanel : public sdktest::SdkTest {
protected:
    bool UseShippedSettings() const override { return true; }
    // The screen size and the UI are set up before the host object, and TearDown takes things down
    // in the reverse order.
    void SetUp() override {
        SdkTest::SetUp();
        engine::Screen::SetWindowSize(1080, 1920);
        engine::ui::Init();
        Velkora::Instance();  // the host object and its routine runner
    }
    void TearDown() override {
        Velkora::ServiceLocator().Dispose();
        engine::ui::Shutdown();
        SdkTest::TearDown();
    }
    DebugBuilder& B() { return *VLSDKDebug::Instance().Builder(); }
    // Finds the strip of tabs that lies under the given label, not the one in which that label
    // itself is a tab. Panel("Base") is thus the strip that holds "Commands". Panels without a
    // parent are skipped, and an unknown label gives null.
    DebugTabPanel* Panel(std::string_view label) {
        for (auto& [level, panels] : B().TabLevels)
            for (auto& p : panels)
                if (p->Parent && p->Parent->Label == label) return p.Get();
        return nullptr;
    }
    // Gives the label of the first highlighted tab, or an empty string if there is none.
    std::string Highlighted(DebugTabPanel* p) {
        for (auto& t : p->_tabs)
            if (t->IsHighlighted()) return t->GetTab()->Label;
        return {};
    }
    // An unknown label makes at() throw, which fails the test instead of reading as a hidden page.
    bool PageShown(const std::string& label) { return B().Content.at(label)->gameObject().ActiveSelf(); }
    engine::Vec2 last{0};
    // Feeds one pointer sample and runs one frame. A point means pressed there; nullopt means
    // released at the last point, so a tap needs at least one call of each kind.
    void Touch(std::optional<engine::Vec2> p) {
        engine::Input::BeginFrame();
        engine::Input::FeedPointer(0, p.value_or(last), p.has_value());
        if (p) last = *p;
        Frame();
    }
};

}  // namespace

TEST_F(DebugPanel, TreePathsAndSettings) {
    DebugConfig config;
    // Drops the returned success flag, because an unknown name shows as an empty path.
    auto path = [&](std::string_view name) {
        std::vector<std::string> p;
        DebugConfig::TryGetPathToOption(name, config.Config(), p);
        return p;
    };
    using V = std::vector<std::string>;
    // A path runs on from the named option to a leaf: "Commands" ends in "Application", and "Base"
    // goes through "Commands" to the same page.
    EXPECT_EQ(path("Commands"), (V{"Base", "Commands", "Application"}));
    EXPECT_EQ(path("Modules"), (V{"Base", "Configuration", "Modules"}));
    EXPECT_EQ(path("Base"), (V{"Base", "Commands", "Application"}));
    EXPECT_EQ(path("Performance"), (V{"Base", "Settings", "Performance"}));
    EXPECT_TRUE(path("Nowhere").empty());

    EXPECT_EQ(PackageInfo("com.velkora.analytics", "VelkoraSDK.Analytics", "1.0").DebugName, "Analytics");
    PackageData packages;
    packages.Read(Dictionary{{"Packages", List{Value(Dictionary{{"Package", "com.velkora.core"},
                                                                {"DisplayName", "VelkoraSDK.Core VelkoraSDK."},
                                                                {"Version", "3.3.0"}}),
                                               Value(5)}}});
    ASSERT_EQ(packages.Packages.size(), 1u) << "an entry that is not an object is passed over";
    // Both occurrences of "VelkoraSDK." are cut out of the display name, and the space between
    // them stays, hence "Core " with a trailing blank.
    EXPECT_EQ(packages.Packages[0].DebugName, "Core ");
    EXPECT_EQ(packages.Packages[0].Version, "3.3.0");
    int raised = 0;
    DebugModuleSettings::OnDebugAvailabilityStatusChanged().Add(
        engine::Callback<bool>::Free(this, [&](bool) { ++raised; }));
    // Fresh settings already have debug enabled, which is why setting true is no change.
    DebugModuleSettings s;
    s.SetIsDebugEnabled(true);
    EXPECT_EQ(raised, 0) << "the same value raises nothing";
    s.SetIsDebugEnabled(false);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(DebugSettings::FontSize(), 30);
    EXPECT_FALSE(DebugSettings::IsFold());
    EXPECT_FALSE(VelkoraDebug::IsDebug);

    // An initial value outside the range is pulled to the nearest end: 42 becomes 10 and -3
    // becomes 0.
    SliderSetup clamped(0, 10, 42);
    EXPECT_EQ(clamped.Initial, 10);
    EXPECT_EQ(SliderSetup(0, 10, -3).Initial, 0);
}

TEST_F(DebugPanel, FreshPanelIsHiddenOnModulesAndNavigatesByPath) {
    VLSDKDebug& d = VLSDKDebug::Instance();
    ASSERT_TRUE(d.DebugObject());
    EXPECT_FALSE(d.DebugObject()->ActiveSelf());
    EXPECT_EQ(d.ActiveTab(), "Modules");
    // One strip on the first level and three on the second, those of Commands, Configuration and
    // Settings, lead to ten pages.
    EXPECT_EQ(B().TabLevels[0].size(), 1u);
    EXPECT_EQ(B().TabLevels[1].size(), 3u);
    EXPECT_EQ(B().Content.size(), 10u);

    d.OpenTab("Commands");
    EXPECT_EQ(d.ActiveTab(), "Application");
    EXPECT_TRUE(Panel("Base")->gameObject().ActiveSelf());
    EXPECT_EQ(Highlighted(Panel("Base")), "Commands");
    EXPECT_TRUE(Panel("Commands")->gameObject().ActiveSelf());
    EXPECT_EQ(Highlighted(Panel("Commands")), "Application");
    // Opening a page also has to hide the strips of the other branches, or several would show at
    // once.
    EXPECT_FALSE(Panel("Configuration")->gameObject().ActiveSelf());
    EXPECT_FALSE(Panel("Settings")->gameObject().ActiveSelf());
    EXPECT_TRUE(PageShown("Application"));
    EXPECT_FALSE(PageShown("Modules"));

    // An unknown name leaves the open page as it was.
    d.OpenTab("Nowhere");
    EXPECT_EQ(d.ActiveTab(), "Application");
    // "Commands" is a branch without content of its own. OpenTab goes on from it to a leaf, but
    // UpdateTab wants the page itself and logs the miss.
    d.UpdateTab("Commands");
    EXPECT_TRUE(Has("No menu data for tab Commands! Please check DebugConfig configuration"));
}

TEST_F(DebugPanel, ElementsRefreshAsTheirPredicatesSay) {
    VLSDKDebug& d = VLSDKDebug::Instance();
    d.OpenTab("Application");
    d.SetDebugActive(true);

    int changes = 0, clicks = 0;
    DebugSlider* slider = d.CreateSlider(
        "Application", "Tuning", "Speed", SliderSetup(0, 10, 4, false, true), [] { return true; }, [] { return true; },
        [&](float) { ++changes; });
    ASSERT_TRUE(slider);
    EXPECT_EQ(changes, 0) << "the caller's handler is attached after the initial value";
    EXPECT_EQ(slider->_valueTextField->text, "4.0");
    slider->_slider->SetValue(7.25f);
    EXPECT_EQ(changes, 1);
    // 7.25 is exact in binary and lies midway between two one-digit results; the tie goes to the
    // even digit, so the text is 7.2 and not 7.3.
    EXPECT_EQ(slider->_valueTextField->text, "7.2");

    bool sliderOn = true;
    std::function<void()> refreshSlider;
    // This form hands a refresh function back through its last argument. The slider then changes
    // its visibility when that function is called, so the test flips the flag first and refreshes
    // after.
    DebugSlider* manual = d.CreateSlider(
        "Application", "Tuning", "Gain", SliderSetup(0, 1, 0.5f), [&] { return sliderOn; }, nullptr, refreshSlider);
    ASSERT_TRUE(manual && refreshSlider);
    sliderOn = false;
    refreshSlider();
    EXPECT_FALSE(manual->gameObject().ActiveSelf()) << "an inactive slider is hidden";
    sliderOn = true;
    refreshSlider();
    EXPECT_TRUE(manual->gameObject().ActiveSelf());

    // An info line reads its source again at each refresh of the 0.5 s loop, also with the game paused.
    int counter = 0;
    DebugInfo* info = d.CreateInfo(
        "Application", "State", "Counter", [&] { return std::to_string(counter); }, [] { return true; });
    ASSERT_TRUE(info);
    // Scale 0 stops game time, so the refresh below can come from real time alone.
    engine::Time::SetScale(0);
    counter = 5;
    Frames(40);  // 0.67 s of real time
    EXPECT_EQ(info->_infoField->text, "5");

    bool lamp = false;
    DebugStatus* status = d.CreateStatus(
        "Application", "State", "Network", false, [] { return true; }, [&] { return lamp; }, true);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->_value->text, "Inactive");
    lamp = true;
    // Two frames are enough for this status line, far fewer than the info line above was given.
    Frames(2);
    EXPECT_EQ(status->_value->text, "Active");

    bool toggled = false;
    DebugToggle* toggle =
        d.CreateToggle("Application", "State", "Sound", false, nullptr, nullptr, [&](bool on) { toggled = on; });
    ASSERT_TRUE(toggle);
    // Invokes the click event directly, so no pointer or layout is involved; handler and label
    // must both follow.
    toggle->_button->onClick.Invoke();
    EXPECT_TRUE(toggled);
    EXPECT_EQ(toggle->_value->text, "Active");

    DebugButton* button = d.CreateButton(
        "Application", "Tuning", "Win level", nullptr, [] { return false; }, [&] { ++clicks; });
    ASSERT_TRUE(button);
    // The second predicate decides whether the button can be pressed. It is false here, so the
    // button exists but is not interactable.
    EXPECT_FALSE(button->_button->interactable);

    int chosen = -1;
    DebugDropdown* dropdown =
        d.CreateDropdown("Application", "Tuning", "Region", {"none", "gdpr", "us"}, 1, [&](int i) { chosen = i; });
    ASSERT_TRUE(dropdown);
    EXPECT_EQ(dropdown->_dropdown->Value(), 1);
    // The handler gets the index of the entry, here 2 for "us", and not its text.
    dropdown->_dropdown->SetValue(2);
    EXPECT_EQ(chosen, 2);
    std::string typed;
    DebugInputField* field =
        d.CreateInputField("Application", "Tuning", "Seed", "7", [&](const std::string& t) { typed = t; });
    ASSERT_TRUE(field);
    EXPECT_EQ(field->_inputField->GetText(), "7");

    // An element for a tab that does not exist gives null and a log line, so callers have to check
    // the pointer.
    EXPECT_EQ(d.CreateButton(
                  "Nowhere", "S", "x", nullptr, [] { return true; }, nullptr),
              nullptr);
    EXPECT_TRUE(Has("No menu data for tab Nowhere"));

    // Folding: "+" and a 100-unit container; unfolding gives the fitted height back.
    d.SetSectionFoldedByDefault("Application", "Tuning");
    // The folded state and the new sizes take effect while frames run, so sizes read straight
    // after the call could be stale.
    Frames(3);
    TabContent* page = B().Content.at("Application").Get();
    ContentSection* tuning = page->Find("Tuning");
    ASSERT_TRUE(tuning);
    EXPECT_EQ(tuning->_foldSignField->text, "+");
    EXPECT_EQ(tuning->_container->Size().y, 100);
    tuning->ToggleFold();
    Frames(3);
    EXPECT_EQ(tuning->_foldSignField->text, "-");
    EXPECT_GT(tuning->_container->Size().y, 500);
}

TEST_F(DebugPanel, FpsCounterAveragesTheLastFiveFrames) {
    VLSDKDebug::Instance();
    engine::GameObject& o = engine::GameObject::Create("Fps");
    o.Add<engine::ui::RectTransform>();
    engine::ui::Text& t = o.Add<engine::ui::Text>();
    FpsCounter& c = o.Add<FpsCounter>();
    // The counter writes to whatever text it is given; here it is wired by hand, as the objects
    // are built in code.
    c._counter = t;
    // Five frames of 0.02 s fill the average: 1 / 0.02 gives 50.
    for (int i = 0; i < 5; ++i) c.Tick(0.02f);
    EXPECT_EQ(t.text, "50");
    // Whole frames per second, rounded half away from zero; a rate below one half shows nothing.
    for (auto [frame, shown] : {std::pair{1 / 59.6f, "60"}, {1 / 0.6f, "1"}, {1 / 0.4f, ""}}) {
        // The average of 59.6 shows as 60 and 0.6 as 1, while 0.4 rounds to 0 and leaves the text
        // empty.
        for (int i = 0; i < 15; ++i) c.Tick(frame);  // a whole buffer, and a refresh on the last tick
        EXPECT_EQ(t.text, shown) << frame;
    }
}

TEST_F(DebugPanel, TheEntryWidgetOpensOnATapAndKeepsItsDraggedPlace) {
    VLSDKDebug& d = VLSDKDebug::Instance();
    // Lets the layout settle before the bounds are read.
    Frames(2);
    DebugWidget* w = B().Entry->GetComponentInChildren<DebugWidget>();
    ASSERT_TRUE(w);
    engine::Rect r = w->_panel->CanvasBounds();
    engine::Vec2 c{r.x + r.width / 2, r.y + r.height / 2};
    // Press, two moves that add up to (-120, -400), then release. The movement in between is what
    // sets a drag apart from a tap.
    Touch(c);
    Touch(c + engine::Vec2{-60, -200});
    Touch(c + engine::Vec2{-120, -400});
    Touch(std::nullopt);
    EXPECT_FALSE(d.DebugObject()->ActiveSelf()) << "a drag does not open the window";
    ASSERT_TRUE(prefs.HasKey(DebugWidget::PositionX));
    // The stored y must lie below -460, which shows that the dragged place was saved and not the
    // starting one.
    EXPECT_LT(prefs.GetFloat(DebugWidget::PositionY), -360 - 100);
    Frames(2);
    // The widget has moved, so its centre is read again; a tap at the old place would miss it.
    r = w->_panel->CanvasBounds();
    c = {r.x + r.width / 2, r.y + r.height / 2};
    Touch(c);
    Touch(c);
    Touch(std::nullopt);
    EXPECT_TRUE(d.DebugObject()->ActiveSelf());
    // The close button hides it again.
    d.DebugObject()->GetComponent<DebugCoreView>()->_closeButton->onClick.Invoke();
    EXPECT_FALSE(d.DebugObject()->ActiveSelf());
}

TEST_F(DebugPanel, Picture) {
#if defined(__SANITIZE_ADDRESS__)
    // Lives until the end of the test, so that memory the graphics driver allocates and keeps is
    // not reported as a leak.
    __lsan::ScopedDisabler driverAllocations;
#endif
    std::string error;
    auto window = platform::desktop::Window::Open({.width = 1080, .height = 1920, .offscreen = true}, error);
    // A machine without OpenGL skips the picture instead of failing.
    if (!window) GTEST_SKIP() << "no GL: " << error;
    window->InstallRenderer();
    VLSDKDebug& d = VLSDKDebug::Instance();
    d.CreateInfo("Application", "Build", "SDK version", std::string(Velkora::SDK_VERSION));
    d.CreateInfo(
        "Application", "Build", "Frame", [] { return std::to_string(engine::Time::FrameCount()); },
        [] { return true; });
    d.CreateStatus(
        "Application", "Build", "Initialized", false, [] { return true; }, [] { return Velkora::IsInitialized(); });
    d.CreateToggle("Application", "Switches", "Force rewarded ads", true, nullptr, nullptr, nullptr);
    d.CreateSlider(
        "Application", "Switches", "Time scale", SliderSetup(0, 4, 1), nullptr, [] { return true; }, nullptr);
    d.CreateButton(
        "Application", "Switches", "Provoke a hang", nullptr, [] { return true; }, [] {});
    d.CreateDropdown("Application", "Switches", "Consent region", {"none", "gdpr", "us"}, 0, nullptr);
    d.OpenTab("Application");
    d.SetDebugActive(true);
    // Covers more than one turn of the 0.5 s refresh, so the lines with a live source show current
    // values in the picture.
    Frames(40);
    const char* dir = std::getenv("SWARMLINE_SHOTS");
    // An unset or empty variable falls back to the current directory.
    const std::string path = std::string(dir && *dir ? dir : ".") + "/debug_panel.png";
    ASSERT_TRUE(window->SavePNG(path));
    std::printf("picture: %s\n", path.c_str());
    d.SetDebugActive(false);
    // UI, services and engine are shut down while the window still exists, since what they release
    // may need its graphics context. After the window is gone, engine and UI are started again,
    // because TearDown shuts the UI down once more and expects a running state.
    engine::ui::Shutdown();
    Velkora::ServiceLocator().Dispose();
    engine::Engine::Shutdown();
    window.reset();
    engine::Engine::Init({&clock, 1});
    engine::ui::Init();
}
