/*
 * Checks the panel stack of the UI: opening, returning, payloads, panels made from templates and
 * single panels shown beside the stack, followed by two small components. The fixture places three
 * hidden panels under a canvas, offers two more ids as templates and records each announced panel
 * change. It then runs one frame, so a test body begins with START open and one change already
 * recorded. Destroyed panels need a further frame before the stack reads them as gone.
 */
#include "FlowFixture.h"
#include "foundation/misc/SmallComponents.h"
#include "platform/Display.h"
#include "platform/LinkOpener.h"

using namespace swarmline;
using foundationtest::FoundationTest;
using foundationtest::PopupPanel;
using foundationtest::RecordingPanel;

namespace {

const engine::Template kPopup{"TestPopupPanel",
                              [](engine::GameObject& root) { root.Add<PopupPanel>()._panelID = POPUP_MESSAGE; }};
const engine::Template kSettings{"TestSettingsPanel",
                                 [](engine::GameObject& root) { root.Add<RecordingPanel>()._panelID = SETTINGS; }};

}  // namespace

class PanelTest : public FoundationTest {
protected:
    UI* ui = nullptr;
    std::vector<RecordingPanel*> placed;
    std::vector<int> changes;
    int tag = 0;

    void SetUp() override {
        FoundationTest::SetUp();
        auto& canvas = engine::GameObject::Create("Canvas");
        ui = &canvas.Add<UI>();
        // The order fixes the index used by placed and Visible: 0 is START, 1 is GAMEPLAY and 2 is
        // WIN.
        for (int id : {START, GAMEPLAY, WIN}) {
            auto& o = engine::GameObject::Create("Panel" + std::to_string(id), &canvas.transform());
            auto& p = o.Add<RecordingPanel>();
            p._panelID = id;
            o.SetActive(false);
            ui->canvasPanels.push_back(&o);
            placed.push_back(&p);
        }
        // These two ids have no placed panel, so opening them has to build one from its template.
        ui->templatePanels = {&kPopup, &kSettings};
        // Attached before the first frame, so the opening of the initial panel is recorded too.
        ui->OnPanelChanged.Add(engine::Callback<int>::Free(&tag, [this](int id) { changes.push_back(id); }));
        Frame();  // start opens the first panel
    }
    bool Visible(int index) { return placed[index]->gameObject().ActiveSelf(); }
};

TEST_F(PanelTest, StartOpensTheInitialPanelAndReopeningTheTopShowsItAgain) {
    EXPECT_EQ(ui->CurrentPanelId(), START);
    EXPECT_TRUE(Visible(0));
    ui->Open(START, std::make_shared<DataProvider>(DataProvider{Payload(true), Payload(std::string("hi"))}));
    EXPECT_EQ(ui->StackSize(), 1);
    EXPECT_TRUE(Visible(0));
    // One show comes from the start and one from reopening, while the stack still holds a single
    // entry.
    EXPECT_EQ(placed[0]->shows, 2);
    EXPECT_TRUE(placed[0]->lastBool);
    EXPECT_EQ(placed[0]->lastText, "hi");
    EXPECT_EQ(changes, (std::vector<int>{START, START}));
}

TEST_F(PanelTest, OpeningAPanelBelowPopsDownToItAndBackFindsNothingThen) {
    ui->Open(GAMEPLAY);
    EXPECT_FALSE(Visible(0));  // hidden at once: the hide routine's first step deactivates it
    EXPECT_TRUE(Visible(1));
    // START is already at the bottom of the stack, so GAMEPLAY above it is popped and hidden
    // rather than START being stacked a second time.
    ui->Open(START);
    EXPECT_EQ(ui->StackSize(), 1);
    EXPECT_FALSE(Visible(1));
    EXPECT_TRUE(Visible(0));
    ui->Back();
    EXPECT_EQ(ui->CurrentPanelId(), START);

    ui->Open(GAMEPLAY);
    ui->Open(WIN);
    ui->Back();  // nearest below with another id: GAMEPLAY
    EXPECT_EQ(ui->CurrentPanelId(), GAMEPLAY);
    // The ids shown so far were START, GAMEPLAY, START, GAMEPLAY, WIN and GAMEPLAY again; the
    // history holds just the last two, the older first.
    EXPECT_EQ(ui->History(), (std::vector<int>{WIN, GAMEPLAY}));
}

TEST_F(PanelTest, PayloadsAreReadByType) {
    DataProvider data{Payload(true), Payload(std::string("text"))};
    EXPECT_TRUE(data.GetData<bool>());
    EXPECT_EQ(data.GetData<std::string>(), "text");
    // Values are matched by exact type and not converted: the stored true is not read as 1, and a
    // type that is absent gives its zero value.
    EXPECT_EQ(data.GetData<int>(), 0);
    EXPECT_EQ(DataProvider{}.GetData<float>(), 0.f);
}

TEST_F(PanelTest, TemplatesMakePanelsOnDemandAndDestroyablesAreMadeAnew) {
    ui->Open(POPUP_MESSAGE);
    auto* first = dynamic_cast<PopupPanel*>(ui->CreateSinglePanel(NONE));  // no template: nothing
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(ui->CurrentPanelId(), POPUP_MESSAGE);
    ui->Open(START);  // hides and destroys the popup
    // Lets the destruction take effect, so the next opening has to build a new popup.
    Frame();
    ui->Open(POPUP_MESSAGE);
    EXPECT_EQ(ui->CurrentPanelId(), POPUP_MESSAGE);
    EXPECT_EQ(NewErrors(), 0);

    // An id with neither a panel nor a template opens nothing but is still announced.
    changes.clear();
    ui->Open(HAMSTER_EVENT);
    EXPECT_EQ(changes, std::vector<int>{HAMSTER_EVENT});
    EXPECT_EQ(ui->CurrentPanelId(), NONE);  // the covered popup was destroyed: its stack entry reads as none
}

TEST_F(PanelTest, ASinglePanelLivesBesideTheStack) {
    changes.clear();
    // A single panel receives its payload like a stacked one, but neither joins the stack nor
    // announces a change.
    IPanel* settings = ui->CreateSinglePanel(SETTINGS, std::make_shared<DataProvider>(DataProvider{Payload(true)}));
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(dynamic_cast<RecordingPanel*>(settings)->lastBool);
    EXPECT_EQ(ui->CurrentPanelId(), START);
    EXPECT_EQ(ui->StackSize(), 1);
    EXPECT_TRUE(Visible(0));
    EXPECT_TRUE(changes.empty());
    // What sits on the start panel steps aside while it shows, and comes back once it is closed or gone.
    EXPECT_TRUE(ui->IsSinglePanelShown());
    // IPanel offers no game object here, so the test casts across to the component side of the
    // same panel.
    dynamic_cast<engine::Component*>(settings)->gameObject().SetActive(false);
    EXPECT_FALSE(ui->IsSinglePanelShown());
    settings = ui->CreateSinglePanel(SETTINGS);
    EXPECT_TRUE(ui->IsSinglePanelShown());
    engine::GameObject::Destroy(dynamic_cast<engine::Component*>(settings)->gameObject());
    Frame();
    EXPECT_FALSE(ui->IsSinglePanelShown());
}

TEST_F(PanelTest, DestroyedPanelsAndAnEmptyStackGiveNone) {
    engine::GameObject::Destroy(placed[0]->gameObject());
    Frame();
    EXPECT_EQ(ui->CurrentPanelId(), NONE);
    ui->Back();       // nothing below: does nothing
    ui->Open(START);  // its panel is gone and no template has the id
    EXPECT_EQ(ui->CurrentPanelId(), NONE);
    // The dead entry does not block the stack: a panel that still exists opens over it as usual.
    ui->Open(GAMEPLAY);
    EXPECT_EQ(ui->CurrentPanelId(), GAMEPLAY);
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(PanelTest, RatingOpensTheStorePageOnceAndBothButtonsGoBack) {
    auto& o = engine::GameObject::Create("RateUs");
    auto& window = engine::GameObject::Create("Window", &o.transform());
    window.SetActive(false);
    // The object stays inactive until the window and address are set, so activation, which opens
    // the window, finds both in place.
    o.SetActive(false);
    auto& rate = o.Add<RateUsComponent>();
    rate.window = &window;
    rate.googlePlayUrl = "https://play.example.com/store/apps/details?id=swarmline";
    o.SetActive(true);
    EXPECT_TRUE(window.ActiveSelf());

    // Puts GAMEPLAY over START, so that going back has a panel to return to; this is repeated
    // before each click.
    ui->Open(GAMEPLAY);
    rate.OnClickRateUs();
    EXPECT_EQ(platform::RecordedLinks().Opened(), std::vector<std::string>{rate.googlePlayUrl});
    EXPECT_EQ(ui->CurrentPanelId(), START);

    // A stored address that is not a web link opens nothing, and the panel still goes back.
    ui->Open(GAMEPLAY);
    rate.googlePlayUrl = "file:///etc/passwd";
    rate.OnClickRateUs();
    // The count stays at one from the first click, which shows that the refused address was not
    // passed on.
    EXPECT_EQ(platform::RecordedLinks().Opened().size(), 1u);
    EXPECT_EQ(ui->CurrentPanelId(), START);

    ui->Open(GAMEPLAY);
    rate.OnClickClose();
    EXPECT_EQ(ui->CurrentPanelId(), START);
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(PanelTest, TheFrameRateComponentSetsTheTargetRateAndKeepsTheScreenOn) {
    auto& o = engine::GameObject::Create("Camera");
    o.SetActive(false);
    // The rate is set while the object is inactive, so activation applies 45 and not the
    // component's default.
    o.Add<CameraTargetFrameRate>().TARGET_FRAME_RATE = 45;
    o.SetActive(true);
    EXPECT_EQ(platform::Display().TargetFrameRate(), 45);
    EXPECT_TRUE(platform::Display().KeepScreenOn());
}
