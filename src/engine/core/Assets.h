#pragma once
// Assets by key, loaded asynchronously: content registers a loader per key; a load completes on the main
// thread at the start of a later frame, never inside the call; released assets stay cached until
// UnloadUnused. This is how on-demand content (skins' mesh sets, say) comes and goes.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Callback.h"

namespace engine {

namespace detail {
struct AssetLoad;
}

/// A running or finished load; copies share it. Empty handles are never done.
class AssetRequest {
public:
    AssetRequest() = default;
    bool Valid() const { return static_cast<bool>(_load); }
    bool IsDone() const;
    /// Done, and the loader gave nothing (or the key is unknown).
    bool Failed() const;
    const std::string& Key() const;
    /// The loaded asset, once done; null before or on failure.
    template <class T>
    std::shared_ptr<T> Result() const {
        return std::static_pointer_cast<T>(RawResult());
    }
    /// Calls back on the main thread when done (at once when already done).
    void OnCompleted(Callback<> callback) const;

private:
    friend struct AssetsAccess;
    std::shared_ptr<void> RawResult() const;
    std::shared_ptr<detail::AssetLoad> _load;
};

namespace Assets {
using Loader = std::function<std::shared_ptr<void>()>;

/// Registers (or replaces) the loader of a key.
void Register(std::string key, Loader loader);
bool IsRegistered(std::string_view key);

/// Starts loading, or shares the load already running or cached. Completes in a later frame.
AssetRequest Load(std::string_view key);
/// Gives a request's hold back; the asset stays cached until UnloadUnused finds nobody holding it.
void Release(AssetRequest& request);
/// Drops every cached asset that no request holds; returns how many went.
int UnloadUnused();
/// Assets loaded and still cached.
int CachedCount();
/// Forgets every loader and asset (tests, shutdown).
void Reset();
}  // namespace Assets

}  // namespace engine
