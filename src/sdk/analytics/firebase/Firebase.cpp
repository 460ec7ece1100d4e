/*
 * Connects the hub to the Firebase SDK: start-up, consent, event forwarding, and the reporters for
 * levels and ads. Initialize asks the vendor to check its dependencies, and the answer, which
 * comes through a callback, decides whether the service is reported as ready or failed. Consent
 * comes from decoding the cached TCF string into four flags; the analytics storage flag is also
 * kept in a file-wide variable that helps decide how vendor failures are logged. The reporters
 * turn milestones and impressions into named events and send them through the analytics object
 * they were built with, while SendEventToService converts event properties to vendor parameters.
 * The installer builds the reporters and registers them.
 */
#include "sdk/analytics/firebase/Firebase.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>

#include "engine/core/ProcessState.h"
#include "platform/ConsentPlatform.h"
#include "platform/ConsentStrings.h"
#include "platform/FirebaseSdk.h"
#include "sdk/analytics/AnalyticsSettings.h"
#include "sdk/analytics/Reporters.h"
#include "sdk/core/AppUtility.h"
#include "sdk/core/LoggingSettings.h"
#include "sdk/services/consent/ConsentManager.h"

namespace velkora {

namespace {

using platform::FirebaseConsentStatus;
using platform::FirebaseConsentType;

// Cached analyticsStorage flag, shared by the service and the error logging. It changes only
// through UpdateIsStoreAndAccessDeviceInfoAllowed or a process reset, so a reader sees the value
// of the last refresh.
bool gStoreAndAccessDeviceInfoAllowed = true;
// Exists for its initializer, which registers the reset; the value itself is not read. Without it
// a consent answer from before a process reset would carry over into the next run.
[[maybe_unused]] const bool kReset =
    engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { gStoreAndAccessDeviceInfoAllowed = true; });

// An empty text counts as blank, because all_of is true on an empty range. The unsigned char
// parameter matters: isspace is undefined for negative values, which bytes above 127 can become.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

// Works byte by byte, with the same unsigned char cast for tolower; it is meant for comparing
// names, not for showing them.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

// Sends the four consent types in one call, each with an explicit status, so none is left at an
// earlier setting.
void SetConsent(platform::IFirebaseSdk& sdk, const FirebaseConsentFlags& f) {
    auto status = [](bool granted) { return granted ? FirebaseConsentStatus::Granted : FirebaseConsentStatus::Denied; };
    sdk.SetConsent({{FirebaseConsentType::AnalyticsStorage, status(f.analyticsStorage)},
                    {FirebaseConsentType::AdStorage, status(f.adStorage)},
                    {FirebaseConsentType::AdUserData, status(f.adUserData)},
                    {FirebaseConsentType::AdPersonalization, status(f.adPersonalization)}});
}

}  // namespace

// ---- consent flags ----

bool FirebaseUtility::IsStoreAndAccessDeviceInfoAllowed() { return gStoreAndAccessDeviceInfoAllowed; }

// Decodes the stored TCF string again on each call. Call it before reading the cached flag
// whenever consent may have changed.
void FirebaseUtility::UpdateIsStoreAndAccessDeviceInfoAllowed() {
    gStoreAndAccessDeviceInfoAllowed = GetFirebaseConsentFlags().analyticsStorage;
}

// Starts from all flags granted and lowers them step by step. Without an AppUtility, or when GDPR
// does not apply, the defaults are returned. Otherwise the purposes in the TCF string decide.
// Example: consent to purposes 1, 3 and 4 but not 7 gives adStorage and adPersonalization true,
// adUserData and analyticsStorage false.
FirebaseConsentFlags FirebaseUtility::GetFirebaseConsentFlags() {
    FirebaseConsentFlags f;
    auto app = Velkora::ServiceLocator().Resolve<AppUtility>();
    if (!app) return f;
    const int gdprApplies = app->GetCachedIntValue(platform::IabKeys::GdprApplies);
    if (gdprApplies <= 0) return f;  // 0, or absent (−1)
    // Set before the string is read, so the early returns below carry it: with gdprApplies at 1, a
    // missing or undecodable string leaves analytics storage denied.
    f.analyticsStorage = gdprApplies != 1;
    const std::string tcString = app->GetCachedStringValue(platform::IabKeys::TcString);
    if (tcString.empty()) return f;
    platform::TcfDecodeResult tcf = platform::DecodeTcf(tcString);
    if (!tcf.Ok()) {
        Velkora::Logger().LogError(fmt::format("Failed to parse tcf string: {}", tcf.Error));
        return f;
    }
    auto has = [&](int p) {
        return std::find(tcf.PurposesConsent.begin(), tcf.PurposesConsent.end(), p) != tcf.PurposesConsent.end();
    };
    // Each flag except adStorage needs two purposes together. With only 1 and 7 consented,
    // adPersonalization is the one flag denied, since it needs both 3 and 4.
    const bool p1 = has(1), p3 = has(3), p4 = has(4), p7 = has(7);
    f.adStorage = p1;
    f.adUserData = p1 && p7;
    f.adPersonalization = p3 && p4;
    f.analyticsStorage = p1 && p7;
    return f;
}

// Refreshes the cached flag first, even when there is no error, so callers may read it right
// afterwards. No error gives false, and an error without a Firebase code gives true. One with a
// code is logged if the task is critical or storage is allowed; a non-critical failure of a user
// who refused storage therefore gives false.
bool FirebaseUtility::IsNeedLogException(const platform::FirebaseTaskError* error, bool isCriticalTask) {
    UpdateIsStoreAndAccessDeviceInfoAllowed();
    if (!error) return false;
    if (!error->FirebaseErrorCode) return true;
    // Recorded before the decision below, so the crash reporter receives the code even when the
    // caller is told not to log.
    if (auto* sdk = platform::FirebaseSdk()) {
        sdk->CrashSetCustomKey("LastFbsExceptionErrorCode", std::to_string(*error->FirebaseErrorCode));
        sdk->CrashLog(fmt::format("Received FirebaseException: ErrorCode: {}, ", *error->FirebaseErrorCode) +
                      "Message: " + error->Message);
    }
    return isCriticalTask || gStoreAndAccessDeviceInfoAllowed;
}

// ---- service ----

void FirebaseAnalyticsConfiguration::Configure() {
    Velkora::ServiceLocator().AddInstaller(std::make_shared<FirebaseInstaller>());
}

void FirebaseAnalyticsService::ResolveDependencies(IServiceLocator&) {}

// Ends in one of two reports, Success or Failed. A missing back end fails at once; otherwise the
// result is known only when the dependency check calls back.
void FirebaseAnalyticsService::Initialize(bool isTrackingEnabled) {
    AbstractAnalyticsService::Initialize(isTrackingEnabled);
    ILogger& log = Velkora::Logger();
    log.LogInfo("Initialize Firebase");
    platform::IFirebaseSdk* sdk = platform::FirebaseSdk();
    if (!sdk) {
        log.LogError("Could not resolve all Firebase dependencies: no vendor back end");
        InvokeOnServiceInitialized(InitializationStatus::Failed);
        return;
    }
    // Refreshed before the crash key is set, so the key holds the current consent and not the
    // default.
    FirebaseUtility::UpdateIsStoreAndAccessDeviceInfoAllowed();
    sdk->CrashSetCustomKey("StoreAndAccessDeviceInfoAllowed",
                           TrueFalse(FirebaseUtility::IsStoreAndAccessDeviceInfoAllowed()));
    // The back end answers on the main thread, so the continuation touches SDK state directly.
    sdk->CheckAndFixDependencies([this](std::optional<platform::FirebaseDependencyStatus> result,
                                        std::optional<platform::FirebaseTaskError> error) {
        ILogger& logger = Velkora::Logger();
        if (error && FirebaseUtility::IsNeedLogException(&*error, true)) logger.LogError(error->Message);
        // An error, or an answer with no result, is treated as UnavailableOther, so only an
        // explicit Available gets past the next check.
        const auto status = error || !result ? platform::FirebaseDependencyStatus::UnavailableOther : *result;
        if (status != platform::FirebaseDependencyStatus::Available) {
            // Indexed by the numeric value of the status, so the order must match the enum; a new
            // status needs a name here too.
            static constexpr const char* kNames[] = {"Available", "UnavailableDisabled", "UnavailableInvalid",
                                                     "UnavailableOther"};
            logger.LogError(fmt::format("Could not resolve all Firebase dependencies: {}", kNames[int(status)]));
            InvokeOnServiceInitialized(InitializationStatus::Failed);
            return;
        }
        platform::IFirebaseSdk* s = platform::FirebaseSdk();
        // Maps the app's level to the vendor's, with Info becoming Debug. An unmapped level is
        // logged as an error and leaves the vendor's level as it was, but start-up still goes on
        // to success.
        switch (logger.LogLevel()) {
            case LogLevel::Error:
                s->SetLogLevel(platform::FirebaseLogLevel::Error);
                break;
            case LogLevel::Warning:
                s->SetLogLevel(platform::FirebaseLogLevel::Warning);
                break;
            case LogLevel::Info:
                s->SetLogLevel(platform::FirebaseLogLevel::Debug);
                break;
            default:
                logger.LogError("Unsupported LogLevel");
                break;
        }
        // Raised before the Success report, so listeners for the ready event run ahead of those
        // waiting for initialization.
        _onDependenciesReady.Invoke();
        InvokeOnServiceInitialized(InitializationStatus::Success);
    });
}

void FirebaseAnalyticsService::OnInitialized() {
    ILogger& log = Velkora::Logger();
    platform::IFirebaseSdk* sdk = platform::FirebaseSdk();
    auto consent = ServiceLocator().Resolve<IConsentManager>();
    const std::string prefix = fmt::format("[{}]", ServiceName());
    // Without a consent manager, or with one whose consent is not mutable, the other branch runs.
    if (consent && consent->IsUserConsentMutable()) {
        // A user under the consent platform: the consent platform's own data decide; nothing is set here.
        log.LogInfo(prefix + " User from CMP zone => flags automated");
    } else {
        log.LogInfo(prefix +
                    " No automation for consent (no admob or not cmp user) => allow analytics and grant statuses");
        // A default-built FirebaseConsentFlags has all four flags true, which is what grants every
        // type here.
        SetConsent(*sdk, FirebaseConsentFlags{});
        log.LogInfo(prefix + ": consent set to Granted for all types (non-CMP).");
    }
    log.LogInfo(fmt::format("[{}] analytics collection enabled = {}.", ServiceName(), "True"));
    sdk->SetAnalyticsCollectionEnabled(true);
    // The lambda captures nothing and looks up UserInfo when the id arrives, so it does not depend
    // on this service; if UserInfo is not registered by then, the id is dropped.
    RequestAnalyticsInstanceIdAsync([](std::string id) {
        if (auto users = Velkora::ServiceLocator().Resolve<UserInfo>()) users->SetFirebaseID(id);
    });
    AbstractAnalyticsService::OnInitialized();
}

// Does nothing without a back end. The cached flag is refreshed along with the vendor's state, so
// error logging and collection follow the same consent.
void FirebaseAnalyticsService::UpdateConsentFromTcf() {
    platform::IFirebaseSdk* sdk = platform::FirebaseSdk();
    if (!sdk) return;
    FirebaseUtility::UpdateIsStoreAndAccessDeviceInfoAllowed();
    const FirebaseConsentFlags f = FirebaseUtility::GetFirebaseConsentFlags();
    SetConsent(*sdk, f);
    sdk->SetAnalyticsCollectionEnabled(f.analyticsStorage);
    Velkora::Logger().LogInfo(
        fmt::format("[{}]: consent updated from TCF.", ServiceName()) +
        fmt::format(" analyticsStorage={}, adStorage={},", TrueFalse(f.analyticsStorage), TrueFalse(f.adStorage)) +
        fmt::format(" adUserData={}, adPersonalization={}.", TrueFalse(f.adUserData), TrueFalse(f.adPersonalization)));
}

// The form type is ignored, because the flags are read again from the stored TCF data whichever
// form changed them.
void FirebaseAnalyticsService::OnConsentStatusUpdate(ConsentFormType) {
    Velkora::Logger().LogInfo(
        fmt::format("[{}] Consent status changed, updating consent from FirebaseUtility.", ServiceName()));
    UpdateConsentFromTcf();
}

// The callback runs only for a non-blank id. With no back end, an error, or a blank id it is never
// called, so a caller must not wait on it.
void FirebaseAnalyticsService::RequestAnalyticsInstanceIdAsync(std::function<void(std::string)> callback) {
    platform::IFirebaseSdk* sdk = platform::FirebaseSdk();
    if (!sdk) return;
    sdk->GetAnalyticsInstanceId([callback = std::move(callback)](std::optional<std::string> id,
                                                                 std::optional<platform::FirebaseTaskError> error) {
        ILogger& log = Velkora::Logger();
        if (error && FirebaseUtility::IsNeedLogException(&*error, false)) log.LogError(error->Message);
        // A blank id is not a failure: it ends here quietly, with neither callback nor log line.
        if (!error && id) {
            if (!IsBlank(*id) && callback) callback(*id);
            return;
        }
        // After an error this value is fresh, since IsNeedLogException has just updated it. Where
        // storage is refused a missing id is to be expected, so it is logged as a warning and not
        // an error.
        const bool allowed = FirebaseUtility::IsStoreAndAccessDeviceInfoAllowed();
        const std::string line =
            fmt::format("Failed to get analytics instance id. Store and access info allowed: {}", TrueFalse(allowed));
        if (allowed)
            log.LogError(line);
        else
            log.LogWarning(line);
    });
}

void FirebaseAnalyticsService::SendEventToService(std::string_view eventName,
                                                  const std::optional<Dictionary>& properties, bool) {
    std::vector<platform::FirebaseParameter> parameters;
    if (properties)
        for (const auto& [key, value] : *properties) {
            // Integers and floats keep their numeric type for the vendor; any other value is sent
            // as its text form.
            if (value.IsInt())
                parameters.push_back({key, value.AsInt()});
            else if (value.IsFloat())
                parameters.push_back({key, value.AsFloat()});
            else
                parameters.push_back({key, value.ToText()});
        }
    // The local log line is written even without a back end, so events can still be followed
    // there.
    if (auto* sdk = platform::FirebaseSdk()) sdk->LogEvent(eventName, parameters);
    Velkora::Logger().LogEvent(ServiceName(), eventName, properties.value_or(Dictionary{}));
}

// ---- reporters ----

bool IsRewardEventsSwitchOn() {
    // The existence check comes first, so a missing settings asset means off and Instance() is not
    // called.
    return AnalyticsSettings::DoesInstanceExist() &&
           AnalyticsSettings::Instance()._sendRewardEventsToFirebaseAndAppsflyer;
}

FirebaseGameEventsAnalytics::FirebaseGameEventsAnalytics(std::shared_ptr<IGameEventsAnalyticsService> service,
                                                         std::shared_ptr<IAnalytics> analytics)
    : CoreProgressionAnalytics(std::move(service), std::move(analytics),
                               std::make_shared<FirebaseGameEventsConstants>(),
                               FirebaseAnalyticsOverridesSettings::Instance().CurrentGameEventSettings()) {}

// The test sits ahead of the base call, so a failed level does not touch the base class's handling
// at all.
void FirebaseGameEventsAnalytics::NotifyLevelCompleted(const LevelAnalyticsParams& level, bool completed,
                                                       const Dictionary* data,
                                                       const AnalyticsEventCustomParameters* customParams) {
    if (!completed) return;  // only completions are milestones
    CoreProgressionAnalytics::NotifyLevelCompleted(level, completed, data, customParams);
}

// The level number becomes part of the event name: "af_level_achieved" and level 12 give
// "af_level_achieved12", a separate event for each level.
void FirebaseGameEventsAnalytics::SendLevelCompletedEvent(std::string_view eventName, Dictionary properties,
                                                          const AnalyticsEventCustomParameters* customParams,
                                                          const LevelAnalyticsParams& level, bool) {
    SendAnalyticsEvent(std::string(eventName) + std::to_string(level.LevelNumber), std::move(properties), customParams,
                       false);
}

// The ignore list is copied once, here, so later changes to the settings do not reach this
// reporter. With no settings or the filter off it stays empty and no impression is held back.
// Duplicates are skipped by exact, case-sensitive comparison.
FirebaseMediationAdsAnalytics::FirebaseMediationAdsAnalytics(std::shared_ptr<IMediationAnalyticsService> service,
                                                             std::shared_ptr<IAnalytics> analytics)
    : AbstractMediationAdsAnalytics(std::move(service), std::move(analytics)) {
    if (FirebaseRevenueFilterSettings::DoesInstanceExist() &&
        FirebaseRevenueFilterSettings::Instance().RevenueFilterEnabled())
        for (const auto& n : FirebaseRevenueFilterSettings::Instance().networksToFilter)
            if (std::find(_networksToIgnore.begin(), _networksToIgnore.end(), n) == _networksToIgnore.end())
                _networksToIgnore.push_back(n);
}

// The lifetime show count is both tested against the milestone rule and appended to the name, so a
// fifth rewarded ad that passes is sent as "af_ad_reward5". Rewarded events also need the settings
// switch; interstitial ones do not.
void FirebaseMediationAdsAnalytics::SendAdFullyWatched(const AdActionParams& p) {
    const int n = p.ShowInLifetimeCount;
    if (p.Type == AdType::RewardedVideo) {
        if (!IsShouldNotify(n, AdType::RewardedVideo)) return;
        if (IsRewardEventsSwitchOn())
            Analytics->SendEvent("af_ad_reward" + std::to_string(n), std::nullopt, std::nullopt, false);
        else
            Velkora::Logger().LogInfo("FirebaseMediationAdsAnalytics: Skipped sending rewarded event");
    } else if (p.Type == AdType::Interstitial) {
        if (IsShouldNotify(n, AdType::Interstitial))
            Analytics->SendEvent("af_ad_interstitial" + std::to_string(n), std::nullopt, std::nullopt, false);
    } else {
        Velkora::Logger().LogWarning(
            fmt::format("{}: Not supported AdType ({})", "FirebaseMediationAdsAnalytics", AdTypeName(p.Type)));
    }
}

// Sends custom_ad_impression for every impression, then ad_impression with the same parameters
// unless the network is on the ignore list. Filtered revenue is thus still visible under the
// custom name.
void FirebaseMediationAdsAnalytics::SendAdImpressionReceived(const AdActionParams& p) {
    Dictionary parameters{{"ad_platform", p.MediationName},
                          {"ad_source", p.AdNetworkName},
                          {"ad_unit_name", std::string(AdTypeName(p.Type))},
                          {"ad_format", p.AdFormatName},
                          {"placement", p.Placement},
                          {"currency", "USD"},
                          {"value", p.Revenue}};
    Analytics->SendEvent("custom_ad_impression", parameters, std::nullopt, false);
    // Both sides are lowered and matched as substrings, so the entry "AdMob" also stops a network
    // called "Google AdMob Native". Short entries can therefore match more networks than intended.
    const std::string network = Lower(p.AdNetworkName);
    for (const auto& ignored : _networksToIgnore)
        if (network.find(Lower(ignored)) != std::string::npos) return;
    Analytics->SendEvent("ad_impression", parameters, std::nullopt, false);
}

// One reporter serves all three ad types. Banners matter for impressions only, as
// SendAdFullyWatched just logs a warning for them.
void FirebaseInstaller::InstallAnalyticsMediationAds(IMediationAnalyticsService& service) {
    auto reporter = std::make_shared<FirebaseMediationAdsAnalytics>(
        ServiceLocator().Resolve<IMediationAnalyticsService>(), Service());
    for (AdType t : {AdType::Banner, AdType::Interstitial, AdType::RewardedVideo}) service.AddAnalyticsAds(reporter, t);
}

// The same instance is bound in the locator and added as a progression reporter, so code that
// resolves it gets the object that receives the level events.
void FirebaseInstaller::InstallGameEventsAnalytics(IGameEventsAnalyticsService&) {
    auto reporter = MakeGameEventsAnalytics<FirebaseGameEventsAnalytics>(
        ServiceLocator().Resolve<IGameEventsAnalyticsService>(), Service());
    ServiceLocator().Bind<FirebaseGameEventsAnalytics>().FromInstance(reporter);
    AddReporter<ICoreProgressionAnalytics>(reporter);
}

}  // namespace velkora
