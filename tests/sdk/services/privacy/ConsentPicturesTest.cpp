// The terms window, the policy pages and the consent forms as a player meets them, driven by touches and
// saved as pictures.
#include <cstdio>

#include "../../SdkHarness.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "platform/ConsentStrings.h"
#include "platform/Files.h"
#include "platform/desktop/Window.h"
#include "platform/desktop/consent/LocalConsentPlatform.h"
#include "platform/desktop/webview/LocalWebView.h"
#include "sdk/core/Velkora.h"
#include "sdk/services/consent/ConsentManager.h"
#include "sdk/services/privacy/PrivacyPolicy.h"
#include "sdk/services/privacy/PrivacyWindow.h"
#include "sdk/services/web/InAppWebPresenter.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

using namespace velkora;
using platform::desktop::ConsentRegion;

namespace {

// Runs the SDK against an offscreen window, with the desktop consent platform and web view in
// place of a device's. Where no window can be opened the tests are skipped, not failed.
class ConsentPictures : public sdktest::SdkTest {
protected:
    bool UseShippedSettings() const override { return true; }
    std::unique_ptr<platform::desktop::Window> window;
    std::unique_ptr<platform::desktop::LocalConsentPlatform> consent;
    // Not owned: the maker hands the view over as a unique_ptr and keeps this pointer to the
    // latest one.
    platform::desktop::LocalWebView* webView = nullptr;

    void SetUp() override {
        SdkTest::SetUp();
        std::string error;
        window = platform::desktop::Window::Open({.width = 1080, .height = 1920, .offscreen = true}, error);
        if (!window) GTEST_SKIP() << "no GL: " << error;
        window->InstallRenderer();
        engine::ui::Init();
        platform::SetAssetFolder(sdktest::AssetsFolder());
        platform::SetWebViewMaker([this]() -> std::unique_ptr<platform::IWebViewWindow> {
            auto v = std::make_unique<platform::desktop::LocalWebView>();
            webView = v.get();
            return v;
        });
    }
    void TearDown() override {
        // The order matters. The services go first, while the platform and the web view maker they
        // were given still exist, and only then are those two taken away.
        Velkora::ServiceLocator().Dispose();
        platform::SetConsentPlatform(nullptr);
        platform::SetWebViewMaker(nullptr);
        // GoogleTest runs TearDown after a skipped SetUp too. Without a window the ui was never
        // initialised, so there is nothing to shut down.
        if (window) {
            consent.reset();
            engine::ui::Shutdown();
        }
        SdkTest::TearDown();
        // The window goes last, so whatever the base class releases still has the renderer's
        // context behind it.
        window.reset();
    }
    // Registers the modules by hand and starts the SDK. The consent platform is in place before
    // any module is configured, and the 30 frames give the first window or form time to appear.
    void Start(ConsentRegion region) {
        consent = std::make_unique<platform::desktop::LocalConsentPlatform>(region);
        platform::SetConsentPlatform(consent.get());
        AdMobConfiguration::Configure();
        VelkoraPrivacyPolicy::Setup();
        WebPresenterConfiguration::Configure();
        PrivacyPolicyModuleConfiguration::Configure();
        Velkora::Initialize();
        Frames(30);
    }
    // Runs one frame of pointer input: a point means the finger is down there, nullopt means it
    // lifts. Lifting needs a position as well, so the finger goes up where it was last seen.
    void Touch(std::optional<engine::Vec2> p) {
        engine::Input::BeginFrame();
        if (p)
            engine::Input::FeedPointer(0, *p, true);
        else
            engine::Input::FeedPointer(0, last, false);
        if (p) last = *p;
        Frame();
    }
    /// A player's tap on the middle of a widget.
    void Tap(const engine::Component& widget) {
        // The canvas rectangle is given by its corner and size: one with x 100 and width 200 is
        // touched at x 200.
        engine::Rect r = widget.GetComponent<engine::ui::RectTransform>()->CanvasBounds();
        engine::Vec2 c{r.x + r.width / 2, r.y + r.height / 2};
        // Down for two frames and up in the third, so the press and the release fall in different
        // frames. The 20 frames after that let whatever the tap opened settle.
        Touch(c);
        Touch(c);
        Touch(std::nullopt);
        Frames(20);
    }
    void Picture(const char* name) {
        // With the variable unset or empty the picture lands in the working directory, as
        // "./privacy_window.png".
        const char* dir = std::getenv("SWARMLINE_SHOTS");
        const std::string path = std::string(dir && *dir ? dir : ".") + "/" + name;
        ASSERT_TRUE(window->SavePNG(path));
        std::printf("picture: %s\n", path.c_str());
    }
    // Null when no privacy service is bound or its window is not up, so a test can assert either
    // state. The static cast relies on PrivacyPolicyService being the class bound to the
    // interface.
    PrivacyPolicyController* Controller() {
        auto s =
            std::static_pointer_cast<PrivacyPolicyService>(Velkora::ServiceLocator().Resolve<IPrivacyPolicyService>());
        engine::GameObject* w = s ? s->Window().Get() : nullptr;
        return w ? w->GetComponent<PrivacyPolicyController>() : nullptr;
    }
    engine::Vec2 last{0};
};

// Returns the first button under root whose text equals the label exactly, case included, or null
// if there is none.
engine::ui::Button* ButtonLabelled(engine::GameObject& root, std::string_view label) {
    for (auto* b : root.GetComponentsInChildren<engine::ui::Button>()) {
        auto* t = b->gameObject().GetComponentInChildren<engine::ui::Text>(true);
        if (t && t->text == label) return b;
    }
    return nullptr;
}

}  // namespace

TEST_F(ConsentPictures, GdprFirstStartWindowLinksAndForm) {
#if defined(__SANITIZE_ADDRESS__)
    // LeakSanitizer ignores what this thread allocates while the object lives, that is until the
    // test body ends.
    __lsan::ScopedDisabler driverAllocations;
#endif
    Start(ConsentRegion::Gdpr);
    ASSERT_TRUE(Controller());
    PrivacyWindowView* view = Controller()->CurrentView();
    ASSERT_TRUE(view);
    // The window is 1080 by 1920, so the portrait layout is the one in use.
    EXPECT_EQ(view, Controller()->_portraitWindow.Get());
    // Text that sizes itself may not end up above its own maximum; the 0.01 allows for rounding.
    for (auto* t : {view->_headerText.Get(), view->_descriptionText.Get()})
        EXPECT_LT(t->ShownSize(), t->maxSize + 0.01f);
    Picture("privacy_window.png");

    // The privacy link opens the local page over the window; its close button closes it.
    Tap(*view->_privacyLinkButton);
    ASSERT_TRUE(webView && webView->Shown());
    EXPECT_EQ(webView->Title(), "Privacy Policy");
    Picture("policy_privacy_page.png");
    auto web = Velkora::ServiceLocator().Resolve<IWebView>();
    ASSERT_TRUE(ButtonLabelled(*webView->Root(), "CLOSE"));
    Tap(*ButtonLabelled(*webView->Root(), "CLOSE"));
    EXPECT_FALSE(static_cast<InAppWebPresenter&>(*web).IsWebViewActive());
    // The second link is tapped only after the first page is closed, because the presenter refuses
    // a page while another one shows.
    Tap(*view->_termsLinkButton);
    EXPECT_EQ(webView->Title(), "Terms of Use");
    Picture("policy_terms_page.png");
    Tap(*ButtonLabelled(*webView->Root(), "CLOSE"));

    Tap(*view->_acceptButton);
    // The text shown in this region is the TCF one, so accepting it stores both keys. Accepting
    // the plain text would store the first one only.
    EXPECT_EQ(prefs.GetInt("VelkoraGDPR", 0), 1);
    EXPECT_EQ(prefs.GetInt("VelkoraTcfGDPR", 0), 1);
    ASSERT_TRUE(consent->Form());
    Frames(20);
    Picture("consent_gdpr_form.png");
    // Choices count from 0 and TCF purposes from 1, so switching on 0 and 6 must come back from
    // the stored string as purposes 1 and 7.
    consent->SetChoice(0, true);
    consent->SetChoice(6, true);
    Tap(*ButtonLabelled(*consent->Form(), "SAVE CHOICES"));
    ASSERT_TRUE(RunUntil([] { return Velkora::IsInitialized(); }));
    platform::TcfDecodeResult tcf = platform::DecodeTcf(prefs.GetString(platform::IabKeys::TcString));
    ASSERT_TRUE(tcf.Ok()) << tcf.Error;
    EXPECT_EQ(tcf.PurposesConsent, (std::vector<int>{1, 7}));
    // The fallback of -1 keeps a key that was never written from passing as an answer.
    EXPECT_EQ(prefs.GetInt(platform::IabKeys::GdprApplies, -1), 1);
    EXPECT_TRUE(platform::DecodeGpp(prefs.GetString(platform::IabKeys::GppString)).Ok());
    EXPECT_EQ(consent->GetConsentStatus(), platform::ConsentStatus::Obtained);

    // The settings screen reopens it.
    ASSERT_TRUE(VelkoraPrivacyPolicy::IsConsentFormAvailable());
    VelkoraPrivacyPolicy::ShowUpdateConsentForm();
    Frames(10);
    ASSERT_TRUE(consent->Form());
    EXPECT_TRUE(consent->Choices()[6]) << "the form shows the stored choice";
    Tap(*ButtonLabelled(*consent->Form(), "REJECT ALL"));
    // Rejecting replaces the stored string: purposes 1 and 7 from the first form must be gone.
    EXPECT_TRUE(platform::DecodeTcf(prefs.GetString(platform::IabKeys::TcString)).PurposesConsent.empty());
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(ConsentPictures, UsForm) {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler driverAllocations;
#endif
    prefs.SetInt("VelkoraGDPR", 1);
    Start(ConsentRegion::Us);
    ASSERT_FALSE(Controller()) << "accepted before, and the US form needs no TCF text";
    // The form may need longer than the frames Start allows, so the test waits for it before
    // taking the picture.
    ASSERT_TRUE(RunUntil([this] { return consent->Form() != nullptr; }));
    Frames(20);
    Picture("consent_us_form.png");
    // Only the first switch is turned on. In the stored values 1 means opted out and 2 means not
    // opted out, so sale reads 1 and sharing 2.
    consent->SetChoice(0, true);
    Tap(*ButtonLabelled(*consent->Form(), "SAVE"));
    ASSERT_TRUE(RunUntil([] { return Velkora::IsInitialized(); }));
    EXPECT_EQ(prefs.GetInt("Velkora.UsPrivacy.SaleOptOut", -1), 1);
    EXPECT_EQ(prefs.GetInt("Velkora.UsPrivacy.SharingOptOut", -1), 2);
    // Section 7 of a GPP string is the US National one.
    EXPECT_EQ(prefs.GetString(platform::IabKeys::GppSid), "7");
    EXPECT_EQ(NewErrors(), 0);
}
