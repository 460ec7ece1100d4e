#include "sdk/services/remote_config/RemoteConfigService.h"

#include <fmt/core.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "platform/RemoteConfig.h"
#include "sdk/core/Initialization.h"
#include "sdk/core/Velkora.h"

namespace velkora {

std::string_view RemoteConfigStatusName(RemoteConfigStatus status) {
    switch (status) {
        case RemoteConfigStatus::NotInitialized:
            return "NotInitialized";
        case RemoteConfigStatus::Defaults:
            return "Defaults";
        case RemoteConfigStatus::Remotes:
            return "Remotes";
        case RemoteConfigStatus::Cached:
            return "Cached";
    }
    return "NotInitialized";
}

// ---- base ----

AbstractRemoteConfigService::AbstractRemoteConfigService()
    : AbstractRemoteConfigService(Velkora::ServiceLocator(), Velkora::Logger()) {}

AbstractRemoteConfigService::AbstractRemoteConfigService(IServiceLocator& locator, ILogger& logger)
    : _serviceLocator(locator), _logger(logger) {}

AbstractRemoteConfigService::~AbstractRemoteConfigService() { Dispose(); }

void AbstractRemoteConfigService::SetStatus(RemoteConfigStatus status) {
    RemoteConfigStatus old = _remotesStatus;
    _logger.LogInfo([&] {
        return fmt::format("{}new remote service status: {}, old: {}", RemoteConfigLabel(),
                           RemoteConfigStatusName(status), RemoteConfigStatusName(old));
    });
    _remotesStatus = status;
    _statusChanged.Invoke(status);
}

void AbstractRemoteConfigService::Initialize(const KeyValueMap&) {
    _remoteConfigListener = _serviceLocator.Resolve<IRemoteConfigUpdateListener>();
    if (_remoteConfigListener) _remoteConfigListener->Updated().Add(Handler<>(this, [this] { OnRemotesUpdated(); }));
}

void AbstractRemoteConfigService::OnRemotesUpdated() {
    if (_remotesStatus == RemoteConfigStatus::NotInitialized) return;
    UpdateValues();
    SetStatus(RemoteConfigStatus::Remotes);
    _valuesUpdated.Invoke();
    _logger.LogInfo([&] {
        std::string values;
        for (const auto& [k, v] : GetAllKeyValues()) values += k + "=" + v.StringValue() + "; ";
        return fmt::format("{}Remote updated values: {}", RemoteConfigLabel(), values);
    });
}

void AbstractRemoteConfigService::NotifyFetchCompleted() {
    if (_remoteConfigListener) _remoteConfigListener->StartTracking();
    CacheKeys();
    SetStatus(GetActualStatus());
    _fetched.Invoke();
}

void AbstractRemoteConfigService::NotifyFetchFailed(ErrorType type, std::string text) {
    CacheKeys();
    SetStatus(GetActualStatus());
    _fetchError.Invoke(RemoteConfigError{type, std::move(text)});
}

void AbstractRemoteConfigService::Dispose() {
    if (!_remoteConfigListener) return;
    _remoteConfigListener->Updated().Remove(HandlerKeyOf(this));
    _remoteConfigListener->StopTracking();
    _remoteConfigListener.reset();
}

// ---- over the platform's back end ----

namespace {
std::string_view StatusName(platform::RemoteFetchStatus s) {
    switch (s) {
        case platform::RemoteFetchStatus::Success:
            return "Success";
        case platform::RemoteFetchStatus::Failure:
            return "Failure";
        case platform::RemoteFetchStatus::Pending:
            return "Pending";
    }
    return "Failure";
}
std::string_view ReasonName(platform::RemoteFetchFailureReason r) {
    switch (r) {
        case platform::RemoteFetchFailureReason::Invalid:
            return "Invalid";
        case platform::RemoteFetchFailureReason::Throttled:
            return "Throttled";
        case platform::RemoteFetchFailureReason::Error:
            return "Error";
    }
    return "Invalid";
}
}  // namespace

FirebaseRemoteConfigService::FirebaseRemoteConfigService(platform::IRemoteConfigBackEnd& backEnd,
                                                         std::function<double()> clock)
    : _backEnd(backEnd), _clock(std::move(clock)) {}

std::string_view FirebaseRemoteConfigService::ServiceName() const { return "FBS"; }

void FirebaseRemoteConfigService::Initialize(const KeyValueMap& defaults) {
    AbstractRemoteConfigService::Initialize(defaults);
    platform::RemoteValues values;
    for (const auto& [key, value] : defaults) {
        _remoteKeys.insert(key);
        values.emplace_back(key, value.StringValue());
    }
    _backEnd.SetDefaults(values);
}

double FirebaseRemoteConfigService::Expiration() const {
    return FirebaseRemoteConfigSettings::DoesInstanceExist()
               ? FirebaseRemoteConfigSettings::Instance().ExpirationTimeInSeconds()
               : 0;
}

void FirebaseRemoteConfigService::Fetch() {
    _isFetchCancelled = false;
    uint64_t fetch = ++_fetchNumber;
    _fetchPending = true;
    try {
        std::weak_ptr<bool> alive = _alive;
        _backEnd.Fetch(Expiration(), [this, fetch, alive](bool completed) {
            if (alive.lock()) OnFetchCompleted(fetch, completed);
        });
    } catch (const std::exception& e) {
        _fetchPending = false;
        NotifyFetchFailed(ErrorType::FetchFailed, fmt::format("Fetch was not completed, error occured {};", e.what()));
    }
}

void FirebaseRemoteConfigService::CancelFetch() {
    _isFetchCancelled = true;
    if (_fetchPending) {
        // The running fetch's wait ends here; its late completion is ignored.
        _fetchPending = false;
        NotifyFetchFailed(ErrorType::Cancelled, "Fetch was manually cancelled;");
    }
    _logger.LogInfo(
        fmt::format("[RemoteConfig] actual status on cancel {}", RemoteConfigStatusName(GetActualStatus())));
}

void FirebaseRemoteConfigService::OnFetchCompleted(uint64_t fetch, bool completed) {
    if (fetch != _fetchNumber || !_fetchPending) return;
    _fetchPending = false;
    platform::RemoteFetchInfo info = _backEnd.Info();
    std::string_view label = RemoteConfigLabel();
    if (_isFetchCancelled) return NotifyFetchFailed(ErrorType::Cancelled, "Fetch was manually cancelled");
    if (!completed)
        return NotifyFetchFailed(ErrorType::FetchFailed, fmt::format("Fetch was not completed, last failure reason: {}",
                                                                     ReasonName(info.LastFetchFailureReason)));
    switch (info.LastFetchStatus) {
        case platform::RemoteFetchStatus::Pending:
            return NotifyFetchFailed(ErrorType::FetchPending,
                                     fmt::format("{} Fetch still in pending, last failure reason: {}", label,
                                                 ReasonName(info.LastFetchFailureReason)));
        case platform::RemoteFetchStatus::Success:
            _logger.LogInfo(std::string(label) + "Fetch is completed");
            return ActivateFetch();
        case platform::RemoteFetchStatus::Failure:
            return NotifyFetchFailed(ErrorType::FetchFailed, fmt::format("{} Fetch failed with reason: {}", label,
                                                                         ReasonName(info.LastFetchFailureReason)));
    }
    NotifyFetchFailed(ErrorType::FetchFailed,
                      fmt::format("{} Fetch failed with unknown status, last failure reason: {}", label,
                                  ReasonName(info.LastFetchFailureReason)));
}

void FirebaseRemoteConfigService::ActivateFetch() {
    std::string_view label = RemoteConfigLabel();
    try {
        std::weak_ptr<bool> alive = _alive;
        _backEnd.Activate([this, alive](bool completed) {
            if (!alive.lock()) return;
            if (!completed) {
                NotifyFetchFailed(ErrorType::ActivationFailed,
                                  fmt::format("{} activation failed: {} {}", RemoteConfigLabel(), "Faulted", ""));
                return;
            }
            platform::RemoteFetchInfo info = _backEnd.Info();
            _logger.LogInfo([&] {
                return fmt::format("{}Remote data loaded and ready for use. Last fetch time {}. Will expire at {}",
                                   RemoteConfigLabel(), info.FetchTime, info.FetchTime + Expiration());
            });
            NotifyFetchCompleted();
        });
    } catch (const std::exception& e) {
        NotifyFetchFailed(ErrorType::ActivationFailed, fmt::format("{} activation failed: {}", label, e.what()));
    }
}

KeyValueMap FirebaseRemoteConfigService::GetAllKeyValues() {
    KeyValueMap values;
    for (const auto& [key, value] : _backEnd.AllValues()) values.emplace(key, ConfigValue(value));
    return values;
}

void FirebaseRemoteConfigService::CacheKeys() {
    std::vector<std::string> keys = _backEnd.Keys();
    if (keys.empty()) return;
    _remoteKeys = {keys.begin(), keys.end()};
}

RemoteConfigStatus FirebaseRemoteConfigService::GetActualStatus() {
    platform::RemoteFetchInfo info = _backEnd.Info();
    double now = _clock ? _clock() : 0;
    auto seconds = static_cast<int64_t>(std::floor(now - info.FetchTime));
    _logger.LogInfo([&] {
        return fmt::format("{} Last fetch status {} {} {}, time since last fetch {}, has keys ? {}",
                           RemoteConfigLabel(), StatusName(info.LastFetchStatus), info.FetchTime,
                           ReasonName(info.LastFetchFailureReason), seconds, !_backEnd.Keys().empty());
    });
    if (info.FetchTime != 0 && seconds <= RemotesFetchThresholdSeconds &&
        info.LastFetchStatus == platform::RemoteFetchStatus::Success)
        return RemoteConfigStatus::Remotes;
    if (info.FetchTime == 0) return RemoteConfigStatus::Defaults;
    return RemoteConfigStatus::Cached;
}

bool FirebaseRemoteConfigService::IsKeyExists(std::string_view key) {
    if (_remoteKeys.contains(key)) return true;
    _logger.LogWarning(fmt::format("{} Has no data for {}, return type default value", RemoteConfigLabel(), key));
    return false;
}

namespace {
ConfigValue Read(platform::IRemoteConfigBackEnd& b, std::string_view key) {
    return ConfigValue(b.GetValue(key).value_or(std::string()));
}
}  // namespace

bool FirebaseRemoteConfigService::GetBool(std::string_view key) {
    return IsKeyExists(key) && Read(_backEnd, key).BoolValue();
}
std::string FirebaseRemoteConfigService::GetString(std::string_view key) {
    return IsKeyExists(key) ? Read(_backEnd, key).StringValue() : std::string();
}
int64_t FirebaseRemoteConfigService::GetLong(std::string_view key) {
    return IsKeyExists(key) ? Read(_backEnd, key).LongValue() : 0;
}
int FirebaseRemoteConfigService::GetInt(std::string_view key) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(GetLong(key))));
}
double FirebaseRemoteConfigService::GetDouble(std::string_view key) {
    return IsKeyExists(key) ? Read(_backEnd, key).DoubleValue() : 0;
}
float FirebaseRemoteConfigService::GetFloat(std::string_view key) { return static_cast<float>(GetDouble(key)); }
std::vector<uint8_t> FirebaseRemoteConfigService::GetBytes(std::string_view key) {
    return IsKeyExists(key) ? Read(_backEnd, key).BytesValue() : std::vector<uint8_t>{};
}
std::optional<int> FirebaseRemoteConfigService::GetEnum(std::string_view key, const EnumMembers& members) {
    std::string text = GetString(key);
    std::optional<int> v = ParseEnum(text, members);
    if (!v) throw std::invalid_argument(fmt::format("Requested value '{}' was not found.", text));
    return v;
}

// ---- live updates ----

FirebaseRemoteConfigUpdateListener::FirebaseRemoteConfigUpdateListener(platform::IRemoteConfigBackEnd& backEnd)
    : _backEnd(backEnd) {}

FirebaseRemoteConfigUpdateListener::~FirebaseRemoteConfigUpdateListener() {
    *_alive = false;
    StopTracking();
}

void FirebaseRemoteConfigUpdateListener::StartTracking() {
    if (_tracking) return;
    if (!FirebaseRemoteConfigSettings::Instance().IsRuntimeUpdateSupported()) return;
    _tracking = true;
    std::weak_ptr<bool> alive = _alive;
    _backEnd.SetUpdateListener([this, alive](std::vector<std::string> keys) {
        // Whatever thread this is, handle the update on the main thread.
        engine::Engine::Post([this, alive, keys = std::move(keys)] {
            auto a = alive.lock();
            if (!a || !*a || !_tracking || !FirebaseRemoteConfigSettings::Instance().IsRuntimeUpdateSupported()) return;
            std::string joined;
            for (size_t i = 0; i < keys.size(); ++i) joined += (i ? ", " : "") + keys[i];
            Velkora::Logger().LogInfo("[RemoteConfig] [Firebase] Updated keys: " + joined);
            _updated.Invoke();
        });
    });
}

void FirebaseRemoteConfigUpdateListener::StopTracking() {
    if (!_tracking) return;
    _tracking = false;
    _backEnd.SetUpdateListener(nullptr);
}

}  // namespace velkora
