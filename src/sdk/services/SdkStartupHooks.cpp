#include "sdk/services/SdkStartupHooks.h"

#include "sdk/analytics/AnalyticsModule.h"
#include "sdk/core/DeepLinks.h"
#include "sdk/core/ads/AdvertisingModule.h"
#include "sdk/services/anr/AnrChecker.h"
#include "sdk/services/consent/ConsentManager.h"
#include "sdk/services/privacy/PrivacyPolicy.h"
#include "sdk/services/remote_config/RemoteConfigModule.h"
#include "sdk/services/web/InAppWebPresenter.h"

namespace velkora {

std::span<const StartupHook> SdkStartupHooks() {
    using T = HookLoadTime;
    static const StartupHook hooks[] = {
        {T::BeforeSplashScreen, "DeepLinkConfiguration.Configure", &DeepLinkConfiguration::Configure},
        {T::BeforeSceneLoad, "AnalyticsModuleConfiguration.Configure", &AnalyticsModuleConfiguration::Configure},
        {T::BeforeSceneLoad, "AdMobConfiguration.Configure", &AdMobConfiguration::Configure},
        {T::BeforeSceneLoad, "VelkoraPrivacyPolicy.Setup", &VelkoraPrivacyPolicy::Setup},
        {T::BeforeSceneLoad, "AnrCheckerInitializer.Initialize", &AnrCheckerInitializer::Initialize},
        {T::BeforeSceneLoad, "DebugConfiguration.Configure", &DebugConfiguration::Configure},
        {T::AfterSceneLoad, "WebPresenterConfiguration.Configure", &WebPresenterConfiguration::Configure},
        {T::AfterSceneLoad, "PrivacyPolicyModuleConfiguration.Configure", &PrivacyPolicyModuleConfiguration::Configure},
        {T::AfterSceneLoad, "AdvertisingModuleConfiguration.Configure", &AdvertisingModuleConfiguration::Configure},
        {T::AfterSceneLoad, "RemoteConfigApplierConfiguration.Configure", &RemoteConfigApplierConfiguration::Configure},
        {T::AfterSceneLoad, "RemoteConfigConfiguration.Configure", &RemoteConfigConfiguration::Configure},
        {T::AfterSceneLoad, "RemoteBackEndConfigurator.Configure", &RemoteBackEndConfigurator::Configure},
    };
    return hooks;
}

}  // namespace velkora
