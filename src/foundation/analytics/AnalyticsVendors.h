#pragma once
// The two outside analytics services the game reports to directly: the event service that takes a name
// with a JSON object of parameters, and the app-events service that counts milestones. On the desktop
// each call becomes one JSON line in outbox/<vendor>.jsonl in the data folder, up to a size cap.
#include <cstdint>
#include <optional>
#include <string>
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

/// The local stand-in of both: appends one JSON line per call to outbox/<vendor>.jsonl.
class OutboxVendor final : public IAppMetrica, public IFacebookAppEvents {
public:
    static constexpr uintmax_t kMaxBytes = 1 << 20;  ///< A full outbox takes no more lines.

    explicit OutboxVendor(std::string vendor) : _vendor(std::move(vendor)) {}
    void ReportEvent(std::string_view name, std::optional<std::string_view> parametersJson) override;
    void SendEventsBuffer() override {}
    void LogAppEvent(std::string_view name, std::optional<double> valueToSum) override;

private:
    void Append(const std::string& line);
    std::string _vendor;
};

/// The process's services: as set, else the outbox stand-ins.
IAppMetrica& AppMetrica();
void SetAppMetrica(IAppMetrica* service);
IFacebookAppEvents& FacebookAppEvents();
void SetFacebookAppEvents(IFacebookAppEvents* service);

}  // namespace swarmline::analytics
