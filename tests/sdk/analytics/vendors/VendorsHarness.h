#pragma once
// The shipped SDK with every analytics vendor on its desktop back end, and the calls each vendor's
// outbox received.
#include <fstream>
#include <string>
#include <vector>

#include "../../SdkHarness.h"
#include "platform/desktop/ads/PlaceholderAds.h"
#include "sdk/core/Json.h"
#include "sdk/core/StartupHooks.h"
#include "sdk/core/Velkora.h"
#include "sdk/core/ads/AdvertisingModule.h"
#include "sdk/services/SdkStartupHooks.h"

namespace sdktest {

class VendorsTest : public SdkTest {
protected:
    platform::PlaceholderAds ads;
    bool UseShippedSettings() const override { return true; }

    void TearDown() override {
        Velkora::ServiceLocator().Dispose();
        SdkTest::TearDown();
    }
    /// Runs the SDK's hooks and start-up until it reports itself initialised.
    /// Runs after the hooks, just before the SDK starts (bindings a test stands in for).
    std::function<void()> beforeInitialize;
    /// A returning player: the terms were accepted in an earlier run.
    void Start() {
        if (!prefs.HasKey("VelkoraGDPR")) prefs.SetInt("VelkoraGDPR", 1);
        if (!prefs.HasKey("VelkoraTcfGDPR")) prefs.SetInt("VelkoraTcfGDPR", 1);
        velkora::AdvertisingModuleConfiguration::SetBackEnd(&ads);
        for (auto t : {velkora::HookLoadTime::BeforeSplashScreen, velkora::HookLoadTime::BeforeSceneLoad,
                       velkora::HookLoadTime::AfterSceneLoad})
            velkora::RunStartupHooks(velkora::SdkStartupHooks(), t);
        if (beforeInitialize) beforeInitialize();
        velkora::Velkora::Initialize();
        ASSERT_TRUE(RunUntil([] { return velkora::Velkora::IsInitialized(); }));
    }
    using Velkora = velkora::Velkora;

    /// Every line of the vendor's outbox, parsed.
    std::vector<velkora::Dictionary> Calls(std::string_view vendor) const {
        std::vector<velkora::Dictionary> out;
        std::ifstream in(dataFolder / "outbox" / (std::string(vendor) + ".jsonl"));
        for (std::string line; std::getline(in, line);)
            if (auto v = velkora::ParseJson(line); v && v->IsDictionary()) out.push_back(v->AsDictionary());
        return out;
    }
    /// The names the vendor's event calls carried, in order (`call` and the member holding the name).
    std::vector<std::string> Events(std::string_view vendor, std::string_view call, std::string_view nameKey) const {
        std::vector<std::string> out;
        for (const auto& c : Calls(vendor))
            if (c.Get("call").AsString() == call) out.push_back(c.Get(nameKey).AsString());
        return out;
    }
    std::string OutboxText(std::string_view vendor) const {
        std::ifstream in(dataFolder / "outbox" / (std::string(vendor) + ".jsonl"));
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

inline bool Contains(const std::vector<std::string>& v, std::string_view s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

}  // namespace sdktest
