/*
 * Records the events that get through the SDK's abstract service and leaves the result of
 * initialization to the test. Starting it merely sets a flag, and the outcome is announced when
 * the test calls `Report`. The template number turns one body into distinct service types, each
 * with an installer of the same number.
 */
#pragma once
// A vendor service for tests: records what reaches it and reports its status when told to.
#include <string>
#include <vector>

#include "sdk/analytics/AnalyticsModule.h"

namespace sdktest {

struct Sent {
    std::string name;
    velkora::Dictionary properties;
};

template <int N>
class TestVendor : public velkora::AbstractAnalyticsService {
public:
    // Numbers other than 0 and 1 share the third name, so 2 and 3 would be two types with equal
    // names.
    static inline std::string_view Name = N == 0 ? "AppMetrica" : N == 1 ? "Firebase" : "Orvanta";
    static constexpr std::string_view kTypeName = N == 0 ? "TestVendorA" : N == 1 ? "TestVendorB" : "TestVendorC";
    std::vector<Sent> sent;
    bool initializeStarted = false;

    std::string_view ServiceName() const override { return Name; }
    std::string_view TypeName() const override { return kTypeName; }
    void Initialize(bool tracking) override {
        AbstractAnalyticsService::Initialize(tracking);
        initializeStarted = true;
    }
    void Report(velkora::InitializationStatus status) { InvokeOnServiceInitialized(status); }

protected:
    void SendEventToService(std::string_view eventName, const std::optional<velkora::Dictionary>& properties,
                            bool) override {
        // Absent properties are stored as an empty dictionary.
        sent.push_back({std::string(eventName), properties.value_or(velkora::Dictionary{})});
    }
};

template <int N>
class TestVendorInstaller final : public velkora::AbstractAnalyticsInstaller<TestVendor<N>> {
public:
    std::string_view TypeName() const override { return TestVendor<N>::kTypeName; }
};

}  // namespace sdktest
