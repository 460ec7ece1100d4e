#pragma once
// The remote-config back end: fetches key-value pairs, activates them and answers reads. The SDK's
// remote configuration decides statuses and fills records on top of it.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

enum class RemoteFetchStatus { Success = 0, Failure = 1, Pending = 2 };
enum class RemoteFetchFailureReason { Invalid = 0, Throttled = 1, Error = 2 };

struct RemoteFetchInfo {
    double FetchTime = 0;  ///< Local seconds since 1970 of the last successful fetch; 0 when never.
    RemoteFetchStatus LastFetchStatus = RemoteFetchStatus::Failure;
    RemoteFetchFailureReason LastFetchFailureReason = RemoteFetchFailureReason::Invalid;
};

using RemoteValues = std::vector<std::pair<std::string, std::string>>;

class IRemoteConfigBackEnd {
public:
    virtual ~IRemoteConfigBackEnd() = default;
    /// The service's short code for analytics.
    virtual std::string_view ServiceName() const = 0;
    virtual void SetDefaults(const RemoteValues& defaults) = 0;
    /// Starts a fetch; `done` runs later on the main thread with whether the request completed.
    virtual void Fetch(double cacheExpirationSeconds, std::function<void(bool completed)> done) = 0;
    /// Makes the last fetched values the active ones; `done` runs later on the main thread.
    virtual void Activate(std::function<void(bool completed)> done) = 0;
    virtual RemoteFetchInfo Info() const = 0;
    /// The keys with an active or default value.
    virtual std::vector<std::string> Keys() const = 0;
    /// The active value, else the default, else none.
    virtual std::optional<std::string> GetValue(std::string_view key) const = 0;
    virtual RemoteValues AllValues() const = 0;
    /// A live update of the keys, or an error code (0: none) of the update channel; a back end may call
    /// it from any thread.
    virtual void SetUpdateListener(std::function<void(int error, std::vector<std::string> updatedKeys)> listener) = 0;
};

}  // namespace platform
