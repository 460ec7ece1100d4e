#pragma once
// The remote values of the analytics service's remote-config feature, as the game sees them: whether an
// answer has arrived, the text of a key, and an event on every new answer. On the desktop the answer is
// a local file: remote/GameAnalytics.json in the data folder, else the one shipped in the assets.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Callback.h"

namespace swarmline {

class IRemoteConfigs {
public:
    virtual ~IRemoteConfigs() = default;
    virtual bool IsRemoteConfigsReady() = 0;
    /// The key's text, or none when the answer lacks it (or there is no answer).
    virtual std::optional<std::string> GetRemoteConfigsValue(std::string_view key) = 0;
    std::string GetRemoteConfigsValueAsString(std::string_view key, std::string_view defaultValue) {
        return GetRemoteConfigsValue(key).value_or(std::string(defaultValue));
    }
    /// Raised on the main thread whenever new values have arrived.
    engine::Event<> OnRemoteConfigsUpdated;
};

/// The local stand-in: one JSON object whose members are the keys; strings are taken as they are,
/// numbers and booleans as their JSON text. A missing or malformed file is no answer.
class FileRemoteConfigs final : public IRemoteConfigs {
public:
    static constexpr const char* kFileName = "remote/GameAnalytics.json";

    FileRemoteConfigs() = default;
    FileRemoteConfigs(const FileRemoteConfigs&) = delete;
    FileRemoteConfigs& operator=(const FileRemoteConfigs&) = delete;

    /// Reads the data folder's file, else the shipped one; on success the values are ready at once and
    /// the update is announced at the start of the next frame.
    bool Fetch();
    /// Parses one answer; false (and nothing kept) when it is not a JSON object.
    bool Parse(std::string_view json);

    bool IsRemoteConfigsReady() override { return _ready; }
    std::optional<std::string> GetRemoteConfigsValue(std::string_view key) override;

private:
    std::map<std::string, std::string, std::less<>> _values;
    bool _ready = false;
    /// Lets a posted announcement see whether this stand-in still exists.
    std::shared_ptr<FileRemoteConfigs*> _self = std::make_shared<FileRemoteConfigs*>(this);
};

/// The process's service: as set, else the local stand-in, fetched on first use.
IRemoteConfigs& GameAnalyticsRemote();
void SetGameAnalyticsRemote(IRemoteConfigs* service);

}  // namespace swarmline
