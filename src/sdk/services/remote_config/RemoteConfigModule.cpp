/*
 * Wires remote configuration into the start-up sequence and fills the data records with their
 * defaults. The Configure hooks come first: they make record classes known, add the module
 * installer and the settings applier, and bind the Firebase service if it is preferred and a back
 * end was set. InstallModule then binds the defaults and the facade, creates the records named by
 * the resource and fills them from the defaults map. The table of known types and the back-end
 * slot are process-wide and emptied on a process reset, so the hooks and SetBackEnd have to run
 * again after one.
 */
#include "sdk/services/remote_config/RemoteConfigModule.h"

#include <fmt/core.h>

#include "engine/core/ProcessState.h"
#include "platform/RemoteConfig.h"
#include "sdk/analytics/Performance.h"
#include "sdk/core/Velkora.h"
#include "sdk/core/ads/AdvertisingSettings.h"
#include "sdk/services/remote_config/Records.h"
#include "sdk/services/remote_config/RemoteConfigService.h"
#include "sdk/services/remote_config/VelkoraRemoteConfig.h"

namespace velkora {

// ---- assets ----

KeyValueMap RemoteConfigDefaults::GetDefaults() const {
    KeyValueMap map;
    // The list order is the precedence, because emplace never overwrites. With a=1 in _pairs and
    // a=2 in _settingsPairs the map keeps a=1, and the warning prints '1', the value that stays in
    // use.
    for (const auto* list : {&_pairs, &_settingsPairs})
        for (const KeyValue& p : *list)
            if (!map.emplace(p.Key, ConfigValue(p.Value)).second)
                Velkora::Logger().LogWarning(
                    fmt::format("[RemoteConfig] Default key {} is given twice; keeping the first value '{}'", p.Key,
                                map.find(p.Key)->second.StringValue()));
    return map;
}

// Appends the entries of both lists to the vectors in asset order, which GetDefaults relies on to
// pick the first of two equal keys. An entry whose key is not a string or is empty is dropped with
// a warning, and the rest of the list is still read.
void RemoteConfigDefaults::Read(const Dictionary& d) {
    auto read = [&](std::string_view field, std::vector<KeyValue>& out) {
        const Value& list = d.Get(field);
        for (const Value& e : list.AsList()) {
            const Dictionary& pair = e.AsDictionary();
            const Value& key = pair.Get("Key");
            if (!key.IsString() || key.AsString().empty()) {
                Velkora::Logger().LogWarning(fmt::format("[RemoteConfig] A default in {} has no key; skipped", field));
                continue;
            }
            const Value& value = pair.Get("Value");
            // KeyValue holds only text, so a number or boolean written in the asset is turned into
            // text here; ConfigValue converts it back when a typed getter asks.
            out.push_back({key.AsString(), value.IsString() ? value.AsString() : value.ToText()});
        }
    };
    read("_pairs", _pairs);
    read("_settingsPairs", _settingsPairs);
}

// Accepts the number or the name, so 1 and "GameAnalytics" both choose GameAnalytics. Text that
// matches neither name leaves the field as it was, which is Firebase unless something changed it.
void RemoteConfigSettings::Read(const Dictionary& d) {
    const Value& v = d.Get("_preferredRemoteConfigService");
    if (v.IsNumber()) _preferredRemoteConfigService = RemoteConfigServiceType(v.AsInt());
    if (v.AsString() == "Firebase") _preferredRemoteConfigService = RemoteConfigServiceType::Firebase;
    if (v.AsString() == "GameAnalytics") _preferredRemoteConfigService = RemoteConfigServiceType::GameAnalytics;
}

// ---- appliers ----

void RemoteConfigSettingsApplierBase::ApplyCurrentPlatformOverrides() {
    // With no IRemoteConfig to resolve, the overrides are skipped silently and the target settings
    // keep their values.
    if (auto config = Velkora::ServiceLocator().Resolve<IRemoteConfig>()) ApplyOverrides(*config);
}

void RemoteConfigSettingsApplierRunner::ApplyAll(IServiceLocator* locator) {
    if (!locator || !locator->IsBound<IRemoteConfigSettingsApplier>()) return;
    for (auto& applier : locator->ResolveMany<IRemoteConfigSettingsApplier>()) {
        if (!applier) continue;
        // The try sits inside the loop so that a failure costs only one applier's overrides. Only
        // std::exception is caught; anything else thrown ends the loop and reaches the caller.
        try {
            applier->ApplyCurrentPlatformOverrides();
        } catch (const std::exception& e) {
            Velkora::Logger().LogError(
                fmt::format("[RemoteConfigSettingsApplier] ApplyCurrentPlatformOverrides failed: {}", e.what()));
        }
    }
}

void RemoteConfigSettingsApplierRunner::ApplyAll() { ApplyAll(&Velkora::ServiceLocator()); }

void RemoteConfigApplier::ApplyOverrides(IRemoteConfig& remoteConfig) {
    // Checked before Instance() is called, so an app without advertising settings is left
    // untouched.
    if (!AdvertisingSettings::DoesInstanceExist()) return;
    AdvertisingSettings& s = AdvertisingSettings::Instance();
    auto apply = [&](std::string_view key, PlatformSpecificBoolSetting& setting) {
        // Each key has its own try, so a failure on the first still lets the second be applied.
        // GetBool runs before the setter, so when it throws the setting keeps its earlier value.
        try {
            setting.SetCurrentPlatformValue(remoteConfig.GetBool(key));
        } catch (const std::exception& e) {
            Velkora::Logger().LogWarning(
                fmt::format("[RemoteConfigApplier] Failed to apply remote key {}: {}", key, e.what()));
        }
    };
    apply("RvIntSwap", s._isRewardedInterstitialReplaceEnabled);
    apply("RvSwapDestroy", s._isRewardedDestroyOnRevenueReplaceEnabled);
}

void RemoteConfigApplierConfiguration::Configure() {
    // Added as one of possibly several instances, which ApplyAll later collects with ResolveMany.
    Velkora::ServiceLocator().Bind<IRemoteConfigSettingsApplier>().AddInstance(std::make_shared<RemoteConfigApplier>());
}

// ---- record types ----

namespace {
// The table lives inside a function so that it exists by the time any start-up hook first adds to
// it, whatever the order of static initialisation. The reset callback is registered once, on the
// first call, and clears the table, so types must be made known again after a process reset.
std::vector<std::pair<std::string, RemoteDataTypes::Registrar>>& Known() {
    static std::vector<std::pair<std::string, RemoteDataTypes::Registrar>> known;
    [[maybe_unused]] static const bool reset =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { known.clear(); });
    return known;
}
}  // namespace

void RemoteDataTypes::AddKnownType(std::string_view name, Registrar registrar) {
    // The first registrar for a name stays and later ones are ignored, so a hook that runs twice
    // does not create duplicates.
    for (auto& [n, r] : Known())
        if (n == name) return;
    Known().emplace_back(std::string(name), std::move(registrar));
}

std::vector<std::string> RemoteDataTypes::GetTypesFromResources() {
    std::optional<std::string> text = Resources::LoadText("RemoteDataTypes.txt");
    std::vector<std::string> names;
    // A missing resource gives an empty list, and RegisterAll then creates no records at all.
    if (!text) return names;
    std::string piece;
    // The added line break flushes a last line that has none. "A\r\nB" gives A at the '\r',
    // nothing at the '\n' because the piece is empty, and B at the added break. Spaces are not
    // trimmed, so "A " would not match a type known as "A".
    for (char c : *text + "\n") {
        if (c == '\r' || c == '\n') {
            if (!piece.empty()) names.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    return names;
}

std::vector<std::string> RemoteDataTypes::GetRemoteClassesTypes() { return GetTypesFromResources(); }

std::vector<std::string> AssemblyHelper::GetRemoteDataTypes() {
    std::vector<std::string> names;
    for (const auto& [name, registrar] : Known()) names.push_back(name);
    return names;
}

// The resource decides which records exist and in what order; the table only supplies the
// factories. With A and B known and the resource listing B, X, A, the result is B, A. A registrar
// must not make new types known, because it is called while the table is being iterated and
// growing the vector would move the function that is running.
std::vector<std::shared_ptr<IRemoteConfigData>> RemoteDataTypes::RegisterAll() {
    std::vector<std::shared_ptr<IRemoteConfigData>> records;
    for (const std::string& name : GetTypesFromResources())
        for (auto& [n, registrar] : Known())
            if (n == name) {
                records.push_back(registrar());
                break;
            }
    return records;
}

namespace {
/// Reads fields from the defaults map; keys the map lacks are not read.
class DefaultsReader final : public IFieldReader {
public:
    // Keeps a reference, so the map must outlive the reader; FillFromDefaults uses it only within
    // one call.
    explicit DefaultsReader(const KeyValueMap& m) : _m(m) {}
    bool Reads(std::string_view k) const override { return _m.find(k) != _m.end(); }
    std::string GetString(std::string_view k) override { return At(k).StringValue(); }
    int GetInt(std::string_view k) override { return At(k).IntValue(); }
    int64_t GetLong(std::string_view k) override { return At(k).LongValue(); }
    bool GetBool(std::string_view k) override { return At(k).BoolValue(); }
    float GetFloat(std::string_view k) override { return At(k).FloatValue(); }
    double GetDouble(std::string_view k) override { return At(k).DoubleValue(); }
    std::optional<int> GetEnum(std::string_view k, const EnumMembers& m) override {
        // A default text that names no member reads as 0 here, where the Firebase service's
        // GetEnum throws.
        return At(k).GetEnum(m).value_or(0);
    }

private:
    // The key must be in the map: the result of find is dereferenced unchecked, so Reads has to be
    // asked before any getter.
    const ConfigValue& At(std::string_view k) const { return _m.find(k)->second; }
    const KeyValueMap& _m;
};
}  // namespace

void FillFromDefaults(IRemoteConfigData& record, const KeyValueMap& defaults) {
    DefaultsReader reader(defaults);
    record.FillFields(reader, "Error during {} update on field {}: {}");
}

// ---- module ----

void RemoteConfigConfiguration::Configure() {
    // RegisterAll finds only types that are already known, so these calls must come before the
    // installer runs InstallRemoteData.
    RemoteDataTypes::AddKnownType<AbTestData>();
    RemoteDataTypes::AddKnownType<FilterData>();
    RemoteDataTypes::AddKnownType<PerformanceAnalyticsRemotes>();
    Velkora::ServiceLocator().AddInstaller(std::make_shared<RemoteConfigModuleInitializer>());
}

void RemoteConfigModuleInitializer::InstallModule() {
    IServiceLocator& l = ServiceLocator();
    // Bound before InstallRemoteData, which resolves IRemoteConfigDefaults and would otherwise
    // leave the records unfilled.
    l.Bind<IRemoteConfigDefaults>().FromInstance(RemoteConfigDefaults::Instance());
    l.Bind<IRemoteConfig>().AsSingleton<VelkoraRemoteConfig>();
    InstallRemoteData();
    l.Bind<RemoteEventControl>().AsSingleton<RemoteEventControl>(false);
}

void RemoteConfigModuleInitializer::InstallRemoteData() {
    // Registration comes before the check for defaults, so without a defaults binding the records
    // still exist, with the values their classes gave them.
    std::vector<std::shared_ptr<IRemoteConfigData>> records = RemoteDataTypes::RegisterAll();
    auto defaults = ServiceLocator().Resolve<IRemoteConfigDefaults>();
    if (!defaults) return;
    KeyValueMap map = defaults->GetDefaults();
    for (auto& record : records) FillFromDefaults(*record, map);
}

// Contains no co_await, so the module counts as initialised once config->Initialize() returns,
// without waiting for anything that call may have started. It is marked initialised even when no
// IRemoteConfig is bound.
engine::Routine RemoteConfigModuleInitializer::Initialize() {
    if (auto config = ServiceLocator().Resolve<IRemoteConfig>()) config->Initialize();
    SetInitialized();
    co_return;
}

void RemoteConfigModuleInitializer::PostInitialize() {
    AbstractModuleInstaller::PostInitialize();
    ServiceLocator().Bind<AbTestControl>().AsSingleton<AbTestControl>(false);
}

// ---- the back end ----

namespace {
struct BackEndSlot {
    // Not owned: whoever calls SetBackEnd must keep the back end alive while the wrapper made in
    // Configure uses it.
    platform::IRemoteConfigBackEnd* backEnd = nullptr;
    std::function<double()> clock;
};
BackEndSlot& Slot() {
    static BackEndSlot slot;
    [[maybe_unused]] static const bool reset =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { slot = {}; });
    return slot;
}
}  // namespace

// Must be called before Configure, which reads the slot once and copies the clock into the
// service. A later call does not change a service that is already bound.
void FirebaseRemoteConfigConfigurator::SetBackEnd(platform::IRemoteConfigBackEnd* backEnd,
                                                  std::function<double()> clock) {
    Slot() = {backEnd, std::move(clock)};
}

// Binds nothing when another service is preferred or no back end was set, so IRemoteConfigService
// stays unbound by this hook in both cases.
void FirebaseRemoteConfigConfigurator::Configure() {
    if (RemoteConfigSettings::Instance().PreferredRemoteConfigService() != RemoteConfigServiceType::Firebase) return;
    BackEndSlot& s = Slot();
    if (!s.backEnd) {
        Velkora::Logger().LogWarning("[RemoteConfig] No remote-config back end: the defaults will be served");
        return;
    }
    IServiceLocator& l = Velkora::ServiceLocator();
    // One wrapper of the library for the listener, the back end and the A/B tests.
    auto firebase = std::make_shared<firebase::FirebaseRemoteConfigWrapper>(*s.backEnd);
    // The outer pointer is a holder shared by every copy of the lambda below, so each resolve
    // returns the same listener. The service and other users therefore add their handlers to one
    // Updated event.
    auto listener = std::make_shared<std::shared_ptr<IRemoteConfigUpdateListener>>();  // made on first resolve
    l.Bind<IRemoteConfigUpdateListener>().FromMethod([firebase, listener] {
        if (!*listener) *listener = std::make_shared<FirebaseRemoteConfigUpdateListener>(firebase);
        return *listener;
    });
    // The service is built at once but resolves its listener only in Initialize, so the lazy
    // binding above is enough.
    l.Bind<IRemoteConfigService>().FromInstance(std::make_shared<FirebaseRemoteConfigService>(firebase, s.clock));
    auto ab = std::make_shared<FirebaseAbTestInstaller>();
    // Set before the installer is handed over, so it already has the library when it is run.
    ab->RemoteConfigLibrary = firebase;
    l.AddInstaller(ab);
}

}  // namespace velkora
