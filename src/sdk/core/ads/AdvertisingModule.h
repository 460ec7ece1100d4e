#pragma once
// The advertising module: its start-up hook, installer and the back end it runs on.
#include <string_view>

#include "sdk/core/Initialization.h"

namespace platform {
class IAdBackEnd;
}

namespace velkora {

class VelkoraAdvertising;

namespace AdvertisingModuleConfiguration {
/// The start-up hook (after the first scene has loaded): adds the module's installer.
void Configure();
/// The ad back end the manager will use; set by the composition root before start-up.
void SetBackEnd(platform::IAdBackEnd* backEnd);
}  // namespace AdvertisingModuleConfiguration

class AdvertisingModuleInstaller final : public AbstractModuleInstaller {
public:
    static constexpr std::string_view kTypeName = "AdvertisingModuleInstaller";
    ModuleType Module() const override { return ModuleType::Advertising; }
    std::string_view TypeName() const override { return kTypeName; }
    engine::Routine Initialize() override;

protected:
    void InstallModule() override;
};

}  // namespace velkora
