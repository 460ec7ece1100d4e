#pragma once
// The social network's app SDK: start-up and privacy switches for our Facebook adapter, and the app
// events the game logs itself.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class IFacebookSdk {
public:
    virtual ~IFacebookSdk() = default;
    /// `done` follows on the main thread.
    virtual void Init(std::function<void()> done) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ActivateApp() = 0;
    virtual void SetDataProcessingOptions(const std::vector<std::string>& options, int country, int state) = 0;
    virtual void SetAdvertiserTrackingEnabled(bool enabled) = 0;
    virtual void SetAdvertiserIdCollectionEnabled(bool enabled) = 0;
    virtual void SetAutoLogAppEventsEnabled(bool enabled) = 0;
    /// One named app event, with the amount it adds to its sum when one is given.
    virtual void LogAppEvent(std::string_view name, std::optional<double> valueToSum) = 0;
};

IFacebookSdk* FacebookSdk();
void SetFacebookSdk(IFacebookSdk* sdk);

}  // namespace platform
