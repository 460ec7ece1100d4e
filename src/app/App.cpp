#include "app/App.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "app/Clocks.h"
#include "app/LaunchLink.h"
#include "content/Scenes.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Ui.h"
#include "foundation/analytics/EventsAnalytics.h"
#include "foundation/config/GameAssets.h"
#include "foundation/palitra/PalitraAsset.h"
#include "foundation/saves/Saves.h"
#include "platform/Display.h"
#include "platform/Files.h"
#include "platform/LinkOpener.h"
#include "platform/Preferences.h"
#include "platform/WallClock.h"
#include "platform/desktop/DataFolderLock.h"
#include "platform/desktop/Events.h"
#include "platform/desktop/SqlitePreferences.h"
#include "platform/desktop/Window.h"
#include "platform/desktop/WindowDisplay.h"
#include "platform/desktop/ads/PlaceholderAdView.h"
#include "platform/desktop/ads/PlaceholderAds.h"
#include "platform/desktop/analytics/Outbox.h"
#include "platform/desktop/anr/WatchdogThread.h"
#include "platform/desktop/consent/LocalConsentPlatform.h"
#include "platform/desktop/links/SystemLinkOpener.h"
#include "platform/desktop/remote/LocalRemoteConfig.h"
#include "platform/desktop/store/SandboxStore.h"
#include "platform/desktop/store/SandboxStoreView.h"
#include "platform/desktop/webview/LocalWebView.h"
#include "screens/boost/BoostOfferDecision.h"
#include "screens/iap/IAPShop.h"
#include "sdk/core/StartupHooks.h"
#include "sdk/core/Velkora.h"
#include "sdk/core/ads/AdvertisingModule.h"
#include "sdk/services/SdkStartupHooks.h"
#include "sdk/services/consent/ConsentManager.h"
#include "sdk/services/remote_config/RemoteConfigModule.h"

namespace app {
namespace {

std::atomic<bool> gSignalled{false};

extern "C" void OnSignal(int) { gSignalled.store(true); }

}  // namespace

void InstallSignalHandlers() {
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

struct App::State {
    AppOptions options;
    std::unique_ptr<platform::DataFolderLock> lock;
    std::unique_ptr<platform::SqlitePreferences> prefs;
    std::unique_ptr<platform::desktop::Window> window;
    SteadyClock steady;
    // The SDK's desktop back ends; they outlive the SDK's services (the locator is disposed first).
    platform::PlaceholderAds ads;
    std::unique_ptr<platform::LocalRemoteConfig> remote;
    std::unique_ptr<platform::desktop::LocalConsentPlatform> consent;
    std::unique_ptr<platform::SandboxStore> store;
    std::unique_ptr<VirtualClock> virtualClock;
    std::unique_ptr<platform::desktop::WindowDisplay> display;
    platform::desktop::SystemLinkOpener links;
    bool quit = false;
};

App::App(std::unique_ptr<State> state) : _s(std::move(state)) {}

std::unique_ptr<App> App::Start(const AppOptions& options, std::string& error) {
    auto s = std::make_unique<State>();
    s->options = options;

    if (!options.assetDir.empty()) platform::SetAssetFolder(options.assetDir);
    if (!std::filesystem::is_directory(platform::AssetFolder())) {
        error = "assets not found: " + platform::AssetFolder().string();
        return nullptr;
    }
    // The designers' balance and store pages: a broken file stops the start with one line.
    if (!swarmline::GameAssets::Load(platform::AssetFolder(), error)) return nullptr;
    if (!swarmline::palitra::LoadShippedPalettes(platform::AssetFolder(), error)) return nullptr;

    s->lock = platform::OpenDataFolder(options.dataDir, error);
    if (!s->lock) return nullptr;

    s->prefs = platform::SqlitePreferences::Open(platform::DataFolder() / platform::SqlitePreferences::kFileName);
    if (!s->prefs) {
        error = "cannot open the preferences in " + platform::DataFolder().string();
        return nullptr;
    }
    platform::SetPrefs(s->prefs.get());
    platform::desktop::InstallDesktopAnalyticsBackEnds();
    swarmline::Saves::Reload();  // a game started again in this process reads its own store

    engine::IClock* clock = &s->steady;
    if (options.virtualClock) {
        s->virtualClock = std::make_unique<VirtualClock>(options.fps);
        clock = s->virtualClock.get();
    }
    engine::Engine::Init({.clock = clock, .seed = options.seed});
    engine::ui::Init();  // Pointer routing, layout and UI drawing join the frame.
    // The pilot plays silently; the game opens the sound device when one exists (else it plays silently).
    if (!options.virtualClock) engine::AudioDevice::Open();

    if (options.draw) {
        platform::desktop::WindowOptions wo;
        wo.width = options.windowWidth;
        wo.height = options.windowHeight;
        wo.offscreen = options.offscreen;
        s->window = platform::desktop::Window::Open(wo, error);
        if (!s->window) return nullptr;
        s->window->InstallRenderer();
    }

    // The SDK's back ends, then its start-up hooks around the first scene's load.
    auto wallClock = [] { return platform::WallClock().LocalSeconds(); };
    s->remote = std::make_unique<platform::LocalRemoteConfig>(platform::LocalRemoteConfig::Options{
        .dataFile = platform::DataFolder() / "remote" / "RemoteConfig.json",
        .shippedFile = platform::AssetFolder() / "remote" / "RemoteConfig.json",
        .clock = wallClock,
    });
    velkora::FirebaseRemoteConfigConfigurator::SetBackEnd(s->remote.get(), wallClock);
    velkora::AdvertisingModuleConfiguration::SetBackEnd(&s->ads);
    s->ads.AttachToEngine();
    platform::PlaceholderAdView::Create(s->ads);
    // The consent platform's region is a setting (none by default).
    auto region = platform::desktop::ParseConsentRegion(velkora::AdMobSettings::Instance().DesktopConsentRegion());
    s->consent = std::make_unique<platform::desktop::LocalConsentPlatform>(
        region.value_or(platform::desktop::ConsentRegion::None));
    platform::SetConsentPlatform(s->consent.get());
    // The store and its review flow: a local sandbox that keeps its orders like a store account.
    s->store = std::make_unique<platform::SandboxStore>(
        platform::DataFolder() / "sandbox_store" / "orders.json",
        std::vector<platform::SandboxStore::CatalogueEntry>{
            {{swarmline::IAPShop::ID_NO_ADS, platform::ProductType::NonConsumable}, "Remove ads", 2.99, "USD"}});
    platform::SetPurchaseStore(s->store.get());
    platform::SetReviewFlow(s->store.get());
    platform::SandboxStoreView::Create(*s->store);
    platform::SetWebViewMaker([] { return std::make_unique<platform::desktop::LocalWebView>(); });
    platform::SetAnrWatchdogMaker(&platform::desktop::WatchdogThread::Make);
    // The pilot keeps the stand-ins: it records the links the game opens and paces by its own clock.
    if (!options.virtualClock) {
        s->display = std::make_unique<platform::desktop::WindowDisplay>(options.fps);
        platform::SetDisplay(s->display.get());
        platform::SetLinkOpener(&s->links);
    }

    // The game's remote data record, filled by the SDK's remote configuration once it starts.
    swarmline::RemoteConfigGame::RegisterRemoteType();
    std::span<const velkora::StartupHook> hooks = velkora::SdkStartupHooks();
    SetLaunchLink(options.launchLink);
    velkora::RunStartupHooks(hooks, velkora::HookLoadTime::BeforeSplashScreen);
    ReportLaunchLink();
    velkora::RunStartupHooks(hooks, velkora::HookLoadTime::BeforeSceneLoad);
    content::RegisterScenes();
    engine::SceneManager::Load(0);
    // The first scene is built at the end of the first frame; the last hooks follow it.
    engine::Engine::Frame();
    velkora::RunStartupHooks(hooks, velkora::HookLoadTime::AfterSceneLoad);
    // Once, after the first scene has loaded: the player level and the paid total for the SDK.
    swarmline::analytics::AnalyticsGlobalParams::Init();
    return std::unique_ptr<App>(new App(std::move(s)));
}

App::~App() {
    Flush();
    velkora::Velkora::ServiceLocator().Dispose();
    platform::SetConsentPlatform(nullptr);
    platform::SetLinkOpener(nullptr);
    platform::SetDisplay(nullptr);
    platform::SetPurchaseStore(nullptr);
    platform::SetReviewFlow(nullptr);
    swarmline::IAPShop::ResetConnection();
    engine::AudioDevice::Close();
    engine::Engine::Shutdown();
    _s->window.reset();
    platform::desktop::RemoveDesktopAnalyticsBackEnds();
    platform::SetPrefs(nullptr);
}

void App::Frame() {
    if (_s->virtualClock) _s->virtualClock->Tick();
    if (_s->window && !_s->window->Offscreen()) {
        if (platform::desktop::PumpEvents().quit) _s->quit = true;
    }
    engine::Engine::Frame();
}

void App::RunUntilQuit() {
    using clock = std::chrono::steady_clock;
    auto next = clock::now();
    while (!QuitRequested()) {
        // The target rate is a setting of the display, which the scene may change while it runs.
        const int fps = _s->display ? _s->display->TargetFrameRate() : _s->options.fps;
        const auto frame = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
        Frame();
        next += frame;
        auto now = clock::now();
        if (next > now)
            std::this_thread::sleep_until(next);
        else if (now - next > 4 * frame)
            next = now;  // fell far behind: do not try to catch up
    }
    engine::Engine::SendQuit();
}

bool App::QuitRequested() const { return _s->quit || gSignalled.load(); }
void App::RequestQuit() { _s->quit = true; }

bool App::SaveScreenshot(const std::filesystem::path& png) { return _s->window && _s->window->SavePNG(png.string()); }

VirtualClock* App::Clock() { return _s->virtualClock.get(); }
bool App::Drawing() const { return _s->window != nullptr; }

void App::Flush() {
    if (_s->prefs) _s->prefs->Flush();
}

}  // namespace app
