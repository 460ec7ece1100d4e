/*
 * Runs the people counter of one building: production works out the numbers, and this code draws
 * them, saves them and sends people to the ship. BuildingComponent writes the limits and then
 * calls Build or Completed; from there OnFrame steps production on engine time until it is full,
 * and ToGoToTheShip takes people out so that counting can go on. The hub's percentage and the
 * tutorial step decide whether the counter is hidden, and OnFrame asks again each time. The record
 * is saved on SAVE_DATA_LOCATION, after a trip and on destruction.
 */
#include "meta/buildings/BuildingController.h"

#include <algorithm>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventManager.h"
#include "foundation/objectfiles/Serializer.h"
#include "foundation/saves/Saves.h"
#include "meta/buildings/Builnding.h"
#include "meta/buildings/WorldBuildingUI.h"
#include "meta/camera/CameraControllerMetaGame.h"
#include "meta/location/MetaGame.h"
#include "meta/ship/ShipController.h"
#include "platform/WallClock.h"

namespace swarmline::meta {
namespace {

int TutorialStep() { return Saves::BuildTutorial().Value(); }
// Wall time goes into the saved record and is handed back when it is loaded; production itself
// steps on engine time.
double Wall() { return platform::WallClock().LocalSeconds(); }

void Show(engine::Ref<engine::GameObject>& o, bool shown) {
    if (o && o->ActiveSelf() != shown) o->SetActive(shown);
}

// The depth test drops points behind the camera, whose x and y could still fall inside the ranges.
bool InView(engine::Vec3 v, float xMin, float xMax, float yMin, float yMax) {
    return v.z > 0 && v.x >= xMin && v.x <= xMax && v.y >= yMin && v.y <= yMax;
}

}  // namespace

void BuildingController::OnCreated() {
    EventManager::StartListening("SAVE_DATA_LOCATION", this, &BuildingController::SaveData);
    EventManager::StartListening("FILLING_META", this, &BuildingController::DebugFillingMeta);
    EventManager::StartListening("DEACTIVE_META", this, &BuildingController::FullPedestrian);
    EventManager::StartListening("ACTIVE_META", this, &BuildingController::EmptyPedestrian);
    _worldBuildingUI = _worldBuilding ? _worldBuilding->GetComponent<swarmline::meta::WorldBuildingUI>() : nullptr;
    _builnding = GetComponent<Builnding>();
    Apply();
    SetFill(0);
    if (_worldBuildingUI) {
        Show(_worldBuildingUI->_maxPedestrian, false);
        Show(_worldBuildingUI->_popupPanel, true);
    }
    UpdateText();
}

// Saves last, so the count reached since the previous save is kept when the scene goes.
void BuildingController::OnDestroyed() {
    EventManager::StopListening("SAVE_DATA_LOCATION", this, &BuildingController::SaveData);
    EventManager::StopListening("FILLING_META", this, &BuildingController::DebugFillingMeta);
    EventManager::StopListening("DEACTIVE_META", this, &BuildingController::FullPedestrian);
    EventManager::StopListening("ACTIVE_META", this, &BuildingController::EmptyPedestrian);
    SaveData();
}

// BuildingComponent writes the fields, not production, so each entry point that depends on them
// calls this first.
void BuildingController::Apply() {
    production.maxPedestrian = _maxPedestrian;
    production.startPedestrian = _startPedestriam;
    production.secondsPerPedestrian = _speedTimeGenerate;
}

// Without a location controller the percentage counts as 0.
bool BuildingController::HiddenByRule() const {
    const float percent = MetaGameController::Instance() ? MetaGameController::Instance()->PercentFullBuild : 0.f;
    return !production.CounterVisible(percent, TutorialStep());
}

void BuildingController::ApplyVisibility() { Show(_worldBuilding, !HiddenByRule()); }

// Swaps the counter panel for the "full" mark; ToGoToTheShip swaps them back.
void BuildingController::FullMarkers() {
    if (!_worldBuildingUI) return;
    Show(_worldBuildingUI->_maxPedestrian, true);
    Show(_worldBuildingUI->_popupPanel, false);
}

void BuildingController::SetFill(float fill) {
    _fill = fill;
    if (!_progressBar) return;
    // The fill's mesh spans the bar at scale 1; it shrinks toward the bar's left end.
    const engine::Vec3 p = _progressBar->transform().LocalPosition();
    _progressBar->transform().SetLocalScale({std::max(fill, 0.02f), 1, 1});
    _progressBar->transform().SetLocalPosition({(fill - 1) * 1.95f, p.y, p.z});
}

void BuildingController::UpdateText() {
    if (_textCount) _textCount->SetText(std::to_string(production.Count()) + "/" + std::to_string(_maxPedestrian));
}

// A limit of 0 gives an empty bar instead of a division by zero; 3 people of 12 give 0.25.
static float CountShare(const BuildingProduction& p) {
    return p.maxPedestrian > 0 ? static_cast<float>(p.Count()) / static_cast<float>(p.maxPedestrian) : 0.f;
}

void BuildingController::OnFrame() {
    // Hiding applies in every state, but this step brings the counter back only for an Open
    // building.
    if (HiddenByRule())
        Show(_worldBuilding, false);
    else if (_builnding && _builnding->state == Builnding::State::Open)
        Show(_worldBuilding, true);
    if (!production.IsComplete() || production.IsFull()) return;
    // Each frame covers the part kFillEase of the gap that is left, so the bar glides after the
    // count instead of jumping.
    SetFill(_fill + (CountShare(production) - _fill) * kFillEase);
    // A full production returns early from the next frame on, so the bar must be set to exactly 1
    // and the full mark shown in this frame.
    if (production.Step(engine::Time::Now(), TutorialStep()) || production.IsFull()) {
        if (production.IsFull()) {
            SetFill(1);
            FullMarkers();
        }
        ApplyVisibility();
        UpdateText();
    }
}

void BuildingController::Build() {
    Apply();
    production.Build(engine::Time::Now());
    SetFill(CountShare(production));
    UpdateText();
    if (production.IsFull()) FullMarkers();
    // While the off button is up the counter stays hidden, even if the rule would allow it.
    const bool offShown = _offButton && _offButton->ActiveSelf();
    Show(_worldBuilding, !offShown && !HiddenByRule());
}

// Production first gets its state for a finished building; LoadData then replaces it if a record
// exists.
void BuildingController::Completed() {
    Apply();
    production.Completed(engine::Time::Now(), TutorialStep());
    if (production.IsFull()) FullMarkers();
    SetFill(CountShare(production));
    UpdateText();
    LoadData();
}

void BuildingController::LoadData() {
    Apply();
    // Records are keyed by the object's name, so two buildings with one name would share a record,
    // and a renamed one no longer finds its own.
    const auto record = Serializer::Load<BuildingSaveData>(gameObject().Name());
    if (!record) {
        if (_offButton) Show(_worldBuilding, false);
        return;
    }
    _saveData = *record;
    production.Load(record, engine::Time::Now(), Wall());
    SetFill(CountShare(production));
    UpdateText();
    if (production.IsFullBuilding()) FullMarkers();
    ApplyVisibility();
}

// Only an Open or Ready building counts as standing. When production gives no record, the one
// saved earlier stays untouched.
void BuildingController::SaveData(const Payload&) {
    const bool standing =
        _builnding && (_builnding->state == Builnding::State::Open || _builnding->state == Builnding::State::Ready);
    if (auto record = production.Record(TutorialStep(), standing, Wall())) {
        _saveData = *record;
        Serializer::Save(gameObject().Name(), _saveData);
    }
}

void BuildingController::DeleteData() { Serializer::Delete(gameObject().Name()); }

// Sends as many people as the ship can take. Nothing happens unless the building is complete and
// has people, and the ship has room and isn't attacking.
void BuildingController::ToGoToTheShip() {
    auto* hub = MetaGameController::Instance();
    ShipController* ship = hub ? hub->ShipController() : nullptr;
    if (!ship || !production.IsComplete() || production.Count() <= 0) return;
    if (hub->CurrentShipPasssengers >= ship->MaxPassengers() || ship->IsAttack()) return;
    hub->AnalyticsCollect = 1;
    // Raised after the checks, so a refused press doesn't end the tutorial step.
    OnTutorial.Invoke();

    const engine::GameObject* shipRoot =
        (_stateBuilding == StateBuilding::Left ? ship->ShipRoot() : ship->ShipRootRight()).Get();
    if (auto* camera = engine::render::Camera::Main(); camera && shipRoot) {
        const engine::Vec3 here = WorldToViewportPoint(*camera, transform().Position());
        const engine::GameObject* move = ship->ShipRootMove().Get();
        const engine::Vec3 there =
            WorldToViewportPoint(*camera, move ? move->transform().Position() : shipRoot->transform().Position());
        // The ship has to lie further inside the view than the building does: between 0.1 and 0.9
        // across and above 0.2 in height.
        if (!InView(here, 0, 1, 0, 1) || !InView(there, 0.1f, 0.9f, 0.2f, 1)) {
            if (auto* controller = camera->GetComponentInParent<CameraControllerMetaGame>()) {
                // Aims at a point three quarters of the way to the ship: with the building at x =
                // 0 and the ship at x = 40, the camera goes to 30.
                controller->ToMoveCameraOfObject(transform().Position() * 0.25f +
                                                 shipRoot->transform().Position() * 0.75f);
                controller->ToScaleCameraOfObject(CAMERA_SIZE_GO_SHIP);
            }
        }
    }
    if (_worldBuildingUI) {
        Show(_worldBuildingUI->_maxPedestrian, false);
        Show(_worldBuildingUI->_popupPanel, true);
    }
    // The room is worked out before the hub's passenger count goes up. With 20 places and 15
    // taken, production is offered 5.
    const int free = ship->MaxPassengers() - hub->CurrentShipPasssengers;
    const int sent = production.Send(free, engine::Time::Now());
    hub->AddedPassengers(sent);
    if (_builnding) _builnding->RunToBoot(sent);
    // Hidden while fewer people are left than the hub's percentage of the limit: at 25 percent of
    // 40, 9 hide the counter and 10 show it.
    Show(_worldBuilding, !(hub->PercentFullBuild / 100.f * static_cast<float>(_maxPedestrian) >
                           static_cast<float>(production.Count())));
    SetFill(CountShare(production));
    UpdateText();
    // Ship and building are saved together, so the people who moved are missing from one record
    // and present in the other.
    ship->SaveData();
    SaveData();
}

// The grey look for DEACTIVE_META; EmptyPedestrian undoes each change on ACTIVE_META, so a change
// added to one belongs in the other as well.
void BuildingController::FullPedestrian(const Payload&) {
    Show(_offButton, true);
    if (_worldBuildingUI) {
        Show(_worldBuildingUI->_maxPedestrianGrey, true);
        if (_worldBuildingUI->_counterText) _worldBuildingUI->_counterText->color = {0.5f, 0.5f, 0.5f, 1};
        // The latest of the two looks wins: one still waiting is dropped.
        if (auto* animator = _worldBuildingUI->_animatorBuild) {
            animator->ResetTrigger("Play");
            animator->SetTrigger("Inactive");
        }
    }
}

void BuildingController::EmptyPedestrian(const Payload&) {
    Show(_offButton, false);
    if (_worldBuildingUI) {
        Show(_worldBuildingUI->_maxPedestrianGrey, false);
        if (_worldBuildingUI->_counterText) _worldBuildingUI->_counterText->color = {0, 0, 0, 1};
        if (auto* animator = _worldBuildingUI->_animatorBuild) {
            animator->ResetTrigger("Inactive");
            animator->SetTrigger("Play");
        }
    }
}

// The bar is set straight to 1 because OnFrame no longer eases it once production is full.
void BuildingController::DebugFillingMeta(const Payload&) {
    if (_builnding && _builnding->state == Builnding::State::Open) Show(_worldBuilding, true);
    if (!production.IsComplete()) return;
    production.Fill();
    SetFill(1);
    FullMarkers();
    UpdateText();
}

}  // namespace swarmline::meta
