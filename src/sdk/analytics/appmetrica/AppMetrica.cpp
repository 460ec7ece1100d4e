/*
 * Connects the analytics hub to the AppMetrica SDK. Configure registers an installer, whose
 * Install methods add this vendor's reporters for each category. Events from those reporters reach
 * SendEventToService, which writes the properties as JSON and hands them to the platform SDK.
 * Selected game and ad events also flush the SDK's buffer at once. A purchase mask saved in
 * preferences takes precedence over the one in the settings.
 */
#include "sdk/analytics/appmetrica/AppMetrica.h"

#include <algorithm>
#include <cctype>
#include <type_traits>

#include "platform/AppMetricaSdk.h"
#include "platform/Preferences.h"
#include "sdk/core/Json.h"
#include "sdk/core/LoggingSettings.h"

namespace velkora {

// Instantiability is checked at compile time: a pure virtual method left without an override in
// one of these classes stops the build here.
static_assert(!std::is_abstract_v<AppMetricaMediationBannerAdsAnalytics> &&
                  !std::is_abstract_v<AppMetricaCrossPromoBannerAdsAnalytics> &&
                  !std::is_abstract_v<AppMetricaMediationInitializationAnalytics>,
              "the unused reporters stay complete classes");

namespace {
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because this form of std::equal reads as many characters from b
    // as a has. The unsigned parameters matter as well, since std::tolower is undefined for
    // negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}
}  // namespace

void AppMetricaAnalyticsConfiguration::Configure() {
    Velkora::ServiceLocator().AddInstaller(std::make_shared<AppMetricaInstaller>());
}

std::optional<int> AppMetricaPurchaseEventsMaskStore::TryGetOverride() {
    platform::IPreferences& prefs = platform::Prefs();
    // Testing for the key keeps a stored mask of 0 distinct from no override at all.
    if (!prefs.HasKey(KEY)) return std::nullopt;
    return int(prefs.GetInt(KEY));
}
void AppMetricaPurchaseEventsMaskStore::SaveOverride(int mask) { platform::Prefs().SetInt(KEY, mask); }
void AppMetricaPurchaseEventsMaskStore::ClearOverride() {
    if (platform::Prefs().HasKey(KEY)) platform::Prefs().DeleteKey(KEY);
}

PurchaseEventsMask AppMetricaSettings::EffectivePurchaseEventsMask() const {
    std::optional<int> stored = AppMetricaPurchaseEventsMaskStore::TryGetOverride();
    // The override replaces the configured mask and is not combined with it: stored 1 over
    // configured 6 gives 1, not 7.
    return stored ? PurchaseEventsMask(*stored) : GetPurchaseEventsMask();
}

void AppMetricaUtility::ForceSendEvents() {
    Velkora::Logger().LogInfo("AppMetrica ForceSendEvents");
    // Without a vendor back end only the log line is written.
    if (auto* sdk = platform::AppMetricaSdk()) sdk->SendEventsBuffer();
}

void AppMetricaAnalyticsService::Initialize(bool isTrackingEnabled) {
    // The base class is initialised first, and each path below then reports exactly one status.
    // Success is reported only after Activate has returned.
    AbstractAnalyticsService::Initialize(isTrackingEnabled);
    Velkora::Logger().LogInfo("Initialize AppMetrica");
    platform::IAppMetricaSdk* sdk = platform::AppMetricaSdk();
    if (!sdk) {
        Velkora::Logger().LogError("AppMetrica: no vendor back end");
        InvokeOnServiceInitialized(InitializationStatus::Failed);
        return;
    }
    sdk->Activate(AppMetricaSettings::Instance().ApiKey(), LoggingSettings::Instance().IsExternalSdkInfoLogEnabled());
    InvokeOnServiceInitialized(InitializationStatus::Success);
}

void AppMetricaAnalyticsService::SendEventToService(std::string_view eventName,
                                                    const std::optional<Dictionary>& properties, bool force) {
    platform::IAppMetricaSdk* sdk = platform::AppMetricaSdk();
    // Absent and empty properties are treated alike: the event goes out by name alone, without a
    // JSON body.
    if (properties && !properties->Empty()) {
        const std::string json = ToJson(*properties);
        if (sdk) sdk->ReportEvent(eventName, json);
        // The event is logged even when there is no back end, so the log shows what was meant to
        // be sent.
        Velkora::Logger().LogEvent(ServiceName(), eventName, std::string_view(json));
    } else {
        if (sdk) sdk->ReportEvent(eventName);
        Velkora::Logger().LogEvent(ServiceName(), eventName, std::string_view{});
    }
    // The flush has to follow ReportEvent, or this event would miss the forced send.
    if (force) AppMetricaUtility::ForceSendEvents();
}

void AppMetricaGameEventsAnalytics::AfterSend(GameEventsMask e) {
    // LevelContinue is the one game event that does not force a send; it waits for a later flush
    // or the SDK's own schedule.
    if (e != GameEventsMask::LevelContinue) AppMetricaUtility::ForceSendEvents();
}

void AppMetricaMediationInterstitialAdsAnalytics::SendAdTryShow(const AdActionParams& p) {
    // The base reporter runs first so that whatever it reports is already in the buffer when the
    // flush comes. The flush itself does not depend on what the base sent. The other three ad
    // overrides below keep the same order.
    AbstractMediationInterstitialAdsAnalyticsWithCounters::SendAdTryShow(p);
    AppMetricaUtility::ForceSendEvents();
}
void AppMetricaMediationInterstitialAdsAnalytics::SendAdImpressionReceived(const AdActionParams& p) {
    AbstractMediationInterstitialAdsAnalyticsWithCounters::SendAdImpressionReceived(p);
    AppMetricaUtility::ForceSendEvents();
}
void AppMetricaMediationRewardedAdsAnalytics::SendAdTryShow(const AdActionParams& p) {
    AbstractMediationRewardedAdsAnalyticsWithCounters::SendAdTryShow(p);
    AppMetricaUtility::ForceSendEvents();
}
void AppMetricaMediationRewardedAdsAnalytics::SendAdImpressionReceived(const AdActionParams& p) {
    AbstractMediationRewardedAdsAnalyticsWithCounters::SendAdImpressionReceived(p);
    AppMetricaUtility::ForceSendEvents();
}

void AppMetricaDeeplinkAnalytics::SendDeepLinkReceived(std::string_view sourceServiceName, const Dictionary& deepLink) {
    // Deep links from other sources are dropped here. The comparison ignores case, so "AppsFlyer"
    // and "appsflyer" both pass.
    if (!EqualsIgnoreCase(sourceServiceName, "appsflyer")) return;
    _analytics->SendEvent(AppMetricaConstants::EventName::DeepLinkReceived, deepLink, std::nullopt, false);
}

void AppMetricaInstaller::Install() {
    // The settings are bound before the base installation runs, so anything it sets up can already
    // resolve them.
    ServiceLocator().Bind<AppMetricaSettings>().FromInstance(AppMetricaSettings::Instance());
    AbstractAnalyticsInstaller::Install();
}

void AppMetricaInstaller::InstallAnalyticsMediationAds(IMediationAnalyticsService& service) {
    AbstractAnalyticsInstaller::InstallAnalyticsMediationAds(service);
    // This call picks the overload that takes a reporter and an ad type, not the one being
    // defined. Only interstitial and rewarded reporters are added here.
    InstallAnalyticsMediationAds(std::make_shared<AppMetricaMediationInterstitialAdsAnalytics>(Service()),
                                 AdType::Interstitial);
    InstallAnalyticsMediationAds(std::make_shared<AppMetricaMediationRewardedAdsAnalytics>(Service()),
                                 AdType::RewardedVideo);
}

void AppMetricaInstaller::InstallGameEventsAnalytics(IGameEventsAnalyticsService& service) {
    AbstractAnalyticsInstaller::InstallGameEventsAnalytics(service);
    auto reporter = MakeGameEventsAnalytics<AppMetricaGameEventsAnalytics>(
        ServiceLocator().Resolve<IGameEventsAnalyticsService>(), Service(), std::make_shared<GameEventsConstants>());
    // One object is registered under both interfaces, so core and deep game events share its
    // state. Two separate instances would each keep their own.
    AddReporter<ICoreProgressionAnalytics>(reporter);
    AddReporter<IDeepGameEventsAnalytics>(reporter);
}

void AppMetricaInstaller::InstallIAPAnalytics(IInAppPurchasesAnalyticsService& service) {
    AbstractAnalyticsInstaller::InstallIAPAnalytics(service);
    auto reporter =
        std::make_shared<AppMetricaInAppPurchasesAnalytics>(Service(), std::make_shared<PurchasesAnalyticsConstants>());
    // Makes the same choice as EffectivePurchaseEventsMask, but once, at installation: an override
    // saved later does not change this reporter's filter by itself. The filter is set before the
    // reporter is added, so no purchase event reaches it unfiltered.
    std::optional<int> stored = AppMetricaPurchaseEventsMaskStore::TryGetOverride();
    reporter->SetFilter(stored ? PurchaseEventsMask(*stored) : AppMetricaSettings::Instance().GetPurchaseEventsMask());
    AddReporter<IInAppPurchasesAnalytics>(reporter);
}

void AppMetricaInstaller::InstallRateUsAnalytics(IRateUsAnalyticsService& service) {
    AbstractAnalyticsInstaller::InstallRateUsAnalytics(service);
    // Rate-us and tutorial events need nothing vendor-specific, so the common reporters are used
    // with this vendor's service. As in the other install methods, the base version runs first.
    AddReporter<IRateUsAnalytics>(std::make_shared<CommonRateUsAnalytics>(Service()));
}
void AppMetricaInstaller::InstallTutorialAnalytics(ITutorialAnalyticsService& service) {
    AbstractAnalyticsInstaller::InstallTutorialAnalytics(service);
    AddReporter<ITutorialAnalytics>(std::make_shared<CommonTutorialAnalytics>(Service()));
}
void AppMetricaInstaller::InstallEconomicsAnalytics(IEconomicsAnalyticsService& service) {
    AbstractAnalyticsInstaller::InstallEconomicsAnalytics(service);
    AddReporter<IEconomicsAnalytics>(std::make_shared<AppMetricaEconomicsAnalytics>(Service()));
}
void AppMetricaInstaller::InstallDeepLinkAnalytics(IDeepLinkAnalyticsService& service) {
    AbstractAnalyticsInstaller::InstallDeepLinkAnalytics(service);
    AddReporter<IDeepLinkAnalytics>(std::make_shared<AppMetricaDeeplinkAnalytics>(Service()));
}

}  // namespace velkora
