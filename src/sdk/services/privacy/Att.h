#pragma once
// Authorisation of cross-app tracking, a request only some platforms know. On this platform tracking is
// allowed and the request ends at once; the module is not registered and would install nothing if it
// were, so IAttService stays unbound and its users take a missing service as tracking allowed.
#include <memory>
#include <string_view>

#include "engine/core/Routine.h"
#include "sdk/core/Initialization.h"

namespace velkora {

class IAttService {
public:
    virtual ~IAttService() = default;
    virtual bool IsTrackingEnabled() const = 0;
    virtual engine::Routine RequestAttAuthorization() = 0;
};

class AttService final : public IAttService {
public:
    static constexpr std::string_view kTypeName = "AttService";
    bool IsTrackingEnabled() const override { return true; }
    engine::Routine RequestAttAuthorization() override { co_return; }
};

class AttModuleInstaller final : public AbstractModuleInstaller {
public:
    static constexpr std::string_view kTypeName = "AttModuleInstaller";
    ModuleType Module() const override { return ModuleType::Att; }
    std::string_view TypeName() const override { return kTypeName; }
    engine::Routine Initialize() override;
    std::shared_ptr<IAttService> Service();

protected:
    bool IsModuleNeedToBeInstalled() override { return false; }
    void InstallModule() override;

private:
    std::shared_ptr<IAttService> _attService;
};

/// Not among the SDK's start-up hooks: nothing calls it in this build.
namespace AttModuleConfiguration {
void Configure();
}

}  // namespace velkora
