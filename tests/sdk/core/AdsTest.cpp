/*
 * Runs the advertising stack from the static facade through the manager down to a back end that
 * plays timed pretend ads. The fixture keeps two logs, the facade's events and the results handed
 * to callbacks, and the tests compare both in order. Most tests call StartSdk, ask the facade for
 * an ad and then advance frames until the back end reports that it plays or a result arrives.
 * Others build a manager by hand over a back end or over saved preferences. The last test draws
 * into a real offscreen window and is skipped where none can be opened.
 */
#include <algorithm>
#include <cstdlib>
#include <set>
#include "../SdkHarness.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Ui.h"
#include "platform/desktop/Window.h"
#include "platform/desktop/ads/PlaceholderAdView.h"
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
    // An ad takes 0.1 s to open, then plays for 1.0 s if rewarded or 0.5 s if interstitial. A test
    // can therefore catch the playing state and still see the close within the limit of 200 it
    // passes to RunUntil.
    platform::PlaceholderAds backEnd{{.openSeconds = 0.1, .rewardedSeconds = 1.0, .interstitialSeconds = 0.5}};
    std::vector<std::string> events;
    std::vector<AdActionResultType> results;

    void SetUp() override {
        SdkTest::SetUp();
        // The back end is attached and handed to the module configuration here, before StartSdk
        // calls Configure.
        backEnd.AttachToEngine();
        AdvertisingModuleConfiguration::SetBackEnd(&backEnd);
        // Builds a handler that joins a prefix and the type's name, so an opened rewarded ad is
        // logged as "opened RewardedVideo". The prefix is captured by value because the handler
        // lives on after this call returns.
        auto note = [this](std::string what) {
            return [this, what](AdType t) { events.push_back(what + " " + std::string(AdTypeName(t))); };
        };
        VelkoraAdvertising::OnAdOpened().Add(Handler<AdType>(this, note("opened")));
        VelkoraAdvertising::OnAdClosed().Add(Handler<AdType>(this, note("closed")));
        VelkoraAdvertising::OnAdShowFailed().Add(Handler<AdType>(this, note("failed")));
        VelkoraAdvertising::OnRewardedVideoAdRewarded().Add(Handler<>(this, [this] { events.push_back("rewarded"); }));
    }
    // The handlers capture the fixture but are held by the facade's events, so they must go before
    // the fixture does. The key made from this matches the one SetUp registered them under.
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
    // Each call of the callback appends one entry, so the size of results also tells how often
    // callbacks ran.
    AdResultCallback Record() {
        return [this](AdActionResultType r) { results.push_back(r); };
    }
    // The cast is unchecked: it relies on the interface being bound to an AdvertisingManager, so
    // call this after StartSdk.
    std::shared_ptr<AdvertisingManager> Manager() {
        return std::static_pointer_cast<AdvertisingManager>(Velkora::ServiceLocator().Resolve<IAdvertisingManager>());
    }
};

TEST_F(Ads, FacadeBeforeStartUpAnswersSafely) {
    EXPECT_FALSE(VelkoraAdvertising::IsAdAvailable(AdType::RewardedVideo, "x"));
    // Asking for availability must stay silent without a manager, while the calls below each log a
    // line.
    EXPECT_TRUE(lines.empty());
    VelkoraAdvertising::ShowRewardVideo("x", Record());
    EXPECT_EQ(Count("Velkora:E: Advertising not initialised."), 1);
    VelkoraAdvertising::LockAd(AdType::Banner, "noAds");
    // The text is the same as for the show above but the level differs: a refused show is an
    // error, a refused lock only information.
    EXPECT_EQ(Count("Velkora:I: Advertising not initialised."), 1);
    // A few frames give a delayed callback the chance to arrive before its absence is checked.
    Frames(5);
    EXPECT_TRUE(results.empty()) << "no call back without a manager";
}

TEST_F(Ads, RewardedVideoIsShownRewardsThenClosesAndIsCounted) {
    StartSdk();
    ASSERT_TRUE(VelkoraAdvertising::IsAdAvailable(AdType::RewardedVideo, "double_coins"));
    VelkoraAdvertising::ShowRewardVideo("double_coins", Record());
    // The flag is up as soon as the show call returns, before the 0.1 s opening has passed.
    EXPECT_TRUE(VelkoraAdvertising::IsVideoAdsShowing());
    EXPECT_EQ(VelkoraAdvertising::RewardPlacement(), "double_coins");
    ASSERT_TRUE(RunUntil([&] { return backEnd.IsPlaying(); }));
    EXPECT_EQ(backEnd.ShowingPlacement(), "double_coins");
    // The result comes with the close, so once it is there the whole event sequence can be
    // compared.
    ASSERT_TRUE(RunUntil([&] { return !results.empty(); }, 200));
    EXPECT_EQ(events, (std::vector<std::string>{"opened RewardedVideo", "rewarded", "closed RewardedVideo"}));
    EXPECT_EQ(results, std::vector{AdActionResultType::Success});
    EXPECT_FALSE(VelkoraAdvertising::IsVideoAdsShowing());
    EXPECT_EQ(Manager()->ShowInLifetimeCount(AdType::RewardedVideo), 1);
    // The count lives in the preferences: a manager of the next run reads it.
    AdvertisingManager next(backEnd, std::make_shared<PrefsDataSaver>(&prefs), AdvertisingSettings::Instance());
    EXPECT_EQ(next.ShowInLifetimeCount(AdType::RewardedVideo), 1);
    // Unlike the lifetime count, the session count belongs to one manager, so a new manager starts
    // at 0 although an ad was just shown.
    EXPECT_EQ(next.ShowInSessionCount(AdType::RewardedVideo), 0);
    // Further frames would expose a second callback for the same ad.
    Frames(10);
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(Ads, ClosedEarlyIsASkipWithoutReward) {
    StartSdk();
    VelkoraAdvertising::ShowRewardVideo("p", Record());
    ASSERT_TRUE(RunUntil([&] { return backEnd.IsPlaying(); }));
    backEnd.CloseEarly();
    // No frame is run after CloseEarly: the close event and the result are delivered inside that
    // call.
    EXPECT_EQ(events, (std::vector<std::string>{"opened RewardedVideo", "closed RewardedVideo"}));
    EXPECT_EQ(results, std::vector{AdActionResultType::Skip});
}

TEST_F(Ads, RefusalsAndFailuresCallBackOnce) {
    StartSdk();
    struct Case {
        const char* name;
        // Both formats are switched off in the first case because an available interstitial would
        // stand in for the rewarded video. Failing applies to the rewarded format only.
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
        // The cases share one back end, so each sets every switch again; the second needs the
        // availability that the first took away.
        backEnd.SetAvailable(AdFormat::Rewarded, c.rewardedAvailable);
        backEnd.SetAvailable(AdFormat::Interstitial, c.interstitialAvailable);
        backEnd.SetFailing(AdFormat::Rewarded, c.failing);
        VelkoraAdvertising::ShowRewardVideo("p", Record());
        // Runs a fixed number of frames instead of stopping at the first result, so a duplicate
        // callback would show up in the comparison.
        Frames(30);
        EXPECT_EQ(results, std::vector{c.result});
        // An ad that fails before it opens gives one "failed" event and neither an "opened" nor a
        // "closed".
        EXPECT_EQ(events, c.events);
        EXPECT_FALSE(VelkoraAdvertising::IsVideoAdsShowing());
    }
}

TEST_F(Ads, AnOpenedAdThatFailsStillClosesOnce) {
    /// A back end that opens, then fails, then reports the close as well.
    struct Broken final : platform::IAdBackEnd {
        bool IsLoaded(AdFormat) const override { return true; }
        // All three callbacks run inside Show, so the manager has to cope with the ad ending
        // before its own call to the back end returns.
        void Show(AdFormat, std::string_view, platform::AdPlayback p) override {
            p.opened();
            p.failed("decoder crashed");
            p.closed();
        }
        void ShowBanner(std::string_view) override {}
        void HideBanner() override {}
        bool IsBannerShowing() const override { return false; }
    } broken;
    // This manager is built directly over the broken back end, without StartSdk. The facade made
    // over it passes its events on to the handlers from SetUp. It does not own the manager, which
    // is declared first and so is destroyed last.
    AdvertisingManager manager(broken, std::make_shared<PrefsDataSaver>(&prefs), AdvertisingSettings::Instance());
    VelkoraAdvertising facade(Unowned<IAdvertisingManagerEvents>(manager));
    manager.TryShowAdByModule(AdType::RewardedVideo, "p", Record());
    // Once an ad has opened, a failure counts as its close: there is no "failed" event, the result
    // is Skip and not Error, and the back end's own close afterwards adds nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"opened RewardedVideo", "closed RewardedVideo"}));
    EXPECT_EQ(results, std::vector{AdActionResultType::Skip});
    EXPECT_FALSE(manager.IsFullScreenAdShowing());
}

TEST_F(Ads, InterstitialStandsInForAnUnavailableRewardedVideo) {
    StartSdk();
    backEnd.SetAvailable(AdFormat::Rewarded, false);
    // Rewarded video still counts as available because an interstitial can take its place.
    ASSERT_TRUE(VelkoraAdvertising::IsAdAvailable(AdType::RewardedVideo, "p"));
    VelkoraAdvertising::ShowRewardVideo("p", Record());
    ASSERT_TRUE(RunUntil([&] { return !results.empty(); }, 200));
    // The events name the format that really played, Interstitial, yet the reward is granted
    // because a rewarded video was asked for.
    EXPECT_EQ(events, (std::vector<std::string>{"opened Interstitial", "rewarded", "closed Interstitial"}));

    // A plain interstitial watched to the end grants nothing.
    events.clear();
    int fullyWatched = 0;
    Manager()->AdFullyWatched().Add(
        Handler<const AdActionParams&>(this, [&](const AdActionParams&) { ++fullyWatched; }));
    VelkoraAdvertising::ShowInterstitialVideo("i", Record());
    // The first ad's result is still in the list, so the second ad is over when the size reaches
    // 2.
    ASSERT_TRUE(RunUntil([&] { return results.size() == 2; }, 200));
    EXPECT_EQ(events, (std::vector<std::string>{"opened Interstitial", "closed Interstitial"}));
    EXPECT_EQ(fullyWatched, 0);
}

TEST_F(Ads, AnyRemainingLockBlocksItsType) {
    StartSdk();
    VelkoraAdvertising::DisplayBanner("bottom", Record());
    EXPECT_TRUE(backEnd.IsBannerShowing());
    // Types combine as bit flags, so one call locks two of them under the key "noAds".
    VelkoraAdvertising::LockAd(AdType::Banner | AdType::Interstitial, "noAds");
    VelkoraAdvertising::LockAd(AdType::Interstitial, "tutorial");
    EXPECT_FALSE(backEnd.IsBannerShowing()) << "a locked banner leaves the screen";
    EXPECT_FALSE(VelkoraAdvertising::IsAdAvailable(AdType::Banner, "bottom"));
    // The interstitial is held by two keys; with "noAds" gone, "tutorial" still blocks it, and it
    // is free only after that key is removed too.
    VelkoraAdvertising::UnlockAd(AdType::Interstitial, "noAds");
    EXPECT_FALSE(VelkoraAdvertising::IsAdAvailable(AdType::Interstitial, "i"));
    VelkoraAdvertising::ShowInterstitialVideo("i", Record());
    VelkoraAdvertising::UnlockAd(AdType::Interstitial, "tutorial");
    EXPECT_TRUE(VelkoraAdvertising::IsAdAvailable(AdType::Interstitial, "i"));
    EXPECT_TRUE(VelkoraAdvertising::IsAdAvailable(AdType::RewardedVideo, "r"));
    // Success is from the banner and NotAvailable from the interstitial asked for while locked. No
    // frame has run since start-up, so both results came during the calls.
    EXPECT_EQ(results, (std::vector{AdActionResultType::Success, AdActionResultType::NotAvailable}));
}

TEST_F(Ads, ThePlaceholderIsDrawnAndItsCloseButtonSkips) {
    StartSdk();
    auto& view = platform::PlaceholderAdView::Create(backEnd);
    // The view follows the back end frame by frame, so each change below is followed by a frame
    // before the view is checked.
    Frame();
    EXPECT_FALSE(view.FullScreen()->ActiveSelf());
    VelkoraAdvertising::ShowRewardVideo("chest", Record());
    ASSERT_TRUE(RunUntil([&] { return backEnd.IsPlaying(); }));
    Frame();
    EXPECT_TRUE(view.FullScreen()->ActiveSelf());
    EXPECT_EQ(view.CountdownText(), "Reward in 1 s");
    // Invoking the click event directly needs no pointer input and ends the ad as a skip.
    view.CloseButton()->onClick.Invoke();
    Frame();
    EXPECT_FALSE(view.FullScreen()->ActiveSelf());
    EXPECT_EQ(results, std::vector{AdActionResultType::Skip});

    VelkoraAdvertising::DisplayBanner("bottom");
    Frame();
    EXPECT_TRUE(view.Banner()->ActiveSelf());
    VelkoraAdvertising::HideBanner();
    Frame();
    EXPECT_FALSE(view.Banner()->ActiveSelf());
}

TEST_F(Ads, LoadingStatusChangesOnlyItsBits) {
    AdvertisingSettings& s = AdvertisingSettings::Instance();
    // Starts from a known set, since the settings are a shared instance. Clearing one flag must
    // leave the other two, and setting it again restores all three.
    s.SetActiveLoadingAdModules(AdType::RewardedVideo | AdType::Interstitial | AdType::Banner);
    VelkoraAdvertising::SetAdLoadingStatus(AdType::Interstitial, false);
    EXPECT_EQ(s.ActiveLoadingAdModules(), AdType::RewardedVideo | AdType::Banner);
    VelkoraAdvertising::SetAdLoadingStatus(AdType::Interstitial, true);
    EXPECT_EQ(s.ActiveLoadingAdModules(), AdType::RewardedVideo | AdType::Interstitial | AdType::Banner);
}

}  // namespace

namespace {

// The placeholder as a player sees it: drawn over the game, marked as a stand-in, rewarding before it
// closes when watched to the end.
TEST_F(Ads, ARewardedPlaceholderIsDrawnRewardsAndCloses) {
    std::string error;
    auto window = platform::desktop::Window::Open({.width = 540, .height = 960, .offscreen = true}, error);
    // A machine without a usable graphics context skips this test and does not fail it.
    if (!window) GTEST_SKIP() << "no GL ES 3 context: " << error;
    window->InstallRenderer();
    engine::ui::Init();
    StartSdk();
    platform::PlaceholderAdView::Create(backEnd);
    VelkoraAdvertising::ShowRewardVideo("chest", Record());
    ASSERT_TRUE(RunUntil([&] { return backEnd.IsPlaying(); }));
    // Gives the view time to notice the ad and be drawn before the picture is taken.
    Frames(3);
    // A variable that is unset or empty falls back to the current directory; the null test has to
    // come first because a string cannot be built from null.
    const char* dir = std::getenv("SWARMLINE_SHOTS");
    ASSERT_TRUE(window->SavePNG(std::string(dir && *dir ? dir : ".") + "/placeholder-rewarded.png"));
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(engine::render::Renderer::ReadPixels(rgba, w, h));
    // Something covers the middle of the screen: the picture is not the empty clear colour.
    std::set<uint32_t> colours;
    // Samples every 16th pixel of the middle half of the height. At 540 by 960 that is rows 240 to
    // 704 and columns 0 to 528, or 30 by 34 samples.
    for (int y = h / 4; y < 3 * h / 4; y += 16)
        for (int x = 0; x < w; x += 16) {
            const uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
            // Packs red, green and blue into one number, so 16, 32, 48 becomes 0x102030; alpha is
            // left out.
            colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
        }
    EXPECT_GT(colours.size(), 3u);

    ASSERT_TRUE(RunUntil([&] { return !backEnd.IsShowing(); }));
    EXPECT_EQ(results, std::vector{AdActionResultType::Success});
    auto rewarded = std::find(events.begin(), events.end(), "rewarded");
    auto closed = std::find(events.begin(), events.end(), "closed RewardedVideo");
    // Both entries must exist before they are compared, as a missing one would give the end
    // iterator and make the order check meaningless.
    ASSERT_NE(rewarded, events.end());
    ASSERT_NE(closed, events.end());
    EXPECT_LT(rewarded, closed) << "the reward comes before the close";
    // The services are disposed of while the window and its graphics context still exist; the
    // window goes last.
    Velkora::ServiceLocator().Dispose();
    window.reset();
}

}  // namespace
