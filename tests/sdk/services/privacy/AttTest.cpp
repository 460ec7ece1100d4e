/*
 * Checks that the Att module stays out of start-up: no start-up hook runs its configuration, and
 * even configured by hand it binds no service, while a service built directly still reports
 * tracking as enabled.
 */
#include "../../SdkHarness.h"
#include "sdk/core/Velkora.h"
#include "sdk/services/SdkStartupHooks.h"
#include "sdk/services/privacy/Att.h"

using namespace velkora;

namespace {
class Att : public sdktest::SdkTest {
protected:
    void TearDown() override {
        // Services go before the harness they were started on.
        Velkora::ServiceLocator().Dispose();
        SdkTest::TearDown();
    }
};
}  // namespace

TEST_F(Att, TheModuleIsNeitherRegisteredNorInstalled) {
    for (const StartupHook& h : SdkStartupHooks()) EXPECT_NE(h.Run, &AttModuleConfiguration::Configure) << h.Name;
    // Registered by hand, it still binds nothing and no module reaches the initializer.
    AttModuleConfiguration::Configure();
    prefs.SetInt("VelkoraGDPR", 1);
    Velkora::Initialize();
    ASSERT_TRUE(RunUntil([] { return Velkora::IsInitialized(); }));
    EXPECT_FALSE(Velkora::ServiceLocator().IsBound<IAttService>());
    EXPECT_FALSE(Velkora::ModulesInitializer()->IsModuleInitialized(ModuleType::Att));
    EXPECT_TRUE(AttService().IsTrackingEnabled());
}
