/*
 * Binds the tracking service and, on initialisation, awaits its request if one is bound; the
 * module is marked initialised either way.
 */
#include "sdk/services/privacy/Att.h"

#include "sdk/core/Velkora.h"

namespace velkora {

std::shared_ptr<IAttService> AttModuleInstaller::Service() {
    // Only a found service is kept, so a missing one is looked up again on the next call.
    if (!_attService) _attService = ServiceLocator().Resolve<IAttService>();
    return _attService;
}

void AttModuleInstaller::InstallModule() { ServiceLocator().Bind<IAttService>().AsSingleton<AttService>(); }

engine::Routine AttModuleInstaller::Initialize() {
    if (std::shared_ptr<IAttService> service = Service()) co_await service->RequestAttAuthorization();
    SetInitialized();
}

void AttModuleConfiguration::Configure() {
    Velkora::ServiceLocator().AddInstaller(std::make_shared<AttModuleInstaller>());
}

}  // namespace velkora
