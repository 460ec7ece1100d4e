/*
 * Drives the ship's cycle in the location: walkers board until the ship is full, fullness stores
 * the attack flag and is announced through the hub, the hub's attack signal sends the ship off,
 * and a timer makes it ready again. ShipModel holds the counts, which the controller carries to
 * the UI and the hub. Ships plays the animations on the same object and reports the arrival as an
 * event, which brings the world UI back. Either the timer or the exit handler ends a departure,
 * whichever comes first.
 */
#include "meta/ship/ShipController.h"

#include <algorithm>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventManager.h"
#include "foundation/objectfiles/Serializer.h"
#include "foundation/saves/Saves.h"
#include "foundation/sound/SoundEvents.h"
#include "foundation/sound/SoundSystem.h"
#include "foundation/timers/FunctionTimer.h"
#include "meta/camera/CameraControllerMetaGame.h"
#include "meta/location/MetaGame.h"

namespace swarmline::meta {
namespace {

void Show(engine::Ref<engine::GameObject>& o, bool shown) {
    if (o && o->ActiveSelf() != shown) o->SetActive(shown);
}

void Bell() {
    if (auto* s = sound::SoundSystem::Instance()) s->PlayOneShot(sound::SoundEvents::META_BUILD_SHIP_BELL, nullptr);
}

}  // namespace

void ShipController::SetLayerBuiildings(engine::Transform& parent, int layer) {
    parent.gameObject().SetLayerRecursively(layer);
}

void ShipController::OnCreated() {
    model.maxLevelShip = _maxLevelShip;
    model.UpdateCapacity();
}

void ShipController::OnStart() {
    EventManager::StartListening("SAVE_DATA_LOCATION", this, &ShipController::OnExitMeta);
    EventManager::StartListening("SHIP_ARRIVED", this, &ShipController::OnShipArrived);
    _ships = GetComponent<Ships>();
    if (auto* hub = MetaGameController::Instance()) {
        hub->OnShipAttack.Add(this, &ShipController::ShipAttack);
        // Remembers that the handler was added, so that OnExitMeta and OnDestroyed together remove
        // it once.
        _subscribed = true;
    }
    if (_textShip) _textShip->SetText("0%");
    _fill = 0;
    LoadData();
    if (Saves::BuildTutorial().Value() == 5 && model.IsFull()) MoveCameraToShip();
}

void ShipController::OnDestroyed() {
    EventManager::StopListening("SAVE_DATA_LOCATION", this, &ShipController::OnExitMeta);
    EventManager::StopListening("SHIP_ARRIVED", this, &ShipController::OnShipArrived);
    if (auto* hub = MetaGameController::Instance(); hub && _subscribed)
        hub->OnShipAttack.Remove(this, &ShipController::ShipAttack);
    SaveData();
}

void ShipController::MoveCameraToShip() {
    if (!_cameraControllerMetaGame)
        if (auto* camera = engine::render::Camera::Main())
            _cameraControllerMetaGame = camera->GetComponentInParent<CameraControllerMetaGame>();
    if (!_cameraControllerMetaGame) return;
    const engine::GameObject* target = _shipRootMove ? _shipRootMove.Get() : &gameObject();
    _cameraControllerMetaGame->ToMoveCameraOfObject(target->transform().Position());
    _cameraControllerMetaGame->ToScaleCameraOfObject(CAMERA_SIZE_SHIP);
}

void ShipController::UpdatePassengers() {
    // The cast cuts the fraction off, so 59 of 60 reads 98% and 100% appears only on a full ship.
    const int percent = static_cast<int>(model.Fill() * 100);
    if (_textShip) _textShip->SetText(std::to_string(percent) + "%");
}

// Loading tells the hub's listeners before the tutorial starts, boarding tells them after it. Both
// store the attack flag, from which LoadData restores a full ship.
void ShipController::FullReaction(bool callbackFirst) {
    auto* hub = MetaGameController::Instance();
    if (callbackFirst && hub) hub->OnFullShip.Invoke();
    ToTutorialActivate();
    if (!callbackFirst && hub) hub->OnFullShip.Invoke();
    Saves::AttackShip().SetValue(1);
    Show(_maxPassengersImage, true);
    if (_panelWhite) _panelWhite->alpha = 0;
}

void ShipController::AddPassengers(int countPassengers) {
    // Taken before boarding, so that the reaction runs once per filling and not again for walkers
    // who reach a ship already full.
    const bool wasFull = model.IsFull();
    model.Board(countPassengers);
    if (_ships) _ships->Bounce();
    UpdatePassengers();
    if (model.IsFull() && !wasFull) FullReaction(false);
}

void ShipController::LoadData() {
    model.maxLevelShip = _maxLevelShip;
    // The capacity has to be current before model.Load, which clamps the count to it or fills the
    // ship up to it.
    model.UpdateCapacity();
    const auto record = Serializer::Load<BuildingSaveData>(gameObject().Name());
    if (!record) return;
    _saveData = *record;
    model.Load(record, Saves::AttackShip().Value() == 1);
    if (auto* hub = MetaGameController::Instance()) {
        hub->CurrentShipPasssengers = model.Arrived();
        hub->UpdatePasssengers();
    }
    // Sets the eased value straight to the target, so a loaded ship shows its bar at once instead
    // of growing from zero.
    _fill = model.Fill();
    UpdatePassengers();
    if (model.IsFull()) FullReaction(true);
}

void ShipController::SaveData() {
    auto* hub = MetaGameController::Instance();
    // The stored count is the hub's, not the model's. It is 0 while the ship is away or when there
    // is no hub.
    _saveData.CurrentPedestrian = model.IsAttack() || !hub ? 0 : hub->CurrentShipPasssengers;
    Serializer::Save(gameObject().Name(), _saveData);
}

void ShipController::DeleteData() { Serializer::Delete(gameObject().Name()); }

void ShipController::HideUIShip() { Show(_uiShip, false); }

void ShipController::OnShipArrived(const Payload&) { Show(_uiShip, true); }

void ShipController::ToTutorialActivate() {
    if (Saves::BuildTutorial().Value() != 5) return;
    auto* hub = MetaGameController::Instance();
    if (hub) hub->ToFadeImage();
    _timeUpdateTutorial = engine::Time::Now();
    if (hub && hub->cameraController) hub->cameraController->SetTutorialCamera(true);
    SetLayerBuiildings(transform(), CameraControllerMetaGame::kLayerTutorial);
    MoveCameraToShip();
    // The timer can fire after this object is gone, so the callback tests the reference before it
    // touches any member.
    auto self = engine::Ref<engine::GameObject>(gameObject());
    FunctionTimer::Create(
        *gameObject().GetScene(),
        [this, self] {
            // The tutorial may have moved on during the 0.7 seconds, in which case the finger and
            // the text stay hidden.
            if (!self || Saves::BuildTutorial().Value() >= 6) return;
            Show(_fingerTutorial, true);
            Show(_textTutorial, true);
        },
        0.7f, "CloseMeta");
}

void ShipController::ShipAttack() {
    Bell();
    EventManager::EmitEvent("ON_CLICK_SHIP_ATTACK");
    if (_ships) _ships->Departure();
    if (_panelWhite) _panelWhite->alpha = 1;
    Show(_maxPassengersImage, false);
    HideUIShip();
    _isAttack = true;
    // Has to come before SaveData: it marks the ship as away, which makes the record store 0
    // passengers. It also raises the ship level, so the next filling already uses the larger
    // capacity.
    model.Depart();
    if (auto* hub = MetaGameController::Instance()) hub->CurrentShipPasssengers = 0;
    SaveData();
    auto self = engine::Ref<engine::GameObject>(gameObject());
    FunctionTimer::Create(
        *gameObject().GetScene(),
        [this, self] {
            if (!self) return;
            _isAttack = false;
            // The ship is ready and the hub's count is 0 before ACTIVE_META goes out, so its
            // listeners meet an empty ship that takes reservations again.
            model.Return();
            if (auto* hub = MetaGameController::Instance()) hub->CurrentShipPasssengers = 0;
            EventManager::EmitEvent("ACTIVE_META");
            if (auto* hub = MetaGameController::Instance()) hub->UpdatePasssengers();
            UpdatePassengers();
        },
        DURATION_ATTACK, "ShipAttack");
}

void ShipController::OnExitMeta(const Payload&) {
    auto* hub = MetaGameController::Instance();
    // Leaving during the attack wait finishes the return here, because the timer that would have
    // done it is stopped below. Without this the ship would stay away and refuse reservations.
    if (model.IsAttack()) {
        model.Return();
        if (hub) {
            hub->CurrentShipPasssengers = 0;
            hub->UpdatePasssengers();
        }
        UpdatePassengers();
    }
    FunctionTimer::StopAllTimersWithName("ShipAttack");
    SaveData();
    if (hub && _subscribed) {
        hub->OnShipAttack.Remove(this, &ShipController::ShipAttack);
        _subscribed = false;
    }
}

void ShipController::OnFrame() {
    // Each frame closes a tenth of the remaining gap: towards 0.5 from 0 the bar goes to 0.05,
    // then 0.095.
    _fill += (model.Fill() - _fill) * 0.1f;
    if (_progressBarShip) {
        _progressBarShip->transform().SetLocalScale({std::max(_fill, 0.02f), 1, 1});
        const engine::Vec3 p = _progressBarShip->transform().LocalPosition();
        // Scaling alone would shrink the bar around its origin, so it is also shifted along x: by
        // -1.5 at half fill, by 0 when full.
        _progressBarShip->transform().SetLocalPosition({(_fill - 1) * 3.f, p.y, p.z});
    }
    // The ship's tutorial keeps the camera on the ship while the tutorial building's walkers fill it.
    if (Saves::BuildTutorial().Value() == 5 && engine::Time::Now() - _timeUpdateTutorial > kTutorialFraming) {
        // Restarts the interval, so the camera is framed again every half second and not on each
        // frame.
        _timeUpdateTutorial = engine::Time::Now();
        MoveCameraToShip();
    }
}

// ---- Ships ----

void Ships::OnEnabled() {
    EventManager::StartListening("ON_CLOSE_WORLD_MAP", this, &Ships::CloseLocation);
    EventManager::StartListening("ON_OPEN_WORLD_MAP", this, &Ships::OnOpenWorldMap);
    EventManager::StartListening("ON_CLOSE_SHIP_ATTACK", this, &Ships::BreakBell);
    EventManager::StartListening("CLICK_CLOSE_ROOM", this, &Ships::BreakBell);
}

void Ships::OnDisabled() {
    EventManager::StopListening("ON_CLOSE_WORLD_MAP", this, &Ships::CloseLocation);
    EventManager::StopListening("ON_OPEN_WORLD_MAP", this, &Ships::OnOpenWorldMap);
    EventManager::StopListening("ON_CLOSE_SHIP_ATTACK", this, &Ships::BreakBell);
    EventManager::StopListening("CLICK_CLOSE_ROOM", this, &Ships::BreakBell);
}

void Ships::Departure() {
    if (!Main()) return;
    // Clears an arrival trigger that has not been used yet, so it cannot bring the ship back in
    // after the departure.
    Main()->ResetTrigger("Arrive");
    Main()->SetTrigger("Depart");
}

void Ships::Bounce() {
    const double now = engine::Time::Now();
    // Walkers arriving within a tenth of a second share one bounce. The initial -1 means none has
    // happened yet, so the first one passes.
    if (_timeBounce >= 0 && now - _timeBounce <= DURATION_BOUNCE) return;
    _timeBounce = now;
    if (Main()) Main()->SetTrigger("Bounce");
}

void Ships::AwayAtSea() {
    if (Main()) Main()->Play("Away");
    // The world UI stays hidden until SHIP_ARRIVED shows it again.
    if (auto* controller = GetComponent<ShipController>()) controller->HideUIShip();
}

void Ships::CloseLocation(const Payload&) {
    if (Main()) Main()->SetTrigger("Arrive");
    // The bell and the arrival event wait equally long but run apart, so BreakBell can silence the
    // bell while the ship still arrives and its UI returns.
    FunctionTimer::Create(
        *gameObject().GetScene(), [] { Bell(); }, kArrive, SOUD_BELL);
    // A second closing restarts the wait, so one arrival is reported and not two.
    StopRoutine(_arrive);
    _arrive = StartRoutine(Arrived());
}

engine::Routine Ships::Arrived() {
    co_await engine::Seconds(kArrive);
    EventManager::EmitEvent("SHIP_ARRIVED");
}

void Ships::OnOpenWorldMap(const Payload&) {
    // Opening the map before the ship is in cancels the pending arrival as well as the bell.
    StopRoutine(_arrive);
    FunctionTimer::StopFirstTimerWithName(SOUD_BELL);
}

void Ships::BreakBell(const Payload&) { FunctionTimer::StopFirstTimerWithName(SOUD_BELL); }

}  // namespace swarmline::meta
