/*
 * Checks ad reporting at three levels: a rewarded video played through the whole SDK,
 * cross-promotion through a service built by hand, and the bare rule that picks which ad counts
 * are reported. In the first, a placeholder back end plays the ad, the module passes its stages to
 * the reporter that the installer registered, and the reporter sends them to a test vendor. The
 * second replaces the vendor with a recorder that flattens each event into one line of text.
 */
#include "../SdkHarness.h"
#include "TestVendor.h"
#include "platform/desktop/ads/PlaceholderAds.h"
#include "sdk/analytics/AdEvents.h"
#include "sdk/analytics/CrossPromo.h"
#include "sdk/core/Json.h"
#include "sdk/core/ads/AdvertisingModule.h"
#include "sdk/core/ads/VelkoraAdvertising.h"

using namespace velkora;
using namespace sdktest;

namespace {

// Adds only the inherited constructors, so the names and counts checked below come from the base
// class.
class RewardedReporter final : public AbstractMediationRewardedAdsAnalyticsWithCounters {
public:
    using AbstractMediationRewardedAdsAnalyticsWithCounters::AbstractMediationRewardedAdsAnalyticsWithCounters;
};

/// A vendor whose installer registers a rewarded-ad reporter, as vendor adapters do.
class AdVendorInstaller final : public AbstractAnalyticsInstaller<TestVendor<2>> {
public:
    std::string_view TypeName() const override { return "AdVendorInstaller"; }

protected:
    void InstallAnalyticsMediationAds(IMediationAnalyticsService&) override {
        // The base class must be named: this override hides the two-argument overload of the same
        // name, so an unqualified call would not find it.
        AbstractAnalyticsInstaller::InstallAnalyticsMediationAds(std::make_shared<RewardedReporter>(Service()),
                                                                 AdType::RewardedVideo);
    }
};

class AdEvents : public SdkTest {
protected:
    bool UseShippedSettings() const override { return true; }
};

TEST_F(AdEvents, ARewardedVideoReachesTheVendorAsItsLifeCycle) {
    platform::PlaceholderAds ads{{.openSeconds = 0.05, .rewardedSeconds = 0.2}};
    ads.AttachToEngine();
    AdvertisingModuleConfiguration::SetBackEnd(&ads);
    AnalyticsModuleConfiguration::Configure();
    AdvertisingModuleConfiguration::Configure();
    Velkora::ServiceLocator().AddInstaller(std::make_shared<AdVendorInstaller>());
    Velkora::Initialize();
    auto vendor = Velkora::ServiceLocator().Resolve<TestVendor<2>>();
    ASSERT_TRUE(vendor);
    // Start-up needs frames to run, and then waits for the vendor's answer, which the test gives
    // by hand.
    ASSERT_TRUE(RunUntil([&] { return vendor->initializeStarted; }));
    vendor->Report(InitializationStatus::Success);
    ASSERT_TRUE(RunUntil([] { return Velkora::IsInitialized(); }));

    // Anything sent during start-up would shift the indexes and the list checked below.
    vendor->sent.clear();
    bool done = false;
    VelkoraAdvertising::ShowRewardVideo("chest", [&](AdActionResultType) { done = true; });
    // Opening and playing take 0.05 + 0.2 seconds, about 15 frames of the fake clock, far below
    // the limit of 600.
    ASSERT_TRUE(RunUntil([&] { return done; }));
    std::vector<std::string> names;
    for (const auto& s : vendor->sent) names.push_back(s.name + " " + s.properties.Get("num").ToText());
    // The attempt carries the count before the show, 0. The show raises it to 1, and the later
    // stages of the same video repeat that 1.
    EXPECT_EQ(names, (std::vector<std::string>{"ad_reward_try_show 0", "ad_reward_show 1", "ad_reward_full 1",
                                               "ad_reward_close 1"}));
    const Dictionary& tryShow = vendor->sent[0].properties;
    EXPECT_EQ(tryShow.Get("placement").AsString(), "chest");
    EXPECT_EQ(tryShow.Get("volume_music_value").AsString(), "1.00");
    EXPECT_EQ(tryShow.Get("med").AsString(), "Placeholder");
    // The services are disposed of while the placeholder ads still exist; they are a local of this
    // body and are gone before TearDown runs.
    Velkora::ServiceLocator().Dispose();
}

/// Records what a reporter sends.
struct Recorder final : IAnalytics {
    std::vector<std::string> sent;
    std::string_view ServiceName() const override { return "Orvanta"; }
    // Keeps the name, the first dictionary as JSON and the forced flag. The second dictionary is
    // ignored, so a test that depends on it would not see it here.
    void SendEvent(std::string_view name, std::optional<Dictionary> p, std::optional<Dictionary>, bool force) override {
        sent.push_back(std::string(name) + " " + (p ? ToJson(*p) : "") + (force ? " forced" : ""));
    }
};

TEST_F(AdEvents, CrossPromotionReportsGoByAdTypeAndCountShows) {
    auto recorder = std::make_shared<Recorder>();
    auto banner = std::make_shared<AbstractCrossPromoBannerAdsAnalyticsWithCounters>(recorder);
    struct Clicks final : ICrossPromoClickProcessor {
        int clicks = 0;
        void OnClick(const CrossPromoAdActionParams&) override { ++clicks; }
    };
    auto clicks = std::make_shared<Clicks>();
    Velkora::ServiceLocator().Bind<ICrossPromoClickProcessor>().FromInstance(clicks);
    CrossPromoAnalyticsService service;
    service.AddCrossPromoAdsAnalytics(banner, AdType::Banner);
    CrossPromoAdActionParams p;
    p.Type = AdType::Banner;
    p.CreativeId = "c1";
    p.SourceType = "own";
    p.Placement = "menu";
    service.SendAdShow(p);
    service.SendAdShow(p);
    service.SendAdClicked(p);
    // Only the type changes, so the missing reporter is the one reason this show adds no fourth
    // line.
    p.Type = AdType::Interstitial;
    service.SendAdShow(p);  // no reporter for that type
    // Two shows count 1 and 2. The click repeats the current 2 without raising it, and it alone is
    // forced.
    EXPECT_EQ(recorder->sent,
              (std::vector<std::string>{
                  R"(ad_banner_show_cp {"num":1,"creative_id":"c1","source":"own"})",
                  R"(ad_banner_show_cp {"num":2,"creative_id":"c1","source":"own"})",
                  R"(ad_banner_click {"med":"","num":2,"creative_id":"c1","placement":"menu"} forced)"}));
    // The click goes to the bound processor as well as to the reporter; shows do not.
    EXPECT_EQ(clicks->clicks, 1);
}

TEST(AdSequenceRule, OnlyRewardedAndInterstitialCountsAreReported) {
    // The arguments are a step and a last value. 10 is a multiple of 5 within 50, so it is
    // reported; 6 is a multiple of 2 but lies past 4, while 4 itself still counts. A banner is
    // refused even at 10, which the rewarded rule would accept.
    EventsSequenceLogicSettings rewarded(5, 50), interstitial(2, 4);
    EXPECT_TRUE(IsAdCountReported(rewarded, interstitial, 10, AdType::RewardedVideo));
    EXPECT_FALSE(IsAdCountReported(rewarded, interstitial, 6, AdType::Interstitial));
    EXPECT_TRUE(IsAdCountReported(rewarded, interstitial, 4, AdType::Interstitial));
    EXPECT_FALSE(IsAdCountReported(rewarded, interstitial, 10, AdType::Banner));
}

}  // namespace
