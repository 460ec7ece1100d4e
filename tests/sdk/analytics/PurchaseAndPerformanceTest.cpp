/*
 * Checks purchase events from the common entry points to a vendor, then the frame-rate and memory
 * counters on their own. The purchase fixture finishes SDK start-up before each test body, so
 * events reach the vendor's list without running more frames. The number of successful purchases
 * lives in the preferences, which lets a second service continue the first one's numbering. The
 * performance test needs no engine, since it feeds samples by hand.
 */
#include "../SdkHarness.h"
#include "TestVendor.h"

using namespace velkora;
using namespace sdktest;

namespace {

class PurchaseReporter final : public AbstractInAppPurchasesAnalytics {
public:
    using AbstractInAppPurchasesAnalytics::AbstractInAppPurchasesAnalytics;
};

class Purchases : public SdkTest {
protected:
    bool UseShippedSettings() const override { return true; }
    std::shared_ptr<TestVendor<1>> vendor;
    std::shared_ptr<PurchaseReporter> reporter;

    void SetUp() override {
        // The base must run first: it sets up the engine, the preferences and the settings folder
        // before the SDK is configured.
        SdkTest::SetUp();
        AnalyticsModuleConfiguration::Configure();
        IServiceLocator& l = Velkora::ServiceLocator();
        l.AddInstaller(std::make_shared<TestVendorInstaller<1>>());
        Velkora::Initialize();
        vendor = l.Resolve<TestVendor<1>>();
        reporter = std::make_shared<PurchaseReporter>(vendor);
        l.Bind<IInAppPurchasesAnalytics>().AddInstance(reporter);
        ASSERT_TRUE(RunUntil([&] { return vendor->initializeStarted; }));
        vendor->Report(InitializationStatus::Success);
        ASSERT_TRUE(RunUntil([] { return Velkora::IsInitialized(); }));
    }
    // The same price is given twice, so the dollar and the local amount can be checked against one
    // number.
    static PurchaseAnalyticsParams NoAds(float price) {
        return PurchaseAnalyticsParams("store", "sandbox", "non_consumable", "shop", "no_ads", "No Ads", "USD", price,
                                       price);
    }
};

TEST_F(Purchases, SuccessesAreNumberedAcrossRunsAndPricesAreTexts) {
    PurchaseEvents::LogPurchaseSuccess(NoAds(0.999f).WithTransactionData("t1", "nc", "r", true, "", "", ""));
    // Created after the first purchase, so it finds a count of 1 in the store and numbers its own
    // purchase 2.
    InAppPurchasesAnalyticsService nextRun;  // reads the stored count
    nextRun.LogPurchaseSuccess(NoAds(4.5f).WithTransactionData("t2", "nc", "r", true, "", "", ""), nullptr);
    ASSERT_EQ(vendor->sent.size(), 2u);
    EXPECT_EQ(vendor->sent[0].name, "iap_buy_ok");
    EXPECT_EQ(vendor->sent[0].properties.Get("iap_number").AsInt(), 1);
    EXPECT_EQ(vendor->sent[1].properties.Get("iap_number").AsInt(), 2);
    // Amounts are rounded to two decimals, not cut: 0.999 becomes "1.00".
    EXPECT_EQ(vendor->sent[0].properties.Get("amt_usd").AsString(), "1.00");
    EXPECT_EQ(vendor->sent[1].properties.Get("amt_cur").AsString(), "4.50");
    EXPECT_EQ(vendor->sent[0].properties.Get("is_subscription").AsInt(), 0);
    EXPECT_EQ(prefs.GetInt(InAppPurchasesAnalyticsService::kSuccessCountKey), 2);
}

TEST_F(Purchases, RequiredAndOptionalParametersAndTheMask) {
    // A time left of -1 means none and is omitted. The missing transaction id is left out
    // silently, while the missing error text is also logged.
    PurchaseEvents::LogPurchaseError(NoAds(1).WithTimeLeft(-1));
    // This refers to an element of the sent list, so it must not be used after the next event,
    // which may move the list's storage.
    const Dictionary& p = vendor->sent.back().properties;
    EXPECT_FALSE(p.Contains("tr_id"));
    EXPECT_FALSE(p.Contains("error_text"));
    EXPECT_FALSE(p.Contains("iap_time_left"));
    EXPECT_EQ(Count("Parameter tr_id was empty"), 0);
    EXPECT_EQ(Count("Parameter error_text was empty. It cannot be null or empty."), 1);

    // Called without arguments, this still marks the product as a subscription, and the empty
    // period is then logged.
    PurchaseEvents::LogOfferShow(NoAds(1).WithSubscriptionInfo());
    EXPECT_EQ(vendor->sent.back().properties.Get("is_subscription").AsInt(), 1);
    EXPECT_EQ(Count("Parameter subscription_period was empty."), 1);

    // The mask drops the purchase start but not the opening of the store, which passes although
    // only successes are named.
    reporter->SetFilter(PurchaseEventsMask::PurchaseSuccess);
    vendor->sent.clear();
    PurchaseEvents::LogPurchaseInit(NoAds(1));
    PurchaseEvents::LogStoreShow("menu");
    PurchaseEvents::LogPurchaseSuccess(NoAds(1).WithTransactionData("t", "nc", "r", true, "", "", ""));
    std::vector<std::string> names;
    for (const auto& s : vendor->sent) names.push_back(s.name);
    EXPECT_EQ(names, (std::vector<std::string>{"iap_open_store", "iap_buy_ok"}));

    PurchaseEvents::SetPaidTotal(2.5f);
    auto registry = Velkora::ServiceLocator().Resolve<IAnalyticsGlobalParametersRegistry>();
    // 2.5 is exact in binary, so comparing for equality is sound here.
    EXPECT_EQ(registry->GetFor("Orvanta").Values().Get("paid_total").AsFloat(), 2.5);
    EXPECT_FALSE(registry->GetFor("Firebase").Values().Contains("paid_total"));
}

TEST(Performance, FrameRateBucketsDropsAndMemorySteps) {
    auto remotes = std::make_shared<PerformanceAnalyticsRemotes>();
    PerformanceAnalyticsSettings settings;
    FpsCounterAnalyticsService fps;
    fps.Initialize(remotes, settings);  // switched off: no routine is started
    EXPECT_FALSE(fps.IsRunning());
    // 29 and 30 both land in bucket 40, and 125 lands in bucket 120.
    for (int s : {29, 30, 125}) fps.AddSample(s);
    FPSData d = fps.GetFpsDataFromLastRequest();
    EXPECT_EQ(d.FpsBucketsCounter[40], 2);
    EXPECT_EQ(d.FpsBucketsCounter[120], 1);
    // Without the reset, the earlier samples could add to the drop count checked next.
    fps.ResetFpsData();
    // A run of low samples is one drop: 25 and 20 make the first, 35 ends it, and 28 begins the
    // second.
    for (int s : {60, 25, 20, 35, 28}) fps.AddSample(s);
    EXPECT_EQ(fps.GetFpsDataFromLastRequest().FpsDropsCounter, 2);

    RamAnalyticsService ram;
    ram.Initialize(remotes, settings);
    ram.AddSample(512);
    ram.AddSample(587);
    // Buckets round down, so 587 joins 512 in bucket 500 instead of going to 600.
    EXPECT_EQ(ram.RamUsageBuckets().at(500), 2);
    EXPECT_EQ(ram.RamUsage(), 587);
}

}  // namespace
