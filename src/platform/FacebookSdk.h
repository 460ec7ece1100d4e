#pragma once
// The social network's app SDK as our Facebook adapter uses it: start-up and privacy switches only.
#include <functional>
#include <string>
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
};

IFacebookSdk* FacebookSdk();
void SetFacebookSdk(IFacebookSdk* sdk);

}  // namespace platform
