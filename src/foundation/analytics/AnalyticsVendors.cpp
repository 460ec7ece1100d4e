/*
 * Routes analytics calls either to a service set by the caller or to a built-in forwarder. The
 * forwarder looks up the platform SDK on each call, so an SDK installed later is picked up without
 * setting anything here.
 */
#include "foundation/analytics/AnalyticsVendors.h"

#include "engine/core/ProcessState.h"
#include "platform/AppMetricaSdk.h"
#include "platform/FacebookSdk.h"

namespace swarmline::analytics {

namespace {

// Not owned: nothing here deletes them, so a service must outlive its use or be unset first. Null
// selects the built-in forwarder.
IAppMetrica* gAppMetrica = nullptr;
IFacebookAppEvents* gFacebook = nullptr;
[[maybe_unused]] static const bool reset10 = engine::OnProcessReset(engine::ResetStage::AfterObjects, [] {
    gAppMetrica = nullptr;
    gFacebook = nullptr;
});

/// The vendors' SDKs as installed by the composition root.
class VendorSdks final : public IAppMetrica, public IFacebookAppEvents {
public:
    void ReportEvent(std::string_view name, std::optional<std::string_view> parametersJson) override {
        platform::IAppMetricaSdk* sdk = platform::AppMetricaSdk();
        if (!sdk) return;
        // An event without parameters uses the overload that takes a name alone, not an empty JSON
        // text.
        if (parametersJson)
            sdk->ReportEvent(name, *parametersJson);
        else
            sdk->ReportEvent(name);
    }
    void SendEventsBuffer() override {
        if (platform::IAppMetricaSdk* sdk = platform::AppMetricaSdk()) sdk->SendEventsBuffer();
    }
    void LogAppEvent(std::string_view name, std::optional<double> valueToSum) override {
        if (platform::IFacebookSdk* sdk = platform::FacebookSdk()) sdk->LogAppEvent(name, valueToSum);
    }
};

VendorSdks& Sdks() {
    static VendorSdks sdks;
    return sdks;
}

}  // namespace

IAppMetrica& AppMetrica() { return gAppMetrica ? *gAppMetrica : Sdks(); }
void SetAppMetrica(IAppMetrica* service) { gAppMetrica = service; }

IFacebookAppEvents& FacebookAppEvents() { return gFacebook ? *gFacebook : Sdks(); }
void SetFacebookAppEvents(IFacebookAppEvents* service) { gFacebook = service; }

}  // namespace swarmline::analytics
