#pragma once
// The event analytics vendor as our AppMetrica adapter uses it.
#include <string_view>

namespace platform {

class IAppMetricaSdk {
public:
    virtual ~IAppMetricaSdk() = default;
    /// The API key is handed over, never recorded.
    virtual void Activate(std::string_view apiKey, bool logs) = 0;
    virtual void ReportEvent(std::string_view name) = 0;
    virtual void ReportEvent(std::string_view name, std::string_view json) = 0;
    virtual void SendEventsBuffer() = 0;
};

IAppMetricaSdk* AppMetricaSdk();
void SetAppMetricaSdk(IAppMetricaSdk* sdk);

}  // namespace platform
