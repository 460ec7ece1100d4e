/*
 * Caches loads by key beside the loaders that serve them, both in one static state. Load shares a
 * key's entry or creates one and posts Complete, which runs the loader, marks the load done and
 * calls those waiting. Load and Release count holds, and UnloadUnused erases finished entries
 * whose count is 0.
 */
#include "engine/core/Assets.h"

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace engine {

namespace detail {
struct AssetLoad {
    std::string key;
    bool done = false;
    // The type is erased, and Result casts back without a check, so callers must ask for the type
    // the loader made.
    std::shared_ptr<void> result;
    // Counts Load calls, not handles: copying a request adds nothing, and destroying one without
    // Release leaves its hold in place.
    int holds = 0;  ///< Requests that have not been released.
    std::vector<Callback<>> waiting;
};
}  // namespace detail

struct AssetsAccess {
    static AssetRequest Make(std::shared_ptr<detail::AssetLoad> load) {
        AssetRequest r;
        r._load = std::move(load);
        return r;
    }
    static detail::AssetLoad* Of(const AssetRequest& r) { return r._load.get(); }
};

namespace {

struct AssetState {
    std::map<std::string, Assets::Loader, std::less<>> loaders;
    std::map<std::string, std::shared_ptr<detail::AssetLoad>, std::less<>> loads;
};

AssetState& state() {
    static AssetState s;
    [[maybe_unused]] static const bool reset36 =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { s = AssetState(); });
    return s;
}

void Complete(const std::shared_ptr<detail::AssetLoad>& load) {
    auto& s = state();
    // The loader is looked up now rather than in Load, so one registered in between still serves
    // the request.
    auto it = s.loaders.find(load->key);
    if (it == s.loaders.end()) {
        Log::Error("Assets: no asset has the key \"{}\"", load->key);
    } else {
        Engine::Guard("asset loader", [&] { load->result = it->second(); });
        if (!load->result) Log::Error("Assets: the asset \"{}\" could not be loaded", load->key);
    }
    // Set before the callbacks run, so they see a finished load, and an OnCompleted made inside
    // one runs at once instead of joining the list.
    load->done = true;
    auto waiting = std::move(load->waiting);
    for (auto& cb : waiting) cb();
}

}  // namespace

bool AssetRequest::IsDone() const { return _load && _load->done; }
bool AssetRequest::Failed() const { return _load && _load->done && !_load->result; }
const std::string& AssetRequest::Key() const {
    static const std::string empty;
    return _load ? _load->key : empty;
}
std::shared_ptr<void> AssetRequest::RawResult() const { return _load && _load->done ? _load->result : nullptr; }

void AssetRequest::OnCompleted(Callback<> callback) const {
    if (!_load) return;
    if (_load->done)
        callback();
    else
        _load->waiting.push_back(std::move(callback));
}

namespace Assets {

void Register(std::string key, Loader loader) { state().loaders[std::move(key)] = std::move(loader); }
bool IsRegistered(std::string_view key) { return state().loaders.find(key) != state().loaders.end(); }

AssetRequest Load(std::string_view key) {
    auto& s = state();
    auto it = s.loads.find(key);
    // A failed load is found here too, so the loader is not tried again until the entry has been
    // released and unloaded.
    if (it == s.loads.end()) {
        auto load = std::make_shared<detail::AssetLoad>();
        load->key = std::string(key);
        it = s.loads.emplace(load->key, load).first;
        // Completes at the start of a later frame on the main thread, never inside this call.
        std::weak_ptr<detail::AssetLoad> weak = load;
        Engine::Post([weak] {
            if (auto l = weak.lock()) Complete(l);
        });
    }
    ++it->second->holds;
    return AssetsAccess::Make(it->second);
}

void Release(AssetRequest& request) {
    if (auto* load = AssetsAccess::Of(request); load && load->holds > 0) --load->holds;
    request = AssetRequest{};
}

int UnloadUnused() {
    auto& s = state();
    int gone = 0;
    for (auto it = s.loads.begin(); it != s.loads.end();) {
        // A running load stays even without holds. Erasing drops just the cache's share: a
        // remaining handle keeps its asset, while a new Load runs the loader again.
        if (it->second->done && it->second->holds == 0) {
            it = s.loads.erase(it);
            ++gone;
        } else {
            ++it;
        }
    }
    return gone;
}

int CachedCount() {
    int n = 0;
    for (const auto& [key, load] : state().loads) n += load->done && load->result;
    return n;
}

void Reset() {
    state().loads.clear();
    state().loaders.clear();
}

}  // namespace Assets
}  // namespace engine
