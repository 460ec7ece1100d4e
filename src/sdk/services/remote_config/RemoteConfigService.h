#pragma once
// Back ends of the remote configuration: the shared base (status reports, live updates, fetch results)
// and the service over the platform's remote-config back end, with its status rule: a successful fetch
// at most 3 whole seconds old is fresh (Remotes); a back end that never fetched serves Defaults;
// anything else is Cached, a success served from the back end's own cache included.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "sdk/services/remote_config/FirebaseRemoteConfigWrapper.h"
#include "sdk/services/remote_config/RemoteConfig.h"

namespace velkora {

class AbstractRemoteConfigService : public IRemoteConfigService {
public:
    AbstractRemoteConfigService();
    AbstractRemoteConfigService(IServiceLocator& locator, ILogger& logger);
    ~AbstractRemoteConfigService() override;

    std::string_view RemoteConfigLabel() const override { return "[RemoteConfig] "; }
    void Initialize(const KeyValueMap& defaults) override;
    RemoteConfigStatus Status() const override { return _remotesStatus; }
    SafeEvent<RemoteConfigStatus>& StatusChanged() override { return _statusChanged; }
    SafeEvent<>& Fetched() override { return _fetched; }
    SafeEvent<>& ValuesUpdated() override { return _valuesUpdated; }
    SafeEvent<const RemoteConfigError&>& FetchError() override { return _fetchError; }

    virtual RemoteConfigStatus GetActualStatus() = 0;
    virtual void CacheKeys() = 0;
    virtual void UpdateValues() {}

protected:
    /// Stores and raises the status, also when it did not change.
    void SetStatus(RemoteConfigStatus status);
    void OnRemotesUpdated();
    void NotifyFetchCompleted();
    void NotifyFetchFailed(ErrorType type, std::string text);
    void Dispose();

    IServiceLocator& _serviceLocator;
    ILogger& _logger;

private:
    RemoteConfigStatus _remotesStatus = RemoteConfigStatus::NotInitialized;
    std::shared_ptr<IRemoteConfigUpdateListener> _remoteConfigListener;
    SafeEvent<RemoteConfigStatus> _statusChanged;
    SafeEvent<> _fetched, _valuesUpdated;
    SafeEvent<const RemoteConfigError&> _fetchError;
};

/// The back end's settings asset.
class FirebaseRemoteConfigSettings final : public SettingsAsset<FirebaseRemoteConfigSettings> {
public:
    static constexpr std::string_view kTypeName = "FirebaseRemoteConfigSettings";
    static constexpr std::string_view kAssetName = "FirebaseRemoteConfigSettings";
    static constexpr std::string_view kSettingsFolderName = "Firebase.RemoteConfig";
    int _expirationTimeInSeconds = 43200;  ///< 12 hours.
    bool _isRuntimeUpdateSupported = false;
    int ExpirationTimeInSeconds() const { return _expirationTimeInSeconds; }
    bool IsRuntimeUpdateSupported() const { return _isRuntimeUpdateSupported; }
    void Read(const Dictionary& d) {
        ReadField(d, "_expirationTimeInSeconds", _expirationTimeInSeconds);
        ReadField(d, "_isRuntimeUpdateSupported", _isRuntimeUpdateSupported);
    }
};

class FirebaseRemoteConfigService final : public AbstractRemoteConfigService {
public:
    static constexpr std::string_view kTypeName = "FirebaseRemoteConfigService";
    static constexpr int RemotesFetchThresholdSeconds = 3;

    /// Over a FirebaseRemoteConfigWrapper of the platform's library; `clock` gives local wall-clock
    /// seconds since 1970.
    FirebaseRemoteConfigService(platform::IRemoteConfigBackEnd& library, std::function<double()> clock);
    FirebaseRemoteConfigService(std::shared_ptr<firebase::IFirebaseRemoteConfig> remoteConfig,
                                std::function<double()> clock);

    std::string_view ServiceName() const override;
    std::string_view RemoteConfigLabel() const override { return "[RemoteConfig] [Firebase] "; }
    std::string_view ClassName() const override { return kTypeName; }
    void Initialize(const KeyValueMap& defaults) override;
    void Fetch() override;
    void CancelFetch() override;
    KeyValueMap GetAllKeyValues() override;
    void CacheKeys() override;
    RemoteConfigStatus GetActualStatus() override;
    void UpdateValues() override { ActivateFetch(); }

    bool GetBool(std::string_view key) override;
    std::string GetString(std::string_view key) override;
    int GetInt(std::string_view key) override;
    int64_t GetLong(std::string_view key) override;
    float GetFloat(std::string_view key) override;
    double GetDouble(std::string_view key) override;
    std::vector<uint8_t> GetBytes(std::string_view key) override;
    /// Fails with std::invalid_argument when the text names no member, a key without data included.
    std::optional<int> GetEnum(std::string_view key, const EnumMembers& members) override;

private:
    bool IsKeyExists(std::string_view key);
    void OnFetchCompleted(uint64_t fetch, bool completed);
    void ActivateFetch();
    double Expiration() const;

    std::shared_ptr<firebase::IFirebaseRemoteConfig> _firebaseRemoteConfig;
    std::function<double()> _clock;
    std::set<std::string, std::less<>> _remoteKeys;
    bool _isFetchCancelled = false;
    uint64_t _fetchNumber = 0;  ///< Stands for the cancellation source of the running fetch.
    bool _fetchPending = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);  ///< Late completions check it.
};

/// Passes the back end's live updates on, always on the main thread: a back end may deliver them on
/// any thread, and records and caches are only touched on the main thread.
class FirebaseRemoteConfigUpdateListener final : public IRemoteConfigUpdateListener {
public:
    static constexpr std::string_view kTypeName = "FirebaseRemoteConfigUpdateListener";
    explicit FirebaseRemoteConfigUpdateListener(std::shared_ptr<firebase::IFirebaseRemoteConfig> remoteConfig);
    ~FirebaseRemoteConfigUpdateListener() override;
    SafeEvent<>& Updated() override { return _updated; }
    void StartTracking() override;
    void StopTracking() override;
    bool IsTracking() const { return _tracking; }

private:
    void OnConfigUpdate(firebase::RemoteConfigError error, const std::vector<std::string>& keys);

    std::shared_ptr<firebase::IFirebaseRemoteConfig> _remoteConfig;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    bool _tracking = false;
    SafeEvent<> _updated;
};

}  // namespace velkora
