#pragma once
// Remote configuration: typed values by key. Every value starts as a default from the settings asset, is
// replaced by what the back end fetched, and is copied into the remote data records field by field.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Callback.h"
#include "sdk/core/RemoteData.h"
#include "sdk/core/Settings.h"
#include "sdk/core/ads/SafeEvent.h"
#include "sdk/services/remote_config/ConfigValue.h"

namespace velkora {

class ILogger;
class IServiceLocator;
class IRemoteConfigAnalyticsService;

enum class RemoteConfigStatus { NotInitialized = 0, Defaults = 1, Remotes = 2, Cached = 3 };
std::string_view RemoteConfigStatusName(RemoteConfigStatus status);

enum class ErrorType { FetchFailed = 0, FetchPending = 1, ActivationFailed = 2, Cancelled = 3, Timeout = 4, Other = 5 };

struct RemoteConfigError {
    ErrorType Type = ErrorType::Other;
    std::string Log;
};

/// Key to value, in key order.
using KeyValueMap = std::map<std::string, ConfigValue, std::less<>>;

/// The facade's copy of the values; writes are skipped while it is locked.
class RemotesCache {
public:
    RemoteConfigStatus Status() const { return _status; }
    bool IsLocked() const { return _locked; }
    const KeyValueMap& KeyValues() const { return _values; }
    void SaveCache(RemoteConfigStatus status, KeyValueMap values);
    void SetLock(bool flag) { _locked = flag; }

private:
    RemoteConfigStatus _status = RemoteConfigStatus::NotInitialized;
    bool _locked = false;
    KeyValueMap _values;
};

/// Thrown by GetValue<T> when T is not supported or the answer is not a T.
class RemoteConfigCastError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IValuesGetter {
public:
    virtual ~IValuesGetter() = default;
    virtual bool GetBool(std::string_view key) = 0;
    virtual std::string GetString(std::string_view key) = 0;
    virtual int GetInt(std::string_view key) = 0;
    virtual int64_t GetLong(std::string_view key) = 0;
    virtual float GetFloat(std::string_view key) = 0;
    virtual double GetDouble(std::string_view key) = 0;
    virtual std::vector<uint8_t> GetBytes(std::string_view key) = 0;
    /// The member the value names; may fail with std::invalid_argument (a back end's rule).
    virtual std::optional<int> GetEnum(std::string_view key, const EnumMembers& members) = 0;
    /// The same, giving the zero value when the text names no member.
    template <class E>
    E GetEnum(std::string_view key, const EnumMembers& members) {
        try {
            return static_cast<E>(GetEnum(key, members).value_or(0));
        } catch (const std::invalid_argument&) { return static_cast<E>(0); }
    }
};

class IValuesCollector {
public:
    virtual ~IValuesCollector() = default;
    virtual KeyValueMap GetAllKeyValues() = 0;
};

class IRemoteConfigStatus {
public:
    virtual ~IRemoteConfigStatus() = default;
    virtual SafeEvent<RemoteConfigStatus>& StatusChanged() = 0;
    virtual RemoteConfigStatus Status() const = 0;
};

class IFetchable {
public:
    virtual ~IFetchable() = default;
    virtual SafeEvent<>& Fetched() = 0;
    virtual SafeEvent<>& ValuesUpdated() = 0;
    virtual SafeEvent<const RemoteConfigError&>& FetchError() = 0;
    virtual void Fetch() = 0;
    virtual void CancelFetch() = 0;
};

class IRemoteConfigService : public IValuesGetter,
                             public IValuesCollector,
                             public IRemoteConfigStatus,
                             public IFetchable {
public:
    virtual std::string_view ServiceName() const = 0;
    virtual std::string_view RemoteConfigLabel() const = 0;
    virtual void Initialize(const KeyValueMap& defaults) = 0;
    virtual std::string_view ClassName() const = 0;
};

class IRemoteConfigUpdateListener {
public:
    virtual ~IRemoteConfigUpdateListener() = default;
    virtual SafeEvent<>& Updated() = 0;
    virtual void StartTracking() = 0;
    virtual void StopTracking() = 0;
};

class IRemoteConfig : public IValuesGetter, public IValuesCollector, public IRemoteConfigStatus {
public:
    virtual SafeEvent<>& ServiceInitialized() = 0;
    virtual SafeEvent<>& FullyInitialized() = 0;
    virtual SafeEvent<const RemoteConfigError&>& Error() = 0;
    virtual bool IsServiceInitialized() const = 0;
    virtual bool IsFullyInitialized() const = 0;
    virtual const RemotesCache& Cache() const = 0;
    virtual void Initialize() = 0;
    virtual IRemoteConfig& StopFetch() = 0;
    virtual IRemoteConfig& LockStatus() = 0;
    virtual IRemoteConfig& UpdateCache() = 0;
    virtual void CheckForUpdates() = 0;
    virtual void LogAllKeyValues() = 0;
    virtual void InvokeOnFullyInitialized(std::function<void(RemoteConfigStatus)> action) = 0;
    virtual void InvokeOnFullyInitialized(std::function<void()> action) = 0;

    /// Typed dispatch; an unsupported T or an answer that is not a T throws RemoteConfigCastError.
    template <class T>
    T GetValue(std::string_view key);
    virtual std::string_view Label() const = 0;
};

/// The defaults asset: two lists of key-value texts.
class IRemoteConfigDefaults {
public:
    virtual ~IRemoteConfigDefaults() = default;
    /// _pairs then _settingsPairs; of a key given twice the first wins, with a warning.
    virtual KeyValueMap GetDefaults() const = 0;
};

class RemoteConfigDefaults final : public SettingsAsset<RemoteConfigDefaults>, public IRemoteConfigDefaults {
public:
    static constexpr std::string_view kTypeName = "RemoteConfigDefaults";
    static constexpr std::string_view kAssetName = "RemoteConfigDefaults";
    static constexpr std::string_view kSettingsFolderName = "RemoteConfig";
    struct KeyValue {
        std::string Key, Value;
    };
    std::vector<KeyValue> _pairs, _settingsPairs;
    const std::vector<KeyValue>& PairsRaw() const { return _pairs; }
    KeyValueMap GetDefaults() const override;
    void Read(const Dictionary& d);
};

enum class RemoteConfigServiceType { Firebase = 0, GameAnalytics = 1 };

class RemoteConfigSettings final : public SettingsAsset<RemoteConfigSettings> {
public:
    static constexpr std::string_view kTypeName = "RemoteConfigSettings";
    static constexpr std::string_view kAssetName = "RemoteConfigSettings";
    static constexpr std::string_view kSettingsFolderName = "RemoteConfig";
    RemoteConfigServiceType _preferredRemoteConfigService = RemoteConfigServiceType::Firebase;
    RemoteConfigServiceType PreferredRemoteConfigService() const { return _preferredRemoteConfigService; }
    void Read(const Dictionary& d);
};

/// Copies remote values into another module's settings before records are updated.
class IRemoteConfigSettingsApplier {
public:
    virtual ~IRemoteConfigSettingsApplier() = default;
    virtual void ApplyCurrentPlatformOverrides() = 0;
};

class RemoteConfigSettingsApplierBase : public IRemoteConfigSettingsApplier {
public:
    void ApplyCurrentPlatformOverrides() override;

protected:
    virtual void ApplyOverrides(IRemoteConfig& remoteConfig) = 0;
};

namespace RemoteConfigSettingsApplierRunner {
/// Runs every bound applier; one that throws is logged and the others still run.
void ApplyAll(IServiceLocator* locator);
void ApplyAll();
}  // namespace RemoteConfigSettingsApplierRunner

template <class T>
T IRemoteConfig::GetValue(std::string_view key) {
    auto fail = [&](std::string_view typeName) {
        return RemoteConfigCastError(std::string(Label()) + " Couldn't find Value for type " + std::string(typeName) +
                                     " with key " + std::string(key) +
                                     ". Please use supported types listed in VelkoraSdk documentation.");
    };
    if constexpr (std::is_same_v<T, std::string>) {
        return GetString(key);
    } else if constexpr (std::is_same_v<T, int>) {
        return GetInt(key);
    } else if constexpr (std::is_same_v<T, bool>) {
        return GetBool(key);
    } else if constexpr (std::is_same_v<T, float>) {
        return GetFloat(key);
    } else if constexpr (std::is_same_v<T, double>) {
        return GetDouble(key);
    } else if constexpr (std::is_same_v<T, int64_t>) {
        return GetLong(key);
    } else if constexpr (std::is_same_v<T, std::vector<uint8_t>>) {
        return GetBytes(key);
    } else {
        throw fail(typeid(T).name());
    }
}

/// The typed dispatch for an enumeration: fails when the text names no member.
template <class E>
E GetEnumValue(IRemoteConfig& config, std::string_view key, const EnumMembers& members) {
    std::optional<int> v;
    try {
        v = config.GetEnum(key, members);
    } catch (const std::invalid_argument&) {}
    if (!v)
        throw RemoteConfigCastError(std::string(config.Label()) + " Couldn't find Value for type enum with key " +
                                    std::string(key) +
                                    ". Please use supported types listed in VelkoraSdk documentation.");
    return static_cast<E>(*v);
}

}  // namespace velkora
