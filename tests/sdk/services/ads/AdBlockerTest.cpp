#include "../../ConsentManagerStandIn.h"
#include "../../SdkHarness.h"
#include "engine/core/Screen.h"
#include "engine/ui/Ui.h"
#include "platform/Files.h"
#include "platform/WebView.h"
#include "platform/desktop/ads/PlaceholderAds.h"
#include "platform/desktop/webview/LocalWebView.h"
#include "sdk/core/Velkora.h"
#include "sdk/core/ads/AdvertisingManager.h"
#include "sdk/core/ads/AdvertisingModule.h"
#include "sdk/core/ads/VelkoraAdvertising.h"
#include "sdk/services/ads/AdBlocker.h"
#include "sdk/services/consent/ConsentManager.h"
#include "sdk/services/web/InAppWebPresenter.h"

using namespace velkora;

namespace {

class AdBlockerTest : public sdktest::SdkTest {
protected:
    platform::PlaceholderAds backEnd{{.openSeconds = 0.1, .rewardedSeconds = 1.0, .interstitialSeconds = 0.5}};
    std::shared_ptr<sdktest::ConsentManagerStandIn> consent = std::make_shared<sdktest::ConsentManagerStandIn>();
    // Points to the window last made but does not own it: the maker hands the owner to its caller.
    // Null until a page is first opened.
    platform::desktop::LocalWebView* view = nullptr;

    void SetUp() override {
        SdkTest::SetUp();
        engine::Screen::SetWindowSize(1080, 1920);
        engine::ui::Init();
        platform::SetAssetFolder(sdktest::AssetsFolder());
        platform::SetWebViewMaker([this]() -> std::unique_ptr<platform::IWebViewWindow> {
            auto v = std::make_unique<platform::desktop::LocalWebView>();
            view = v.get();
            return v;
        });
        backEnd.AttachToEngine();
        AdvertisingModuleConfiguration::SetBackEnd(&backEnd);
        // Bound before the modules are configured and initialised, so the ad blocker listens to
        // this object's events.
        Velkora::ServiceLocator().Bind<IConsentManager>().FromInstance(consent);
        WebPresenterConfiguration::Configure();
        AdvertisingModuleConfiguration::Configure();
        AdBlockerConfiguration::Configure();
        Velkora::Initialize();
        ASSERT_TRUE(RunUntil([] { return Velkora::IsInitialized(); }));
    }
    void TearDown() override {
        Velkora::ServiceLocator().Dispose();
        AdvertisingModuleConfiguration::SetBackEnd(nullptr);
        platform::SetWebViewMaker(nullptr);
        engine::ui::Shutdown();
        SdkTest::TearDown();
    }
    std::shared_ptr<AdvertisingManager> Manager() {
        // The cast is unchecked and relies on the bound service being an AdvertisingManager.
        return std::static_pointer_cast<AdvertisingManager>(Velkora::ServiceLocator().Resolve<IAdvertisingManager>());
    }
    /// Whether each ad type is locked, rewarded / interstitial / banner.
    std::vector<bool> Locked() {
        auto m = Manager();
        return {m->IsLocked(AdType::RewardedVideo), m->IsLocked(AdType::Interstitial), m->IsLocked(AdType::Banner)};
    }
};

}  // namespace

TEST_F(AdBlockerTest, ThePolicyPageAndTheUpdateFormEachLockEveryAdTypeUntilTheyClose) {
    ASSERT_TRUE(Manager());
    const std::vector<bool> none{false, false, false}, all{true, true, true};
    EXPECT_EQ(Locked(), none);
    EXPECT_TRUE(VelkoraAdvertising::IsAdAvailable(AdType::RewardedVideo, "p"));

    Velkora::ServiceLocator().Resolve<IWebView>()->Show("policy/privacy.txt");
    // The page's lock is not expected at once; it is checked after two frames, as is its release
    // further down.
    Frames(2);
    EXPECT_EQ(Locked(), all);
    EXPECT_FALSE(VelkoraAdvertising::IsAdAvailable(AdType::RewardedVideo, "p"));
    EXPECT_TRUE(Has("locked: VLSDK_AdBlocker_WebView"));

    // The update form opens over the page: both hold their own lock.
    consent->showed.Invoke();
    ASSERT_TRUE(view);
    // Releases the page's lock only. The form's own lock still stands, so all three types stay
    // locked.
    view->Close();
    Frames(2);
    EXPECT_EQ(Locked(), all) << "the form still covers the game";
    consent->closed.Invoke();
    // No frames are needed here: Invoke calls the handlers directly, and the last lock goes with
    // it.
    EXPECT_EQ(Locked(), none);
    EXPECT_TRUE(VelkoraAdvertising::IsAdAvailable(AdType::RewardedVideo, "p"));

    // A form closed without having shown (the initial form's attempts ran out) unlocks nothing else.
    Manager()->LockAd(AdType::Banner, "noAds");
    consent->closed.Invoke();
    EXPECT_EQ(Locked(), (std::vector<bool>{false, false, true}));
}
