/*
 * Checks when rewarded and interstitial advertisements are allowed and when a reward is paid. The
 * tests play the part of the SDK by invoking its closed and rewarded events, while a settable wall
 * clock controls the waiting time. A reward normally needs a request, then the rewarded event,
 * then the closing of the advertisement, in that order. The no-ads purchase and the forced-reward
 * setting bypass this path and pay straight away. The last test follows the availability rule up
 * to a button and its spinner.
 */
#include <functional>

#include "../Harness.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "foundation/ads/RewardedAdsAbilityControl.h"
#include "foundation/ads/VideoAdvertisingAdapter.h"
#include "foundation/saves/Saves.h"
#include "platform/WallClock.h"
#include "sdk/core/ads/VelkoraAdvertising.h"

using namespace swarmline;
using foundationtest::FoundationTest;
using velkora::AdType;
using velkora::VelkoraAdvertising;

class AdsTest : public FoundationTest {
protected:
    // Starts at noon, 43200 seconds into the day; time moves only when a test calls Advance.
    platform::SettableWallClock wall{12 * 3600};
    int rewards = 0;
    std::function<void()> Reward() {
        return [this] { ++rewards; };
    }
    void SetUp() override {
        FoundationTest::SetUp();
        // The clock is installed before Init, so the adapter does not see the real time during its
        // set-up.
        platform::SetWallClock(&wall);
        VideoAdvertisingAdapter::Init();
    }
    void TearDown() override {
        // The clock is a member of the fixture, so the global pointer is cleared before the
        // fixture is destroyed.
        platform::SetWallClock(nullptr);
        FoundationTest::TearDown();
    }
    static void Close(AdType type) { VelkoraAdvertising::OnAdClosed().Invoke(type); }
    static void Rewarded() { VelkoraAdvertising::OnRewardedVideoAdRewarded().Invoke(); }
};

TEST_F(AdsTest, NoAdsAndForcedRewardsPayAtOnceAndShowNoInterstitial) {
    struct Case {
        int noAds, forced;
        bool available;
    };
    // The second case separates the two settings: forced rewards alone pay at once and stop
    // interstitials, yet rewarded videos still count as unavailable.
    for (Case c : {Case{1, 0, true}, Case{0, 1, false}, Case{1, 1, true}}) {
        SCOPED_TRACE(testing::Message() << "no-ads " << c.noAds << ", forced " << c.forced);
        Saves::PurchaseNoAds().SetValue(c.noAds);
        Saves::ForceRewardedAds().SetValue(c.forced);
        rewards = 0;
        VideoAdvertisingAdapter::ShowRewardedVideo(Reward(), "shop_coins");
        EXPECT_EQ(rewards, 1);
        EXPECT_FALSE(VideoAdvertisingAdapter::IsInterstitialAllowed());
        // The SDK has no ad loaded here: only the purchase makes rewarded buttons available.
        EXPECT_EQ(VideoAdvertisingAdapter::IsRewardedVideoAvailable("shop_coins"), c.available);
    }
    // Only the value 1 counts.
    Saves::PurchaseNoAds().SetValue(2);
    Saves::ForceRewardedAds().SetValue(0);
    EXPECT_TRUE(VideoAdvertisingAdapter::IsInterstitialAllowed());
}

TEST_F(AdsTest, InterstitialsWaitThirtyWallSecondsAfterARewardedOrInterstitialAdClosed) {
    EXPECT_TRUE(VideoAdvertisingAdapter::IsInterstitialAllowed());  // from the start
    Close(AdType::RewardedVideo);                                   // at 12:00:00
    // The limit is inclusive: 29 seconds after closing is too early, and exactly 30 is enough.
    wall.Advance(29);
    EXPECT_FALSE(VideoAdvertisingAdapter::IsInterstitialAllowed());
    wall.Advance(1);
    EXPECT_TRUE(VideoAdvertisingAdapter::IsInterstitialAllowed());
    Close(AdType::Banner);  // a banner does not move the time
    EXPECT_TRUE(VideoAdvertisingAdapter::IsInterstitialAllowed());
    Close(AdType::Interstitial);
    wall.Advance(10);
    EXPECT_FALSE(VideoAdvertisingAdapter::IsInterstitialAllowed());
    // The interstitial closed at 12:00:30, which is 43230 seconds, so the next is allowed at
    // 43260. The ten seconds that have passed since then do not move this time.
    EXPECT_DOUBLE_EQ(VideoAdvertisingAdapter::TimeNextInterstitialAllowed(), 12 * 3600 + 60);
}

TEST_F(AdsTest, ARewardIsPaidOnlyWhenGrantedAndOnlyToTheLatestRequest) {
    VideoAdvertisingAdapter::ShowRewardedVideo(Reward(), "gift_box");
    // Closing without the rewarded event ends the request, and its reward is not carried over to
    // the next one.
    Close(AdType::RewardedVideo);  // closed before paying out
    EXPECT_EQ(rewards, 0);

    VideoAdvertisingAdapter::ShowRewardedVideo(Reward(), "gift_box");
    // This event only marks the reward as earned; the callback waits for the close.
    Rewarded();
    EXPECT_EQ(rewards, 0);  // not before the ad has closed
    Close(AdType::RewardedVideo);
    EXPECT_EQ(rewards, 1);
    Close(AdType::RewardedVideo);  // a second close of the same ad pays nothing
    EXPECT_EQ(rewards, 1);

    int first = 0;
    VideoAdvertisingAdapter::ShowRewardedVideo([&] { ++first; }, "prize_box2");
    // The second request replaces the callback of the first, so the single grant goes to
    // prize_box3. That takes rewards from 1 to 2, while first stays at 0.
    VideoAdvertisingAdapter::ShowRewardedVideo(Reward(), "prize_box3");
    Rewarded();
    Close(AdType::RewardedVideo);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(rewards, 2);
}

TEST_F(AdsTest, AButtonShowsItsStateAFrameAfterEnablingAndBlocksForASecondOnClick) {
    engine::SceneManager::Register(0, "A", [] {});
    engine::SceneManager::Load(0);
    Frame();
    // No advertisement is loaded in this test, so the purchase is what makes the placement
    // available and lets the button open.
    Saves::PurchaseNoAds().SetValue(1);
    auto& object = engine::GameObject::Create("Button");
    // The object stays inactive until the button, spinner and placement are set, because the
    // control starts its work when it is enabled.
    object.SetActive(false);
    auto& button = object.Add<engine::ui::Button>();
    auto& spinner = engine::GameObject::Create("Spinner", &object.transform());
    auto& control = object.Add<RewardedAdsAbilityControl>();
    control.button = &button;
    control._indicator = &spinner;
    control._placement = "shop_coins";
    object.SetActive(true);
    // Directly after enabling, the control shows the waiting state even though the placement is
    // already available.
    EXPECT_FALSE(button.interactable);
    EXPECT_TRUE(spinner.ActiveSelf());
    Frame();
    Frame();
    EXPECT_TRUE(button.interactable);
    EXPECT_FALSE(spinner.ActiveSelf());

    button.onClick.Invoke();
    EXPECT_FALSE(button.interactable);
    // The click blocks the button for one second: at 0.9 seconds it is still blocked, at 1.1 it is
    // open again.
    RunFor(0.9);
    EXPECT_FALSE(button.interactable);
    RunFor(0.2);
    EXPECT_TRUE(button.interactable);
    EXPECT_EQ(NewErrors(), 0);
}
