#include "sdk/services/remote_config/VelkoraRemoteConfig.h"

#include <fmt/core.h>

#include "sdk/analytics/Categories.h"
#include "sdk/core/Velkora.h"

namespace velkora {

void RemotesCache::SaveCache(RemoteConfigStatus status, KeyValueMap values) {
    if (_locked) return;
    _status = status;
    _values = std::move(values);
}

namespace {
/// Reads a record's fields through the facade: every key answers.
class FacadeReader final : public IFieldReader {
public:
    explicit FacadeReader(IRemoteConfig& c) : _c(c) {}
    bool Reads(std::string_view) const override { return true; }
    std::string GetString(std::string_view k) override { return _c.GetString(k); }
    int GetInt(std::string_view k) override { return _c.GetInt(k); }
    int64_t GetLong(std::string_view k) override { return _c.GetLong(k); }
    bool GetBool(std::string_view k) override { return _c.GetBool(k); }
    float GetFloat(std::string_view k) override { return _c.GetFloat(k); }
    double GetDouble(std::string_view k) override { return _c.GetDouble(k); }
    std::optional<int> GetEnum(std::string_view k, const EnumMembers& m) override {
        // A value that names no member stores the zero value; a back end's failure reaches the caller.
        return _c.GetEnum(k, m).value_or(0);
    }

private:
    IRemoteConfig& _c;
};
constexpr std::string_view kFieldErrorFormat = "Error during {} update  on field {}: {}";
}  // namespace

VelkoraRemoteConfig::VelkoraRemoteConfig()
    : VelkoraRemoteConfig(Velkora::ServiceLocator(), Velkora::Logger(),
                          Unowned<IRemoteConfigDefaults>(RemoteConfigDefaults::Instance())) {}

VelkoraRemoteConfig::VelkoraRemoteConfig(IServiceLocator& locator, ILogger& logger,
                                         std::shared_ptr<IRemoteConfigDefaults> defaults)
    : _serviceLocator(locator), _logger(logger), _defaults(std::move(defaults)) {}

VelkoraRemoteConfig::~VelkoraRemoteConfig() {
    if (!_remoteConfigService) return;
    engine::HandlerKey key = HandlerKeyOf(this);
    _remoteConfigService->StatusChanged().Remove(key);
    _remoteConfigService->ValuesUpdated().Remove(key);
    _remoteConfigService->FetchError().Remove(key);
    _remoteConfigService->Fetched().Remove(key);
}

std::string_view VelkoraRemoteConfig::Label() const {
    return _remoteConfigService ? _remoteConfigService->RemoteConfigLabel() : kLabel;
}

Dictionary VelkoraRemoteConfig::TextMap() {
    Dictionary d;
    if (_remoteConfigService)
        for (const auto& [k, v] : _remoteConfigService->GetAllKeyValues()) d.Set(k, v.StringValue());
    return d;
}

void VelkoraRemoteConfig::Initialize() {
    _analytics = _serviceLocator.Resolve<IRemoteConfigAnalyticsService>();
    KeyValueMap defaults = _defaults ? _defaults->GetDefaults() : KeyValueMap{};
    if (!_cache.IsLocked()) _cache.SaveCache(RemoteConfigStatus::Defaults, defaults);

    _remoteConfigService = _serviceLocator.Resolve<IRemoteConfigService>();
    if (_remoteConfigService) {
        _logger.LogInfo(fmt::format("{} RemoteConfig service is {}", _remoteConfigService->RemoteConfigLabel(),
                                    _remoteConfigService->ClassName()));
        _remoteConfigService->StatusChanged().Add(
            Handler<RemoteConfigStatus>(this, [this](RemoteConfigStatus s) { OnStatusChanged(s); }));
        _remoteConfigService->ValuesUpdated().Add(Handler<>(this, [this] { OnValuesUpdated(); }));
        _remoteConfigService->FetchError().Add(
            Handler<const RemoteConfigError&>(this, [this](const RemoteConfigError& e) { OnFetchError(e); }));
        _remoteConfigService->Fetched().Add(Handler<>(this, [this] { OnFetched(); }));
        _remoteConfigService->Initialize(defaults);
        if (_analytics) _analytics->SendRemotesRequested(_remoteConfigService->ServiceName());
    } else {
        _logger.LogWarning(std::string(kLabel) + "No remote config service is bound: serving the defaults");
    }

    for (auto& record : _serviceLocator.ResolveAll<IRemoteConfigData>()) {
        _remoteDataTypes.push_back(record);
        if (!record->IsPermanent()) _updatableRemoteDataTypes.push_back(record);
        FillRecord(*record);
        record->UpdateNotify();
    }

    if (_remoteConfigService) {
        try {
            _remoteConfigService->Fetch();
        } catch (const std::exception& e) { _logger.LogError(fmt::format("{} Fetch failed: {}", Label(), e.what())); }
    }
    _isServiceInitialized = true;
    _serviceInitialized.Invoke();
    // Nothing will ever report a status without a back end: the defaults are all there is, and they
    // take the path of a status report so that appliers, records and waiting modules still run.
    if (!_remoteConfigService) OnStatusChanged(RemoteConfigStatus::Defaults);
}

void VelkoraRemoteConfig::FillRecord(IRemoteConfigData& record) {
    FacadeReader reader(*this);
    record.FillFields(reader, kFieldErrorFormat);
}

void VelkoraRemoteConfig::OnStatusChanged(RemoteConfigStatus status) {
    _logger.LogInfo(fmt::format("{} React to new Remote service status {}", Label(), RemoteConfigStatusName(status)));
    UpdateCache();
    LogAllKeyValues();
    if (!_isFullyInitialized) FinishFullInitialization();
    _statusChanged.Invoke(status);
}

void VelkoraRemoteConfig::FinishFullInitialization() {
    _isFullyInitialized = true;
    _fullyInitialized.Invoke();
}

IRemoteConfig& VelkoraRemoteConfig::UpdateCache() {
    if (_remoteConfigService && !_cache.IsLocked())
        _cache.SaveCache(_remoteConfigService->Status(), _remoteConfigService->GetAllKeyValues());
    RemoteConfigSettingsApplierRunner::ApplyAll(&_serviceLocator);
    auto& records = _isFirstUpdate ? _remoteDataTypes : _updatableRemoteDataTypes;
    for (auto& record : std::vector(records)) {
        FillRecord(*record);
        record->UpdateNotify();
    }
    _isFirstUpdate = false;
    return *this;
}

IRemoteConfig& VelkoraRemoteConfig::LockStatus() {
    _cache.SetLock(true);
    return *this;
}

IRemoteConfig& VelkoraRemoteConfig::StopFetch() {
    if (_remoteConfigService) _remoteConfigService->CancelFetch();
    return *this;
}

void VelkoraRemoteConfig::CheckForUpdates() {
    if (_analytics && _remoteConfigService) _analytics->SendRemotesRequested(_remoteConfigService->ServiceName());
    _cache.SetLock(false);
    if (!_remoteConfigService) return;
    try {
        _remoteConfigService->Fetch();
    } catch (const std::exception& e) { _logger.LogError(fmt::format("{} Fetch failed: {}", Label(), e.what())); }
}

void VelkoraRemoteConfig::OnFetched() {
    if (_analytics && _remoteConfigService)
        _analytics->SendRemotesResponse(_remoteConfigService->ServiceName(), TextMap());
}

void VelkoraRemoteConfig::OnValuesUpdated() {
    if (_analytics && _remoteConfigService)
        _analytics->SendRemotesUpdate(_remoteConfigService->ServiceName(), TextMap());
}

void VelkoraRemoteConfig::OnFetchError(const RemoteConfigError& error) {
    _error.Invoke(error);
    if (_analytics && _remoteConfigService)
        _analytics->SendRemotesResponseError(_remoteConfigService->ServiceName(), error.Log);
}

void VelkoraRemoteConfig::InvokeOnFullyInitialized(std::function<void(RemoteConfigStatus)> action) {
    if (!action) return;
    if (_isFullyInitialized) return action(_cache.Status());
    // The subscriber stays; a later raise cannot happen, full initialisation is once per facade.
    static constexpr char kTag = 0;
    _fullyInitialized.Add(engine::Callback<>::Free(&kTag, [this, action] { action(_cache.Status()); }));
}

void VelkoraRemoteConfig::InvokeOnFullyInitialized(std::function<void()> action) {
    if (!action) return;
    InvokeOnFullyInitialized([action](RemoteConfigStatus) { action(); });
}

void VelkoraRemoteConfig::InvokeOnServiceInitialized(std::function<void()> action) {
    if (!action) return;
    if (_isServiceInitialized) return action();
    static constexpr char kTag = 0;
    _serviceInitialized.Add(engine::Callback<>::Free(&kTag, std::move(action)));
}

const ConfigValue* VelkoraRemoteConfig::Cached(std::string_view key) const {
    auto it = _cache.KeyValues().find(key);
    return it == _cache.KeyValues().end() ? nullptr : &it->second;
}

bool VelkoraRemoteConfig::GetBool(std::string_view key) {
    if (const ConfigValue* v = Cached(key)) return v->BoolValue();
    _logger.LogWarning(fmt::format("{} {} was not in bool type using direct from service", key, ""));
    return _remoteConfigService && _remoteConfigService->GetBool(key);
}
float VelkoraRemoteConfig::GetFloat(std::string_view key) {
    if (const ConfigValue* v = Cached(key)) return v->FloatValue();
    _logger.LogWarning(fmt::format("{} {} was not in float type using direct from service", key, ""));
    return _remoteConfigService ? _remoteConfigService->GetFloat(key) : 0;
}
std::string VelkoraRemoteConfig::GetString(std::string_view key) {
    if (const ConfigValue* v = Cached(key)) return v->StringValue();
    return _remoteConfigService ? _remoteConfigService->GetString(key) : std::string();
}
int VelkoraRemoteConfig::GetInt(std::string_view key) {
    if (const ConfigValue* v = Cached(key)) return v->IntValue();
    return _remoteConfigService ? _remoteConfigService->GetInt(key) : 0;
}
int64_t VelkoraRemoteConfig::GetLong(std::string_view key) {
    if (const ConfigValue* v = Cached(key)) return v->LongValue();
    return _remoteConfigService ? _remoteConfigService->GetLong(key) : 0;
}
double VelkoraRemoteConfig::GetDouble(std::string_view key) {
    if (const ConfigValue* v = Cached(key)) return v->DoubleValue();
    return _remoteConfigService ? _remoteConfigService->GetDouble(key) : 0;
}
std::vector<uint8_t> VelkoraRemoteConfig::GetBytes(std::string_view key) {
    if (const ConfigValue* v = Cached(key)) return v->BytesValue();
    return _remoteConfigService ? _remoteConfigService->GetBytes(key) : std::vector<uint8_t>{};
}
std::optional<int> VelkoraRemoteConfig::GetEnum(std::string_view key, const EnumMembers& members) {
    if (const ConfigValue* v = Cached(key)) return v->GetEnum(members);
    return _remoteConfigService ? _remoteConfigService->GetEnum(key, members) : std::nullopt;
}

void VelkoraRemoteConfig::LogAllKeyValues() {
    if (_logger.LogLevel() != LogLevel::Info) return;
    struct Self final : IValuesCollector {
        VelkoraRemoteConfig& c;
        explicit Self(VelkoraRemoteConfig& o) : c(o) {}
        KeyValueMap GetAllKeyValues() override { return c._cache.KeyValues(); }
    } self(*this);
    LogAllKeyValues(self);
}

void VelkoraRemoteConfig::LogAllKeyValues(IValuesCollector& collector) {
    std::string header =
        fmt::format("{} Current values for {} status:", Label(), RemoteConfigStatusName(_cache.Status()));
    std::string text = header;
    int part = 1;
    for (const auto& [key, value] : collector.GetAllKeyValues()) {
        text += '\n';
        if (text.size() + value.StringValue().size() > 990) {
            _logger.LogInfo(text + "\n...");
            ++part;
            text = fmt::format("... {} part {}\n", header, part);
        }
        text += key + ": " + value.StringValue();
    }
    _logger.LogInfo(text);
}

}  // namespace velkora
