#pragma once
// The remote-configuration module: start-up hooks, the module installer, the table of record types that
// the resource "RemoteDataTypes" names, and the advertising module's settings applier.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/core/Initialization.h"
#include "sdk/core/RemoteData.h"
#include "sdk/services/remote_config/RemoteConfig.h"

namespace platform {
class IRemoteConfigBackEnd;
}

namespace velkora {

/// Record classes by name: what stands in for looking classes up by name.
namespace RemoteDataTypes {
using Registrar = std::function<std::shared_ptr<IRemoteConfigData>()>;
/// Makes a record class known under its type name (modules and the game call this from their hooks).
void AddKnownType(std::string_view name, Registrar registrar);
template <class T>
void AddKnownType() {
    AddKnownType(T::kTypeName, [] { return std::static_pointer_cast<IRemoteConfigData>(T::RegisterInstance()); });
}
/// The names in the resource "RemoteDataTypes.txt", split at line breaks, empty lines dropped.
std::vector<std::string> GetTypesFromResources();
/// The same list as GetTypesFromResources().
std::vector<std::string> GetRemoteClassesTypes();
/// Registers each known record the resource names, in its order; unknown names are skipped.
std::vector<std::shared_ptr<IRemoteConfigData>> RegisterAll();
}  // namespace RemoteDataTypes

/// Where the record classes of the code are found: the classes made known to RemoteDataTypes, in the
/// order they were made known. The resource is to hold the same list; nothing calls this while the app runs.
namespace AssemblyHelper {
std::vector<std::string> GetRemoteDataTypes();
}  // namespace AssemblyHelper

/// Fills records from the defaults map: a key the map lacks leaves its field alone.
void FillFromDefaults(IRemoteConfigData& record, const KeyValueMap& defaults);

namespace RemoteConfigConfiguration {
/// The start-up hook (after the first scene has loaded).
void Configure();
}  // namespace RemoteConfigConfiguration

/// The back end's hook: binds the back-end service and its A/B installer when the preferred service is
/// the one this back end stands for.
namespace FirebaseRemoteConfigConfigurator {
void Configure();
/// The platform's back end and the wall clock (local seconds since 1970); set by the composition root.
void SetBackEnd(platform::IRemoteConfigBackEnd* backEnd, std::function<double()> clock);
}  // namespace FirebaseRemoteConfigConfigurator

namespace RemoteConfigApplierConfiguration {
void Configure();
}

class RemoteConfigModuleInitializer final : public AbstractModuleInstaller {
public:
    static constexpr std::string_view kTypeName = "RemoteConfigModuleInitializer";
    ModuleType Module() const override { return ModuleType::RemoteConfig; }
    std::string_view TypeName() const override { return kTypeName; }
    engine::Routine Initialize() override;
    void PostInitialize() override;
    /// Creates, binds and fills from the defaults every record the resource lists.
    void InstallRemoteData();

protected:
    void InstallModule() override;
};

/// Copies "RvIntSwap" and "RvSwapDestroy" into the advertising settings after remote values arrive.
class RemoteConfigApplier final : public RemoteConfigSettingsApplierBase {
public:
    static constexpr std::string_view kTypeName = "RemoteConfigApplier";

protected:
    void ApplyOverrides(IRemoteConfig& remoteConfig) override;
};

}  // namespace velkora
