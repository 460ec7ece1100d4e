#include "content/scenes/BootScene.h"

#include <memory>
#include <string>
#include <vector>

#include "content/meta/Notifications.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/kit/Kit.h"
#include "foundation/config/GameAssets.h"
#include "foundation/flow/TransitionPanel.h"
#include "foundation/misc/SmallComponents.h"
#include "foundation/remote/ABTestDict.h"
#include "foundation/sequences/BaseSequence.h"
#include "foundation/sound/SoundDrivers.h"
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

/// Pops from nothing to a little over full size and settles, with a sound as it pops.
std::shared_ptr<engine::AnimatorController> DotPop() {
    static const auto controller = [] {
        auto clip = std::make_shared<engine::AnimationClip>("Pop");
        const engine::Curve scale{{0, 0}, {0.12f, 1.25f}, {0.22f, 1}};
        clip->BindScale("", scale, scale, {});
        clip->AddEvent(0.02f, "Play");
        auto c = std::make_shared<engine::AnimatorController>("SplashDot");
        c->AddLayer("Base").AddState("Pop", clip);
        return c;
    }();
    return controller;
}

std::shared_ptr<swarmline::WaitForSecondFloat> Wait(float seconds) {
    auto wait = std::make_shared<swarmline::WaitForSecondFloat>();
    wait->time = seconds;
    return wait;
}

std::shared_ptr<swarmline::SetActiveObject> Show(engine::GameObject& o, bool active) {
    auto show = std::make_shared<swarmline::SetActiveObject>();
    show->objects = {&o};
    show->setActive = active;
    return show;
}

std::shared_ptr<swarmline::FadeAlphaCanvasGroup> Fade(engine::ui::CanvasGroup& group, float from, float to,
                                                      float time) {
    auto fade = std::make_shared<swarmline::FadeAlphaCanvasGroup>();
    fade->canvasGroups = &group;
    fade->start = from, fade->end = to, fade->time = time;
    return fade;
}

/// The title fades in with a jingle and three dots pop in one by one; then the splash fades away over
/// whatever the game has opened meanwhile. It is kept across the first load for that, sits above the
/// screens, and never holds a touch back.
void BuildSplash() {
    engine::GameObject& screen = kit::MakeScreen("Splash", 900);
    engine::GameObject& root = screen.transform().Parent()->gameObject();
    root.Add<swarmline::DontDestroy>();
    auto& whole = screen.Add<engine::ui::CanvasGroup>();
    whole.blocksRaycasts = false;
    FullScreenImage(screen.transform(), "Sky", engine::Color::Hex(0x7FD3F5));
    auto& title = engine::GameObject::Create("Title", &screen.transform());
    title.Add<engine::ui::RectTransform>().Stretch();
    auto& group = title.Add<engine::ui::CanvasGroup>();
    group.alpha = 0;
    kit::MakeLabel(title.transform(), "SWARMLINE", 150, {.anchor = {0.5f, 0.62f}, .size = {1000, 220}});
    auto& voice = title.Add<swarmline::sound::AudioSourceComponent>();
    voice._audioSource = &title.Add<engine::AudioSource>();

    std::vector<std::shared_ptr<swarmline::ISequence>> steps{Fade(group, 0, 1, 0.3f)};
    auto jingle = std::make_shared<swarmline::PlaySound>();
    jingle->typeEvent = swarmline::sound::SoundEvents::SKIN_GET;
    jingle->audioSourceComponent = &voice;
    steps.push_back(jingle);
    for (int i = 0; i < 3; ++i) {
        engine::ui::Text& dot =
            kit::MakeLabel(screen.transform(), "\u2022", 140,
                           {.anchor = {0.5f, 0.52f}, .position = {(i - 1) * 90.f, 0}, .size = engine::Vec2{90}},
                           engine::Color::Hex(0x2EC4B6));
        engine::GameObject& o = dot.gameObject();
        o.SetName("Dot" + std::to_string(i + 1));
        o.SetActive(false);
        o.Add<engine::Animator>().SetController(DotPop());
        o.Add<swarmline::sound::AudioSourceComponentSelectEvent>()._typeEvent =
            swarmline::sound::SoundEvents::SHOP_ITEM_SELECT;
        steps.push_back(Wait(0.15f));
        steps.push_back(Show(o, true));
    }
    steps.push_back(Wait(0.3f));
    steps.push_back(Fade(whole, 1, 0, 0.3f));
    steps.push_back(Show(root, false));
    // The steps are in place before the sequence is enabled, which plays them.
    screen.SetActive(false);
    screen.Add<swarmline::BaseSequence>().sequences = std::move(steps);
    screen.SetActive(true);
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
