/*
 * Serves configuration values from a local file in three layers: Fetch reads a file into _fetched,
 * Activate copies that to _active, and lookups go to _active first and then to the defaults. A
 * fetch alone therefore changes no answer. Fetch does its work within the call and only the done
 * callback is posted; done gets true on every path, so the outcome is read from Info.
 */
#include "platform/desktop/remote/LocalRemoteConfig.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace platform {

namespace {

std::optional<std::string> ReadAll(const std::filesystem::path& path) {
    if (path.empty()) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

const std::string* Find(const RemoteValues& values, std::string_view key) {
    for (const auto& [k, v] : values)
        if (k == key) return &v;
    return nullptr;
}

}  // namespace

LocalRemoteConfig::LocalRemoteConfig(Options options) : _options(std::move(options)) {
    if (!_options.post) _options.post = [](std::function<void()> fn) { engine::Engine::Post(std::move(fn)); };
}

void LocalRemoteConfig::Fetch(double, std::function<void(bool)> done) {
    std::filesystem::path source = _options.dataFile;
    std::optional<std::string> text = ReadAll(source);
    if (!text) {
        // The shipped file is read only when the data file cannot be opened; a data file that
        // opens but is malformed fails the fetch instead.
        source = _options.shippedFile;
        text = ReadAll(source);
    }
    if (!text) {
        engine::Log::Warn("remote values: no file at {} or {}", _options.dataFile.string(),
                          _options.shippedFile.string());
        _info.LastFetchStatus = RemoteFetchStatus::Failure;
        _info.LastFetchFailureReason = RemoteFetchFailureReason::Error;
    } else {
        try {
            auto json = nlohmann::ordered_json::parse(*text);
            if (!json.is_object()) throw std::runtime_error("not a JSON object");
            RemoteValues values;
            // Plain values become their JSON text: 3 gives "3" and true gives "true". They gather
            // in a local list, so a throw leaves _fetched as it was.
            for (const auto& [key, value] : json.items())
                values.emplace_back(key, value.is_string() ? value.get<std::string>() : value.dump());
            _fetched = std::move(values);
            _hasFetched = true;
            _info.FetchTime = _options.clock ? _options.clock() : 0;
            _info.LastFetchStatus = RemoteFetchStatus::Success;
        } catch (const std::exception& e) {
            engine::Log::Warn("remote values: {} is malformed, keeping the last values: {}", source.string(), e.what());
            _info.LastFetchStatus = RemoteFetchStatus::Failure;
            _info.LastFetchFailureReason = RemoteFetchFailureReason::Invalid;
        }
    }
    if (done) _options.post([done] { done(true); });
}

void LocalRemoteConfig::Activate(std::function<void(bool)> done) {
    // Until a fetch has succeeded, _active stays empty and the defaults answer.
    if (_hasFetched) _active = _fetched;
    if (done) _options.post([done] { done(true); });
}

std::vector<std::string> LocalRemoteConfig::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [k, v] : _active) keys.push_back(k);
    // Active keys come first: with active {b, a} and defaults {a, c} the result is b, a, c.
    for (const auto& [k, v] : _defaults)
        if (!Find(_active, k)) keys.push_back(k);
    return keys;
}

std::optional<std::string> LocalRemoteConfig::GetValue(std::string_view key) const {
    if (const std::string* v = Find(_active, key)) return *v;
    if (const std::string* v = Find(_defaults, key)) return *v;
    return std::nullopt;
}

RemoteValues LocalRemoteConfig::AllValues() const {
    RemoteValues all;
    // Keys come from the same two lists GetValue searches, so the optional is never empty here.
    for (const std::string& k : Keys()) all.emplace_back(k, *GetValue(k));
    return all;
}

}  // namespace platform
