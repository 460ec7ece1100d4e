#include "content/scenes/BootScene.h"

#include "content/meta/Notifications.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/kit/Kit.h"
#include "foundation/config/GameAssets.h"
#include "foundation/flow/TransitionPanel.h"
#include "foundation/misc/SmallComponents.h"
#include "foundation/remote/ABTestDict.h"
#include "foundation/sound/SoundRecipes.h"
#include "foundation/startup/StartupSettings.h"
#include "sdk/core/HostComponents.h"
#include "sdk/core/Velkora.h"

namespace content {
namespace {

namespace kit = engine::ui::kit;

engine::GameObject& FullScreenImage(engine::Transform& parent, const char* name, engine::Color color) {
    auto& o = engine::GameObject::Create(name, &parent);
    o.Add<engine::ui::RectTransform>().Stretch(engine::Vec4{-600});  // past the safe area, to the screen's edges
    o.Add<engine::ui::Image>().color = color;
    return o;
}

void BuildSplash() {
    engine::GameObject& screen = kit::MakeScreen("Splash");
    FullScreenImage(screen.transform(), "Sky", engine::Color::Hex(0x7FD3F5));
    kit::MakeLabel(screen.transform(), "SWARMLINE", 150, {.anchor = {0.5f, 0.62f}, .size = {1000, 220}});
}

/// The fade sits on a canvas above every screen, starts transparent and is kept across scene loads.
void BuildTransition() {
    engine::GameObject& safeArea = kit::MakeScreen("TransitionPanel", 1000);
    engine::GameObject& root = safeArea.transform().Parent()->gameObject();
    auto& veil = FullScreenImage(safeArea.transform(), "Veil", engine::Color::Hex(0x2B3150));
    auto& group = veil.Add<engine::ui::CanvasGroup>();
    group.alpha = 0;
    group.blocksRaycasts = false;
    root.Add<swarmline::TransitionPanel>();
}

}  // namespace

void BuildBootScene() {
    // Stored selections are repaired before anything reads them.
    // Its fields are set while the object is inactive, so that it wakes with them.
    auto& version = engine::GameObject::Create("VersionController");
    version.SetActive(false);
    auto& migration = version.Add<swarmline::VersionController>();
    migration._storePageSettings = &swarmline::GameAssets::Balance().storePageSettings;
    migration._colors = &swarmline::GameAssets::Balance().storePageSettingsColors;
    version.SetActive(true);
    // The privacy window's texts are taken before the SDK reaches its privacy step.
    engine::GameObject::Create("PrivacyPolicyLocalizer").Add<swarmline::PrivacyPolicyLocalizer>();
    // Kept for the whole run: the sound service and the readers of remote values.
    swarmline::sound::CreateSoundService();
    swarmline::CreateRemoteValueKeepers();

    auto& camera = engine::GameObject::Create("Main Camera");
    camera.Add<engine::render::Camera>();
    // The game's pace and a screen that stays on while it runs, from the first frame on.
    camera.Add<swarmline::CameraTargetFrameRate>();
    BuildSplash();
    BuildTransition();

    // The loader starts first: it stores an earlier acceptance of the terms before the SDK reads it.
    auto& boot = engine::GameObject::Create("Boot");
    auto& loader = boot.Add<swarmline::LoadAsyncScene>();
    loader.scene = 1;
    loader.waitForSdk = true;
    loader.sdkReady = [] { return velkora::Velkora::IsInitialized(); };
    // The reminders subscribe to the SDK's start before it happens.
    CreateNotifications();
    // Starts the SDK; it starts after the loader, which was added first.
    engine::GameObject::Create("VelkoraBootstrap").Add<velkora::VelkoraBootstrap>();
}

}  // namespace content
