#include "../SdkHarness.h"
#include "platform/desktop/ads/PlaceholderAds.h"
#include "sdk/core/DataSaver.h"
#include "sdk/core/Velkora.h"
#include "sdk/core/ads/AdvertisingManager.h"
#include "sdk/core/ads/AdvertisingModule.h"
#include "sdk/core/ads/AdvertisingSettings.h"
#include "sdk/core/ads/VelkoraAdvertising.h"

using namespace velkora;
using platform::AdFormat;

namespace {

/// The advertising module started for real over the placeholder back end; the facade's events are
/// recorded in order.
class Ads : public sdktest::SdkTest {
protected:
    platform::PlaceholderAds backEnd{{.openSeconds = 0.1, .rewardedSeconds = 1.0, .interstitialSeconds = 0.5}};
    std::vector<std::string> events;
    std::vector<AdActionResultType> results;

    void SetUp() override {
        SdkTest::SetUp();
        backEnd.AttachToEngine();
        AdvertisingModuleConfiguration::SetBackEnd(&backEnd);
        auto note = [this](std::string what) {
            return [this, what](AdType t) { events.push_back(what + " " + std::string(AdTypeName(t))); };
        };
        VelkoraAdvertising::OnAdOpened().Add(Handler<AdType>(this, note("opened")));
        VelkoraAdvertising::OnAdClosed().Add(Handler<AdType>(this, note("closed")));
        VelkoraAdvertising::OnAdShowFailed().Add(Handler<AdType>(this, note("failed")));
        VelkoraAdvertising::OnRewardedVideoAdRewarded().Add(Handler<>(this, [this] { events.push_back("rewarded"); }));
    }
    void TearDown() override {
        VelkoraAdvertising::OnAdOpened().Remove(HandlerKeyOf(this));
        VelkoraAdvertising::OnAdClosed().Remove(HandlerKeyOf(this));
        VelkoraAdvertising::OnAdShowFailed().Remove(HandlerKeyOf(this));
        VelkoraAdvertising::OnRewardedVideoAdRewarded().Remove(HandlerKeyOf(this));
        SdkTest::TearDown();
    }
    void StartSdk() {
        AdvertisingModuleConfiguration::Configure();
        Velkora::Initialize();
        ASSERT_TRUE(RunUntil([] { return Velkora::IsInitialized(); }));
    }
    AdResultCallback Record() {
        return [this](AdActionResultType r) { results.push_back(r); };
    }
    std::shared_ptr<AdvertisingManager> Manager() {
        return std::static_pointer_cast<AdvertisingManager>(Velkora::ServiceLocator().Resolve<IAdvertisingManager>());
    }
};

TEST_F(Ads, FacadeBeforeStartUpAnswersSafely) {
    EXPECT_FALSE(VelkoraAdvertising::IsAdAvailable(AdType::RewardedVideo, "x"));
    EXPECT_TRUE(lines.empty());
    VelkoraAdvertising::ShowRewardVideo("x", Record());
    EXPECT_EQ(Count("Velkora:E: Advertising not initialised."), 1);
    VelkoraAdvertising::LockAd(AdType::Banner, "noAds");
    EXPECT_EQ(Count("Velkora:I: Advertising not initialised."), 1);
    Frames(5);
    EXPECT_TRUE(results.empty()) << "no call back without a manager";
}

TEST_F(Ads, RewardedVideoIsShownRewardsThenClosesAndIsCounted) {
    StartSdk();
    ASSERT_TRUE(VelkoraAdvertising::IsAdAvailable(AdType::RewardedVideo, "double_coins"));
    VelkoraAdvertising::ShowRewardVideo("double_coins", Record());
    EXPECT_TRUE(VelkoraAdvertising::IsVideoAdsShowing());
    EXPECT_EQ(VelkoraAdvertising::RewardPlacement(), "double_coins");
    ASSERT_TRUE(RunUntil([&] { return backEnd.IsPlaying(); }));
    EXPECT_EQ(backEnd.ShowingPlacement(), "double_coins");
    ASSERT_TRUE(RunUntil([&] { return !results.empty(); }, 200));
    EXPECT_EQ(events, (std::vector<std::string>{"opened RewardedVideo", "rewarded", "closed RewardedVideo"}));
    EXPECT_EQ(results, std::vector{AdActionResultType::Success});
    EXPECT_FALSE(VelkoraAdvertising::IsVideoAdsShowing());
    EXPECT_EQ(Manager()->ShowInLifetimeCount(AdType::RewardedVideo), 1);
    // The count lives in the preferences: a manager of the next run reads it.
    AdvertisingManager next(backEnd, std::make_shared<PrefsDataSaver>(&prefs), AdvertisingSettings::Instance());
    EXPECT_EQ(next.ShowInLifetimeCount(AdType::RewardedVideo), 1);
    EXPECT_EQ(next.ShowInSessionCount(AdType::RewardedVideo), 0);
    Frames(10);
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(Ads, ClosedEarlyIsASkipWithoutReward) {
    StartSdk();
    VelkoraAdvertising::ShowRewardVideo("p", Record());
    ASSERT_TRUE(RunUntil([&] { return backEnd.IsPlaying(); }));
    backEnd.CloseEarly();
    EXPECT_EQ(events, (std::vector<std::string>{"opened RewardedVideo", "closed RewardedVideo"}));
    EXPECT_EQ(results, std::vector{AdActionResultType::Skip});
}

TEST_F(Ads, RefusalsAndFailuresCallBackOnce) {
    StartSdk();
    struct Case {
        const char* name;
        bool rewardedAvailable, interstitialAvailable, failing;
        AdActionResultType result;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"no fill at all", false, false, false, AdActionResultType::NotAvailable, {}},
        {"fails to play", true, true, true, AdActionResultType::Error, {"failed RewardedVideo"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        results.clear();
        backEnd.SetAvailable(AdFormat::Rewarded, c.rewardedAvailable);
        backEnd.SetAvailable(AdFormat::Interstitial, c.interstitialAvailable);
        backEnd.SetFailing(AdFormat::Rewarded, c.failing);
        VelkoraAdvertising::ShowRewardVideo("p", Record());
        Frames(30);
        EXPECT_EQ(results, std::vector{c.result});
        EXPECT_EQ(events, c.events);
        EXPECT_FALSE(VelkoraAdvertising::IsVideoAdsShowing());
    }
}

TEST_F(Ads, InterstitialStandsInForAnUnavailableRewardedVideo) {
    StartSdk();
    backEnd.SetAvailable(AdFormat::Rewarded, false);
    ASSERT_TRUE(VelkoraAdvertising::IsAdAvailable(AdType::RewardedVideo, "p"));
    VelkoraAdvertising::ShowRewardVideo("p", Record());
    ASSERT_TRUE(RunUntil([&] { return !results.empty(); }, 200));
    EXPECT_EQ(events, (std::vector<std::string>{"opened Interstitial", "rewarded", "closed Interstitial"}));

    // A plain interstitial watched to the end grants nothing.
    events.clear();
    int fullyWatched = 0;
    Manager()->AdFullyWatched().Add(
        Handler<const AdActionParams&>(this, [&](const AdActionParams&) { ++fullyWatched; }));
    VelkoraAdvertising::ShowInterstitialVideo("i", Record());
    ASSERT_TRUE(RunUntil([&] { return results.size() == 2; }, 200));
    EXPECT_EQ(events, (std::vector<std::string>{"opened Interstitial", "closed Interstitial"}));
    EXPECT_EQ(fullyWatched, 0);
}

TEST_F(Ads, AnyRemainingLockBlocksItsType) {
    StartSdk();
    VelkoraAdvertising::DisplayBanner("bottom", Record());
    EXPECT_TRUE(backEnd.IsBannerShowing());
    VelkoraAdvertising::LockAd(AdType::Banner | AdType::Interstitial, "noAds");
    VelkoraAdvertising::LockAd(AdType::Interstitial, "tutorial");
    EXPECT_FALSE(backEnd.IsBannerShowing()) << "a locked banner leaves the screen";
    EXPECT_FALSE(VelkoraAdvertising::IsAdAvailable(AdType::Banner, "bottom"));
    VelkoraAdvertising::UnlockAd(AdType::Interstitial, "noAds");
    EXPECT_FALSE(VelkoraAdvertising::IsAdAvailable(AdType::Interstitial, "i"));
    VelkoraAdvertising::ShowInterstitialVideo("i", Record());
    VelkoraAdvertising::UnlockAd(AdType::Interstitial, "tutorial");
    EXPECT_TRUE(VelkoraAdvertising::IsAdAvailable(AdType::Interstitial, "i"));
    EXPECT_TRUE(VelkoraAdvertising::IsAdAvailable(AdType::RewardedVideo, "r"));
    EXPECT_EQ(results, (std::vector{AdActionResultType::Success, AdActionResultType::NotAvailable}));
}

TEST_F(Ads, LoadingStatusChangesOnlyItsBits) {
    AdvertisingSettings& s = AdvertisingSettings::Instance();
    s.SetActiveLoadingAdModules(AdType::RewardedVideo | AdType::Interstitial | AdType::Banner);
    VelkoraAdvertising::SetAdLoadingStatus(AdType::Interstitial, false);
    EXPECT_EQ(s.ActiveLoadingAdModules(), AdType::RewardedVideo | AdType::Banner);
    VelkoraAdvertising::SetAdLoadingStatus(AdType::Interstitial, true);
    EXPECT_EQ(s.ActiveLoadingAdModules(), AdType::RewardedVideo | AdType::Interstitial | AdType::Banner);
}

}  // namespace
