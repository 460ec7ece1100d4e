/*
 * Hooks Facebook into the SDK's service container, starts the platform SDK and ties advertiser ID
 * collection to the user's cached consent. The configuration adds an installer, which binds the
 * settings and leaves the rest to the base installer. Initialization runs in two steps, the second
 * from the platform SDK's init callback, and reports one status to the base service. The consent
 * decision is computed from cached IAB values during startup and again on each consent change, so
 * no copy of it is kept here.
 */
#include "sdk/analytics/facebook/Facebook.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>

#include "platform/ConsentStrings.h"
#include "platform/FacebookSdk.h"
#include "sdk/core/AppUtility.h"
#include "sdk/services/consent/ConsentManager.h"

namespace velkora {

// Only queues the installer with the locator; the SDK itself is not touched until the service is
// initialized.
void FacebookAnalyticsConfiguration::Configure() {
    Velkora::ServiceLocator().AddInstaller(std::make_shared<FacebookInstaller>());
}

int FacebookConsentUtility::GetGdprZone(const AppUtility& appUtility) {
    return appUtility.GetCachedIntValue(platform::IabKeys::GdprApplies);
}

// An empty or undecodable string counts as no consent, and a decoding failure is also logged.
bool FacebookConsentUtility::AreRequiredPurposesConsented(std::string_view tcfString) {
    if (tcfString.empty()) return false;
    platform::TcfDecodeResult tcf = platform::DecodeTcf(tcfString);
    if (!tcf.Ok()) {
        Velkora::Logger().LogError(fmt::format("[Facebook] Failed to parse tcf string: {}", tcf.Error));
        return false;
    }
    const auto& granted = tcf.PurposesConsent;
    // Every required purpose must appear among the granted ones, in any order; a single missing
    // purpose makes the result false.
    return std::all_of(std::begin(kRequiredTcfPurposes), std::end(kRequiredTcfPurposes),
                       [&](int p) { return std::find(granted.begin(), granted.end(), p) != granted.end(); });
}

// Looks for the provider in the second section only. Writing the separators as ~ and .,
// "2~89.311~dv.70" is cut to "89.311", so 311 is found while 70 is not. Text without a section
// separator gives false.
bool FacebookConsentUtility::IsAdditionalConsentGiven(std::string_view additionalConsents, int providerId) {
    if (additionalConsents.empty()) return false;
    const size_t first = additionalConsents.find(ADDITIONAL_CONSENT_SECTION_SEPARATOR);
    if (first == std::string_view::npos) return false;
    std::string_view section = additionalConsents.substr(first + 1);
    // Without a second separator, find returns npos and substr keeps the whole remainder, so the
    // closing section is optional.
    section = section.substr(0, section.find(ADDITIONAL_CONSENT_SECTION_SEPARATOR));
    while (true) {
        const size_t dot = section.find(ADDITIONAL_CONSENT_ID_SEPARATOR);
        std::string_view item = section.substr(0, dot);
        int id = 0;
        auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), id);
        // The whole item has to parse as a number: "311x" stops early and is skipped, and 31 never
        // matches 311. An empty or overflowing item is passed over and the scan goes on.
        if (ec == std::errc() && end == item.data() + item.size() && !item.empty() && id == providerId) return true;
        if (dot == std::string_view::npos) return false;
        section.remove_prefix(dot + 1);
    }
}

bool FacebookConsentUtility::IsAdvertiserIdCollectionAllowed() {
    auto app = Velkora::ServiceLocator().Resolve<AppUtility>();
    // Consent strings are consulted only when the cached zone value is exactly 1; with any other
    // value collection is allowed.
    if (!app || GetGdprZone(*app) != 1) return true;
    const bool purposes = AreRequiredPurposesConsented(app->GetCachedStringValue(platform::IabKeys::TcString));
    const bool additional = IsAdditionalConsentGiven(app->GetCachedStringValue(platform::IabKeys::AddtlConsent),
                                                     META_ADDITIONAL_CONSENT_PROVIDER_ID);
    Velkora::Logger().LogInfo(
        std::string("[Facebook] User from GDPR zone, ") +
        fmt::format("TCF purposes {} consented: {}, ", "1, 3, 4, 7, 9", purposes ? "True" : "False") +
        fmt::format("Meta additional consent: {}.", additional ? "True" : "False"));
    // Both consents are needed: granted TCF purposes do not make up for a missing provider entry,
    // nor the reverse.
    return purposes && additional;
}

void FacebookAnalyticsService::Initialize(bool isTrackingEnabled) {
    AbstractAnalyticsService::Initialize(isTrackingEnabled);
    Velkora::Logger().LogInfo("Initialize Facebook");
    platform::IFacebookSdk* sdk = platform::FacebookSdk();
    if (!sdk) {
        Velkora::Logger().LogError("Facebook SDK is not initialized");
        InvokeOnServiceInitialized(InitializationStatus::Failed);
        return;
    }
    // Success is not reported here; the remaining setup and the final status come from the
    // callback.
    sdk->Init([this, isTrackingEnabled] { CompleteInitialization(isTrackingEnabled); });
}

void FacebookAnalyticsService::CompleteInitialization(bool isTrackingEnabled) {
    platform::IFacebookSdk* sdk = platform::FacebookSdk();
    Velkora::Logger().LogInfo("Enable Facebook Core LDU");
    // The data processing options are set ahead of automatic logging and app activation, so they
    // are already in place when events can start.
    sdk->SetDataProcessingOptions(FacebookConstants::DataProcessingStrings(), FacebookConstants::DataProcessingCountry,
                                  FacebookConstants::DataProcessingState);
    _isAttTrackingEnabled = isTrackingEnabled;
    // Applies the consent result before automatic event logging is switched on below.
    SetFBAdvertiserTracking();
    sdk->SetAutoLogAppEventsEnabled(true);
    if (!sdk->IsInitialized()) {
        Velkora::Logger().LogError("Facebook SDK is not initialized");
        InvokeOnServiceInitialized(InitializationStatus::Failed);
        return;
    }
    if (auto consent = ServiceLocator().Resolve<IConsentManager>()) {
        // Removing the handler before adding it keeps a single subscription if initialization
        // completes more than once.
        consent->OnConsentStatusUpdate().Remove(this, &FacebookAnalyticsService::OnConsentStatusChanged);
        consent->OnConsentStatusUpdate().Add(this, &FacebookAnalyticsService::OnConsentStatusChanged);
    }
    sdk->ActivateApp();
    InvokeOnServiceInitialized(InitializationStatus::Success);
}

void FacebookAnalyticsService::OnConsentStatusChanged(ConsentFormType) {
    Velkora::Logger().LogInfo("[Facebook] Consent status changed, updating advertiser tracking.");
    SetFBAdvertiserTracking();
}

// Reads consent afresh on each call, so a handler only has to call it again after a change. The
// result governs ID collection alone.
void FacebookAnalyticsService::SetFBAdvertiserTracking() {
    const bool allowed = FacebookConsentUtility::IsAdvertiserIdCollectionAllowed();
    Velkora::Logger().LogInfo(fmt::format("[Facebook] advertiser tracking enabled = {}, ", "True") +
                              fmt::format("advertiser ID collection enabled = {}.", allowed ? "True" : "False"));
    if (platform::IFacebookSdk* sdk = platform::FacebookSdk()) {
        sdk->SetAdvertiserTrackingEnabled(true);
        sdk->SetAdvertiserIdCollectionEnabled(allowed);
    }
}

void FacebookAnalyticsService::SendEvent(std::string_view eventName, std::optional<Dictionary> properties,
                                         std::optional<Dictionary>, bool force) {
    SendEventToService(eventName, properties, force);
}

// Every event sent through this service ends here: it is logged as an error and dropped, whatever
// the force flag says.
void FacebookAnalyticsService::SendEventToService(std::string_view, const std::optional<Dictionary>&, bool) {
    Velkora::Logger().LogError("Facebook Analytics event sending not supported");
}

void FacebookInstaller::Install() {
    // Binds the existing settings instance before the base installer runs, so it can already be
    // resolved during that step.
    ServiceLocator().Bind<FacebookSDKSettings>().FromInstance(FacebookSDKSettings::Instance());
    AbstractAnalyticsInstaller::Install();
}

}  // namespace velkora
