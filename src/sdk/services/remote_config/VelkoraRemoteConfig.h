#pragma once
// The remote-configuration facade, bound as IRemoteConfig over one back end. It keeps its own cache and
// status, runs the settings appliers before every record update and reports to the analytics hub.
// Without a back end it serves the defaults and still completes its initialisation.
#include <memory>
#include <set>
#include <vector>

#include "sdk/services/remote_config/RemoteConfig.h"

namespace velkora {

class VelkoraRemoteConfig final : public IRemoteConfig {
public:
    static constexpr std::string_view kTypeName = "VelkoraRemoteConfig";
    static constexpr std::string_view kLabel = "[RemoteConfig] ";

    VelkoraRemoteConfig();
    VelkoraRemoteConfig(IServiceLocator& locator, ILogger& logger, std::shared_ptr<IRemoteConfigDefaults> defaults);
    ~VelkoraRemoteConfig() override;

    SafeEvent<>& ServiceInitialized() override { return _serviceInitialized; }
    SafeEvent<>& FullyInitialized() override { return _fullyInitialized; }
    SafeEvent<const RemoteConfigError&>& Error() override { return _error; }
    SafeEvent<RemoteConfigStatus>& StatusChanged() override { return _statusChanged; }
    bool IsServiceInitialized() const override { return _isServiceInitialized; }
    bool IsFullyInitialized() const override { return _isFullyInitialized; }
    const RemotesCache& Cache() const override { return _cache; }
    RemoteConfigStatus Status() const override { return _cache.Status(); }
    KeyValueMap GetAllKeyValues() override { return _cache.KeyValues(); }
    const KeyValueMap& KeyValues() const { return _cache.KeyValues(); }

    void Initialize() override;
    IRemoteConfig& StopFetch() override;
    IRemoteConfig& LockStatus() override;
    IRemoteConfig& UpdateCache() override;
    void CheckForUpdates() override;
    void LogAllKeyValues() override;
    void InvokeOnFullyInitialized(std::function<void(RemoteConfigStatus)> action) override;
    void InvokeOnFullyInitialized(std::function<void()> action) override;
    void InvokeOnServiceInitialized(std::function<void()> action);
    std::string_view Label() const override;

    bool GetBool(std::string_view key) override;
    std::string GetString(std::string_view key) override;
    int GetInt(std::string_view key) override;
    int64_t GetLong(std::string_view key) override;
    float GetFloat(std::string_view key) override;
    double GetDouble(std::string_view key) override;
    std::vector<uint8_t> GetBytes(std::string_view key) override;
    std::optional<int> GetEnum(std::string_view key, const EnumMembers& members) override;

    /// Writes the values of the collector in lines of about 1000 characters.
    void LogAllKeyValues(IValuesCollector& collector);

private:
    const ConfigValue* Cached(std::string_view key) const;
    void FillRecord(IRemoteConfigData& record);
    void OnStatusChanged(RemoteConfigStatus status);
    void OnFetched();
    void OnValuesUpdated();
    void OnFetchError(const RemoteConfigError& error);
    void FinishFullInitialization();
    Dictionary TextMap();

    std::vector<std::shared_ptr<IRemoteConfigData>> _remoteDataTypes;
    std::vector<std::shared_ptr<IRemoteConfigData>> _updatableRemoteDataTypes;
    IServiceLocator& _serviceLocator;
    ILogger& _logger;
    std::shared_ptr<IRemoteConfigDefaults> _defaults;
    std::shared_ptr<IRemoteConfigService> _remoteConfigService;
    std::shared_ptr<IRemoteConfigAnalyticsService> _analytics;
    bool _isFirstUpdate = true;
    bool _isServiceInitialized = false, _isFullyInitialized = false;
    RemotesCache _cache;
    SafeEvent<> _serviceInitialized, _fullyInitialized;
    SafeEvent<const RemoteConfigError&> _error;
    SafeEvent<RemoteConfigStatus> _statusChanged;
};

}  // namespace velkora
