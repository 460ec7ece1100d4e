#pragma once
// The two outside analytics services the game reports to directly: the event service that takes a name
// with a JSON object of parameters, and the app-events service that counts milestones. By default both
// go to the vendors' own SDKs, the same ones the SDK's adapters talk to, so each vendor keeps one outbox
// on the desktop.
#include <optional>
#include <string_view>

namespace swarmline::analytics {

class IAppMetrica {
public:
    virtual ~IAppMetrica() = default;
    /// parametersJson: one JSON object, or none for an event without parameters.
    virtual void ReportEvent(std::string_view name, std::optional<std::string_view> parametersJson) = 0;
    virtual void SendEventsBuffer() = 0;
};

class IFacebookAppEvents {
public:
    virtual ~IFacebookAppEvents() = default;
    virtual void LogAppEvent(std::string_view name, std::optional<double> valueToSum) = 0;
};

/// The process's services: as set, else the vendors' SDKs (a call with no SDK installed is dropped).
IAppMetrica& AppMetrica();
void SetAppMetrica(IAppMetrica* service);
IFacebookAppEvents& FacebookAppEvents();
void SetFacebookAppEvents(IFacebookAppEvents* service);

}  // namespace swarmline::analytics
