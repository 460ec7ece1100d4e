// Pictures of the empty town, the full town and the world map, drawn offscreen at phone resolution and
// saved as PNG into $SWARMLINE_SHOTS (else the working folder).
#include <cstdlib>
#include <memory>
#include <string>

#include "MetaFixture.h"
#include "content/meta/LocationButton.h"
#include "content/meta/LocationScene.h"
#include "content/meta/Town.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Batch2D.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Ui.h"
#include "engine/ui/kit/Kit.h"
#include "foundation/events/EventManager.h"
#include "foundation/objectfiles/Serializer.h"
#include "foundation/panels/UI.h"
#include "meta/buildings/BuildingController.h"
#include "meta/camera/CameraControllerMetaGame.h"
#include "meta/location/MetaGame.h"
#include "meta/location/SquadWonPanel.h"
#include "meta/ship/ShipController.h"
#include "meta/worldmap/WorldMap.h"
#include "platform/desktop/Window.h"

using namespace swarmline;
using namespace swarmline::meta;

namespace {

class Pictures : public metatest::MetaTest {
protected:
    std::unique_ptr<platform::desktop::Window> window;
    void SetUp() override {
        MetaTest::SetUp();
        std::string error;
        window = platform::desktop::Window::Open({.width = 540, .height = 960, .offscreen = true}, error);
        if (!window) GTEST_SKIP() << "no GL ES 3 context: " << error;
        engine::ui::Init();
        engine::SceneManager::Register(2, "Location", content::BuildLocationScene);
    }
    void TearDown() override {
        if (window) engine::ui::Shutdown();
        window.reset();
        MetaTest::TearDown();
    }
    void Shot(const char* name) {
        window->DrawNow();
        const char* dir = std::getenv("SWARMLINE_SHOTS");
        const std::string path = std::string(dir && *dir ? dir : ".") + "/" + name;
        ASSERT_TRUE(window->SavePNG(path));
        std::printf("picture: %s\n", path.c_str());
    }
    template <class T>
    T* FindInScene() {
        for (const auto& root : engine::SceneManager::Active().Roots())
            if (auto* t = root->GetComponentInChildren<T>(true)) return t;
        return nullptr;
    }
    void Idle(double s) {
        for (double t = 0; t < s; t += 1.0 / 60) {
            engine::Input::BeginFrame();
            // Frames here are not drawn: only the last one's interface may stand in the picture.
            engine::render::Batch2D::Clear();
            Frame();
        }
    }
};

}  // namespace

TEST_F(Pictures, TheEmptyTheFullTownAndTheMap) {
    Saves::BuildTutorial().SetValue(6);
    engine::SceneManager::Load(2);
    Idle(1.2);
    Shot("meta-town-empty.png");
    Saves::BuildTutorial().SetValue(1);
    Saves::Diamond().SetValue(40);
    engine::SceneManager::Load(2);
    Idle(1.2);
    Shot("meta-town-tutorial.png");

    // Everything built, a few lands conquered.
    Saves::BuildTutorial().SetValue(6);
    LocationSaveData all{"HarbourTown", {}, 0};
    for (const auto& l : content::HarbourTown().Levels) all.Data.push_back({l.Level, 0, l.Cost});
    Serializer::Save("HarbourTown", all);
    for (const auto& l : content::HarbourTown().Levels)
        Serializer::Save(l._entityData[0].Entities[0].EntityObject, BuildingSaveData{30, {}});
    LandsSaveData lands;
    lands.states.assign(20, 0);
    for (int i = 0; i < 6; ++i) lands.states[static_cast<size_t>(i)] = 3;
    lands.states[6] = 1;
    Serializer::Save("WORLD_LANDS_SAVES", lands);
    engine::SceneManager::Load(2);
    Idle(1.0);
    auto* hub = MetaGameController::Instance();
    ASSERT_NE(hub, nullptr);
    hub->Find("Market")->_buildingController->ToGoToTheShip();
    Idle(0.25);
    EXPECT_FALSE(hub->_buttonBuild->gameObject().ActiveSelf()) << "nothing is left to build";
    Shot("meta-town-full.png");

    hub->OnClickWorldMapButton();
    Idle(1.0);
    Shot("meta-world-map.png");
    // A won land that completes its sector: the capture, then the next sector opens with its marker.
    auto* map = FindInScene<WorldMapManager>();
    ASSERT_NE(map, nullptr);
    for (int i = 0; i < 3; ++i) {
        map->OpenNextLand();
        Idle(0.2);
    }
    Idle(1.3);
    Shot("meta-world-map-opening.png");
    Idle(2.0);
    // The zoom of an attack onto the land to attack next, half-way and at its end.
    map->_mapCameraAnim->GoToAttack();
    Idle(0.15);
    Shot("meta-world-map-zoom-half.png");
    Idle(0.4);
    Shot("meta-world-map-zoom.png");
    map->_mapCameraAnim->ResetToDefault();
    // The squad's crystals after a won attack.
    map->OnClickBackButton();
    hub->_panelWonSquad->UpdateUI(nullptr, false);
    hub->_panelWonSquad->AddDiamond();
    Idle(0.5);
    Shot("meta-squad-won.png");
    // The full ship: the bar's glow, the attack button's gloss; a building's counter close up, floating
    // at both ends of its bob, then sunk while the ship can take nobody.
    hub->_panelWonSquad->OnClickClaim();
    engine::SceneManager::Load(2);
    Idle(1.0);
    hub = MetaGameController::Instance();
    ASSERT_TRUE(hub->ShipController()->model.IsFull()) << "the walkers sent from the market filled it";
    hub->FullShip();  // as when its last walker boards: a restored full ship keeps its glow hidden
    Idle(0.25);
    ASSERT_TRUE(hub->_animationProgressBar->ActiveInHierarchy());
    // The attack button's shine mid-sweep.
    const auto* shine = hub->_glossFXAttack->GetComponent<engine::ui::Image>();
    for (int i = 0; i < 180 && shine->color.a < 0.6f; ++i) Idle(1.0 / 60);
    Shot("meta-town-ship-full.png");
    BuildingController& bakery = *hub->Find("Bakery")->_buildingController;
    hub->cameraController->ToMoveCameraOfObject(bakery.transform().Position() + engine::Vec3(0, 0, 4));
    hub->cameraController->ToScaleCameraOfObject(20);
    EventManager::EmitEvent("ACTIVE_META");
    bakery.WorldBuilding()->SetActive(true);
    Idle(0.8);
    Shot("meta-counter-float-a.png");
    const float high = bakery.WorldBuilding()->transform().Find("Float")->LocalPosition().y;
    Idle(0.8);
    Shot("meta-counter-float-b.png");
    EXPECT_GT(high - bakery.WorldBuilding()->transform().Find("Float")->LocalPosition().y, 0.3f) << "it floats";
    EventManager::EmitEvent("DEACTIVE_META");
    Idle(0.6);
    Shot("meta-counter-sunk.png");
    // The ship's step of the tutorial: the full ship alone under the veil.
    Saves::BuildTutorial().SetValue(5);
    Saves::AttackShip().SetValue(1);
    engine::SceneManager::Load(2);
    Idle(1.5);
    Shot("meta-town-ship-tutorial.png");
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(Pictures, TheStartScreensTownButtonLockedAndOpen) {
    engine::SceneManager::Register(1, "Level", metatest::BuildStartScreenWithTownButton);
    Saves::OpenLocation().SetValue(0);
    engine::SceneManager::Load(1);
    Idle(0.5);
    Shot("meta-town-button-locked.png");
    Saves::OpenLocation().SetValue(1);  // the first boss beaten: the first visit's finger
    Idle(1.5);
    Shot("meta-town-button-first-visit.png");
    EXPECT_EQ(NewErrors(), 0);
}
