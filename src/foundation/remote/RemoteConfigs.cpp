/*
 * Loads key/value text from a JSON file and serves it through one process-wide accessor, which
 * prefers a service set by the caller over a local one made on first use. A fetch parses first and
 * posts the update event afterwards, so a listener that hears it finds the new values in place.
 */
#include "foundation/remote/RemoteConfigs.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "platform/Files.h"

namespace swarmline {

namespace {
IRemoteConfigs* gService = nullptr;
[[maybe_unused]] static const bool reset11 =
    engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { gService = nullptr; });
}  // namespace

bool FileRemoteConfigs::Fetch() {
    std::optional<std::string> text = platform::ReadTextFile(platform::DataFolder() / kFileName);
    // The shipped file is tried only when the first cannot be read; a malformed first file fails
    // the fetch.
    if (!text) text = platform::ReadTextFile(platform::AssetFolder() / kFileName);
    if (!text || !Parse(*text)) return false;
    // The weak reference lets an object destroyed before the posted call runs be skipped instead
    // of touched.
    engine::Engine::Post([weak = std::weak_ptr<FileRemoteConfigs*>(_self)] {
        if (auto self = weak.lock()) (*self)->OnRemoteConfigsUpdated.Invoke();
    });
    return true;
}

bool FileRemoteConfigs::Parse(std::string_view json) {
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Warn("Remote values: {} is not a JSON object; no answer", kFileName);
        return false;
    }
    // Cleared only once the text has proved to be an object, so a malformed later answer leaves
    // the earlier values readable.
    _values.clear();
    for (auto& [key, value] : doc.items()) _values[key] = value.is_string() ? value.get<std::string>() : value.dump();
    _ready = true;
    return true;
}

std::optional<std::string> FileRemoteConfigs::GetRemoteConfigsValue(std::string_view key) {
    if (!_ready) return std::nullopt;
    auto it = _values.find(key);
    if (it == _values.end()) return std::nullopt;
    return it->second;
}

IRemoteConfigs& GameAnalyticsRemote() {
    if (gService) return *gService;
    static FileRemoteConfigs* local = [] {
        auto* s = new FileRemoteConfigs;  // lives for the process, like the service it stands in for
        s->Fetch();
        return s;
    }();
    return *local;
}

void SetGameAnalyticsRemote(IRemoteConfigs* service) { gService = service; }

}  // namespace swarmline
