#pragma once
// The consent module: asks the consent platform whether this user must give consent, decides which form
// applies (the TCF form in GDPR regions, the US privacy-options form), loads and shows it during
// start-up, numbers each completed form, stores the US opt-outs and hands results to the analytics.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Callback.h"
#include "engine/core/Routine.h"
#include "sdk/core/Settings.h"
#include "sdk/services/privacy/ConsentInfo.h"

namespace platform {
struct ConsentRequestParameters;
class IConsentPlatform;
class IConsentForm;
struct ConsentFormError;
}  // namespace platform

namespace velkora {

class IInitObserver;
class IModulesInitializer;
class IUserAnalyticsService;
class IServiceLocator;
enum class ModuleType;

class IUserConsentChoices {
public:
    virtual ~IUserConsentChoices() = default;
    virtual std::optional<bool> IsSaleOptOut() const = 0;
    virtual std::optional<bool> IsSharingOptOut() const = 0;
    /// Unset when both are unset; else whether either is set and true.
    std::optional<bool> IsSaleOrSharingOptOut() const;
};

/// The US opt-outs, stored as 1 (opted out) or 2 (not); an unset choice has no key.
class UmpUserConsentChoices final : public IUserConsentChoices {
public:
    static constexpr std::string_view kTypeName = "UmpUserConsentChoices";
    static constexpr std::string_view SaleOptOutKey = "Velkora.UsPrivacy.SaleOptOut";
    static constexpr std::string_view SharingOptOutKey = "Velkora.UsPrivacy.SharingOptOut";
    UmpUserConsentChoices();
    std::optional<bool> IsSaleOptOut() const override { return _isSaleOptOut; }
    std::optional<bool> IsSharingOptOut() const override { return _isSharingOptOut; }
    void SetSaleOptOut(std::optional<bool> value);
    void SetSharingOptOut(std::optional<bool> value);

private:
    static void Store(std::string_view key, std::optional<bool> value);
    std::optional<bool> _isSaleOptOut;
    std::optional<bool> _isSharingOptOut;
};

class IConsentManager {
public:
    virtual ~IConsentManager() = default;
    virtual engine::Event<ConsentFormType>& OnConsentStatusUpdate() = 0;
    virtual engine::Event<>& OnConsentFormShowed() = 0;
    virtual engine::Event<>& OnConsentFormClosed() = 0;
    virtual std::string_view PluginVersion() const = 0;
    virtual ConsentFormType FormType() const = 0;
    virtual bool IsUserConsentRequired() const = 0;
    virtual bool IsUserConsentMutable() const = 0;
    virtual bool IsConsentFormAvailable() const = 0;
    virtual IUserConsentChoices* UserConsentChoices() const = 0;
    virtual bool IsPrivacySettingsAvailable() const = 0;
    virtual engine::Routine Initialize() = 0;
    virtual engine::Routine LoadConsentForm() = 0;
    virtual engine::Routine ShowInitialConsentForm() = 0;
    virtual void TryShowUpdateConsentForm() = 0;
    virtual void ResetConsentStatus() = 0;
};

/// The module's settings ("AdMob/AdMobSettings.json").
class AdMobSettings final : public SettingsAsset<AdMobSettings> {
public:
    static constexpr std::string_view kAssetName = "AdMobSettings";
    static constexpr std::string_view kSettingsFolderName = "AdMob";
    void Read(const Dictionary& d);

    const PlatformSpecificStringSetting& Ids() const { return _appId; }
    int InitialConsentFormShowAttempts() const { return _initialConsentFormShowAttempts; }
    float InitialConsentFormRetryDelay() const { return _initialConsentFormRetryDelay; }  ///< Real seconds.
    float ConsentInfoUpdateTimeout() const { return _consentInfoUpdateTimeout; }          ///< Real seconds.
    /// Also bounds each form load, which the platform could otherwise leave unanswered.
    float ConsentFormLoadTimeout() const { return _consentFormLoadTimeout; }

    /// The region of the desktop's local consent platform: "none", "gdpr" or "us".
    const std::string& DesktopConsentRegion() const { return _desktopConsentRegion; }

    PlatformSpecificStringSetting _appId;
    int _initialConsentFormShowAttempts = 3;
    float _initialConsentFormRetryDelay = 0.5f;
    float _consentInfoUpdateTimeout = 10;
    float _consentFormLoadTimeout = 10;
    std::string _iosAppId, _androidAppId;
    std::string _desktopConsentRegion = "none";
};

class AdMobConsentManager final : public IConsentManager {
public:
    static constexpr std::string_view kTypeName = "AdMobConsentManager";
    static constexpr std::string_view CmpFormNumberKey = "Velkora.Cmp.FormNum";
    static constexpr std::string_view PrivacyOptionsNumberKey = "Velkora.UsPrivacy.FormNum";

    engine::Event<ConsentFormType>& OnConsentStatusUpdate() override { return _onConsentStatusUpdate; }
    engine::Event<>& OnConsentFormShowed() override { return _onConsentFormShowed; }
    engine::Event<>& OnConsentFormClosed() override { return _onConsentFormClosed; }
    std::string_view PluginVersion() const override { return "10.7.0"; }
    ConsentFormType FormType() const override { return _formType; }
    bool IsUserConsentRequired() const override;
    bool IsUserConsentMutable() const override;
    bool IsConsentFormAvailable() const override;
    IUserConsentChoices* UserConsentChoices() const override { return _userConsentChoices.get(); }
    bool IsPrivacySettingsAvailable() const override;
    engine::Routine Initialize() override;
    engine::Routine LoadConsentForm() override;
    engine::Routine ShowInitialConsentForm() override;
    void TryShowUpdateConsentForm() override;
    void ResetConsentStatus() override;

    /// The number the next completed form of the type gets (1 when none was stored).
    static int FormNumber(ConsentFormType type);

private:
    engine::Routine UpdateConsentStatus();
    /// Users are not tagged as under the age of consent; nothing else is asked.
    static platform::ConsentRequestParameters CreateConsentRequestParameters();
    engine::Routine ShowUpdateConsentFormEnumerator();
    void OnInitializeConsentInfo(const std::optional<platform::ConsentFormError>& error);
    void OnConsentFormLoaded(std::shared_ptr<platform::IConsentForm> form,
                             const std::optional<platform::ConsentFormError>& error);
    void OnCloseInitialConsentForm(const std::optional<platform::ConsentFormError>& error);
    void OnCloseUpdateConsentForm(const std::optional<platform::ConsentFormError>& error);
    void TrySendCurrentFormInfo();
    void SendConsentFormInfo(const privacy::AbstractConsentInfo& info);
    void OnModuleInitialized(ModuleType moduleType);
    IUserAnalyticsService* UserAnalytics();
    IModulesInitializer* ModulesInitializer();
    std::string StatusText() const;

    std::shared_ptr<platform::IConsentForm> _consentForm;
    bool _isConsentInfoLoading = false;
    bool _isConsentFormLoading = false;
    bool _isInitialConsentFormPassed = false;
    bool _isInitialConsentFormShowing = false;
    std::optional<int> _initialConsentFormErrorCode;
    bool _isFirstFormLoading = true;
    bool _isUpdateConsentFormShowing = false;
    std::shared_ptr<UmpUserConsentChoices> _userConsentChoices;
    std::shared_ptr<privacy::IConsentInfoFactory> _consentInfoFactory;
    std::shared_ptr<privacy::AbstractConsentInfo> _currentConsentFormInfo;
    std::shared_ptr<privacy::AbstractConsentInfo> _cachedConsentFormInfo;
    bool _isInitialized = false;
    std::shared_ptr<IUserAnalyticsService> _userAnalyticsService;
    std::shared_ptr<IModulesInitializer> _modulesInitializer;
    std::shared_ptr<IInitObserver> _initObserver;
    ConsentFormType _formType = ConsentFormType::None;
    /// Bumped for each platform request, so that an answer after its time-out is told from a live one.
    int _loadGeneration = 0;
    /// Platform callbacks hold this weakly, so that one arriving after the manager has gone does nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    engine::Event<ConsentFormType> _onConsentStatusUpdate;
    engine::Event<> _onConsentFormShowed;
    engine::Event<> _onConsentFormClosed;
};

/// The module's start-up hook (before the first scene): binds the manager, the choices and the settings.
namespace AdMobConfiguration {
void Configure();
}

}  // namespace velkora
