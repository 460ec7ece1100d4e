#include "content/scenes/LevelScene.h"

#include <iterator>

#include "content/meta/LocationButton.h"
#include "content/run/RunTemplates.h"
#include "content/screens/ScreenTemplates.h"
#include "content/store/Skins.h"
#include "content/store/StoreScreens.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/kit/Kit.h"
#include "foundation/analytics/GameFlowReports.h"
#include "foundation/config/GameConfig.h"
#include "foundation/flow/GameManager.h"
#include "foundation/palitra/PalitraManager.h"
#include "foundation/panels/UI.h"
#include "foundation/sound/SoundDrivers.h"
#include "foundation/startup/StartupSettings.h"
#include "run/camera/CameraManager.h"
#include "run/crowd/RunLayers.h"
#include "run/level/LevelEventsReporter.h"

namespace content {
namespace {

namespace kit = engine::ui::kit;

// The screens register their panel templates under these names.
constexpr const char* kPanelTemplates[] = {
    "PanelStart",   "PanelGameplay",    "PanelWin",          "PanelLose",       "PanelLoseBoss",
    "PanelStore",   "PanelStoreColors", "PanelPrize",        "PanelRateUs",     "PanelCannon",
    "PanelWinBoss", "PanelSettings",    "PanelPopupMessage", "PanelBoostOffer",
};

}  // namespace

const char* const* LevelPanelTemplates(int& count) {
    count = static_cast<int>(std::size(kPanelTemplates));
    return kPanelTemplates;
}

void BuildLevelScene() {
    // The run's pieces recognise the player's figures, the enemies and the road by their layer names.
    swarmline::RunLayers::Define();
    // The configuration first: the game flow reads it when it is created.
    engine::GameObject::Create("GameConfig").Add<swarmline::GameConfig>().allCharacterMeshes = store::SkinMeshes();

    // The run camera: it waits where the player's crowd is created and follows it from the start tap.
    engine::GameObject& rig = content::run::kCameraRig.Instantiate();
    if (auto* manager = rig.GetComponent<swarmline::CameraManager>()) manager->_positionInitLevel = {0, 0, -12};

    content::run::PlaceInterfaceCamera();

    engine::GameObject& screen = kit::MakeScreen("Screens");
    engine::GameObject& canvas = screen.transform().Parent()->gameObject();
    auto& ui = canvas.Add<swarmline::UI>();
    ui.initPanelId = swarmline::START;
    for (const char* name : kPanelTemplates)
        if (const engine::Template* t = engine::Template::Find(name)) ui.templatePanels.push_back(t);

    content::screens::PlaceLevelScreens();
    content::store::PlaceLevelStore(ui);

    engine::GameObject::Create("PreInitSaves").Add<swarmline::PreInitSaves>();
    // The theme reads the configuration's period, so it follows it.
    swarmline::palitra::CreatePalitraManager();
    // Subscribes to "WIN" before any reporter of the level scene does.
    engine::GameObject::Create("GameManager").Add<swarmline::GameManager>();
    // Beside the game flow: the sound goes quiet while an ad plays; its reports become analytics.
    engine::GameObject::Create("AdSoundSwitch").Add<swarmline::sound::AdSoundSwitch>();
    // The music's holder follows the sound setting; the game has no music track to start on it.
    engine::GameObject& music = engine::GameObject::Create("Music");
    music.Add<swarmline::sound::Music>()._audioSource = &music.Add<engine::AudioSource>();
    engine::GameObject::Create("GameFlowReports").Add<swarmline::analytics::GameFlowReports>();
    // After the game flow, so a won level is already counted when its report goes out.
    engine::GameObject::Create("LevelEventsReporter").Add<swarmline::analytics::LevelEventsReporter>();
    // The way into the town, over the start panel.
    AttachLocationButton();
}

}  // namespace content
