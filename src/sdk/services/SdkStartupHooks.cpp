#include "sdk/services/SdkStartupHooks.h"

#include "sdk/analytics/AnalyticsModule.h"
#include "sdk/core/DeepLinks.h"
#include "sdk/core/ads/AdvertisingModule.h"
#include "sdk/services/remote_config/RemoteConfigModule.h"

namespace velkora {

std::span<const StartupHook> SdkStartupHooks() {
    using T = HookLoadTime;
    static const StartupHook hooks[] = {
        {T::BeforeSplashScreen, "DeepLinkConfiguration.Configure", &DeepLinkConfiguration::Configure},
        {T::BeforeSceneLoad, "AnalyticsModuleConfiguration.Configure", &AnalyticsModuleConfiguration::Configure},
        {T::BeforeSceneLoad, "DebugConfiguration.Configure", &DebugConfiguration::Configure},
        {T::AfterSceneLoad, "AdvertisingModuleConfiguration.Configure", &AdvertisingModuleConfiguration::Configure},
        {T::AfterSceneLoad, "RemoteConfigApplierConfiguration.Configure", &RemoteConfigApplierConfiguration::Configure},
        {T::AfterSceneLoad, "RemoteConfigConfiguration.Configure", &RemoteConfigConfiguration::Configure},
        {T::AfterSceneLoad, "RemoteBackEndConfigurator.Configure", &RemoteBackEndConfigurator::Configure},
    };
    return hooks;
}

}  // namespace velkora
