/*
 * Drives the privacy module from start-up to the stored acceptance, against a fake consent
 * platform whose answers the tests choose and an analytics service that records the closed forms.
 * A test sets the region and the fake's answers first and then calls Start, which registers the
 * modules and initialises the SDK. From there it can accept in the window, dismiss the form and
 * read the outcome from the prefs, the recorded lists and the log. Whatever should shape the first
 * request has to be set before Start, because the SDK asks the platform while starting.
 */
#include "../../SdkHarness.h"
#include "../consent/FakeConsentPlatform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "platform/ConsentStrings.h"
#include "sdk/analytics/Categories.h"
#include "sdk/core/Initialization.h"
#include "sdk/core/Velkora.h"
#include "sdk/services/consent/ConsentManager.h"
#include "sdk/services/privacy/PrivacyPolicy.h"
#include "sdk/services/privacy/PrivacyWindow.h"

using namespace velkora;
using platform::ConsentStatus;
using platform::PrivacyOptionsRequirement;

namespace {

/// Records what the analytics would receive of the consent forms.
struct ConsentAnalytics final : IUserAnalyticsService {
    // Form numbers in the order they arrived, one list for each kind of form. Tests compare a
    // whole list, so a form reported twice shows up.
    std::vector<int> cmp, us;
    // Sale first, then sharing. Filled together with us, so equal indexes belong to the same form.
    std::vector<std::pair<std::optional<bool>, std::optional<bool>>> usOptOuts;
    const IUserAnalyticsInfo& UserAnalyticsInfo() const override { return info; }
    void SendUserInfo() override {}
    void SendVelkoraSdkInitialized(const IVelkoraInitInfo&) override {}
    void SendCmpClosed(const CmpFormInfo& i) override { cmp.push_back(i.FormNumber); }
    void SendUsPrivacyClosed(const UsPrivacyFormInfo& i) override {
        us.push_back(i.FormNumber);
        usOptOuts.emplace_back(i.SaleOptOut, i.SharingOptOut);
    }
    void SendTryShowUpdateCmp(int) override {}
    void SendTryShowUpdateUsPrivacy(int) override {}
    void RegisterConversionSource(std::shared_ptr<IConversionSource>) override {}
    // Handed out by reference above, so it has to live as long as the service.
    velkora::UserAnalyticsInfo info;
};

/// Stands for the analytics module: ready once the privacy module has finished.
class AnalyticsStandIn final : public AbstractModuleInstaller {
public:
    ModuleType Module() const override { return ModuleType::Analytics; }
    std::string_view TypeName() const override { return "AnalyticsStandIn"; }
    // Marks itself initialised and returns without waiting a frame, so it adds no delay of its own
    // to start-up.
    engine::Routine Initialize() override {
        SetInitialized();
        co_return;
    }

protected:
    void InstallModule() override {}
};

class PrivacyFlow : public sdktest::SdkTest {
protected:
    // The platform layer holds only a raw pointer to this, set in SetUp. TearDown therefore
    // disposes the services and clears the pointer before the member is destroyed.
    sdktest::FakeConsentPlatform consent;
    std::shared_ptr<ConsentAnalytics> analytics = std::make_shared<ConsentAnalytics>();
    // Read by Start, so a test that wants no consent module clears it before that call.
    bool withConsentModule = true;

    void SetUp() override {
        SdkTest::SetUp();
        engine::Screen::SetWindowSize(1080, 1920);
        engine::ui::Init();
        platform::SetConsentPlatform(&consent);
    }
    void TearDown() override {
        Velkora::ServiceLocator().Dispose();
        platform::SetConsentPlatform(nullptr);
        engine::ui::Shutdown();
        SdkTest::TearDown();
    }
    // The pair decides which form the SDK picks: Required with Required leads to the TCF form,
    // NotRequired with Required to the US one.
    void Region(ConsentStatus s, PrivacyOptionsRequirement r) {
        consent.answerStatus = s;
        consent.answerRequirement = r;
    }
    void Start() {
        IServiceLocator& l = Velkora::ServiceLocator();
        if (withConsentModule) AdMobConfiguration::Configure();
        VelkoraPrivacyPolicy::Setup();
        PrivacyPolicyModuleConfiguration::Configure();
        l.AddInstaller(std::make_shared<AnalyticsStandIn>());
        // Bound before Initialize, so the modules find the recording service from their first step
        // on.
        l.Bind<IUserAnalyticsService>().FromInstance(analytics);
        Velkora::Initialize();
        Frames(3);
    }
    // Dereferences whatever Resolve returns, so it is meant for use after Start has configured the
    // module.
    PrivacyPolicyService& Service() {
        return static_cast<PrivacyPolicyService&>(*Velkora::ServiceLocator().Resolve<IPrivacyPolicyService>());
    }
    // Looked up anew at each call, because the window is destroyed soon after it is accepted.
    // Don't keep the pointer across frames; null means that no window is up.
    PrivacyPolicyController* Window() {
        engine::GameObject* w = Service().Window().Get();
        return w ? w->GetComponent<PrivacyPolicyController>() : nullptr;
    }
    void TapAccept() {
        Frames(1);  // the window lays itself out when it starts
        ASSERT_TRUE(Window() && Window()->CurrentView());
        // Fires the click handler directly instead of feeding a touch, so hit testing plays no
        // part in these tests.
        Window()->CurrentView()->_acceptButton->onClick.Invoke();
        Frames(2);
    }
    // Tells whether the init observer holds a record of this name for the privacy module. A module
    // without an entry gives false as well.
    bool Timed(std::string_view name) {
        auto observer = std::dynamic_pointer_cast<IVelkoraInitInfo>(Velkora::ServiceLocator().Resolve<IInitObserver>());
        const auto& infos = observer->ModuleInfos();
        auto it = infos.find(ModuleType::PrivacyPolicy);
        if (it == infos.end()) return false;
        for (const auto& r : it->second.Records)
            if (r.Name == name) return true;
        return false;
    }
    // The -1 stands for a missing key, which lets a test tell "never written" from a stored 0.
    int Pref(std::string_view key) { return static_cast<int>(prefs.GetInt(key, -1)); }
};

}  // namespace

TEST_F(PrivacyFlow, FirstStartInAGdprRegionShowsTheWindowThenTheForm) {
    Region(ConsentStatus::Required, PrivacyOptionsRequirement::Required);
    consent.tcfOnClose = platform::EncodeTcf({.CreatedDeciseconds = 17'600'000'000, .PurposesConsent = {1, 2}});
    Start();
    // The form loads while the window is up, the user not tagged as under age.
    ASSERT_TRUE(consent.lastParameters);
    EXPECT_FALSE(consent.lastParameters->TagForUnderAgeOfConsent);
    EXPECT_EQ(consent.loads, 1);
    ASSERT_TRUE(Service().IsWindowShown());
    ASSERT_TRUE(Window());
    EXPECT_TRUE(Window()->ShowsTcfText());
    // Loading and showing are separate steps: the form is ready by now but must wait for the
    // window to be accepted.
    EXPECT_EQ(consent.shows, 0);
    Frames(30);
    EXPECT_FALSE(Velkora::IsInitialized()) << "start-up waits for the player";

    TapAccept();
    EXPECT_EQ(Pref("VelkoraGDPR"), 1);
    EXPECT_EQ(Pref("VelkoraTcfGDPR"), 1);
    EXPECT_TRUE(Timed("user_gdpr_time"));
    Frames(2);
    EXPECT_FALSE(Window()) << "the window is destroyed once accepted";
    ASSERT_TRUE(consent.FormShowing());
    consent.Dismiss();
    ASSERT_TRUE(RunUntil([] { return Velkora::IsInitialized(); }));
    // The pref holds the number of the next form, not of the last one: the first form is reported
    // as 1 and leaves 2 behind.
    EXPECT_EQ(Pref("Velkora.Cmp.FormNum"), 2);
    EXPECT_EQ(analytics->cmp, std::vector<int>{1}) << "sent once, when the analytics module was ready";
    EXPECT_TRUE(Timed("user_consent_time"));
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(PrivacyFlow, SecondStartAsksNothing) {
    // Both texts were accepted earlier and the platform reports consent as obtained, so nothing is
    // left to ask.
    prefs.SetInt("VelkoraGDPR", 1);
    prefs.SetInt("VelkoraTcfGDPR", 1);
    Region(ConsentStatus::Obtained, PrivacyOptionsRequirement::Required);
    Start();
    ASSERT_TRUE(RunUntil([] { return Velkora::IsInitialized(); }));
    EXPECT_FALSE(Window());
    EXPECT_EQ(consent.shows, 0);
    EXPECT_TRUE(Has("the initial consent form has already been passed"));
    // A time is recorded only for a step the player went through, so a start that asks nothing
    // leaves neither record.
    EXPECT_FALSE(Timed("user_gdpr_time"));
    EXPECT_FALSE(Timed("user_consent_time"));
    // The settings screen can still reopen the form.
    EXPECT_TRUE(VelkoraPrivacyPolicy::IsConsentFormAvailable());
    VelkoraPrivacyPolicy::ShowUpdateConsentForm();
    VelkoraPrivacyPolicy::ShowUpdateConsentForm();  // a second request while one runs is ignored
    Frames(3);
    EXPECT_EQ(consent.shows, 1);
    consent.Dismiss();
    Frames(2);
    // No form number was stored before this start, so the reopened form counts as number 1.
    EXPECT_EQ(analytics->cmp, std::vector<int>{1});
    EXPECT_EQ(Pref("Velkora.Cmp.FormNum"), 2);
}

// One way in which the consent platform can fail: set prepares the fake before Start, and logged
// is text that must then turn up in the log. As set is a plain function pointer, the lambdas below
// cannot capture anything.
struct FailureCase {
    // Becomes part of the test's name, so it has to be unique and free of spaces.
    const char* name;
    void (*set)(sdktest::FakeConsentPlatform&);
    const char* logged;
};
// The first two cases never answer, so only a time-out can end the wait; the last two answer with
// an error.
const FailureCase kFailures[] = {
    {"InfoNeverAnswers", [](sdktest::FakeConsentPlatform& c) { c.answersInfo = false; },
     "consent info update timed out"},
    {"LoadNeverAnswers", [](sdktest::FakeConsentPlatform& c) { c.answersLoad = false; }, "consent form load timed out"},
    {"LoadFails",
     [](sdktest::FakeConsentPlatform& c) {
         c.loadError = platform::ConsentFormError{3, "no fill"};
     },
     "consent form is not available"},
    {"ShowFails",
     [](sdktest::FakeConsentPlatform& c) {
         c.showError = platform::ConsentFormError{5, "dismissed"};
     },
     "was not passed after 3 attempts"},
};

// GoogleTest finds this through the argument's namespace. Without it a failing case would be
// printed as raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class PrivacyFlowFailure : public PrivacyFlow, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(PrivacyFlowFailure, StartUpEnds) {
    const FailureCase& c = GetParam();
    Region(ConsentStatus::Required, PrivacyOptionsRequirement::Required);
    c.set(consent);
    Start();
    int closed = 0;
    // The long limit leaves room for the cases where the window appears only after a time-out.
    ASSERT_TRUE(RunUntil([this] { return Window() != nullptr || Velkora::IsInitialized(); }, 60 * 12));
    // Subscribing before the tap is early enough, because the form is shown only after the player
    // accepts.
    if (auto m = Velkora::ServiceLocator().Resolve<IConsentManager>())
        m->OnConsentFormClosed().Add(Handler<>(this, [&] { ++closed; }));
    if (Window()) TapAccept();
    // Each round dismisses the form if one is up, as the SDK may try again: the ShowFails case
    // expects three attempts in the log. Ten rounds of 30 frames keep the loop to 300 frames.
    for (int i = 0; i < 10 && !Velkora::IsInitialized(); ++i) {
        if (consent.FormShowing()) consent.Dismiss();
        Frames(30);
    }
    EXPECT_TRUE(RunUntil([] { return Velkora::IsInitialized(); }, 60 * 30));
    EXPECT_TRUE(Has(c.logged));
    EXPECT_EQ(NewErrors(), 0);
    // Without an answered information request there is no form whose closing could be announced,
    // so the count is checked only in the other cases.
    if (consent.infoRequests && consent.answersInfo) {
        EXPECT_EQ(closed, 1) << "listeners that locked something for the form release it";
    }
    EXPECT_EQ(Pref("Velkora.Cmp.FormNum"), -1) << "no form was completed";
}

INSTANTIATE_TEST_SUITE_P(Cases, PrivacyFlowFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PrivacyFlow, UsRegionStoresTheOptOutsAndKeepsThemWhenAStringFailsToDecode) {
    Region(ConsentStatus::NotRequired, PrivacyOptionsRequirement::Required);
    consent.gppOnClose = platform::EncodeGppUsNational({.SaleOptOut = 1, .SharingOptOut = 2});
    Start();
    ASSERT_TRUE(Window());
    EXPECT_TRUE(Window()->ShowsTcfText()) << "a US user who never accepted sees the choices text";
    TapAccept();
    Frames(2);
    ASSERT_TRUE(consent.FormShowing());
    consent.Dismiss();
    ASSERT_TRUE(RunUntil([] { return Velkora::IsInitialized(); }));
    EXPECT_EQ(Pref("Velkora.UsPrivacy.FormNum"), 2);
    EXPECT_EQ(Pref("Velkora.UsPrivacy.SaleOptOut"), 1);
    EXPECT_EQ(Pref("Velkora.UsPrivacy.SharingOptOut"), 2);
    EXPECT_EQ(analytics->us, std::vector<int>{1});
    // The stored 1 and 2 reach the analytics as true and false.
    EXPECT_EQ(analytics->usOptOuts.back(), std::pair(std::optional(true), std::optional(false)));

    // A garbled string from the platform says nothing of the choice: the stored one stays.
    consent.gppOnClose = "DBABLA~C";
    VelkoraPrivacyPolicy::ShowUpdateConsentForm();
    Frames(3);
    ASSERT_TRUE(consent.FormShowing());
    consent.Dismiss();
    Frames(2);
    EXPECT_TRUE(Has("Failed to update UsPrivacyInfo: "));
    EXPECT_EQ(Pref("Velkora.UsPrivacy.SaleOptOut"), 1);
    EXPECT_EQ(Pref("Velkora.UsPrivacy.SharingOptOut"), 2);
    // The number goes up even though the answer could not be read, because a form was closed: 1 at
    // first, 2 after the first form, 3 now.
    EXPECT_EQ(Pref("Velkora.UsPrivacy.FormNum"), 3);

    // A string without the US National section does clear it.
    consent.gppOnClose = "DBACTMA~1Y--~BAQAAABA.QA";
    VelkoraPrivacyPolicy::ShowUpdateConsentForm();
    Frames(3);
    consent.Dismiss();
    Frames(2);
    // Unlike the garbled string, this one decodes and so counts as an answer. The stored 1 and 2
    // give way to -1, the value of a missing key.
    EXPECT_EQ(Pref("Velkora.UsPrivacy.SaleOptOut"), -1);
    EXPECT_EQ(Pref("Velkora.UsPrivacy.SharingOptOut"), -1);
}

TEST_F(PrivacyFlow, TheAcceptanceStoredIsThatOfTheTextShown) {
    // The information update answers only after its time-out, while the plain window is up: the form
    // type turns to the TCF one, but the player accepted the plain text.
    Region(ConsentStatus::Required, PrivacyOptionsRequirement::Required);
    consent.answersInfo = false;
    Start();
    ASSERT_TRUE(RunUntil([this] { return Window() != nullptr; }, 60 * 12));
    EXPECT_FALSE(Window()->ShowsTcfText());
    consent.AnswerInfo();
    // The late answer changes the form type but not the text of the window that is already up.
    EXPECT_EQ(Velkora::ServiceLocator().Resolve<IConsentManager>()->FormType(), ConsentFormType::Cmp);
    TapAccept();
    EXPECT_EQ(Pref("VelkoraGDPR"), 1);
    // The TCF key would claim that the player accepted a text never shown to them, so it must stay
    // unwritten.
    EXPECT_EQ(Pref("VelkoraTcfGDPR"), -1);
}

TEST_F(PrivacyFlow, WithoutAConsentModuleOnlyTheWindowDecides) {
    withConsentModule = false;
    Start();
    ASSERT_TRUE(Window());
    EXPECT_FALSE(Window()->ShowsTcfText());
    EXPECT_FALSE(VelkoraPrivacyPolicy::IsConsentFormAvailable());
    TapAccept();
    ASSERT_TRUE(RunUntil([] { return Velkora::IsInitialized(); }));
    EXPECT_EQ(Pref("VelkoraGDPR"), 1);
    EXPECT_EQ(Pref("VelkoraTcfGDPR"), -1);
    // The fake platform is installed here too, yet without the module nobody asks it anything.
    EXPECT_EQ(consent.infoRequests, 0);
}

TEST_F(PrivacyFlow, TheBootLoadersAcceptanceWithoutAConsentModuleShowsNoWindow) {
    withConsentModule = false;
    // The plain acceptance is enough here, as no consent module is there to call for the TCF text.
    prefs.SetInt("VelkoraGDPR", 1);
    Start();
    ASSERT_TRUE(RunUntil([] { return Velkora::IsInitialized(); }));
    EXPECT_FALSE(Service().Window());
}

TEST_F(PrivacyFlow, AnAbsentWindowTemplateFallsBackToTheBuiltInOne) {
    // The key exists but holds 0, which must count the same as a missing key.
    prefs.SetInt("VelkoraGDPR", 0);
    withConsentModule = false;
    // Set before Start, because the window is made from the template during start-up.
    PrivacyPolicySettings::Instance()._privacyPolicyTemplate = "NoSuchWindow";
    Start();
    ASSERT_TRUE(Window()) << "never accepted for the player";
    EXPECT_TRUE(Has("No window template NoSuchWindow"));
    // Gives the SDK time to move on by itself, which it must not do while the window is
    // unanswered.
    Frames(120);
    EXPECT_EQ(Pref("VelkoraGDPR"), 0);
    EXPECT_FALSE(Velkora::IsInitialized());
}

TEST_F(PrivacyFlow, WindowLayoutAndTexts) {
    withConsentModule = false;
    Start();
    ASSERT_TRUE(Window());
    PrivacyPolicyController& c = *Window();
    const float d = PrivacyPolicyController::kUnitsPerDensityPoint;
    // The limit itself still counts as portrait: 480 density points are not landscape, 481 are.
    EXPECT_FALSE(c.IsLandscapeWidth(480 * d));
    EXPECT_TRUE(c.IsLandscapeWidth(481 * d));
    EXPECT_FALSE(c.IsLandscapeWidth(engine::Screen::kWidth)) << "our portrait screen takes the portrait layout";
    EXPECT_EQ(c.CurrentView(), c._portraitWindow.Get());
    EXPECT_EQ(c.CurrentView()->_descriptionText->text, PrivacyPolicyTexts::Defaults().DefaultDescription);
    EXPECT_EQ(c.CurrentView()->_acceptButtonText->text, "Continue");

    // Popup size: a share of the view, cut to whole units, within the maximum.
    PrivacyWindowView& view = *c.CurrentView();
    auto* rt = view.GetComponent<engine::ui::RectTransform>();
    // The popup is sized from the view, so the view first fills its parent and gets a frame to
    // take a real size.
    rt->Stretch();
    Frames(1);
    const float viewWidth = rt->Size().x;
    // The share is chosen so that the view's width cancels out: it asks for 600.5 * 1.5 = 900.75
    // units, which the maximum then cuts to 600.
    view._widthRelativeToScreen = 600.5f / viewWidth * 1.5f;
    view._maxWidth = 600;
    view.UpdateViewSize();
    EXPECT_EQ(view._popupRect->sizeDelta.x, 600);
    // A maximum of 0 means no limit, so only the share and the cut to whole units apply: a view
    // 1001 units wide would give 900.9, cut to 900.
    view._maxWidth = 0;
    view._widthRelativeToScreen = 0.9f;
    view.UpdateViewSize();
    EXPECT_EQ(view._popupRect->sizeDelta.x, std::trunc(viewWidth * 0.9f));
}

TEST(PrivacyTexts, BlankTextsAreLoggedAndABlankTcfFollowUpTakesTheTcfText) {
    std::vector<std::string> lines;
    engine::Log::SetSink([&](engine::LogLevel, std::string_view t) { lines.emplace_back(t); });
    // The last argument is the follow-up text. Two spaces count as blank, and it takes the TCF
    // text without a line in the log.
    PrivacyPolicyTexts t("Hi", "plain", "tcf", "PP", "ToU", "Go", "  ");
    EXPECT_EQ(t.DefaultToTcfDescription, "tcf");
    EXPECT_TRUE(lines.empty());
    // The header and the terms link are blank here and the follow-up is left out. Only the two
    // blank ones are logged, in the order of the arguments.
    PrivacyPolicyTexts blank(" ", "plain", "tcf", "PP", "", "Go");
    // The sink writes to a local vector, so it is removed before the test can end, which the
    // ASSERT below might do early.
    engine::Log::SetSink({});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("Invalid text! Argument: header"), std::string::npos);
    EXPECT_NE(lines[1].find("Invalid text! Argument: termsOfUseLinkText"), std::string::npos);
    // A blank text is reported but kept as given, not replaced.
    EXPECT_EQ(blank.TermsOfUseLinkText, "");
}

TEST_F(PrivacyFlow, ALayoutChangeMovesTheButtonsAndKeepsTheTexts) {
    withConsentModule = false;
    Start();
    Frames(1);
    ASSERT_TRUE(Window());
    PrivacyPolicyController& c = *Window();
    PrivacyWindowView* portrait = c._portraitWindow.Get();
    PrivacyWindowView* landscape = c._landscapeWindow.Get();
    ASSERT_EQ(c.CurrentView(), portrait);
    // Our screen never reaches the landscape width; a lower threshold stands for a turned device.
    c._landscapeStartWidth = 300;
    // Called by hand to apply the new threshold at once.
    c.UpdateView();
    Frames(1);
    EXPECT_EQ(c.CurrentView(), landscape);
    EXPECT_FALSE(portrait->gameObject().ActiveSelf());
    EXPECT_TRUE(landscape->gameObject().ActiveSelf());
    EXPECT_EQ(landscape->_headerText->text, "Thanks for choosing this game");
    // A touch could not reach an inactive button, so the handler is fired directly. This shows
    // that it was taken off the old layout, not merely hidden along with it.
    portrait->_acceptButton->onClick.Invoke();
    Frames(1);
    EXPECT_EQ(Pref("VelkoraGDPR"), -1) << "the hidden layout's button no longer accepts";
    landscape->_acceptButton->onClick.Invoke();
    Frames(2);
    EXPECT_EQ(Pref("VelkoraGDPR"), 1);
}

TEST_F(PrivacyFlow, TextsSetByTheGameAreShownAndLaterOnesChangeThemInPlace) {
    withConsentModule = false;
    auto first =
        std::make_shared<PrivacyPolicyTexts>("Hallo", "Bitte lesen", "TCF", "Datenschutz", "Nutzung", "Weiter");
    PrivacyPolicyExtensions::SetPrivacyPolicyTexts(Velkora::GetConfiguration(), first);
    // The second call copies its texts into the object bound by the first instead of binding its
    // own, so whoever holds the first one sees the change.
    PrivacyPolicyExtensions::SetPrivacyPolicyTexts(
        Velkora::GetConfiguration(),
        std::make_shared<PrivacyPolicyTexts>("Bonjour", "Lisez", "TCF", "Confidentialité", "Conditions", "Continuer"));
    EXPECT_EQ(first->Header, "Bonjour") << "the bound object changes in place";
    Start();
    Frames(1);
    ASSERT_TRUE(Window());
    EXPECT_EQ(Window()->CurrentView()->_headerText->text, "Bonjour");
    EXPECT_EQ(Window()->CurrentView()->_acceptButtonText->text, "Continuer");
}
