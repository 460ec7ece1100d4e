/*
 * Gathers the SDK modules' start-up functions into one table of load time, name and function
 * pointer. Nothing runs here: the caller receives a view of the table and decides when to call the
 * entries.
 */
#include "sdk/services/SdkStartupHooks.h"

#include "sdk/analytics/AnalyticsModule.h"
#include "sdk/analytics/appmetrica/AppMetrica.h"
#include "sdk/analytics/appsflyer/AppsFlyer.h"
#include "sdk/analytics/facebook/Facebook.h"
#include "sdk/analytics/firebase/Firebase.h"
#include "sdk/analytics/gameanalytics/GameAnalytics.h"
#include "sdk/analytics/orvanta/Orvanta.h"
#include "sdk/core/DeepLinks.h"
#include "sdk/core/ads/AdvertisingModule.h"
#include "sdk/services/ads/AdBlocker.h"
#include "sdk/services/anr/AnrChecker.h"
#include "sdk/services/consent/ConsentManager.h"
#include "sdk/services/privacy/PrivacyPolicy.h"
#include "sdk/services/remote_config/RemoteConfigModule.h"
#include "sdk/services/web/InAppWebPresenter.h"

namespace velkora {

// The rows are grouped by load time: one before the splash screen, five before the first scene,
// and the rest after it. A hook's row states when it runs, so moving a module to another phase
// means changing its load time and not just its position. The ANR checker's hook starts the
// watchdog itself, while the ad blocker's only adds an installer whose work comes later.
std::span<const StartupHook> SdkStartupHooks() {
    using T = HookLoadTime;
    // Static storage is required because the returned span only points at the array. The names are
    // plain text beside the function pointers, so renaming a function does not update its name
    // here.
    static const StartupHook hooks[] = {
        {T::BeforeSplashScreen, "DeepLinkConfiguration.Configure", &DeepLinkConfiguration::Configure},
        {T::BeforeSceneLoad, "AnalyticsModuleConfiguration.Configure", &AnalyticsModuleConfiguration::Configure},
        {T::BeforeSceneLoad, "AdMobConfiguration.Configure", &AdMobConfiguration::Configure},
        {T::BeforeSceneLoad, "VelkoraPrivacyPolicy.Setup", &VelkoraPrivacyPolicy::Setup},
        {T::BeforeSceneLoad, "AnrCheckerInitializer.BeforeSceneLoaded", &AnrCheckerInitializer::BeforeSceneLoaded},
        {T::BeforeSceneLoad, "DebugConfiguration.Configure", &DebugConfiguration::Configure},
        {T::AfterSceneLoad, "WebPresenterConfiguration.Configure", &WebPresenterConfiguration::Configure},
        {T::AfterSceneLoad, "PrivacyPolicyModuleConfiguration.Configure", &PrivacyPolicyModuleConfiguration::Configure},
        {T::AfterSceneLoad, "AdvertisingModuleConfiguration.Configure", &AdvertisingModuleConfiguration::Configure},
        {T::AfterSceneLoad, "AdBlockerConfiguration.Configure", &AdBlockerConfiguration::Configure},
        {T::AfterSceneLoad, "GameAnalyticsConfiguration.Configure", &GameAnalyticsConfiguration::Configure},
        {T::AfterSceneLoad, "FirebaseAnalyticsConfiguration.Configure", &FirebaseAnalyticsConfiguration::Configure},
        {T::AfterSceneLoad, "AppsFlyerConfiguration.Configure", &AppsFlyerConfiguration::Configure},
        {T::AfterSceneLoad, "AppsFlyerPurchaseConnectorConfiguration.Configure",
         &AppsFlyerPurchaseConnectorConfiguration::Configure},
        {T::AfterSceneLoad, "AppMetricaAnalyticsConfiguration.Configure", &AppMetricaAnalyticsConfiguration::Configure},
        {T::AfterSceneLoad, "OrvantaConfiguration.Configure", &OrvantaConfiguration::Configure},
        {T::AfterSceneLoad, "FacebookAnalyticsConfiguration.Configure", &FacebookAnalyticsConfiguration::Configure},
        {T::AfterSceneLoad, "RemoteConfigApplierConfiguration.Configure", &RemoteConfigApplierConfiguration::Configure},
        {T::AfterSceneLoad, "RemoteConfigConfiguration.Configure", &RemoteConfigConfiguration::Configure},
        {T::AfterSceneLoad, "FirebaseRemoteConfigConfigurator.Configure", &FirebaseRemoteConfigConfigurator::Configure},
    };
    // The span takes its length from the array, so a new row needs no count to be adjusted.
    return hooks;
}

}  // namespace velkora
