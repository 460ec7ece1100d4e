#pragma once
// Thin wrappers over the remote-config library the back end speaks to: its fetch information, one value
// with its readings, and the configuration object (defaults, fetch, activate, reads, keys and the
// real-time update event). The back end depends on these interfaces only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {
class IRemoteConfigBackEnd;
}

namespace velkora::firebase {

enum class LastFetchStatus { Success = 0, Failure = 1, Pending = 2 };
enum class FetchFailureReason { Invalid = 0, Throttled = 1, Error = 2 };
enum class ValueSource { StaticValue = 0, RemoteValue = 1, DefaultValue = 2 };
/// The real-time update event's error code.
enum class RemoteConfigError { None = 0, Unknown = 1 };

std::string_view Name(LastFetchStatus status);
std::string_view Name(FetchFailureReason reason);
std::string_view Name(RemoteConfigError error);

class IConfigInfo {
public:
    virtual ~IConfigInfo() = default;
    /// Local seconds since 1970 of the last successful fetch; 0 (the epoch) when it never fetched.
    virtual double FetchTime() const = 0;
    virtual LastFetchStatus GetLastFetchStatus() const = 0;
    virtual FetchFailureReason LastFetchFailureReason() const = 0;
};

/// One value with the library's readings of it.
class IConfigValue {
public:
    virtual ~IConfigValue() = default;
    virtual bool BooleanValue() const = 0;
    virtual std::vector<uint8_t> ByteArrayValue() const = 0;
    virtual double DoubleValue() const = 0;
    virtual int64_t LongValue() const = 0;
    virtual std::string StringValue() const = 0;
    virtual ValueSource Source() const = 0;
};

using ConfigValues = std::vector<std::pair<std::string, std::shared_ptr<IConfigValue>>>;
using DoneCallback = std::function<void(bool completed)>;
using UpdateListener = std::function<void(RemoteConfigError error, std::vector<std::string> updatedKeys)>;

class IFirebaseRemoteConfig {
public:
    virtual ~IFirebaseRemoteConfig() = default;
    /// A new fetch information object per call.
    virtual std::unique_ptr<IConfigInfo> Info() const = 0;
    virtual std::vector<std::string> Keys() const = 0;
    virtual std::vector<std::string> GetKeysByPrefix(std::string_view prefix) const = 0;
    virtual ConfigValues AllValues() const = 0;
    virtual std::shared_ptr<IConfigValue> GetValue(std::string_view key) const = 0;
    virtual void SetDefaultsAsync(const std::vector<std::pair<std::string, std::string>>& defaults) = 0;
    /// `done` runs later on the main thread with whether the request completed.
    virtual void FetchAsync(double cacheExpirationSeconds, DoneCallback done) = 0;
    virtual void ActivateAsync(DoneCallback done) = 0;
    /// The real-time update event; it may be raised on any thread. None stops listening.
    virtual void SetOnConfigUpdateListener(UpdateListener listener) = 0;
};

/// A value read through the wrapper: the text as the library holds it, with its readings.
class FirebaseConfigValueWrapper final : public IConfigValue {
public:
    FirebaseConfigValueWrapper(std::string text, ValueSource source) : _text(std::move(text)), _source(source) {}
    bool BooleanValue() const override;
    std::vector<uint8_t> ByteArrayValue() const override;
    double DoubleValue() const override;
    int64_t LongValue() const override;
    std::string StringValue() const override { return _text; }
    ValueSource Source() const override { return _source; }

private:
    std::string _text;
    ValueSource _source;
};

class FirebaseConfigInfoWrapper final : public IConfigInfo {
public:
    FirebaseConfigInfoWrapper(double fetchTime, LastFetchStatus status, FetchFailureReason reason)
        : _fetchTime(fetchTime), _status(status), _reason(reason) {}
    double FetchTime() const override { return _fetchTime; }
    LastFetchStatus GetLastFetchStatus() const override { return _status; }
    FetchFailureReason LastFetchFailureReason() const override { return _reason; }

private:
    double _fetchTime;
    LastFetchStatus _status;
    FetchFailureReason _reason;
};

/// Over the platform's remote-config library (the desktop's is fed by the local remote-value files).
class FirebaseRemoteConfigWrapper final : public IFirebaseRemoteConfig {
public:
    explicit FirebaseRemoteConfigWrapper(platform::IRemoteConfigBackEnd& library) : _library(library) {}
    std::unique_ptr<IConfigInfo> Info() const override;
    std::vector<std::string> Keys() const override;
    std::vector<std::string> GetKeysByPrefix(std::string_view prefix) const override;
    ConfigValues AllValues() const override;
    std::shared_ptr<IConfigValue> GetValue(std::string_view key) const override;
    void SetDefaultsAsync(const std::vector<std::pair<std::string, std::string>>& defaults) override;
    void FetchAsync(double cacheExpirationSeconds, DoneCallback done) override;
    void ActivateAsync(DoneCallback done) override;
    void SetOnConfigUpdateListener(UpdateListener listener) override;

private:
    platform::IRemoteConfigBackEnd& _library;
    std::vector<std::pair<std::string, std::string>> _defaults;  ///< To tell default values from remote ones.
};

}  // namespace velkora::firebase
