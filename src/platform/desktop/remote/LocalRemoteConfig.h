#pragma once
// The desktop's remote-config back end: an honest local stand-in that never touches the network. A fetch
// reads remote/<service>.json in the data folder, else the copy shipped in the assets; the file is one
// JSON object of keys and plain values. It is read on every fetch, so an edit reaches the next start.
#include <filesystem>
#include <functional>

#include "platform/RemoteConfig.h"

namespace platform {

class LocalRemoteConfig final : public IRemoteConfigBackEnd {
public:
    struct Options {
        std::string serviceName = "LOCAL";
        std::filesystem::path dataFile;     ///< The player's override; may be absent.
        std::filesystem::path shippedFile;  ///< The shipped values; may be absent.
        std::function<double()> clock;      ///< Local wall-clock seconds since 1970.
        /// Runs a completion on the main thread later (the engine's queue by default).
        std::function<void(std::function<void()>)> post;
    };
    explicit LocalRemoteConfig(Options options);

    std::string_view ServiceName() const override { return _options.serviceName; }
    void SetDefaults(const RemoteValues& defaults) override { _defaults = defaults; }
    void Fetch(double cacheExpirationSeconds, std::function<void(bool completed)> done) override;
    void Activate(std::function<void(bool completed)> done) override;
    RemoteFetchInfo Info() const override { return _info; }
    std::vector<std::string> Keys() const override;
    std::optional<std::string> GetValue(std::string_view key) const override;
    RemoteValues AllValues() const override;
    void SetUpdateListener(std::function<void(int, std::vector<std::string>)> listener) override {
        _listener = std::move(listener);
    }

private:
    Options _options;
    RemoteValues _defaults, _fetched, _active;
    bool _hasFetched = false;
    RemoteFetchInfo _info;
    std::function<void(int, std::vector<std::string>)> _listener;
};

}  // namespace platform
