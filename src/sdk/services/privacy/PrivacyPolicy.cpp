/*
 * Runs the privacy step at start-up and offers it to the game afterwards. The module installer
 * binds the service, whose InitializeGDPR prepares the consent manager, waits for the player to
 * accept in the window and only then shows the consent form. Acceptance is stored in the platform
 * preferences, next to a flag that lasts for this run only. The static facade resolves and caches
 * the services on demand, ignores calls while they are missing, and passes on the closing of the
 * consent form as its own event.
 */
#include "sdk/services/privacy/PrivacyPolicy.h"

#include <fmt/core.h>

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "platform/Preferences.h"
#include "sdk/core/HostComponents.h"
#include "sdk/core/Velkora.h"
#include "sdk/services/consent/ConsentManager.h"
#include "sdk/services/privacy/PrivacyWindow.h"

namespace velkora {
namespace {

// An empty string counts as blank, since the loop never runs. The cast matters: isspace is
// undefined for negative values, which bytes of UTF-8 text can be where char is signed.
bool Blank(const std::string& s) {
    for (char c : s)
        if (!std::isspace(static_cast<unsigned char>(c))) return false;
    return true;
}

// A key that was never written reads as 0, so the player counts as not having accepted.
bool Stored(std::string_view key) { return platform::Prefs().GetInt(key, 0) != 0; }
void Store(std::string_view key) {
    platform::Prefs().SetInt(key, 1);
    // Written out at once, so that the acceptance is not lost if the process ends soon after.
    platform::Prefs().Flush();
}

// Takes the getter as a member pointer so that both log fields share one null check. Without a
// manager the text is empty, which the log can tell from "False".
std::string OptionalFlag(IConsentManager* m, bool (IConsentManager::*f)() const) {
    if (!m) return {};
    return (m->*f)() ? "True" : "False";
}

}  // namespace

// ---- texts and settings ----

PrivacyPolicyTexts::PrivacyPolicyTexts(std::string header, std::string defaultDescription, std::string tcfDescription,
                                       std::string privacyPolicyLinkText, std::string termsOfUseLinkText,
                                       std::string acceptButton, std::string defaultToTcfDescription) {
    FillTexts(std::move(header), std::move(defaultDescription), std::move(tcfDescription),
              std::move(privacyPolicyLinkText), std::move(termsOfUseLinkText), std::move(acceptButton),
              std::move(defaultToTcfDescription));
}

PrivacyPolicyTexts PrivacyPolicyTexts::Defaults() {
    // These are std::string because the texts below are joined with +, which does not work between
    // two plain literals.
    static const std::string kRead =
        "Please read our Terms of Use, which sets out the terms of use of this game, and our Privacy Policy, which "
        "explains what information of yours we process, how we process your information, the privacy rights "
        "available to you, and instructions on exercising such privacy rights.\n\n";
    static const std::string kChoices =
        "Tap the \u201cContinue\u201d button to select your privacy choices before you start the game. You can "
        "change your selection later in the Privacy Settings section in the game settings menu.\n\nBy tapping the "
        "\u201cContinue\u201d button and setting up your privacy choices, you confirm that you acknowledge and accept "
        "our Terms of Use and Privacy Policy.";
    return PrivacyPolicyTexts(
        "Thanks for choosing this game",
        kRead +
            "By tapping the \u201cContinue\u201d button, you confirm that you acknowledge and accept our Terms of "
            "Use and Privacy Policy.",
        kRead + kChoices, "Privacy Policy", "Terms of Use", "Continue",
        "To be consistent with data protection laws in the EU, we are asking you to take a moment to review our "
        "Terms of Use, which sets out the terms of use of this game, and our Privacy Policy, which explains what "
        "information of yours we process, how we process your information, the privacy rights available to you, "
        "and instructions on exercising such privacy rights.\n\n" +
            kChoices);
}

void PrivacyPolicyTexts::FillTexts(std::string header, std::string defaultDescription, std::string tcfDescription,
                                   std::string privacyPolicyLinkText, std::string termsOfUseLinkText,
                                   std::string acceptButton, std::string defaultToTcfDescription) {
    // Points at the parameters themselves, so the check has to come before they are moved from.
    // The seventh text is left out because it has a fallback.
    const std::pair<const std::string*, const char*> checked[] = {
        {&header, "header"},
        {&defaultDescription, "defaultDescription"},
        {&tcfDescription, "tcfDescription"},
        {&privacyPolicyLinkText, "privacyPolicyLinkText"},
        {&termsOfUseLinkText, "termsOfUseLinkText"},
        {&acceptButton, "acceptButton"},
    };
    // A blank text is reported but still stored; the log entry is the only consequence.
    for (auto [text, name] : checked)
        if (Blank(*text)) Velkora::Logger().LogError(std::string("Invalid text! Argument: ") + name);
    // Must stay ahead of the moves: after them tcfDescription would no longer hold the text to
    // copy.
    if (Blank(defaultToTcfDescription)) defaultToTcfDescription = tcfDescription;
    Header = std::move(header);
    DefaultDescription = std::move(defaultDescription);
    TcfDescription = std::move(tcfDescription);
    PrivacyPolicyLinkText = std::move(privacyPolicyLinkText);
    TermsOfUseLinkText = std::move(termsOfUseLinkText);
    AcceptButton = std::move(acceptButton);
    DefaultToTcfDescription = std::move(defaultToTcfDescription);
}

// The strings are passed by value, so the source keeps its texts, and even filling an object from
// itself works.
void PrivacyPolicyTexts::FillTexts(const PrivacyPolicyTexts& o) {
    FillTexts(o.Header, o.DefaultDescription, o.TcfDescription, o.PrivacyPolicyLinkText, o.TermsOfUseLinkText,
              o.AcceptButton, o.DefaultToTcfDescription);
}

void PrivacyPolicySettings::Read(const Dictionary& d) {
    ReadField(d, "_privacyPolicyTemplate", _privacyPolicyTemplate);
    ReadField(d, "_privacyPolicyLink", _privacyPolicyLink);
    ReadField(d, "_termsLink", _termsLink);
    ReadField(d, "_iosPrivacyPolicyLink", _iosPrivacyPolicyLink);
    ReadField(d, "_iosTermsLink", _iosTermsLink);
    ReadField(d, "_androidPrivacyPolicyLink", _androidPrivacyPolicyLink);
    ReadField(d, "_androidTermsLink", _androidTermsLink);
}

void PrivacyPolicySettings::SetPrivacyPolicyTexts(std::shared_ptr<PrivacyPolicyTexts> texts) {
    // A null is refused, so the texts set before stay in use.
    if (!texts) {
        Velkora::Logger().LogError("Texts overrides object is null!");
        return;
    }
    _texts = std::move(texts);
}

// ---- the service ----

void PrivacyPolicyService::ResolveDependencies(IServiceLocator&) {
    _privacyPolicySettings = &PrivacyPolicySettings::Instance();
}

std::string PrivacyPolicyService::PrivacyPolicyLink() const {
    return PrivacyPolicySettings::Instance().AndroidPrivacyPolicyLink();
}
std::string PrivacyPolicyService::TermsOfUseLink() const {
    return PrivacyPolicySettings::Instance().AndroidTermsLink();
}
bool PrivacyPolicyService::IsGdprAccepted() const { return Stored(PrivacyPolicyConstants::GdprKey); }
bool PrivacyPolicyService::IsTcfGdprAccepted() const { return Stored(PrivacyPolicyConstants::TcfGdprKey); }

// With a Cmp form the TCF acceptance is needed even if the plain one is stored; with a US form it
// is needed only when neither is stored. Before InitializeGDPR has found a manager the answer is
// no.
bool PrivacyPolicyService::IsTcfGdprNeeded() const {
    if (IsTcfGdprAccepted() || !_consentManager) return false;
    ConsentFormType type = _consentManager->FormType();
    return type == ConsentFormType::Cmp || (type == ConsentFormType::UsPrivacyOptions && !IsGdprAccepted());
}

void PrivacyPolicyService::AcceptPrivacyPolicy() {
    // Marks acceptance in this run, which the wait in ShowGdpr requires besides the stored key.
    _isGdprWindowConfirmed = true;
    Store(PrivacyPolicyConstants::GdprKey);
}
// Stores its own key and nothing else. It does not end the wait in ShowGdpr, so
// AcceptPrivacyPolicy has to be called as well.
void PrivacyPolicyService::AcceptTcfPrivacyPolicy() { Store(PrivacyPolicyConstants::TcfGdprKey); }

void PrivacyPolicyService::OpenPrivacyPolicyLink() {
    // The presenter is set in InitializeGDPR, so before that a tap on a link does nothing.
    if (_webPresenter) _webPresenter->Show(PrivacyPolicyLink());
}
void PrivacyPolicyService::OpenTermsOfUseLink() {
    if (_webPresenter) _webPresenter->Show(TermsOfUseLink());
}

engine::Routine PrivacyPolicyService::InitializeGDPR() {
    IServiceLocator& locator = Velkora::ServiceLocator();
    _consentManager = locator.Resolve<IConsentManager>();
    _webPresenter = Velkora::WebPresenter();
    _initObserver = locator.Resolve<IInitObserver>();
    // Without a consent manager there is no form to load or show, but the player still has to
    // accept the policy.
    if (!_consentManager) {
        co_await ShowGdpr();
        co_return;
    }
    // The form type is read only after this has finished, as both the loading below and the choice
    // to show the window depend on it.
    co_await _consentManager->Initialize();
    ConsentFormType type = _consentManager->FormType();
    if (type == ConsentFormType::UsPrivacyOptions || type == ConsentFormType::Cmp) {
        // Started on the runner instead of awaited, so the form can load while the player is
        // reading the window. Without a runner this step is skipped.
        if (auto runner = locator.Resolve<IRoutineRunner>()) runner->Run(_consentManager->LoadConsentForm());
    }
    co_await ShowGdpr();
    // Comes after the window, so the consent form is not requested until the policy has been
    // accepted.
    co_await _consentManager->ShowInitialConsentForm();
}

engine::Routine PrivacyPolicyService::ShowGdpr() {
    Velkora::Logger().LogInfo([this] {
        return fmt::format(
            "GDPR window decision: IsGdprAccepted: {}, IsTcfGdprAccepted: {}, IsUserConsentMutable: {}, "
            "IsUserConsentRequired: {}",
            IsGdprAccepted() ? "True" : "False", IsTcfGdprAccepted() ? "True" : "False",
            OptionalFlag(_consentManager.get(), &IConsentManager::IsUserConsentMutable),
            OptionalFlag(_consentManager.get(), &IConsentManager::IsUserConsentRequired));
    });
    // A returning player with the plain key stored passes straight through for a US form, but sees
    // the window for a Cmp form until the TCF key is stored too.
    if (IsGdprAccepted() && !IsTcfGdprNeeded()) co_return;
    Velkora::Logger().LogInfo("Request GDPR");
    // The 0 is never reported: the same observer is checked again before the time is passed on.
    float start = _initObserver ? _initObserver->CurrentTime() : 0.0f;
    _window =
        privacy::CreatePrivacyWindow(_privacyPolicySettings ? _privacyPolicySettings->PrivacyPolicyTemplate() : "");
    _windowShown = true;
    // The player must accept in this run: a stored acceptance alone does not end the wait.
    while (!(IsGdprAccepted() && _isGdprWindowConfirmed)) co_await engine::NextFrame{};
    _windowShown = false;
    // The window may be gone by now, so it is looked up again before being destroyed.
    if (engine::GameObject* window = _window.Get()) engine::GameObject::Destroy(*window);
    _window.Reset();
    if (_initObserver) _initObserver->SetModuleUnitInitTime(ModuleType::PrivacyPolicy, "user_gdpr_time", start, true);
}

// ---- module ----

void PrivacyPolicyModuleInstaller::InstallModule() {
    IServiceLocator& locator = ServiceLocator();
    locator.Bind<IPrivacyPolicyService>().AsSingleton<PrivacyPolicyService>();
    locator.Bind<privacy::IConsentInfoFactory>().AsSingleton<privacy::ConsentInfoFactory>();
}

engine::Routine PrivacyPolicyModuleInstaller::Initialize() {
    if (!_service) _service = ServiceLocator().Resolve<IPrivacyPolicyService>();
    if (_service) co_await _service->InitializeGDPR();
    // Reached only when the whole flow has ended, so the module stays uninitialised while the
    // player has yet to accept. A missing service does not block it.
    SetInitialized();
}

void PrivacyPolicyModuleConfiguration::Configure() {
    Velkora::ServiceLocator().AddInstaller(std::make_shared<PrivacyPolicyModuleInstaller>());
}

void PrivacyPolicyExtensions::SetPrivacyPolicyTexts(Configuration&, std::shared_ptr<PrivacyPolicyTexts> texts) {
    if (!texts) return;
    IServiceLocator& locator = Velkora::ServiceLocator();
    if (auto bound = locator.Resolve<PrivacyPolicyTexts>()) {
        // Fills the bound object instead of replacing it, so code already holding that object sees
        // the new texts.
        bound->FillTexts(*texts);
        return;
    }
    locator.Bind<PrivacyPolicyTexts>().FromInstance(std::move(texts));
}

// ---- facade ----

namespace {
// Everything the static facade remembers, kept in one object so that a process reset can clear it
// in a single assignment.
struct FacadeState {
    std::shared_ptr<IConsentManager> consentManager;
    std::shared_ptr<IPrivacyPolicyService> privacyPolicyService;
    engine::Event<> onConsentFormClosed;
};
FacadeState& Facade() {
    static FacadeState state;
    // The static makes the reset hook register once, on first use. The hook drops the cached
    // services and the event's handlers, so later calls resolve afresh and listeners must
    // subscribe again.
    [[maybe_unused]] static const bool reset =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { state = {}; });
    return state;
}
// Only the addresses matter, as keys for adding and removing handlers. Both hold 0, yet they are
// separate objects and so have different addresses.
constexpr char kInitStartedTag = 0, kFormClosedTag = 0;
}  // namespace

engine::Event<>& VelkoraPrivacyPolicy::OnConsentFormClosed() { return Facade().onConsentFormClosed; }

IConsentManager* VelkoraPrivacyPolicy::ConsentManager() {
    FacadeState& f = Facade();
    // A failed lookup is not remembered, so a manager bound later is still found.
    if (!f.consentManager) f.consentManager = Velkora::ServiceLocator().Resolve<IConsentManager>();
    return f.consentManager.get();
}
IPrivacyPolicyService* VelkoraPrivacyPolicy::PrivacyPolicyService() {
    FacadeState& f = Facade();
    if (!f.privacyPolicyService) f.privacyPolicyService = Velkora::ServiceLocator().Resolve<IPrivacyPolicyService>();
    return f.privacyPolicyService.get();
}

bool VelkoraPrivacyPolicy::IsConsentFormAvailable() {
    IConsentManager* m = ConsentManager();
    return m && m->IsPrivacySettingsAvailable();
}
void VelkoraPrivacyPolicy::ShowUpdateConsentForm() {
    if (IConsentManager* m = ConsentManager()) m->TryShowUpdateConsentForm();
}
void VelkoraPrivacyPolicy::ResetConsentFormStatus() {
    if (IConsentManager* m = ConsentManager()) m->ResetConsentStatus();
}
void VelkoraPrivacyPolicy::ShowPrivacyPolicy() {
    if (IPrivacyPolicyService* s = PrivacyPolicyService()) s->OpenPrivacyPolicyLink();
}
void VelkoraPrivacyPolicy::ShowTermsOfUse() {
    if (IPrivacyPolicyService* s = PrivacyPolicyService()) s->OpenTermsOfUseLink();
}

// Only subscribes; the consent manager is looked up when initialisation starts, so it need not be
// bound yet when this runs.
void VelkoraPrivacyPolicy::Setup() {
    Velkora::OnInitializationStarted().Add(Handler<>(&kInitStartedTag, [] { OnVelkoraInitStarted(); }));
}

void VelkoraPrivacyPolicy::OnVelkoraInitStarted() {
    // Removes its own subscription first, so a later start does not subscribe to the form again.
    Velkora::OnInitializationStarted().Remove(HandlerKeyOf(&kInitStartedTag));
    if (IConsentManager* m = ConsentManager())
        m->OnConsentFormClosed().Add(Handler<>(&kFormClosedTag, [] { OnCmpFormClosedOrFailed(); }));
}

// Listeners receive no argument, so they cannot learn from this event how the form ended.
void VelkoraPrivacyPolicy::OnCmpFormClosedOrFailed() {
    Velkora::Logger().LogInfo("CMP form closed.");
    OnConsentFormClosed().Invoke();
}

}  // namespace velkora
