/*
 * Holds one process-wide pointer per vendor SDK, which a setter fills and the matching getter
 * hands out as it stands. The pointers own nothing and are null at the start and after a process
 * reset, so callers must allow for null and whoever registers an SDK must keep it alive while it
 * is set.
 */
#include "engine/core/ProcessState.h"
#include "platform/AppMetricaSdk.h"
#include "platform/AppsFlyerSdk.h"
#include "platform/FacebookSdk.h"
#include "platform/FirebaseSdk.h"
#include "platform/GameAnalyticsSdk.h"
#include "platform/OrvantaPlatform.h"

namespace platform {

namespace {
IGameAnalyticsSdk* gGameAnalytics = nullptr;
IFirebaseSdk* gFirebase = nullptr;
IAppMetricaSdk* gAppMetrica = nullptr;
IOrvantaPlatform* gOrvanta = nullptr;
IFacebookSdk* gFacebook = nullptr;
IAppsFlyerSdk* gAppsFlyer = nullptr;
// Exists for its initializer, which registers the reset during static initialization. A vendor
// pointer added above needs its line here too, or it would survive the reset.
[[maybe_unused]] const bool kReset = engine::OnProcessReset(engine::ResetStage::AfterObjects, [] {
    gGameAnalytics = nullptr;
    gFirebase = nullptr;
    gAppMetrica = nullptr;
    gOrvanta = nullptr;
    gFacebook = nullptr;
    gAppsFlyer = nullptr;
});
}  // namespace

IGameAnalyticsSdk* GameAnalyticsSdk() { return gGameAnalytics; }
void SetGameAnalyticsSdk(IGameAnalyticsSdk* sdk) { gGameAnalytics = sdk; }
IFirebaseSdk* FirebaseSdk() { return gFirebase; }
void SetFirebaseSdk(IFirebaseSdk* sdk) { gFirebase = sdk; }
IAppMetricaSdk* AppMetricaSdk() { return gAppMetrica; }
void SetAppMetricaSdk(IAppMetricaSdk* sdk) { gAppMetrica = sdk; }
IOrvantaPlatform* OrvantaPlatform() { return gOrvanta; }
void SetOrvantaPlatform(IOrvantaPlatform* platform) { gOrvanta = platform; }
IFacebookSdk* FacebookSdk() { return gFacebook; }
void SetFacebookSdk(IFacebookSdk* sdk) { gFacebook = sdk; }
IAppsFlyerSdk* AppsFlyerSdk() { return gAppsFlyer; }
void SetAppsFlyerSdk(IAppsFlyerSdk* sdk) { gAppsFlyer = sdk; }

}  // namespace platform
