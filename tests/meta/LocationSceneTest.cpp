// The location scene played by touches, as a new player meets it: the tutorial building, a full ship,
// the attack and the world map; and the town as it stands after a restart with the clock moved on.
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "MetaFixture.h"
#include "content/meta/LocationButton.h"
#include "content/meta/LocationScene.h"
#include "content/meta/Town.h"
#include "engine/animation/Animator.h"
#include "engine/core/Curve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/localization/Localization.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "engine/ui/kit/Kit.h"
#include "foundation/ads/RewardedAdsAbilityControl.h"
#include "foundation/events/EventManager.h"
#include "foundation/flow/TransitionPanel.h"
#include "foundation/objectfiles/Serializer.h"
#include "foundation/panels/UI.h"
#include "meta/buildings/BuildButtonComponent.h"
#include "meta/buildings/BuildingController.h"
#include "meta/buildings/Builnding.h"
#include "meta/buildings/WorldBuildingUI.h"
#include "meta/camera/CameraControllerMetaGame.h"
#include "meta/location/LocationController.h"
#include "meta/location/MetaGame.h"
#include "meta/location/SquadWonPanel.h"
#include "meta/notifications/LocationNotification.h"
#include "meta/pedestrians/Pedestrian.h"
#include "meta/pedestrians/Wanderers.h"
#include "meta/ship/ShipController.h"
#include "meta/worldmap/WorldMap.h"
#include "screens/debug/DebugActions.h"
#include "sdk/core/ads/AdTypes.h"
#include "sdk/core/ads/VelkoraAdvertising.h"

using namespace swarmline;
using namespace swarmline::meta;

namespace {

class LocationScene : public metatest::MetaTest {
protected:
    int levelLoads = 0;
    void SetUp() override {
        MetaTest::SetUp();
        engine::Screen::SetWindowSize(1080, 1920);
        engine::Screen::SetSafeArea({0, 0, engine::Screen::kWidth, engine::Screen::kHeight});
        engine::ui::Init();
        engine::SceneManager::Register(0, "Empty", [] {});
        engine::SceneManager::Register(1, "Level", [this] { ++levelLoads; });
        engine::SceneManager::Register(2, "Location", content::BuildLocationScene);
        Saves::OpenLocation().SetValue(1);
    }
    void TearDown() override {
        engine::ui::Shutdown();
        MetaTest::TearDown();
    }
    void Step(std::optional<engine::Vec2> pointer) {
        engine::Input::BeginFrame();
        if (pointer)
            engine::Input::FeedPointer(0, *pointer, true);
        else if (_held)
            engine::Input::FeedPointer(0, _last, false);
        _held = pointer.has_value();
        if (pointer) _last = *pointer;
        Frame();
    }
    void Idle(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) Step(std::nullopt);
    }
    void Tap(engine::Vec2 p) {
        Step(p);
        Step(p);
        Step(std::nullopt);
        Step(std::nullopt);
    }
    /// Where a world point shows on the virtual screen.
    engine::Vec2 OnScreen(engine::Vec3 world) {
        auto* cam = engine::render::Camera::Main();
        const engine::Vec3 s = cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    engine::Vec2 ButtonCentre(engine::ui::Button* b) {
        const engine::Rect r = b->GetComponent<engine::ui::RectTransform>()->CanvasBounds();
        return r.Center();
    }
    void Enter() {
        engine::SceneManager::Load(2);
        Idle(1.0);
        hub = MetaGameController::Instance();
        ASSERT_NE(hub, nullptr);
    }
    WorldMapManager* FindMap() {
        for (const auto& root : engine::SceneManager::Active().Roots())
            if (auto* m = root->GetComponentInChildren<WorldMapManager>(true)) return m;
        return nullptr;
    }
    /// The first button of the map's mode of this type.
    template <class Mode>
    engine::ui::Button* ModeButton(WorldMapManager* map) {
        auto* mode = map->gameObject().GetComponentInChildren<Mode>(true);
        return mode && !mode->_buttons.empty() ? mode->_buttons.front() : nullptr;
    }
    engine::GameObject& BackFinger() { return *hub->_buttonBack->GetComponent<BackMetaGame>()->_tutorialFinger; }
    /// A level scene of only the start panel and the town button; the button, once the panel shows.
    OpenLocationButton* LoadStartScreen() {
        engine::SceneManager::Register(1, "Level", metatest::BuildStartScreenWithTownButton);
        engine::SceneManager::Load(1);
        Idle(0.5);
        for (const auto& root : engine::SceneManager::Active().Roots())
            if (auto* b = root->GetComponentInChildren<OpenLocationButton>(true)) return b;
        return nullptr;
    }
    MetaGameController* hub = nullptr;

private:
    bool _held = false;
    engine::Vec2 _last{0};
};

}  // namespace

TEST_F(LocationScene, ANewPlayersRoadFromTheFirstBuildToTheMap) {
    Saves::BuildTutorial().SetValue(1);  // the location button was pressed
    Enter();
    EXPECT_EQ(Saves::Diamond().Value(), 40) << "starter diamonds of the first visit";
    BuildingComponent* bakery = hub->Find("Bakery");
    ASSERT_NE(bakery, nullptr);
    EXPECT_EQ(hub->Find("Cottage")->State(), swarmline::meta::Builnding::State::Ready) << "level 0 stands";
    EXPECT_EQ(bakery->State(), swarmline::meta::Builnding::State::Active);
    EXPECT_TRUE(hub->Dimmed()) << "the tutorial dims the screen over the build button";

    // Tutorial step 1: a tap on the building's diamond marker builds it.
    Tap(OnScreen(bakery->_placeButtonClick->transform().Position()));
    Idle(0.2);
    EXPECT_EQ(bakery->State(), swarmline::meta::Builnding::State::Open);
    EXPECT_EQ(Saves::Diamond().Value(), 0);
    EXPECT_EQ(Saves::BuildTutorial().Value(), 2);
    EXPECT_FALSE(hub->Dimmed());
    EXPECT_FALSE(Serializer::IsFileExist("Bakery")) << "no building file during the tutorial";
    EXPECT_TRUE(Serializer::IsFileExist("HarbourTown"));

    // Step 2: the back button's finger blinks, hidden first, shown after 5 s, hidden 3 s later.
    EXPECT_FALSE(BackFinger().ActiveSelf());
    Idle(5.2);
    EXPECT_TRUE(BackFinger().ActiveSelf());
    Idle(3.1);
    EXPECT_FALSE(BackFinger().ActiveSelf());

    // Leaving: step 3; the next win makes it 4 (the game flow's part).
    Tap(ButtonCentre(hub->_buttonBack));
    Idle(0.5);
    EXPECT_EQ(levelLoads, 1);
    EXPECT_EQ(Saves::BuildTutorial().Value(), 3);
    Saves::BuildTutorial().SetValue(4);

    Enter();
    bakery = hub->Find("Bakery");
    ASSERT_EQ(bakery->State(), swarmline::meta::Builnding::State::Ready);
    EXPECT_EQ(bakery->_buildingController->Count(), 20) << "restored at step 4 with its start count";
    EXPECT_TRUE(hub->Dimmed()) << "the full tutorial building asks to be sent";
    Tap(OnScreen(bakery->transform().Position() + engine::Vec3{0, 3, 0}));
    EXPECT_EQ(Saves::BuildTutorial().Value(), 5);
    EXPECT_EQ(hub->CurrentShipPasssengers, 20);
    EXPECT_EQ(bakery->_buildingController->Count(), 0);
    EXPECT_EQ(hub->RunningGroups(), 1) << "the running loop sounds while the walkers are on their way";
    Idle(3.0);
    EXPECT_EQ(hub->RunningGroups(), 0);
    // Ten patrolling and four lone walkers were made at start; of the twenty sent, the first to board
    // walked again as later ones, and every one of them is back in the pool.
    const int made = PedestrianPool::instance->Created() - 14;
    EXPECT_GT(made, 0);
    EXPECT_LT(made, 20) << "boarded walkers are reused";
    EXPECT_EQ(static_cast<int>(PedestrianPool::instance->FreePedestrianQueue.size()), made) << "every walker boarded";
    EXPECT_TRUE(hub->ShipController()->model.IsFull());
    EXPECT_EQ(Saves::AttackShip().Value(), 1);
    ASSERT_TRUE(hub->_buttonAttack->gameObject().ActiveInHierarchy());
    EXPECT_FALSE(hub->_buttonBuild->gameObject().ActiveInHierarchy());
    // The full ship: the bar's glow flashes in, the ship's percentage card fades for its full marker,
    // and the attack button's gloss keeps out from under the tutorial's dimmer.
    ASSERT_TRUE(hub->_animationProgressBar->ActiveInHierarchy());
    EXPECT_EQ(hub->ShipController()->_panelWhite->alpha, 0.f);
    EXPECT_FALSE(hub->_glossFXAttack->ActiveSelf());

    // Another send while the ship is full or away goes nowhere.
    bakery->_buildingController->production.Fill();
    bakery->_buildingController->ToGoToTheShip();
    EXPECT_EQ(bakery->_buildingController->Count(), 20);

    EXPECT_TRUE(hub->Dimmed()) << "the ship's tutorial: tap the full ship";
    Tap(OnScreen(hub->ShipController()->transform().Position() + engine::Vec3{0, 2, 0}));
    EXPECT_EQ(Saves::BuildTutorial().Value(), 6);
    EXPECT_EQ(Saves::ShipLevel().Value(), 2);
    EXPECT_EQ(hub->ShipController()->_panelWhite->alpha, 1.f) << "the card is back after the departure";
    Idle(0.05);
    EXPECT_TRUE(hub->_glossFXAttack->ActiveSelf()) << "the dimmer went with the tap";
    bakery->_buildingController->ToGoToTheShip();
    EXPECT_EQ(bakery->_buildingController->Count(), 20) << "no send in the seconds after the departure";
    Idle(1.5);
    ASSERT_EQ(UI::Instance()->CurrentPanelId(), WORLD_MAP);
    auto* map = FindMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->Mode(), TypeDataSetOpening::ATTACK);
    EXPECT_FALSE(ModeButton<Simple>(map)->gameObject().ActiveInHierarchy()) << "the attack mode has no back button";
    EXPECT_TRUE(ModeButton<Attack>(map)->gameObject().ActiveInHierarchy());
    EXPECT_FALSE(hub->_buttonBack->gameObject().ActiveSelf()) << "the map's look hides the leave button";
    EXPECT_EQ(Saves::CountOpenShipAttack().Value(), 1);
    EXPECT_EQ(Saves::CountOpenWorldMap().Value(), 1);
    EXPECT_TRUE(Serializer::IsFileExist("WORLD_LANDS_SAVES"));
}

TEST_F(LocationScene, AWonAttackSeizesOneLandAndTheLastSectorPaysOnce) {
    Saves::BuildTutorial().SetValue(6);
    // All lands but the last conquered.
    const int total = 20;
    LandsSaveData lands;
    lands.states.assign(total, 3);
    lands.states.back() = 1;
    Serializer::Save("WORLD_LANDS_SAVES", lands);
    LocationController::IsAttack = LocationController::IsAttackWin = true;
    Enter();
    auto* map = FindMap();
    ASSERT_NE(map, nullptr);
    engine::ui::Button* back = ModeButton<Won>(map);
    ASSERT_NE(back, nullptr);
    Idle(0.2);
    EXPECT_FALSE(back->interactable) << "the way back is shut for 1.5 s after a win";
    Idle(0.4);
    EXPECT_TRUE(back->interactable);
    EXPECT_EQ(map->Mode(), TypeDataSetOpening::WON);
    EXPECT_TRUE(map->_saveComponent->IsAllMapMy());
    EXPECT_TRUE(map->_mapUSA->IsFullMapMy());
    auto* bar = map->gameObject().GetComponentInChildren<WorldMapProgressBar>(true);
    ASSERT_NE(bar, nullptr);
    Idle(6);
    const int diamonds = Saves::Diamond().Value();
    EXPECT_EQ(diamonds, 40 + bar->_rewardDiamonds) << "starter diamonds and the last sector's prize";
    EXPECT_FALSE(bar->gameObject().ActiveSelf()) << "the bar of a full map goes";
    // Back in the town the squad's panel shows what it won, which the attack already paid; the ship
    // sails home and rings its bell as it moors.
    Tap(ButtonCentre(back));
    Idle(0.5);
    ASSERT_NE(hub->_panelWonSquad, nullptr);
    ASSERT_TRUE(hub->_panelWonSquad->gameObject().ActiveInHierarchy());
    EXPECT_FALSE(hub->_buttonBuild->gameObject().ActiveInHierarchy()) << "the panel is the one action";
    EXPECT_EQ(Saves::DiamondSquade().Value(), 0) << "nothing is held back for a second payment";
    EXPECT_GT(hub->_panelWonSquad->CountWon(), 0);
    EXPECT_EQ(hub->_panelWonSquad->_earnedWon->text, "+" + std::to_string(hub->_panelWonSquad->CountWon()));
    EXPECT_TRUE(hub->ShipController()->Animation()->animations[0]->GetCurrentStateInfo().IsName("Arrive"));
    EXPECT_FALSE(hub->ShipController()->_uiShip->ActiveSelf());
    Idle(2.6);
    EXPECT_TRUE(hub->ShipController()->_uiShip->ActiveSelf()) << "SHIP_ARRIVED shows the ship's bar again";
    Tap(ButtonCentre(hub->_panelWonSquad->_claimBtn));
    Idle(0.3);
    EXPECT_FALSE(hub->_panelWonSquad->gameObject().ActiveInHierarchy());
    EXPECT_EQ(Saves::Diamond().Value(), diamonds) << "the win is paid once, by the attack's popup";
    EXPECT_EQ(Saves::DiamondSquade().Value(), 0);
    const int claimed = Saves::Diamond().Value();

    // Closing and reopening the map pays nothing more.
    hub->OnClickWorldMapButton();
    Idle(0.5);
    Tap(ButtonCentre(ModeButton<Simple>(map)));
    Idle(0.5);
    EXPECT_EQ(Saves::Diamond().Value(), claimed);
    EXPECT_FALSE(hub->_panelWonSquad->gameObject().ActiveInHierarchy()) << "only after a won attack";
    EXPECT_FALSE(LocationController::IsAttack);

    // A second load does not reopen the map.
    Enter();
    EXPECT_EQ(UI::Instance()->CurrentPanelId(), LOCATION);
    EXPECT_EQ(Saves::Diamond().Value(), claimed);
}

TEST_F(LocationScene, ProductionWhileAwayIsCreditedAfterARestart) {
    Saves::BuildTutorial().SetValue(6);
    Saves::Diamond().SetValue(100);
    Enter();
    // Build the bakery with diamonds through the build button.
    Tap(ButtonCentre(hub->_buttonBuild));
    Idle(2.5);
    EXPECT_EQ(hub->Find("Bakery")->State(), swarmline::meta::Builnding::State::Open);
    EXPECT_EQ(Saves::Diamond().Value(), 60);
    // A second press on the same offer does not build twice.
    Tap(ButtonCentre(hub->_buttonBuild));
    Tap(ButtonCentre(hub->_buttonBuild));
    Idle(2.5);
    EXPECT_EQ(Saves::Diamond().Value(), 0) << "one build of the granary (60)";
    EXPECT_EQ(hub->Model()->CurrentLevel(), 2);

    BuildingComponent* cottage = hub->Find("Cottage");
    cottage->_buildingController->production.Send(100, 0);  // empty it
    Tap(ButtonCentre(hub->_buttonBack));
    Idle(0.5);
    auto saved = Serializer::Load<BuildingSaveData>("Cottage");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->CurrentPedestrian, 0);

    // Twenty minutes later: the cottage (30 s each, away at a third) gains 1200 / 90 = 13, capped at 10.
    wall.Advance(20 * 60);
    Enter();
    EXPECT_EQ(hub->Find("Cottage")->_buildingController->Count(), 10);
    EXPECT_EQ(hub->Find("Granary")->State(), swarmline::meta::Builnding::State::Ready) << "the town survives a restart";
    // The location's debug command offers the attack whatever the ship holds.
    EXPECT_FALSE(hub->_buttonAttack->gameObject().ActiveInHierarchy());
    EventManager::EmitEvent("OPEN_META_ATTACK_BUTTON");
    EXPECT_TRUE(hub->_buttonAttack->gameObject().ActiveInHierarchy());
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(LocationScene, TheStartScreensButtonOpensTheTownOnceUnlocked) {
    Saves::OpenLocation().SetValue(0);
    OpenLocationButton* button = LoadStartScreen();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->_buttonLocation->gameObject().ActiveInHierarchy());
    EXPECT_FALSE(button->_buttonLocation->interactable) << "locked before the first boss win";
    auto* badge = button->GetComponent<LocationNotification>();
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->_notificationLocationShip->ActiveSelf());
    EXPECT_EQ(button->_icon->sprite.name, button->_stateIcon[1].name) << "a padlock";
    EXPECT_EQ(button->_iconBtn->sprite.name, button->_stateIconBtn[1].name);
    EXPECT_TRUE(button->_tutorialGame->ActiveSelf());

    Saves::OpenLocation().SetValue(1);  // the first boss win
    Idle(0.1);
    EXPECT_TRUE(button->_buttonLocation->interactable) << "the unlock refreshes the button at once";
    EXPECT_EQ(button->_icon->sprite.name, button->_stateIcon[0].name) << "the town's picture";
    EXPECT_EQ(button->_iconBtn->sprite.name, button->_stateIconBtn[0].name);
    EXPECT_NE(button->_stateIcon[0].name, button->_stateIcon[1].name);
    // The first visit's dimmer: the level's hint and the badge step aside for the finger.
    EXPECT_FALSE(button->_tutorialGame->ActiveSelf());
    EXPECT_FALSE(button->_notificationBuild->ActiveSelf());
    EXPECT_TRUE(button->_fingerRoot->ActiveSelf());
    EXPECT_FALSE(button->_fingerImage->gameObject().ActiveSelf()) << "the finger follows 0.7 s later";
    Saves::Diamond().SetValue(45);
    EXPECT_FALSE(badge->_notificationLocationShip->ActiveSelf());
    Idle(8.5);  // the button refreshes itself every 8 s
    EXPECT_TRUE(badge->_notificationLocationShip->ActiveSelf()) << "the next building is affordable";
    EXPECT_EQ(badge->_iconImageNotification->sprite.name, badge->_iconNotification[1].name);
    EXPECT_TRUE(button->_fadeImage->gameObject().ActiveSelf()) << "the screen dims round the button";
    Idle(0.8);
    EXPECT_TRUE(button->_fingerImage->gameObject().ActiveSelf()) << "the build tutorial's first finger";
    EXPECT_NEAR(button->_fadeImage->color.a, 0.6f, 1e-4f);
    EXPECT_FALSE(button->_fadeImage->raycastTarget) << "the dimmer only draws";

    Tap(ButtonCentre(button->_buttonLocation));
    Idle(0.5);
    EXPECT_EQ(Saves::BuildTutorial().Value(), 1);
    ASSERT_NE(MetaGameController::Instance(), nullptr) << "the location scene is loaded";
}

// After the first tutorial building, the button points the way back once more than 7 levels are done.
TEST_F(LocationScene, TheStartScreensButtonPointsBackToTheTownAfterTheEighthLevel) {
    Saves::OpenLocation().SetValue(1);
    Saves::BuildTutorial().SetValue(4);
    Saves::LevelCompleteSum().SetValue(7);
    OpenLocationButton* button = LoadStartScreen();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->_buttonLocation->interactable);
    EXPECT_FALSE(button->_fingerRoot->ActiveSelf()) << "7 levels";
    EXPECT_FALSE(button->_fadeImage->gameObject().ActiveSelf()) << "only the first visit dims";
    Saves::LevelCompleteSum().SetValue(8);
    Idle(8.5);
    EXPECT_TRUE(button->_fingerRoot->ActiveSelf()) << "8 levels";
    EXPECT_TRUE(button->_fingerImage->gameObject().ActiveSelf());
    EXPECT_FALSE(button->_tutorialText->ActiveSelf()) << "the finger alone";
    EXPECT_FALSE(button->_tutorialGame->ActiveSelf());
    EXPECT_FALSE(button->_fadeImage->gameObject().ActiveSelf());
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(LocationScene, TheBuildButtonOffersAVideoWhenDiamondsFallShortAndNeverBuildsOnCredit) {
    Saves::BuildTutorial().SetValue(6);
    Saves::LocationBuildOpen().SetValue(1);  // not the first visit: no starter diamonds
    Saves::Diamond().SetValue(10);
    Enter();
    BuildButtonComponent* button = hub->_buildButton;
    ASSERT_TRUE(hub->_buttonBuild->gameObject().ActiveInHierarchy());
    EXPECT_EQ(button->Text()->text, "10/40");
    EXPECT_TRUE(button->_adsText->ActiveSelf()) << "short of diamonds, the button offers a video";
    EXPECT_FALSE(button->Text()->gameObject().ActiveSelf());
    EXPECT_TRUE(button->_rewardedAdsAbilityControl->Enabled()) << "the ad control drives the button";
    EXPECT_FALSE(hub->Find("Bakery")->_placeButtonClick->ActiveSelf());
    EXPECT_TRUE(hub->Find("Bakery")->_placeAdsButtonClick->ActiveSelf());

    // The ad control listens beside the button's own click (its click block), across refreshes.
    auto& clicks = hub->_buttonBuild->onClick;
    const size_t listening = clicks.Count();
    EXPECT_EQ(listening, 2u) << "the button's own click and the ad control's";
    button->ToChekedBuy(10);
    EXPECT_EQ(clicks.Count(), listening) << "a refresh replaces only the button's own click";
    // No ad service runs here, so the request fails at once; either way the video closes unrewarded.
    button->OnClicked(true);
    EXPECT_EQ(clicks.Count(), listening - 1) << "pressed: no second request, and the ad control still listens";
    velkora::VelkoraAdvertising::OnAdClosed().Invoke(velkora::AdType::RewardedVideo);
    Idle(0.1);
    EXPECT_EQ(clicks.Count(), listening) << "closed without reward: the offer is back";
    EXPECT_EQ(hub->Find("Bakery")->State(), swarmline::meta::Builnding::State::Active);
    EXPECT_EQ(Saves::Diamond().Value(), 10);

    // With the no-ads purchase the same shortfall cannot build at all, not even by a stray press.
    Saves::PurchaseNoAds().SetValue(1);
    Enter();
    button = hub->_buildButton;
    EXPECT_FALSE(hub->_buttonBuild->interactable);
    EXPECT_FALSE(button->_rewardedAdsAbilityControl->Enabled());
    EXPECT_EQ(button->Text()->text, "10/40");
    button->OnClicked(false);
    Idle(0.5);
    EXPECT_EQ(hub->Find("Bakery")->State(), swarmline::meta::Builnding::State::Active)
        << "no build without the diamonds";
    EXPECT_EQ(Saves::Diamond().Value(), 10);
}

TEST_F(LocationScene, TheMapsThreeOpeningsAndTheirWaysOut) {
    Saves::BuildTutorial().SetValue(6);
    // The fade that the boot scene keeps over every scene.
    auto& fade = engine::GameObject::Create("Fade");
    engine::GameObject::Create("Veil", &fade.transform()).Add<engine::ui::CanvasGroup>().alpha = 0;
    fade.Add<TransitionPanel>().ease = engine::Curve::Linear(0, 0, 1, 1);
    int attackLoads = 0;
    engine::SceneManager::Register(3, "Attack", [&] { ++attackLoads; });
    std::vector<std::string> emitted;
    int tag = 0;
    for (const char* name : {"START_ASYNC_LOAD_META_ATTACK", "ON_OPEN_SHIP_ATTACK", "CLICK_CLOSE_ROOM"})
        EventManager::StartListening(
            name, EventManager::Handler::Free(&tag, [&, name](const Payload&) { emitted.push_back(name); }));
    int interstitials = 0;
    engine::Log::SetSink([&](engine::LogLevel, std::string_view line) {
        // No ad service runs here: an interstitial asked for reports that it cannot show.
        if (line.find(velkora::VelkoraAdvertising::ADVERTISING_NOT_INITIALISED_MESSAGE) != std::string_view::npos)
            ++interstitials;
    });
    auto lands = [] {
        auto stored = Serializer::Load<LandsSaveData>("WORLD_LANDS_SAVES");
        return stored ? std::vector<int>(stored->states.begin(), stored->states.begin() + 3) : std::vector<int>{};
    };

    // Won: the first open land is seized once the fade has cleared; back asks for an interstitial.
    LandsSaveData saved;
    saved.states.assign(20, 0);
    saved.states[0] = 3;
    saved.states[1] = 1;
    Serializer::Save("WORLD_LANDS_SAVES", saved);
    LocationController::IsAttack = LocationController::IsAttackWin = true;
    Enter();
    auto* map = FindMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->Mode(), TypeDataSetOpening::WON);
    EXPECT_EQ(Saves::CountOpenWorldMap().Value(), 1);
    Idle(1.6);
    EXPECT_EQ(lands(), (std::vector<int>{3, 3, 1}));
    EXPECT_EQ(map->_mapUSA->n, 2);
    Tap(ButtonCentre(ModeButton<Won>(map)));
    EXPECT_EQ(UI::Instance()->CurrentPanelId(), LOCATION);
    EXPECT_EQ(interstitials, 1);

    // Simple: back asks for none; the debug switch starts every opening from a fresh record.
    map->_cleareSaveOnStartDebug = true;
    hub->OnClickWorldMapButton();
    Idle(0.5);
    EXPECT_EQ(map->Mode(), TypeDataSetOpening::SIMPLE_OPEN);
    EXPECT_EQ(Saves::CountOpenWorldMap().Value(), 2);
    EXPECT_EQ(lands(), (std::vector<int>{1, 0, 0}));
    Tap(ButtonCentre(ModeButton<Simple>(map)));
    EXPECT_EQ(interstitials, 1);
    map->_cleareSaveOnStartDebug = false;

    // Attack: 1.8 s of map, then the fade (0.3 s late, 0.2 s long) covers the screen and the attack
    // scene loads; the leave button is dead from the departure on.
    auto* back = hub->_buttonBack->GetComponent<BackMetaGame>();
    EventManager::EmitEvent("ON_CLICK_SHIP_ATTACK");
    back->OnClick();
    OpenWorldMap(TypeDataSetOpening::ATTACK, hub->locationController);
    Idle(2.2);
    // The zoom has brought the attacked land to where the map's middle was (its last frame is not
    // applied, so nearly).
    auto* zoom = map->_mapCameraAnim;
    EXPECT_NEAR(zoom->startPos.x, 540, 1);
    EXPECT_NEAR(zoom->startPos.y, 960 + 60, 1);
    const engine::Vec2 land =
        map->_mapUSA->activeState->GetComponent<engine::ui::RectTransform>()->CanvasBounds().Center();
    EXPECT_NEAR(land.x, zoom->startPos.x, 6);
    EXPECT_NEAR(land.y, zoom->startPos.y, 6);
    EXPECT_TRUE(emitted.empty()) << "the load waits for the fade: " << (emitted.empty() ? "" : emitted.front());
    Idle(0.4);
    EXPECT_EQ(emitted, (std::vector<std::string>{"START_ASYNC_LOAD_META_ATTACK", "ON_OPEN_SHIP_ATTACK"}));
    Idle(0.5);
    EXPECT_EQ(attackLoads, 1);
    EXPECT_EQ(levelLoads, 0);
    EXPECT_EQ(Saves::CountOpenWorldMap().Value(), 3);
    engine::Log::SetSink(nullptr);
}

// The testers' "Fill the town" sits in the town itself, where the buildings hear it.
TEST_F(LocationScene, TheTownsTestersCardFillsEveryBuilding) {
    Saves::BuildTutorial().SetValue(6);
    Enter();
    BuildingController& controller = *hub->Find("Cottage")->_buildingController;
    ASSERT_TRUE(controller.IsComplete());
    EXPECT_LT(controller.Count(), controller.MaxPedestrian());
    swarmline::CustomDebug* card = nullptr;
    for (const auto& root : engine::SceneManager::Active().Roots())
        if (!card) card = root->GetComponentInChildren<swarmline::CustomDebug>(true);
    ASSERT_NE(card, nullptr);
    card->FillingMeta();
    EXPECT_EQ(controller.Count(), controller.MaxPedestrian());
}

TEST_F(LocationScene, ABuildingsCounterItsSendAndItsWalkersKeepTheirRules) {
    Saves::BuildTutorial().SetValue(6);
    Enter();
    std::vector<std::string> emitted;
    int tag = 0;
    for (const char* name : {"DEACTIVE_META", "START_PEDESTRIAN_RUN", "STOP_PEDESTRIAN_RUN"})
        EventManager::StartListening(
            name, EventManager::Handler::Free(&tag, [&, name](const Payload&) { emitted.push_back(name); }));
    BuildingComponent* cottage = hub->Find("Cottage");
    ASSERT_NE(cottage, nullptr);
    BuildingController& controller = *cottage->_buildingController;
    ASSERT_TRUE(controller.IsComplete());
    EXPECT_GT(cottage->transform().Find("Body")->LocalScale().y, 0.9f) << "a restored building stands";
    auto* ui = controller.WorldBuildingUI();
    ASSERT_NE(ui, nullptr);

    // The counter hides while the count is below the share; a full ship greys it, its return blackens it.
    controller.production.Fill();
    hub->PercentFullBuild = 110;
    Idle(0.05);
    EXPECT_FALSE(controller.WorldBuilding()->ActiveSelf());
    hub->PercentFullBuild = 30;
    controller.WorldBuilding()->SetActive(true);  // as at its next production step
    Idle(0.05);
    engine::Animator& counterAnimator = *ui->AnimatorBuild();
    EXPECT_TRUE(counterAnimator.GetCurrentStateInfo().IsName("Play")) << "the counter floats";
    EventManager::EmitEvent("DEACTIVE_META");
    EXPECT_EQ(ui->CounterText()->color.r, 0.5f);
    EXPECT_TRUE(controller._offButton->ActiveSelf());
    Idle(0.4);
    EXPECT_TRUE(counterAnimator.GetCurrentStateInfo().IsName("Inactive")) << "and sinks while the ship is full";
    EventManager::EmitEvent("ACTIVE_META");
    EXPECT_EQ(ui->CounterText()->color.r, 0.f);
    EXPECT_FALSE(controller._offButton->ActiveSelf());
    Idle(0.4);
    EXPECT_TRUE(counterAnimator.GetCurrentStateInfo().IsName("Play"));
    // A ship that fills and sails within a frame leaves the counter floating: the latest look wins.
    EventManager::EmitEvent("DEACTIVE_META");
    EventManager::EmitEvent("ACTIVE_META");
    Idle(0.6);
    EXPECT_TRUE(counterAnimator.GetCurrentStateInfo().IsName("Play"));
    emitted.clear();

    // Four seats left and ten waiting: four walk, six stay; the seats are then exactly taken.
    ASSERT_NE(PedestrianPool::instance, nullptr);
    const int created = PedestrianPool::instance->Created();  // the decor's walkers
    hub->CurrentShipPasssengers = hub->ShipController()->MaxPassengers() - 4;
    controller.ToGoToTheShip();
    EXPECT_EQ(controller.Count(), 6);
    EXPECT_EQ(hub->CurrentShipPasssengers, hub->ShipController()->MaxPassengers());
    EXPECT_EQ(emitted, (std::vector<std::string>{"DEACTIVE_META", "START_PEDESTRIAN_RUN"}));
    controller.ToGoToTheShip();  // no seat is left: nobody goes
    EXPECT_EQ(controller.Count(), 6);

    // The four walk the route one after another and board; the running loop stops once, at the last.
    Idle(0.1);
    EXPECT_EQ(hub->RunningGroups(), 1);
    Idle(6);
    EXPECT_EQ(emitted, (std::vector<std::string>{"DEACTIVE_META", "START_PEDESTRIAN_RUN", "STOP_PEDESTRIAN_RUN"}));
    EXPECT_EQ(hub->ShipController()->CurrentPassengers(), 4);
    EXPECT_EQ(hub->RunningGroups(), 0);
    EXPECT_EQ(PedestrianPool::instance->Created(), created + 4);
    // The next six reuse the four that boarded and make two more.
    hub->CurrentShipPasssengers = 4;
    controller.ToGoToTheShip();
    Idle(1);
    EXPECT_EQ(PedestrianPool::instance->Created(), created + 6);

    // The in-world interface grows with the zoom from size 40 on.
    engine::render::Camera::Main()->orthographicSize = 40;
    Idle(0.05);
    EXPECT_NEAR(ui->transform().LocalScale().x, 1.55f, 1e-4f);
}

TEST_F(LocationScene, SheepStandStillWhileTheTownIsScaled) {
    Saves::BuildTutorial().SetValue(6);
    Enter();
    Sheep* sheep = nullptr;
    for (const auto& root : engine::SceneManager::Active().Roots())
        if (!sheep) sheep = root->GetComponentInChildren<Sheep>();
    ASSERT_NE(sheep, nullptr);
    engine::Transform& town = *sheep->transform().Parent();
    town.SetLocalScale(engine::Vec3{2});
    const engine::Vec3 at = sheep->transform().Position();
    Idle(1);
    EXPECT_EQ(sheep->transform().Position(), at) << "frozen while scaled";
    town.SetLocalScale(engine::Vec3{1});
    Idle(3);
    EXPECT_NE(sheep->transform().Position(), at) << "grazing again at unit scale";
}

TEST_F(LocationScene, TheTownSpeaksThePlayersLanguage) {
    engine::Localization::Source().LoadTable(
        "Key\tEnglish\tGerman\n"
        "MAP\tMAP\tKARTE\n"
        "BACK\tBACK\tZURÜCK\n"
        "BUILD\tBUILD\tBAUEN\n"
        "SHIP_FILL\tSHIP {0}%\tSCHIFF {0} %\n");
    ASSERT_TRUE(engine::Localization::SetCurrentLanguage("German"));
    Enter();
    auto caption = [](engine::ui::Button* b) {
        return b->gameObject().GetComponentInChildren<engine::ui::Text>()->text;
    };
    EXPECT_EQ(caption(hub->_buttonMap), "KARTE");
    // The new player's town hides these until the tutorial lets them show; they read German once shown.
    for (engine::ui::Button* b : {hub->_buttonBack, hub->_buttonBuild}) b->gameObject().SetActive(true);
    EXPECT_EQ(caption(hub->_buttonBack), "ZURÜCK");
    EXPECT_EQ(caption(hub->_buttonBuild), "BAUEN");
    EXPECT_EQ(hub->_shipText->text, "SCHIFF 0 %");
    engine::Localization::Reset();
}

// The camera's second tap handler: it sends a building built in this visit through its own send, and
// builds nothing and sails nothing by itself.
TEST_F(LocationScene, TheSecondTapHandlerTakesOnlyTheTownsOwnWays) {
    Saves::BuildTutorial().SetValue(6);
    Saves::Diamond().SetValue(0);
    Enter();
    auto* handler = engine::render::Camera::Main()->GetComponent<OnMouseClick>();
    ASSERT_NE(handler, nullptr) << "placed on the town's camera";
    hub->cameraController->SetEnabled(false);  // the first handler takes no part here
    BuildingComponent* cottage = hub->Find("Cottage");
    ASSERT_NE(cottage, nullptr);
    BuildingController& controller = *cottage->_buildingController;
    cottage->_builnding->state = Builnding::State::Open;  // as when built in this visit
    controller.production.Fill();
    Idle(0.1);
    const int count = controller.Count();
    ASSERT_GT(count, 0);
    const engine::Vec2 at = OnScreen(cottage->transform().Position() + engine::Vec3(0, 3, 0));

    // A long press is no tap.
    for (double t = 0; t < 0.3; t += 1.0 / 60) Step(at);
    Idle(0.1);
    EXPECT_EQ(controller.Count(), count);

    // A tap sends them: they leave the building, take their seats and board.
    Tap(at);
    EXPECT_EQ(controller.Count(), 0);
    EXPECT_EQ(hub->CurrentShipPasssengers, count);
    Idle(6);
    EXPECT_EQ(hub->ShipController()->CurrentPassengers(), count);

    // A locked plot stays locked and the diamonds stay.
    BuildingComponent* locked = nullptr;
    for (BuildingComponent* b : hub->buildings)
        if (b->_builnding->state == Builnding::State::Inactive && b->gameObject().ActiveInHierarchy()) locked = b;
    ASSERT_NE(locked, nullptr);
    Tap(OnScreen(locked->transform().Position() + engine::Vec3(0, 1, 0)));
    Idle(0.2);
    EXPECT_EQ(locked->_builnding->state, Builnding::State::Inactive);
    EXPECT_FALSE(locked->_buildingController->IsComplete());

    // A ship that is not full does not sail.
    Tap(OnScreen(hub->ShipController()->transform().Position() + engine::Vec3(0, 2, 0)));
    Idle(0.5);
    EXPECT_FALSE(hub->ShipController()->IsAttack());
    EXPECT_FALSE(hub->ShipController()->Animation()->animations[0]->GetCurrentStateInfo().IsName("Depart"));
    EXPECT_EQ(NewErrors(), 0);
}

// The testers' keys of the town and its map, which every build keeps.
TEST_F(LocationScene, TheTestersKeysFillTheTownShowTheAttackAndStartTheMapAfresh) {
    Saves::BuildTutorial().SetValue(6);
    Enter();
    auto press = [&](engine::Key key) {
        engine::Input::BeginFrame();
        engine::Input::FeedKey(key, true);
        Frame();
        engine::Input::BeginFrame();
        engine::Input::FeedKey(key, false);
        Frame();
    };
    BuildingComponent* cottage = hub->Find("Cottage");
    ASSERT_TRUE(cottage->_buildingController->IsComplete());
    ASSERT_LT(cottage->_buildingController->Count(), cottage->_buildingController->MaxPedestrian());
    press(engine::Key::M);
    EXPECT_EQ(cottage->_buildingController->Count(), cottage->_buildingController->MaxPedestrian());

    ASSERT_FALSE(hub->_buttonAttack->gameObject().ActiveSelf());
    press(engine::Key::S);
    EXPECT_TRUE(hub->_buttonAttack->gameObject().ActiveSelf()) << "whatever the ship holds";

    // The map: a land seized, then the fresh-start switch; the next opening starts from the first land.
    hub->OnClickWorldMapButton();
    Idle(0.3);
    WorldMapManager* map = FindMap();
    ASSERT_NE(map, nullptr);
    press(engine::Key::O);
    EXPECT_EQ(map->_saveComponent->GetLastIDSeizedLand(), 0);
    press(engine::Key::C);
    EXPECT_TRUE(map->_cleareSaveOnStartDebug);
    map->OnClickBackButton();
    Idle(0.3);
    hub->OnClickWorldMapButton();
    Idle(0.3);
    EXPECT_EQ(map->_saveComponent->GetLastIDSeizedLand(), -1);
    EXPECT_EQ(map->_saveComponent->GetNextIDToSeizeland(), 0);
    EXPECT_EQ(NewErrors(), 0);
}
