/*
 * Checks which events reach AppMetrica by starting the SDK, sending events through the public
 * calls and reading back the recorded vendor calls. The purchase tests share one fixed sequence
 * and differ in the mask in force when the SDK starts.
 */
#include "../vendors/VendorsHarness.h"
#include "sdk/analytics/PurchaseEvents.h"
#include "sdk/analytics/appmetrica/AppMetrica.h"

using namespace velkora;
using namespace sdktest;

namespace {

class AppMetrica : public VendorsTest {
protected:
    std::vector<std::string> Reported() const { return Events("appmetrica", "reportEvent", "name"); }
    static PurchaseAnalyticsParams Purchase() {
        return PurchaseAnalyticsParams("store", "google", "inapp", "store", "no_ads", "No ads", "USD", 4.99f, 4.99f);
    }
    /// A store show, a purchase start, success and failure; the purchase events that reached AppMetrica.
    std::vector<std::string> PurchaseEventsSent() const {
        PurchaseEvents::LogStoreShow("menu");
        PurchaseEvents::LogPurchaseInit(Purchase());
        PurchaseEvents::LogPurchaseSuccess(Purchase().WithTransactionData("t", "NonConsumable", "r", true, "", "", ""));
        PurchaseEvents::LogPurchaseError(Purchase().WithError("cancelled"));
        std::vector<std::string> iap;
        // Position 0 makes `rfind` match at the start alone, which leaves out the store show and
        // other events.
        for (const auto& e : Reported())
            if (e.rfind("iap_", 0) == 0) iap.push_back(e);
        return iap;
    }
};

TEST_F(AppMetrica, AStoredMaskOverridesWhichPurchaseEventsAreSent) {
    // Saved before `Start`, so it is in force from the first event. With 2 stored, the success
    // passes while the click and the error are held back.
    AppMetricaPurchaseEventsMaskStore::SaveOverride(2);
    Start();
    EXPECT_EQ(PurchaseEventsSent(), std::vector<std::string>{"iap_buy_ok"});
}

TEST_F(AppMetrica, WithoutAStoredMaskTheSettingsSendAllThreePurchaseEvents) {
    Start();
    EXPECT_EQ(PurchaseEventsSent(), (std::vector<std::string>{"iap_buy_click", "iap_buy_ok", "iap_buy_error"}));
}

TEST_F(AppMetrica, DeepLinksOfTheAttributionVendorOnlyAndScreensNever) {
    Start();
    auto links = Velkora::ServiceLocator().Resolve<IDeepLinkAnalyticsService>();
    links->SendDeepLinkReceived("AppsFlyer", Dictionary{{"deep_link_value", "a"}});
    // Same call with another source name, so the single event counted below must come from the
    // first link.
    links->SendDeepLinkReceived("Other", Dictionary{{"deep_link_value", "b"}});
    CommonEvents::SendScreenShow("main");
    const auto r = Reported();
    EXPECT_EQ(std::count(r.begin(), r.end(), "appsflyer_deeplink_received"), 1);
    EXPECT_FALSE(Contains(r, "screen_show"));
}

}  // namespace
