/*
 * Serves typed values from the Firebase remote-config library and reports when they change. Fetch
 * asks the library for new data, OnFetchCompleted sorts the outcome, and a success goes on to
 * ActivateFetch; each path ends in NotifyFetchCompleted or NotifyFetchFailed, which refresh the
 * known keys, recompute the status and raise an event. After the first successful activation the
 * update listener is started, and its later updates come back through OnRemotesUpdated. Initialize
 * must come first, as it connects the listener and hands over the defaults. The set of known keys
 * is shared by the getters, which answer a zero value for a key outside it.
 */
#include "sdk/services/remote_config/RemoteConfigService.h"

#include <fmt/core.h>

#include <cmath>
#include <ctime>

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
    // Reached only by a value cast from outside the enumeration.
    return "NotInitialized";
}

// ---- base ----

AbstractRemoteConfigService::AbstractRemoteConfigService()
    : AbstractRemoteConfigService(Velkora::ServiceLocator(), Velkora::Logger()) {}

// Keeps references to both, so the locator and the logger must outlive the service.
AbstractRemoteConfigService::AbstractRemoteConfigService(IServiceLocator& locator, ILogger& logger)
    : _serviceLocator(locator), _logger(logger) {}

// Takes the handler off the listener, which can outlive this service because its binding also
// holds it.
AbstractRemoteConfigService::~AbstractRemoteConfigService() { Dispose(); }

void AbstractRemoteConfigService::SetStatus(RemoteConfigStatus status) {
    RemoteConfigStatus old = _remotesStatus;
    _logger.LogInfo([&] {
        return fmt::format("{}new remote service status: {}, old: {}", RemoteConfigLabel(),
                           RemoteConfigStatusName(status), RemoteConfigStatusName(old));
    });
    // Stored before the event is raised, so a handler that asks for Status() sees the new value.
    // The event is raised even when the status is unchanged, for example from Cached to Cached
    // after a second failed fetch.
    _remotesStatus = status;
    _statusChanged.Invoke(status);
}

void AbstractRemoteConfigService::Initialize(const KeyValueMap&) {
    // The listener is optional. Without one the service still fetches, but no live update reaches
    // it.
    _remoteConfigListener = _serviceLocator.Resolve<IRemoteConfigUpdateListener>();
    if (_remoteConfigListener) _remoteConfigListener->Updated().Add(Handler<>(this, [this] { OnRemotesUpdated(); }));
}

void AbstractRemoteConfigService::OnRemotesUpdated() {
    // An update that arrives before any status has been set is dropped.
    if (_remotesStatus == RemoteConfigStatus::NotInitialized) return;
    // Runs before both events, so handlers of StatusChanged and ValuesUpdated are called with this
    // step already done. Unlike a finished fetch, a live update sets Remotes directly and does not
    // go through GetActualStatus.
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
    // Called after every successful fetch; the Firebase listener ignores the call once it is
    // tracking. Live updates therefore begin only after a first activation.
    if (_remoteConfigListener) _remoteConfigListener->StartTracking();
    // The keys are refreshed before any event is raised, because a handler that reads a newly
    // fetched key would otherwise get the zero value from IsKeyExists.
    CacheKeys();
    SetStatus(GetActualStatus());
    _fetched.Invoke();
}

// A failure recomputes keys and status as well, since values from an earlier fetch may still be
// there: the status can then be Cached and not Defaults.
void AbstractRemoteConfigService::NotifyFetchFailed(ErrorType type, std::string text) {
    CacheKeys();
    SetStatus(GetActualStatus());
    _fetchError.Invoke(RemoteConfigError{type, std::move(text)});
}

void AbstractRemoteConfigService::Dispose() {
    // Makes a second call harmless, as the pointer is reset at the end. It also covers a service
    // that was never initialised or found no listener.
    if (!_remoteConfigListener) return;
    _remoteConfigListener->Updated().Remove(HandlerKeyOf(this));
    _remoteConfigListener->StopTracking();
    _remoteConfigListener.reset();
}

// ---- over the remote-config library ----

namespace {
/// Local seconds since 1970 as a local date and time.
std::string LocalDateTime(double localSeconds) {
    // Floor and not a plain cast, which would round towards zero: -0.5 becomes -1 and prints
    // 12/31/1969 23:59:59, while a cast would give 0 and 01/01/1970 00:00:00.
    std::time_t t = static_cast<std::time_t>(std::floor(localSeconds));
    std::tm tm{};
    gmtime_r(&t, &tm);  // the offset is already in the seconds
    char text[32];
    std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &tm);
    return text;
}
}  // namespace

FirebaseRemoteConfigService::FirebaseRemoteConfigService(platform::IRemoteConfigBackEnd& library,
                                                         std::function<double()> clock)
    : FirebaseRemoteConfigService(std::make_shared<firebase::FirebaseRemoteConfigWrapper>(library), std::move(clock)) {}

FirebaseRemoteConfigService::FirebaseRemoteConfigService(std::shared_ptr<firebase::IFirebaseRemoteConfig> remoteConfig,
                                                         std::function<double()> clock)
    : _firebaseRemoteConfig(std::move(remoteConfig)), _clock(std::move(clock)) {}

std::string_view FirebaseRemoteConfigService::ServiceName() const { return "FBS"; }

void FirebaseRemoteConfigService::Initialize(const KeyValueMap& defaults) {
    // The base connects the listener first; it does not use the defaults.
    AbstractRemoteConfigService::Initialize(defaults);
    std::vector<std::pair<std::string, std::string>> values;
    for (const auto& [key, value] : defaults) {
        // Default keys count as known from the start, so the getters can reach the library's
        // defaults before any fetch has finished.
        _remoteKeys.insert(key);
        values.emplace_back(key, value.StringValue());
    }
    _firebaseRemoteConfig->SetDefaultsAsync(values);
}

// Used both as the cache expiry passed to FetchAsync and for the expiry time in the log. It is 0
// when the settings asset does not exist.
double FirebaseRemoteConfigService::Expiration() const {
    return FirebaseRemoteConfigSettings::DoesInstanceExist()
               ? FirebaseRemoteConfigSettings::Instance().ExpirationTimeInSeconds()
               : 0;
}

void FirebaseRemoteConfigService::Fetch() {
    _isFetchCancelled = false;
    // Numbers each fetch so that a late completion can be told apart. After fetch 1 is cancelled
    // and fetch 2 started, a fetch is pending again, but the completion of 1 is ignored because 1
    // is not 2.
    uint64_t fetch = ++_fetchNumber;
    // Set before the library call, so a completion delivered from within FetchAsync is still
    // accepted.
    _fetchPending = true;
    try {
        // The callback holds a bare this; the weak pointer expires with the service and turns a
        // completion after that into a no-op.
        std::weak_ptr<bool> alive = _alive;
        _firebaseRemoteConfig->FetchAsync(Expiration(), [this, fetch, alive](bool completed) {
            if (alive.lock()) OnFetchCompleted(fetch, completed);
        });
    } catch (const std::exception& e) {
        // The wait is over when the call itself throws, and clearing the flag keeps a later
        // CancelFetch from reporting a second failure.
        _fetchPending = false;
        NotifyFetchFailed(ErrorType::FetchFailed, fmt::format("Fetch was not completed, error occured {};", e.what()));
    }
}

void FirebaseRemoteConfigService::CancelFetch() {
    _isFetchCancelled = true;
    // With no fetch pending, no error event is raised and only the status is logged. An activation
    // already under way counts as not pending, so it still runs to its end.
    if (_fetchPending) {
        // The running fetch's wait ends here; its late completion is ignored.
        _fetchPending = false;
        NotifyFetchFailed(ErrorType::Cancelled, "Fetch was manually cancelled;");
    }
    _logger.LogInfo(
        fmt::format("[RemoteConfig] actual status on cancel {}", RemoteConfigStatusName(GetActualStatus())));
}

void FirebaseRemoteConfigService::OnFetchCompleted(uint64_t fetch, bool completed) {
    // Drops completions of an older fetch and of one whose wait CancelFetch has already ended, so
    // each fetch is reported at most once from here.
    if (fetch != _fetchNumber || !_fetchPending) return;
    _fetchPending = false;
    std::unique_ptr<firebase::IConfigInfo> info = _firebaseRemoteConfig->Info();
    std::string_view label = RemoteConfigLabel();
    std::string_view reason = firebase::Name(info->LastFetchFailureReason());
    if (_isFetchCancelled) return NotifyFetchFailed(ErrorType::Cancelled, "Fetch was manually cancelled");
    if (!completed)
        return NotifyFetchFailed(ErrorType::FetchFailed,
                                 fmt::format("Fetch was not completed, last failure reason: {}", reason));
    // A completed call does not by itself mean new data, so the library's own status decides. Only
    // Success leads to activation.
    switch (info->GetLastFetchStatus()) {
        case firebase::LastFetchStatus::Pending:
            return NotifyFetchFailed(ErrorType::FetchPending,
                                     fmt::format("{} Fetch still in pending, last failure reason: {}", label, reason));
        case firebase::LastFetchStatus::Success:
            _logger.LogInfo(std::string(label) + "Fetch is completed");
            return ActivateFetch();
        case firebase::LastFetchStatus::Failure:
            return NotifyFetchFailed(ErrorType::FetchFailed,
                                     fmt::format("{} Fetch failed with reason: {}", label, reason));
    }
    // Reached when the library reports a status outside the three cases, so that callers waiting
    // for an outcome still get one.
    NotifyFetchFailed(ErrorType::FetchFailed,
                      fmt::format("{} Fetch failed with unknown status, last failure reason: {}", label, reason));
}

// Fetched values are announced only after the library has activated them. A callback that reports
// failure and an exception from the call itself both end as ActivationFailed.
void FirebaseRemoteConfigService::ActivateFetch() {
    std::string_view label = RemoteConfigLabel();
    try {
        std::weak_ptr<bool> alive = _alive;
        _firebaseRemoteConfig->ActivateAsync([this, alive](bool completed) {
            if (!alive.lock()) return;
            if (!completed) {
                NotifyFetchFailed(ErrorType::ActivationFailed,
                                  fmt::format("{} activation failed: {} {}", RemoteConfigLabel(), "Faulted", ""));
                return;
            }
            // The time is asked for again here, after activation. In the log below, a fetch time
            // of 1000 with an expiration of 3600 gives an expiry at second 4600.
            const double fetchTime = _firebaseRemoteConfig->Info()->FetchTime();
            _logger.LogInfo([&] {
                return fmt::format("{}Remote data loaded and ready for use. Last fetch time {}. Will expire at {}",
                                   RemoteConfigLabel(), LocalDateTime(fetchTime),
                                   LocalDateTime(fetchTime + Expiration()));
            });
            NotifyFetchCompleted();
        });
    } catch (const std::exception& e) {
        NotifyFetchFailed(ErrorType::ActivationFailed, fmt::format("{} activation failed: {}", label, e.what()));
    }
}

// Goes to the library directly and not through the set of known keys. Each value is carried over
// as text.
KeyValueMap FirebaseRemoteConfigService::GetAllKeyValues() {
    KeyValueMap values;
    for (const auto& [key, value] : _firebaseRemoteConfig->AllValues())
        values.emplace(key, ConfigValue(value->StringValue()));
    return values;
}

void FirebaseRemoteConfigService::CacheKeys() {
    std::vector<std::string> keys = _firebaseRemoteConfig->Keys();
    // An empty list keeps the earlier set, so the default keys given in Initialize stay readable.
    if (keys.empty()) return;
    // Replaces the set and does not merge: a key that the library no longer lists is treated as
    // missing from here on.
    _remoteKeys = {keys.begin(), keys.end()};
}

// Derives the status from the library's last fetch. A fetch time of 0 means Defaults; a successful
// fetch no older than the threshold means Remotes; any other fetch time means Cached, for instance
// when the last attempt failed after an earlier success.
RemoteConfigStatus FirebaseRemoteConfigService::GetActualStatus() {
    std::unique_ptr<firebase::IConfigInfo> info = _firebaseRemoteConfig->Info();
    const double fetchTime = info->FetchTime();
    double now = _clock ? _clock() : 0;
    // Rounded down to whole seconds, so an age of 0.9 counts as 0. Clock and fetch time must be on
    // the same local-seconds scale for the difference to be an age.
    auto seconds = static_cast<int64_t>(std::floor(now - fetchTime));
    _logger.LogInfo([&] {
        return fmt::format("{} Last fetch status {} {} {}, time since last fetch {}, has keys ? {}",
                           RemoteConfigLabel(), firebase::Name(info->GetLastFetchStatus()), LocalDateTime(fetchTime),
                           firebase::Name(info->LastFetchFailureReason()), seconds,
                           !_firebaseRemoteConfig->Keys().empty());
    });
    if (fetchTime != 0 && seconds <= RemotesFetchThresholdSeconds &&
        info->GetLastFetchStatus() == firebase::LastFetchStatus::Success)
        return RemoteConfigStatus::Remotes;
    if (fetchTime == 0) return RemoteConfigStatus::Defaults;
    return RemoteConfigStatus::Cached;
}

// Guards the getters: for an unknown key they return false, 0 or an empty value without asking the
// library, and a warning is logged at every such read.
bool FirebaseRemoteConfigService::IsKeyExists(std::string_view key) {
    if (_remoteKeys.contains(key)) return true;
    _logger.LogWarning(fmt::format("{} Has no data for {}, return type default value", RemoteConfigLabel(), key));
    return false;
}

bool FirebaseRemoteConfigService::GetBool(std::string_view key) {
    return IsKeyExists(key) && _firebaseRemoteConfig->GetValue(key)->BooleanValue();
}
std::string FirebaseRemoteConfigService::GetString(std::string_view key) {
    return IsKeyExists(key) ? _firebaseRemoteConfig->GetValue(key)->StringValue() : std::string();
}
int64_t FirebaseRemoteConfigService::GetLong(std::string_view key) {
    return IsKeyExists(key) ? _firebaseRemoteConfig->GetValue(key)->LongValue() : 0;
}
int FirebaseRemoteConfigService::GetInt(std::string_view key) {
    // Keeps the low 32 bits and does not clamp: 4294967297 becomes 1, and 2147483648 becomes
    // -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(GetLong(key))));
}
double FirebaseRemoteConfigService::GetDouble(std::string_view key) {
    return IsKeyExists(key) ? _firebaseRemoteConfig->GetValue(key)->DoubleValue() : 0;
}
// Reads as double and narrows, so digits beyond float precision are lost.
float FirebaseRemoteConfigService::GetFloat(std::string_view key) { return static_cast<float>(GetDouble(key)); }
std::vector<uint8_t> FirebaseRemoteConfigService::GetBytes(std::string_view key) {
    return IsKeyExists(key) ? _firebaseRemoteConfig->GetValue(key)->ByteArrayValue() : std::vector<uint8_t>{};
}
std::optional<int> FirebaseRemoteConfigService::GetEnum(std::string_view key, const EnumMembers& members) {
    std::string text = GetString(key);
    std::optional<int> v = ParseEnum(text, members);
    // Throws where the other getters give a zero value. The templated GetEnum turns this into the
    // zero member, and GetEnumValue turns it into a RemoteConfigCastError.
    if (!v) throw std::invalid_argument(fmt::format("Requested value '{}' was not found.", text));
    return v;
}

// ---- live updates ----

FirebaseRemoteConfigUpdateListener::FirebaseRemoteConfigUpdateListener(
    std::shared_ptr<firebase::IFirebaseRemoteConfig> remoteConfig)
    : _remoteConfig(std::move(remoteConfig)) {}

// The flag is cleared first, so an update already posted to the main thread finds it false or the
// pointer expired; then the callback is taken off the library.
FirebaseRemoteConfigUpdateListener::~FirebaseRemoteConfigUpdateListener() {
    *_alive = false;
    StopTracking();
}

void FirebaseRemoteConfigUpdateListener::StartTracking() {
    if (_tracking) return;
    // Returns before the flag is set, so a call after a later fetch can still start tracking if
    // the setting has been turned on by then.
    if (!FirebaseRemoteConfigSettings::Instance().IsRuntimeUpdateSupported()) return;
    _tracking = true;
    std::weak_ptr<bool> alive = _alive;
    _remoteConfig->SetOnConfigUpdateListener(
        [this, alive](firebase::RemoteConfigError error, std::vector<std::string> keys) {
            // Whatever thread this is, handle the update on the main thread.
            engine::Engine::Post([this, alive, error, keys = std::move(keys)] {
                // Checked when the posted work runs and not when it was posted, since the listener
                // may have been stopped or destroyed in between.
                auto a = alive.lock();
                if (a && *a && _tracking) OnConfigUpdate(error, keys);
            });
        });
}

void FirebaseRemoteConfigUpdateListener::OnConfigUpdate(firebase::RemoteConfigError error,
                                                        const std::vector<std::string>& keys) {
    // Asked again for every update, so turning the setting off silences a listener that is already
    // tracking.
    if (!FirebaseRemoteConfigSettings::Instance().IsRuntimeUpdateSupported()) return;
    if (error != firebase::RemoteConfigError::None) {
        Velkora::Logger().LogInfo(
            fmt::format("[RemoteConfig] [Firebase] Error occurred while listening: {}", firebase::Name(error)));
        return;
    }
    std::string joined;
    // The separator goes before every key but the first: a and b give "a, b".
    for (size_t i = 0; i < keys.size(); ++i) joined += (i ? ", " : "") + keys[i];
    Velkora::Logger().LogInfo("[RemoteConfig] [Firebase] Updated keys: " + joined);
    // Reaches the service's OnRemotesUpdated. The event carries no keys, so handlers have to read
    // the values again themselves.
    _updated.Invoke();
}

void FirebaseRemoteConfigUpdateListener::StopTracking() {
    if (!_tracking) return;
    // Cleared before the callback is removed, so updates still queued on the main thread are
    // dropped.
    _tracking = false;
    _remoteConfig->SetOnConfigUpdateListener(nullptr);
}

}  // namespace velkora
