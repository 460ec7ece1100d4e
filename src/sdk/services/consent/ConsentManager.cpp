/*
 * Decides which consent form applies to the player, loads it, shows it, and carries the result
 * into preferences, events and analytics. The long steps are routines that start a platform
 * request and then wait frame by frame on a flag, which the matching callback clears. Initialize
 * has to run first: its information update picks the form type and whether the initial form
 * already counts as passed, and both show routines branch on that type. A closed form goes through
 * TrySendCurrentFormInfo, which stores the opt-out choices and either sends the report or keeps it
 * until the analytics module is ready. Callbacks hold a weak reference to the manager's life
 * token, so an answer that arrives after its destruction is dropped.
 */
#include "sdk/services/consent/ConsentManager.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/core/Time.h"
#include "platform/ConsentPlatform.h"
#include "platform/Preferences.h"
#include "sdk/analytics/Categories.h"
#include "sdk/core/HostComponents.h"
#include "sdk/core/Initialization.h"
#include "sdk/core/Velkora.h"

namespace velkora {
namespace {

using platform::ConsentStatus;
using platform::PrivacyOptionsRequirement;

// The switch has no default, so a compiler that checks enum coverage can point out a newly added
// status; Unknown shares the fallback below it.
std::string_view StatusName(ConsentStatus s) {
    switch (s) {
        case ConsentStatus::NotRequired:
            return "NotRequired";
        case ConsentStatus::Required:
            return "Required";
        case ConsentStatus::Obtained:
            return "Obtained";
        case ConsentStatus::Unknown:
            break;
    }
    return "Unknown";
}
std::string_view RequirementName(PrivacyOptionsRequirement r) {
    switch (r) {
        case PrivacyOptionsRequirement::NotRequired:
            return "NotRequired";
        case PrivacyOptionsRequirement::Required:
            return "Required";
        case PrivacyOptionsRequirement::Unknown:
            break;
    }
    return "Unknown";
}

// With no consent platform the status reads as Unknown, so callers need no null check of their own
// and neither "required" nor "obtained" holds.
ConsentStatus Status() {
    platform::IConsentPlatform* p = platform::ConsentPlatform();
    return p ? p->GetConsentStatus() : ConsentStatus::Unknown;
}
PrivacyOptionsRequirement Requirement() {
    platform::IConsentPlatform* p = platform::ConsentPlatform();
    return p ? p->GetPrivacyOptionsRequirement() : PrivacyOptionsRequirement::Unknown;
}

// An empty key means the form type has no show counter: FormNumber then answers 1 and
// TrySendCurrentFormInfo writes nothing.
std::string_view FormNumberKey(ConsentFormType type) {
    if (type == ConsentFormType::Cmp) return AdMobConsentManager::CmpFormNumberKey;
    if (type == ConsentFormType::UsPrivacyOptions) return AdMobConsentManager::PrivacyOptionsNumberKey;
    return {};
}

ILogger& Log() { return Velkora::Logger(); }

}  // namespace

// Three-state result: none only when neither choice is known, otherwise an unknown half counts as
// "not opted out". For example, sale unknown with sharing false gives false, and sale unknown with
// sharing true gives true. OnInitializeConsentInfo relies on the difference between none and
// false.
std::optional<bool> IUserConsentChoices::IsSaleOrSharingOptOut() const {
    std::optional<bool> sale = IsSaleOptOut(), sharing = IsSharingOptOut();
    if (!sale && !sharing) return std::nullopt;
    return sale.value_or(false) || sharing.value_or(false);
}

UmpUserConsentChoices::UmpUserConsentChoices() {
    // A missing key is "never chosen", which differs from a stored refusal to opt out. Store
    // writes 1 for true and 2 for false, so here 1 reads as true and another stored number as
    // false.
    auto read = [](std::string_view key) -> std::optional<bool> {
        if (!platform::Prefs().HasKey(key)) return std::nullopt;
        return platform::Prefs().GetInt(key, 0) == 1;
    };
    _isSaleOptOut = read(SaleOptOutKey);
    _isSharingOptOut = read(SharingOptOutKey);
}

// Removing the key is how "no choice" is kept, matching the HasKey test in the constructor. The
// flush follows either branch, so a removal is pushed out like a write.
void UmpUserConsentChoices::Store(std::string_view key, std::optional<bool> value) {
    if (value)
        platform::Prefs().SetInt(key, *value ? 1 : 2);
    else
        platform::Prefs().DeleteKey(key);
    platform::Prefs().Flush();
}

void UmpUserConsentChoices::SetSaleOptOut(std::optional<bool> value) {
    // An unchanged value returns before Store, which spares a preference write and flush when a
    // form closes with the same answer.
    if (value == _isSaleOptOut) return;
    _isSaleOptOut = value;
    Store(SaleOptOutKey, value);
}

void UmpUserConsentChoices::SetSharingOptOut(std::optional<bool> value) {
    if (value == _isSharingOptOut) return;
    _isSharingOptOut = value;
    Store(SharingOptOutKey, value);
}

void AdMobSettings::Read(const Dictionary& d) {
    ReadField(d, "_appId", _appId);
    ReadField(d, "_initialConsentFormShowAttempts", _initialConsentFormShowAttempts);
    ReadField(d, "_initialConsentFormRetryDelay", _initialConsentFormRetryDelay);
    ReadField(d, "_consentInfoUpdateTimeout", _consentInfoUpdateTimeout);
    ReadField(d, "_consentFormLoadTimeout", _consentFormLoadTimeout);
    ReadField(d, "_iosAppId", _iosAppId);
    ReadField(d, "_androidAppId", _androidAppId);
    ReadField(d, "_desktopConsentRegion", _desktopConsentRegion);
}

bool AdMobConsentManager::IsUserConsentRequired() const { return Status() == ConsentStatus::Required; }
// Covers both a choice already given and one still owed, the same two statuses that make
// OnInitializeConsentInfo select the Cmp form.
bool AdMobConsentManager::IsUserConsentMutable() const {
    ConsentStatus s = Status();
    return s == ConsentStatus::Obtained || s == ConsentStatus::Required;
}
// Both sides must agree: a form object held here from a successful load, and the platform
// reporting one as available. Dropping _consentForm is therefore enough to force a reload in
// ShowInitialConsentForm.
bool AdMobConsentManager::IsConsentFormAvailable() const {
    platform::IConsentPlatform* p = platform::ConsentPlatform();
    return _consentForm && p && p->IsConsentFormAvailable();
}
bool AdMobConsentManager::IsPrivacySettingsAvailable() const {
    return Requirement() == PrivacyOptionsRequirement::Required;
}

std::string AdMobConsentManager::StatusText() const { return std::string(StatusName(Status())); }

// The number of the next form to be shown, counted from 1. It changes only when
// TrySendCurrentFormInfo stores the following number after a form closes without an error.
int AdMobConsentManager::FormNumber(ConsentFormType type) {
    std::string_view key = FormNumberKey(type);
    if (key.empty()) return 1;
    return static_cast<int>(platform::Prefs().GetInt(key, 1));
}

engine::Routine AdMobConsentManager::Initialize() {
    if (_isInitialized) co_return;
    // Set before the first wait, so a second call made while the first is still waiting returns at
    // once and does not register the module handler twice. That second call does not wait for the
    // consent information.
    _isInitialized = true;
    IServiceLocator& locator = Velkora::ServiceLocator();
    _initObserver = locator.Resolve<IInitObserver>();
    // The setters are needed, not just the reading interface, hence the cast. If another
    // implementation is bound the pointer is null: start-up goes on, but choices are not stored
    // and the US form never counts as already passed.
    _userConsentChoices = std::dynamic_pointer_cast<UmpUserConsentChoices>(locator.Resolve<IUserConsentChoices>());
    if (!_userConsentChoices) Log().LogError("User consent choices is null.");
    std::optional<float> start;
    if (_initObserver) start = _initObserver->CurrentTime();
    Log().LogInfo("Start initializing AdMobConsentManager");
    _consentInfoFactory = locator.Resolve<privacy::IConsentInfoFactory>();
    // Registered before the wait below, so analytics becoming ready during the information update
    // is not missed.
    if (IModulesInitializer* modules = ModulesInitializer()) {
        modules->OnModuleInitialized().Add(
            Handler<ModuleType>(this, [this](ModuleType type) { OnModuleInitialized(type); }));
    }
    // The platform answers on the main thread by contract; nothing more to set up here.
    co_await UpdateConsentStatus();
    if (start && _initObserver)
        _initObserver->SetModuleUnitInitTime(ModuleType::PrivacyPolicy, "admob_consent_init_time", *start, false);
}

platform::ConsentRequestParameters AdMobConsentManager::CreateConsentRequestParameters() {
    platform::ConsentRequestParameters parameters;
    parameters.TagForUnderAgeOfConsent = false;
    return parameters;
}

// Callers can overlap: if a request is already running, a second caller starts none and only waits
// for the same flag with its own deadline.
engine::Routine AdMobConsentManager::UpdateConsentStatus() {
    platform::IConsentPlatform* p = platform::ConsentPlatform();
    if (!_isConsentInfoLoading) {
        if (!p) {
            Log().LogWarning("AdMobConsentManager: no consent platform; no form applies");
            co_return;
        }
        // Raised before the request, so a platform that answers from inside the call still leaves
        // the flag cleared and the wait below ends immediately.
        _isConsentInfoLoading = true;
        std::weak_ptr<bool> alive = _alive;
        // An answer after the time-out is still taken: it decides the form type for later calls.
        p->RequestConsentInfoUpdate(CreateConsentRequestParameters(),
                                    [this, alive](std::optional<platform::ConsentFormError> error) {
                                        if (!alive.expired()) OnInitializeConsentInfo(error);
                                    });
    }
    // The wait is at least one second whatever the settings say: 0 or a negative value becomes
    // 1.0, while 5 stays 5.
    float timeout = std::max(AdMobSettings::Instance().ConsentInfoUpdateTimeout(), 1.0f);
    double deadline = engine::Time::RealNow() + timeout;
    while (_isConsentInfoLoading && engine::Time::RealNow() < deadline) co_await engine::NextFrame{};
    if (_isConsentInfoLoading) {
        Log().LogWarning(fmt::format("AdMobConsentManager: consent info update timed out after {} s. ConsentStatus: {}",
                                     timeout, StatusText()));
        // Clearing the flag lets a later call issue a fresh request. The form type is left as it
        // was, since only OnInitializeConsentInfo sets it.
        _isConsentInfoLoading = false;
    }
}

void AdMobConsentManager::OnInitializeConsentInfo(const std::optional<platform::ConsentFormError>& error) {
    _isConsentInfoLoading = false;
    if (error)
        Log().LogInfo(
            fmt::format("AdMobConsentManager: OnInitializeConsentInfo: Failed withErrorCode: {} and Message: {}",
                        error->Code, error->Message));
    else
        Log().LogInfo("AdMobConsentManager: OnInitializeConsentInfo: Success with Status: " + StatusText());
    // Evaluated after an error too, because the decision rests on what the platform reports now
    // and not on the outcome of this request.
    ConsentStatus status = Status();
    // Three cases. Privacy options Required with consent NotRequired selects the US form.
    // Otherwise consent Required or Obtained selects the Cmp form, even if privacy options are
    // Required as well. What remains, such as Unknown after a failed request, selects no form and
    // counts as passed, so nothing is shown at start-up.
    if (Requirement() == PrivacyOptionsRequirement::Required && status == ConsentStatus::NotRequired) {
        _formType = ConsentFormType::UsPrivacyOptions;
        // In this case the consent status is NotRequired, so it cannot tell whether the player has
        // answered. A stored choice is the evidence instead, and a stored false counts as much as
        // a true.
        _isInitialConsentFormPassed = _userConsentChoices && _userConsentChoices->IsSaleOrSharingOptOut().has_value();
    } else if (status == ConsentStatus::Obtained || status == ConsentStatus::Required) {
        _formType = ConsentFormType::Cmp;
        _isInitialConsentFormPassed = status == ConsentStatus::Obtained;
    } else {
        _formType = ConsentFormType::None;
        _isInitialConsentFormPassed = true;
    }
}

engine::Routine AdMobConsentManager::LoadConsentForm() {
    std::optional<float> start;
    if (!_isConsentFormLoading) {
        platform::IConsentPlatform* p = platform::ConsentPlatform();
        if (!p) co_return;
        // Only the first load is timed; later ones leave start empty, so the metric at the end is
        // reported at most once per manager.
        if (_isFirstFormLoading) {
            _isFirstFormLoading = false;
            if (_initObserver) start = _initObserver->CurrentTime();
        }
        Log().LogInfo("AdMobConsentManager: Start loading consent form");
        _isConsentFormLoading = true;
        // Each load carries its own number so that an abandoned one can be recognised. If load 4
        // times out, the counter moves to 5 and the late answer holding 4 is ignored; the next
        // load is 6. Without this, a late answer could replace the form or end the wait of a newer
        // load.
        int generation = ++_loadGeneration;
        std::weak_ptr<bool> alive = _alive;
        p->LoadConsentForm([this, alive, generation](std::shared_ptr<platform::IConsentForm> form,
                                                     std::optional<platform::ConsentFormError> error) {
            if (alive.expired() || generation != _loadGeneration) return;  // gone, or given up after its time-out
            OnConsentFormLoaded(std::move(form), error);
        });
    }
    // A platform that never answers must not hold start-up: the wait is bounded like the information
    // update, and a load that runs out counts as a failed one.
    float timeout = std::max(AdMobSettings::Instance().ConsentFormLoadTimeout(), 1.0f);
    double deadline = engine::Time::RealNow() + timeout;
    while (_isConsentFormLoading && engine::Time::RealNow() < deadline) co_await engine::NextFrame{};
    if (_isConsentFormLoading) {
        Log().LogWarning(fmt::format("AdMobConsentManager: consent form load timed out after {} s. ConsentStatus: {}",
                                     timeout, StatusText()));
        _isConsentFormLoading = false;
        // A form left from an earlier load is dropped too, so a timed-out load ends as
        // OnConsentFormLoaded does on an error: no form held.
        _consentForm.reset();
        ++_loadGeneration;
    }
    if (start && _initObserver)
        _initObserver->SetModuleUnitInitTime(ModuleType::PrivacyPolicy, "admob_consent_form_load_time", *start, false);
}

void AdMobConsentManager::OnConsentFormLoaded(std::shared_ptr<platform::IConsentForm> form,
                                              const std::optional<platform::ConsentFormError>& error) {
    // An error discards the form held before, so IsConsentFormAvailable is false after a failed
    // load even if an earlier one succeeded.
    _consentForm = error ? nullptr : std::move(form);
    _isConsentFormLoading = false;
    if (error)
        Log().LogInfo(fmt::format(
            "AdMobConsentManager: OnConsentFormLoaded: Form failed to load: Code: {} Message: {} ConsentStatus: {}",
            error->Code, error->Message, StatusText()));
    else
        Log().LogInfo("AdMobConsentManager: OnConsentFormLoaded: Success with ConsentStatus: " + StatusText());
}

// Runs up to the configured number of attempts, each one loading a form if needed, showing it and
// waiting for it to close. It relies on the type and passed flag set by OnInitializeConsentInfo;
// the two early exits raise no events and report no time.
engine::Routine AdMobConsentManager::ShowInitialConsentForm() {
    if (_formType == ConsentFormType::None) {
        Log().LogInfo(
            "AdMobConsentManager: ShowInitialConsentForm is skipped: no consent form is required. "
            "ConsentStatus: " +
            StatusText());
        co_return;
    }
    if (_isInitialConsentFormPassed) {
        Log().LogInfo(
            "AdMobConsentManager: ShowInitialConsentForm is skipped: the initial consent form has already been "
            "passed.");
        co_return;
    }
    std::shared_ptr<IInitObserver> observer = Velkora::ServiceLocator().Resolve<IInitObserver>();
    float start = observer ? observer->CurrentTime() : 0.0f;
    const AdMobSettings& settings = AdMobSettings::Instance();
    // At least one attempt is made even with a setting of 0, and a negative delay becomes none.
    // With 3 attempts and a delay of 2 there are at most two pauses, as none follows the last
    // attempt.
    int attempts = std::max(settings.InitialConsentFormShowAttempts(), 1);
    float delay = std::max(settings.InitialConsentFormRetryDelay(), 0.0f);
    bool passed = false;
    for (int attempt = 1; attempt <= attempts && !passed; ++attempt) {
        if (!IsConsentFormAvailable()) co_await LoadConsentForm();
        platform::IConsentPlatform* p = platform::ConsentPlatform();
        if (IsConsentFormAvailable() && p) {
            // Created before the form is shown, with the number this showing has;
            // TrySendCurrentFormInfo fills it in after the close and only then advances the
            // counter.
            _currentConsentFormInfo =
                _consentInfoFactory ? _consentInfoFactory->GetConsentInfo(_formType, FormNumber(_formType)) : nullptr;
            _initialConsentFormErrorCode.reset();
            // Must be set before the show call: the close callback clears it, and setting it
            // afterwards would leave the loop below waiting forever if the platform answered at
            // once.
            _isInitialConsentFormShowing = true;
            std::weak_ptr<bool> alive = _alive;
            p->ShowPrivacyOptionsForm([this, alive](std::optional<platform::ConsentFormError> error) {
                if (!alive.expired()) OnCloseInitialConsentForm(error);
            });
            while (_isInitialConsentFormShowing) co_await engine::NextFrame{};
            passed = _isInitialConsentFormPassed;
        } else {
            Log().LogWarning(fmt::format(
                "AdMobConsentManager: ShowInitialConsentForm: consent form is not available. Attempt {} of {}", attempt,
                attempts));
        }
        if (!passed && attempt < attempts) {
            // Throws away the form that failed, so the next pass finds none available and loads a
            // new one instead of showing the same object again.
            _consentForm.reset();
            co_await engine::RealSeconds{delay};
        }
    }
    if (!passed) {
        Log().LogWarning(
            fmt::format("AdMobConsentManager: ShowInitialConsentForm: the initial consent form was not "
                        "passed after {} attempts. ConsentStatus: {}",
                        attempts, StatusText()));
        // Failed attempts raise nothing by themselves, so listeners waiting for the form to be
        // over hear of it here, once. The status event is not raised, as nothing was chosen.
        _onConsentFormClosed.Invoke();
    }
    if (observer) observer->SetModuleUnitInitTime(ModuleType::PrivacyPolicy, "user_consent_time", start, true);
}

void AdMobConsentManager::OnCloseInitialConsentForm(const std::optional<platform::ConsentFormError>& error) {
    _initialConsentFormErrorCode = error ? std::optional<int>(error->Code) : std::nullopt;
    _isInitialConsentFormShowing = false;
    _isInitialConsentFormPassed = !error;
    if (error) {
        Log().LogWarning(
            fmt::format("AdMobConsentManager: OnCloseInitialConsentForm: Code: {} Message: {} ConsentStatus: {}",
                        error->Code, error->Message, StatusText()));
        // Leaves the retry decision to ShowInitialConsentForm, which sees the passed flag still
        // false. Raising the closed event here would announce an end before the remaining
        // attempts.
        return;
    }
    Log().LogInfo("AdMobConsentManager: OnCloseInitialConsentForm: ConsentStatus: " + StatusText());
    // Comes before the events, so listeners already find the new sale and sharing choices stored
    // when they are called.
    TrySendCurrentFormInfo();
    _onConsentFormClosed.Invoke();
    _onConsentStatusUpdate.Invoke(_formType);
}

void AdMobConsentManager::TryShowUpdateConsentForm() {
    auto runner = Velkora::ServiceLocator().Resolve<IRoutineRunner>();
    if (runner) runner->Run(ShowUpdateConsentFormEnumerator());
}

engine::Routine AdMobConsentManager::ShowUpdateConsentFormEnumerator() {
    if (_isUpdateConsentFormShowing) co_return;
    // Serves both as the guard against a second showing and as the flag the final loop waits on.
    // Each early exit after this point has to clear it through skip, or later requests would
    // return without doing anything.
    _isUpdateConsentFormShowing = true;
    // A status still unknown, for instance after a timed-out update at start-up, gets another try
    // here, since the form type may then still be None.
    if (Status() == ConsentStatus::Unknown || Requirement() == PrivacyOptionsRequirement::Unknown)
        co_await UpdateConsentStatus();
    auto skip = [this](std::string_view reason) {
        Log().LogWarning(fmt::format("AdMobConsentManager: ShowUpdateConsentForm is skipped: {}. ConsentStatus: {}",
                                     reason, StatusText()));
        _isUpdateConsentFormShowing = false;
    };
    if (_formType == ConsentFormType::None) {
        skip("user consent is not mutable");
        co_return;
    }
    // Loads anew even if a form is held, unlike the initial flow, which loads only when none is
    // available.
    co_await LoadConsentForm();
    platform::IConsentPlatform* p = platform::ConsentPlatform();
    // Only a definite NotRequired stops the flow; Unknown goes on to the availability check.
    if (Requirement() == PrivacyOptionsRequirement::NotRequired) {
        skip("privacy options form is not required");
        co_return;
    }
    if (!IsConsentFormAvailable() || !p) {
        skip("consent form is not available");
        co_return;
    }
    // Raised only once the checks have passed, so skipped requests produce neither this event nor
    // the closed event that OnCloseUpdateConsentForm raises.
    _onConsentFormShowed.Invoke();
    int number = FormNumber(_formType);
    if (IUserAnalyticsService* analytics = UserAnalytics()) {
        if (_formType == ConsentFormType::UsPrivacyOptions) analytics->SendTryShowUpdateUsPrivacy(number);
        if (_formType == ConsentFormType::Cmp) analytics->SendTryShowUpdateCmp(number);
    }
    _currentConsentFormInfo = _consentInfoFactory ? _consentInfoFactory->GetConsentInfo(_formType, number) : nullptr;
    Log().LogInfo(std::string("AdMobConsentManager: ShowUpdateConsentForm: PrivacyOptionsRequirementStatus: ") +
                  std::string(RequirementName(Requirement())));
    std::weak_ptr<bool> alive = _alive;
    p->ShowPrivacyOptionsForm([this, alive](std::optional<platform::ConsentFormError> error) {
        if (!alive.expired()) OnCloseUpdateConsentForm(error);
    });
    while (_isUpdateConsentFormShowing) co_await engine::NextFrame{};
}

void AdMobConsentManager::OnCloseUpdateConsentForm(const std::optional<platform::ConsentFormError>& error) {
    _isUpdateConsentFormShowing = false;
    if (error) {
        Log().LogInfo(
            fmt::format("AdMobConsentManager: OnCloseUpdateConsentForm: Code: {} Message: {}ConsentStatus: {}",
                        error->Code, error->Message, StatusText()));
    } else {
        Log().LogInfo("AdMobConsentManager: OnCloseUpdateConsentForm:ConsentStatus: " + StatusText());
        TrySendCurrentFormInfo();
    }
    // Both events are raised after an error as well; what an error leaves out is storing choices
    // and sending the report.
    _onConsentFormClosed.Invoke();
    _onConsentStatusUpdate.Invoke(_formType);
}

// Called only for forms that closed without an error. The order matters: Update first, so the
// choices and the report are read from refreshed information.
void AdMobConsentManager::TrySendCurrentFormInfo() {
    std::shared_ptr<privacy::AbstractConsentInfo> info = _currentConsentFormInfo;
    if (!info) return;
    info->Update();
    ConsentFormType type = info->FormType();
    std::string_view key = FormNumberKey(type);
    if (!key.empty()) {
        // FormNumber defaults to 1, so closing the first form stores 2 and the next one is shown
        // as number 2. Each form type counts separately under its own key.
        platform::Prefs().SetInt(key, FormNumber(type) + 1);
        platform::Prefs().Flush();
    }
    if (auto* us = dynamic_cast<const privacy::IUsPrivacyFormInfo*>(info.get()); us && _userConsentChoices) {
        // A string that did not decode says nothing of the user's choice: the stored one stays. A string
        // that decoded without the section does clear it.
        if (!us->ParseError()) {
            _userConsentChoices->SetSaleOptOut(us->SaleOptOut());
            _userConsentChoices->SetSharingOptOut(us->SharingOptOut());
        }
    }
    // Until analytics is ready the report waits in a single slot, which OnModuleInitialized
    // empties; a form closed later in that time takes the slot over.
    IModulesInitializer* modules = ModulesInitializer();
    if (modules && modules->IsModuleInitialized(ModuleType::Analytics))
        SendConsentFormInfo(*info);
    else
        _cachedConsentFormInfo = info;
}

// The information's interface picks the report: one for the Cmp form, one for the US form, and
// nothing for an object that implements neither. The TCF string goes out twice, as the result and
// inside the data.
void AdMobConsentManager::SendConsentFormInfo(const privacy::AbstractConsentInfo& info) {
    IUserAnalyticsService* analytics = UserAnalytics();
    if (!analytics) return;
    if (auto* cmp = dynamic_cast<const privacy::ICmpFormInfo*>(&info)) {
        CmpFormInfo out;
        out.FormNumber = info.Num();
        out.Result = cmp->TcfString();
        out.Data.Set("tcf_string", cmp->TcfString());
        out.Data.Set("additional_consents", cmp->AdditionalConsents());
        out.Data.Set("time", info.Time());
        analytics->SendCmpClosed(out);
    } else if (auto* us = dynamic_cast<const privacy::IUsPrivacyFormInfo*>(&info)) {
        UsPrivacyFormInfo out;
        out.FormNumber = info.Num();
        out.Time = info.Time();
        out.GppString = us->GppString();
        out.GppSegmentsIds = us->GppSegmentsIds();
        out.SaleOptOut = us->SaleOptOut();
        out.SharingOptOut = us->SharingOptOut();
        out.ParseError = us->ParseError();
        analytics->SendUsPrivacyClosed(out);
    }
}

void AdMobConsentManager::OnModuleInitialized(ModuleType moduleType) {
    if (moduleType != ModuleType::Analytics) return;
    // The handler has one job, so it removes itself on the first analytics notification; reports
    // after that go out directly from TrySendCurrentFormInfo.
    if (IModulesInitializer* modules = ModulesInitializer()) modules->OnModuleInitialized().Remove(HandlerKeyOf(this));
    if (_cachedConsentFormInfo) {
        // Moving empties the slot, so the kept report cannot be sent a second time.
        std::shared_ptr<privacy::AbstractConsentInfo> info = std::move(_cachedConsentFormInfo);
        SendConsentFormInfo(*info);
    }
}

// Resolved on first use and then kept. A null result is not remembered, so a service bound later
// is found by the next call. The member owns the service and the returned pointer is only
// borrowed; ModulesInitializer works the same way.
IUserAnalyticsService* AdMobConsentManager::UserAnalytics() {
    if (!_userAnalyticsService) _userAnalyticsService = Velkora::ServiceLocator().Resolve<IUserAnalyticsService>();
    return _userAnalyticsService.get();
}

IModulesInitializer* AdMobConsentManager::ModulesInitializer() {
    if (!_modulesInitializer) _modulesInitializer = Velkora::ServiceLocator().Resolve<IModulesInitializer>();
    return _modulesInitializer.get();
}

void AdMobConsentManager::ResetConsentStatus() {
    if (platform::IConsentPlatform* p = platform::ConsentPlatform()) p->Reset();
    // The stored choices must go along with the platform's state, because OnInitializeConsentInfo
    // would otherwise still take the US form as passed. The form type and passed flag change only
    // with the next information update, and the show counters stay.
    if (_userConsentChoices) {
        _userConsentChoices->SetSaleOptOut(std::nullopt);
        _userConsentChoices->SetSharingOptOut(std::nullopt);
    }
}

void AdMobConfiguration::Configure() {
    IServiceLocator& locator = Velkora::ServiceLocator();
    locator.Bind<IConsentManager>().AsSingleton<AdMobConsentManager>();
    // Initialize casts the resolved object to this very class, so binding another implementation
    // here would leave the manager without a place to store choices.
    locator.Bind<IUserConsentChoices>().AsSingleton<UmpUserConsentChoices>();
    locator.Bind<AdMobSettings>().FromInstance(AdMobSettings::Instance());
}

}  // namespace velkora
