/*
 * Opens the town scene, credits the time away and handles leaving for the level scene.
 * LocationController prepares the diamonds, light and camera, then passes the location to its
 * LocationComponent and, after a won attack, opens the world map on the first frame.
 * LocationManager does its crediting once, on creation. BackMetaGame blinks the tutorial finger
 * and turns a tap on the back button into events, the last of which LocationController listens
 * for. The two share no pointers, only events and saved values.
 */
#include "meta/location/LocationController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "foundation/analytics/EventsAnalytics.h"
#include "foundation/events/EventManager.h"
#include "foundation/flow/TransitionPanel.h"
#include "foundation/saves/Saves.h"
#include "meta/location/MetaGame.h"
#include "meta/worldmap/WorldMap.h"
#include "platform/WallClock.h"

namespace swarmline::meta {

// ---- LocationController ----

void LocationController::EnableRenderMainGame() {
    // The ambient light belongs to the current render settings, not to this object, so each of
    // these two methods must set its own value along with the button.
    if (_backButton) _backButton->SetActive(false);
    engine::render::RenderSettings::Current().ambient = {1, 1, 1, 1};
}

void LocationController::EnableRenderBuildGame() {
    if (_backButton) _backButton->SetActive(true);
    engine::render::RenderSettings::Current().ambient = AMBIENT_SKY_COLOR;
}

void LocationController::OnBackButtonClick() {
    // One leave: the level scene is loaded once, whatever repeats the request during the fade.
    if (_leaving) return;
    _leaving = true;
    // The light goes back to white inside the callback, together with the scene load, so the town
    // keeps its own light until then. Without a transition panel the same steps run immediately.
    auto load = [] {
        engine::render::RenderSettings::Current().ambient = {1, 1, 1, 1};
        engine::SceneManager::Load(kLevelScene);
    };
    if (auto* panel = TransitionPanel::Instance())
        panel->Open(0, 0.2f, load);
    else
        load();
}

// Raises the diamonds to 40 as long as the location has not been opened: 15 becomes 40, while 55
// is left alone.
void LocationController::CheckSaveDiamond() {
    if (Saves::LocationBuildOpen().Value() <= 0 && Saves::Diamond().Value() < 40) Saves::Diamond().SetValue(40);
}

void LocationController::OnEnabled() {
    // Has to run before LocationBuildOpen is set to 1 below, since that value switches the top-up
    // off.
    CheckSaveDiamond();
    if (_backButton) _backButton->SetActive(true);
    Saves::LocationBuildOpen().SetValue(1);
    // Each listener added here has its match in OnDisabled; a new one needs both, or it stays
    // registered after the component is disabled.
    EventManager::StartListening("CLICK_CLOSE_ROOM", this, &LocationController::OnClickCloseRoom);
    EventManager::StartListening("ON_OPEN_SHIP_ATTACK", this, &LocationController::OnOpenShipAttack);
    EventManager::StartListening("ON_CLOSE_SHIP_ATTACK", this, &LocationController::OnCloseShipAttack);
    EventManager::StartListening("ON_OPEN_WORLD_MAP", this, &LocationController::OnOpenWorldMap);
}

void LocationController::OnDisabled() {
    EventManager::StopListening("CLICK_CLOSE_ROOM", this, &LocationController::OnClickCloseRoom);
    EventManager::StopListening("ON_OPEN_SHIP_ATTACK", this, &LocationController::OnOpenShipAttack);
    EventManager::StopListening("ON_CLOSE_SHIP_ATTACK", this, &LocationController::OnCloseShipAttack);
    EventManager::StopListening("ON_OPEN_WORLD_MAP", this, &LocationController::OnOpenWorldMap);
}

// Does nothing beyond the light when the component or the location is not set. The camera must
// already have been looked up, because CreateLocation adjusts its field of view.
void LocationController::Init() {
    engine::render::RenderSettings::Current().ambient = AMBIENT_SKY_COLOR;
    if (_locationComponent && _location)
        _locationComponent->CreateLocation(_camera, _guiCamera, *_location, false, false);
}

void LocationController::OnStart() {
    _camera = gameObject().GetComponentInChildren<engine::render::Camera>(true);
    // The screen canvas draws without a camera of its own.
    _guiCamera = nullptr;
    Init();
    CheckSaveDiamond();
    if (auto* panel = TransitionPanel::Instance()) panel->Close(0, 0.2f);
    // The map opens only for an attack that was also won. Both flags are cleared straight after
    // reading, so the result, won or lost, counts for one visit and does not carry over to the
    // next.
    _openWonMap = IsAttack && IsAttackWin;
    IsAttack = IsAttackWin = false;
}

void LocationController::OnFrame() {
    // The panel manager opens the location's panel as it starts; the map of a won attack goes on top.
    if (!_openWonMap) return;
    // Lowered before the call so that the map is opened once and not on every frame.
    _openWonMap = false;
    OpenWorldMap(TypeDataSetOpening::WON, this);
}

// ---- LocationManager ----

void LocationManager::OnCreated() {
    // The credit comes before IsSave is raised, and IsSave is raised even when there are no
    // locations to credit.
    if (_locations) CreditTimeAway(*_locations, platform::WallClock().LocalSeconds());
    IsSave = true;
}

// ---- BackMetaGame ----

void BackMetaGame::OnEnabled() {
    // Only the attack flag is reset on enabling. _left is not, so after one exit further taps stay
    // ignored even if the component is enabled again.
    _wasStartLoadMetaAttackScene = false;
    EventManager::StartListening("START_ASYNC_LOAD_META_ATTACK", this, &BackMetaGame::OnStartLoadLevel);
    EventManager::StartListening("ON_CLICK_SHIP_ATTACK", this, &BackMetaGame::OnStartLoadLevel);
    EventManager::StartListening("ON_CLOSE_WORLD_MAP", this, &BackMetaGame::OnExitWorldMap);
    if (_tutorialFinger) _tutorialFinger->SetActive(false);
    _timerTutorial = engine::Time::Now();
}

void BackMetaGame::OnDisabled() {
    EventManager::StopListening("START_ASYNC_LOAD_META_ATTACK", this, &BackMetaGame::OnStartLoadLevel);
    EventManager::StopListening("ON_CLICK_SHIP_ATTACK", this, &BackMetaGame::OnStartLoadLevel);
    EventManager::StopListening("ON_CLOSE_WORLD_MAP", this, &BackMetaGame::OnExitWorldMap);
}

void BackMetaGame::OnFrame() {
    if (!_tutorialFinger || Saves::BuildTutorial().Value() != 2) return;
    // 3 s shown, 5 s hidden, starting hidden.
    const bool shown = _tutorialFinger->ActiveSelf();
    // The limit depends on the present state, and the clock restarts at each change. Enabled at
    // second 10, the finger appears just after 15, disappears just after 18 and returns after 23.
    if (engine::Time::Now() - _timerTutorial > (shown ? TIMER_TUTORIAL_SHOW : TIMER_TUTORIAL_HIDE)) {
        _tutorialFinger->SetActive(!shown);
        _timerTutorial = engine::Time::Now();
    }
}

void BackMetaGame::OnClick() {
    // Ignored from the attack tap on, so the level scene is never loaded over the attack scene; and
    // once the player has left.
    if (_wasStartLoadMetaAttackScene || _left) return;
    _left = true;
    // Moving the tutorial from step 2 to 3 also stops the blinking, since OnFrame acts only at
    // step 2.
    if (Saves::BuildTutorial().Value() == 2) Saves::BuildTutorial().SetValue(3);
    auto* hub = MetaGameController::Instance();
    // Without a hub the exit is still reported, with zeros for the three counts.
    analytics::EventsAnalytics::AnalyticsEventBuildingExit(std::to_string(hub ? hub->AnalyticsBuilding : 0),
                                                           std::to_string(hub ? hub->AnalyticsAttack : 0),
                                                           std::to_string(hub ? hub->AnalyticsCollect : 0));
    Saves::DiamondSquade().SetValue(0);
    // The save is requested before the room is closed, so that it does not come after the request
    // that starts the leave.
    EventManager::EmitEvent("SAVE_DATA_LOCATION");
    EventManager::EmitEvent("CLICK_CLOSE_ROOM");
}

// Covers leaving without the back button: the finger step is finished here too, and a step already
// moved on by OnClick is left untouched.
void BackMetaGame::OnDestroyed() {
    if (Saves::BuildTutorial().Value() == 2) Saves::BuildTutorial().SetValue(3);
}

}  // namespace swarmline::meta
