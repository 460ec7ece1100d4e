/*
 * Connects the advertising manager to the service locator in two stages. Configure registers the
 * installer, InstallModule builds the manager around the stored back end, and Initialize then runs
 * it and binds the facade. The back end has to be set before InstallModule runs.
 */
#include "sdk/core/ads/AdvertisingModule.h"

#include "engine/core/ProcessState.h"
#include "sdk/core/DataSaver.h"
#include "sdk/core/Velkora.h"
#include "sdk/core/ads/AdvertisingManager.h"
#include "sdk/core/ads/AdvertisingSettings.h"
#include "sdk/core/ads/VelkoraAdvertising.h"

namespace velkora {

namespace {
platform::IAdBackEnd*& BackEnd() {
    static platform::IAdBackEnd* backEnd = nullptr;
    // Registers the reset hook once, on first use, so a process reset clears the stored pointer.
    [[maybe_unused]] static const bool reset =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { backEnd = nullptr; });
    return backEnd;
}
}  // namespace

void AdvertisingModuleConfiguration::Configure() {
    Velkora::ServiceLocator().AddInstaller(std::make_shared<AdvertisingModuleInstaller>());
}

// Stores a plain pointer without taking ownership; a manager already built keeps the back end it
// was given.
void AdvertisingModuleConfiguration::SetBackEnd(platform::IAdBackEnd* backEnd) { BackEnd() = backEnd; }

void AdvertisingModuleInstaller::InstallModule() {
    IServiceLocator& locator = ServiceLocator();
    locator.Bind<AdvertisingSettings>().FromInstance(AdvertisingSettings::Instance());
    if (!BackEnd()) {
        Velkora::Logger().LogError("[AdvertisingModuleInstaller] No ad back end: ads stay unavailable");
        return;
    }
    auto manager = std::make_shared<AdvertisingManager>(*BackEnd(), locator.Resolve<IDataSaver>(),
                                                        AdvertisingSettings::Instance());
    // Both interfaces share one manager, so event subscribers hear the shows requested through the
    // other.
    locator.Bind<IAdvertisingManager>().FromInstance(manager);
    locator.Bind<IAdvertisingManagerEvents>().FromInstance(manager);
}

engine::Routine AdvertisingModuleInstaller::Initialize() {
    IServiceLocator& locator = ServiceLocator();
    if (auto manager = locator.Resolve<IAdvertisingManager>()) {
        co_await manager->Initialize();
        auto facade = std::make_shared<VelkoraAdvertising>(locator.Resolve<IAdvertisingManagerEvents>());
        locator.Bind<VelkoraAdvertising>().FromInstance(facade);
    }
    // Reached without a manager too, so a missing back end does not hold up initialization.
    SetInitialized();
}

}  // namespace velkora
