#pragma once
// The privacy module: during start-up the player accepts the terms of use and the privacy policy in the
// SDK's own window before the consent platform's form follows. Two acceptance flags are stored; the
// links open in the in-app web view; the static facade serves the game's settings screen.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Callback.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "sdk/core/Initialization.h"
#include "sdk/core/Settings.h"

namespace engine {
class GameObject;
}

namespace velkora {

class IConsentManager;
class IWebPresenter;
class IInitObserver;
class Configuration;

namespace PrivacyPolicyConstants {
inline constexpr std::string_view GdprKey = "VelkoraGDPR";
inline constexpr std::string_view TcfGdprKey = "VelkoraTcfGDPR";
}  // namespace PrivacyPolicyConstants

/// The seven texts of the window, in the current language.
class PrivacyPolicyTexts {
public:
    static constexpr std::string_view kTypeName = "PrivacyPolicyTexts";
    PrivacyPolicyTexts(std::string header, std::string defaultDescription, std::string tcfDescription,
                       std::string privacyPolicyLinkText, std::string termsOfUseLinkText, std::string acceptButton,
                       std::string defaultToTcfDescription = {});
    /// The built-in English texts.
    static PrivacyPolicyTexts Defaults();
    /// Stores the texts; each of the first six that is blank is logged and stored anyway. A blank seventh
    /// takes the TCF description.
    void FillTexts(std::string header, std::string defaultDescription, std::string tcfDescription,
                   std::string privacyPolicyLinkText, std::string termsOfUseLinkText, std::string acceptButton,
                   std::string defaultToTcfDescription);
    void FillTexts(const PrivacyPolicyTexts& other);

    std::string Header, DefaultDescription, TcfDescription, DefaultToTcfDescription, PrivacyPolicyLinkText,
        TermsOfUseLinkText, AcceptButton;
};

/// "PrivacyPolicy/PrivacyPolicySettings.json": the window's template and the two links.
class PrivacyPolicySettings final : public SettingsAsset<PrivacyPolicySettings> {
public:
    static constexpr std::string_view kAssetName = "PrivacyPolicySettings";
    static constexpr std::string_view kSettingsFolderName = "PrivacyPolicy";
    /// The template the module falls back on when the settings name none, or one that does not exist.
    static constexpr std::string_view kBuiltInTemplate = "PrivacyPolicyWindow";
    void Read(const Dictionary& d);

    const std::string& PrivacyPolicyTemplate() const { return _privacyPolicyTemplate; }
    const PlatformSpecificStringSetting& PrivacyPolicyLink() const { return _privacyPolicyLink; }
    const PlatformSpecificStringSetting& TermsLink() const { return _termsLink; }
    const std::string& AndroidPrivacyPolicyLink() const { return _privacyPolicyLink.CurrentPlatformValue(); }
    const std::string& AndroidTermsLink() const { return _termsLink.CurrentPlatformValue(); }
    std::string IosPrivacyPolicyLink() const { return _privacyPolicyLink.GetCurrentPlatformValue(Platform::Ios); }
    std::string IosTermsLink() const { return _termsLink.GetCurrentPlatformValue(Platform::Ios); }
    std::shared_ptr<PrivacyPolicyTexts> Texts() const { return _texts; }
    /// Refuses none with an error.
    void SetPrivacyPolicyTexts(std::shared_ptr<PrivacyPolicyTexts> texts);

    std::string _privacyPolicyTemplate;
    PlatformSpecificStringSetting _privacyPolicyLink;
    PlatformSpecificStringSetting _termsLink;
    /// Older single-platform links: kept in the asset, not read.
    std::string _iosPrivacyPolicyLink, _iosTermsLink, _androidPrivacyPolicyLink, _androidTermsLink;
    std::shared_ptr<PrivacyPolicyTexts> _texts;
};

class IPrivacyPolicyService {
public:
    virtual ~IPrivacyPolicyService() = default;
    virtual std::string PrivacyPolicyLink() const = 0;
    virtual std::string TermsOfUseLink() const = 0;
    virtual bool IsGdprAccepted() const = 0;
    virtual bool IsTcfGdprAccepted() const = 0;
    virtual bool IsTcfGdprNeeded() const = 0;
    virtual engine::Routine InitializeGDPR() = 0;
    virtual void AcceptPrivacyPolicy() = 0;
    virtual void OpenPrivacyPolicyLink() = 0;
    virtual void OpenTermsOfUseLink() = 0;
    virtual void AcceptTcfPrivacyPolicy() = 0;
};

class PrivacyPolicyService final : public IPrivacyPolicyService, public IResolvable {
public:
    static constexpr std::string_view kTypeName = "PrivacyPolicyService";
    void ResolveDependencies(IServiceLocator& serviceLocator) override;
    std::string PrivacyPolicyLink() const override;
    std::string TermsOfUseLink() const override;
    bool IsGdprAccepted() const override;
    bool IsTcfGdprAccepted() const override;
    bool IsTcfGdprNeeded() const override;
    engine::Routine InitializeGDPR() override;
    void AcceptPrivacyPolicy() override;
    void OpenPrivacyPolicyLink() override;
    void OpenTermsOfUseLink() override;
    void AcceptTcfPrivacyPolicy() override;

    /// Whether the window is on screen now (for tests and the pilot).
    bool IsWindowShown() const { return _windowShown; }
    /// The window's object while it is shown, else empty.
    engine::Ref<engine::GameObject> Window() const { return _window; }

private:
    engine::Routine ShowGdpr();

    PrivacyPolicySettings* _privacyPolicySettings = nullptr;
    std::shared_ptr<IConsentManager> _consentManager;
    std::shared_ptr<IWebPresenter> _webPresenter;
    std::shared_ptr<IInitObserver> _initObserver;
    bool _isGdprWindowConfirmed = false;
    bool _windowShown = false;
    engine::Ref<engine::GameObject> _window;
};

class PrivacyPolicyModuleInstaller final : public AbstractModuleInstaller {
public:
    static constexpr std::string_view kTypeName = "PrivacyPolicyModuleInstaller";
    ModuleType Module() const override { return ModuleType::PrivacyPolicy; }
    std::string_view TypeName() const override { return kTypeName; }
    engine::Routine Initialize() override;

protected:
    void InstallModule() override;

private:
    std::shared_ptr<IPrivacyPolicyService> _service;
};

/// The module's start-up hook (after the first scene has loaded).
namespace PrivacyPolicyModuleConfiguration {
void Configure();
}

/// Binds the texts, or copies them into the texts already bound (the game's localiser calls this).
namespace PrivacyPolicyExtensions {
void SetPrivacyPolicyTexts(Configuration& configuration, std::shared_ptr<PrivacyPolicyTexts> texts);
}

/// What the game's settings screen uses: the privacy-options form and the two policy pages.
class VelkoraPrivacyPolicy {
public:
    static engine::Event<>& OnConsentFormClosed();
    static bool IsConsentFormAvailable();
    static void ShowUpdateConsentForm();
    static void ResetConsentFormStatus();
    static void ShowPrivacyPolicy();
    static void ShowTermsOfUse();
    /// The start-up hook (before the first scene).
    static void Setup();

private:
    static void OnVelkoraInitStarted();
    static void OnCmpFormClosedOrFailed();
    static IConsentManager* ConsentManager();
    static IPrivacyPolicyService* PrivacyPolicyService();
};

}  // namespace velkora
