/*
 * Takes one building from offered to standing by changing the state of its Builnding and handing
 * the production numbers to its BuildingController. Active puts up the marker that fits the stored
 * diamonds, and Hammer_OnChanged later swaps the video marker for the diamond one. Build takes
 * both markers down and finishes in a short timer, while Completed sets the finished state at
 * once. Tutorial steps 1 and 4 branch off from these calls. Timer callbacks check a reference to
 * the game object first, because the building may be gone when they fire.
 */
#include "meta/buildings/BuildingComponent.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "foundation/saves/Saves.h"
#include "foundation/sound/SoundEvents.h"
#include "foundation/sound/SoundSystem.h"
#include "foundation/timers/FunctionTimer.h"
#include "meta/buildings/BuildingController.h"
#include "meta/buildings/WorldBuildingUI.h"
#include "meta/camera/CameraControllerMetaGame.h"
#include "meta/location/MetaGame.h"

namespace swarmline::meta {
namespace {

// Steps that matter here: at 1 the first build is awaited, and making it stores 2; at 4 a full
// building is awaited, and sending its people to the ship stores 5.
int TutorialStep() { return Saves::BuildTutorial().Value(); }

void Show(engine::Ref<engine::GameObject>& o, bool shown) {
    if (o && o->ActiveSelf() != shown) o->SetActive(shown);
}

// Does nothing for a null marker or for one without a WorldBuildingUI.
void ShowFinger(engine::GameObject* marker, bool shown) {
    if (auto* ui = marker ? marker->GetComponent<WorldBuildingUI>() : nullptr) Show(ui->_tutorialFinger, shown);
}

CameraControllerMetaGame* Camera() {
    auto* hub = MetaGameController::Instance();
    return hub ? hub->cameraController : nullptr;
}

// Rounds for display only, so 49.6 reads "50"; the checks against the diamonds use the unrounded
// price.
std::string Price(float cost) { return std::to_string(static_cast<int>(std::lround(cost))); }

}  // namespace

void BuildingComponent::OnCreated() {
    if (!_builnding) _builnding = GetComponent<Builnding>();
    if (!_buildingController) _buildingController = GetComponent<BuildingController>();
    Watch(true);
}

void BuildingComponent::OnDestroyed() { Watch(false); }

// Build, Completed and OnDestroyed may each switch the watch off, so a repeated call does nothing
// and the listener is added and removed in pairs.
void BuildingComponent::Watch(bool on) {
    if (on == _watching) return;
    _watching = on;
    if (on)
        Saves::Diamond().OnChanged.Add(this, &BuildingComponent::Hammer_OnChanged);
    else
        Saves::Diamond().OnChanged.Remove(this, &BuildingComponent::Hammer_OnChanged);
}

void BuildingComponent::FrameCamera() {
    if (auto* camera = Camera()) {
        camera->ToMoveCameraOfObject(transform().Position());
        camera->ToScaleCameraOfObject(SCALE_BUILDING);
    }
}

// Fade, layer and camera go together: a call with true needs a later call with false, or the
// screen stays dimmed and the building stays on the tutorial layer.
void BuildingComponent::Tutorial(bool on) {
    auto* hub = MetaGameController::Instance();
    if (hub) {
        if (on)
            hub->ToFadeImage();
        else
            hub->HideFadeImage();
    }
    MetaGameController::SetLayerBuiildings(transform(), on ? kLayerTutorial : kLayerBuilding);
    if (auto* camera = Camera()) camera->SetTutorialCamera(on);
}

// Both markers are switched on and priced, then the one that doesn't apply is hidden: at a price
// of 50, 30 diamonds leave the video marker and 50 leave the diamond one. The choice reads the
// stored diamonds; isBuild only has a say in the camera move at the end.
void BuildingComponent::Active(bool isBuild, float levelCost, bool isCamMove) {
    if (_builnding) {
        _builnding->state = _active;
        Show(_placeButtonClick, true);
        Show(_placeAdsButtonClick, true);
        if (_placeButtonClick)
            if (auto* text = _placeButtonClick->GetComponentInChildren<engine::ui::Text>(true))
                text->SetText(Price(levelCost));
        if (auto* ui = _placeAdsButtonClick ? _placeAdsButtonClick->GetComponent<WorldBuildingUI>() : nullptr)
            if (ui->_counterText) ui->_counterText->SetText(Price(levelCost));
        if (static_cast<float>(Saves::Diamond().Value()) < levelCost) {
            Show(_placeButtonClick, false);
        } else {
            Show(_placeAdsButtonClick, false);
            // The tutorial moves the camera itself after 0.3 s and shows the finger at 0.7 s, so
            // this branch returns before the ordinary camera move.
            if (_isTutorial && TutorialStep() == 1) {
                Tutorial(true);
                auto self = engine::Ref<engine::GameObject>(gameObject());
                FunctionTimer::Create(
                    *gameObject().GetScene(),
                    [this, self] {
                        if (self) FrameCamera();
                    },
                    0.3f, "CloseMeta");
                FunctionTimer::Create(
                    *gameObject().GetScene(),
                    [this, self] {
                        if (self) ShowFinger(_placeButtonClick.Get(), true);
                    },
                    0.7f, "CloseMeta");
                // Stored here too because the return skips the store below, and Hammer_OnChanged
                // compares against it.
                _levelCost = levelCost;
                return;
            }
        }
    }
    _levelCost = levelCost;
    if (isBuild && isCamMove && TutorialStep() != 5) FrameCamera();
}

// Works in one direction: enough diamonds bring up the diamond marker, but a later drop does not
// bring the video marker back. A value equal to the price is enough.
void BuildingComponent::Hammer_OnChanged(int value) {
    if (!_builnding || _levelCost > static_cast<float>(value) || _builnding->state != _active) return;
    Show(_placeButtonClick, true);
    Show(_placeAdsButtonClick, false);
}

void BuildingComponent::Build(int maxPedestian, int startPedestrina, float secondsGenerate) {
    if (_builnding) {
        // The state stays Active until the timer fires, so without this a change of the diamonds
        // in between would put the diamond marker back up.
        Watch(false);
        if (auto* hub = MetaGameController::Instance()) hub->HideFadeImage();
        Show(_placeButtonClick, false);
        Show(_placeAdsButtonClick, false);
        // These values must be in place before the timer runs, because BuildingController::Build
        // copies them into its production. In tutorial steps 1 to 3 the building starts with
        // nobody in it.
        if (_buildingController) {
            const int step = TutorialStep();
            _buildingController->MaxPedestrian() = maxPedestian;
            _buildingController->SpeedTimeGenerate() = secondsGenerate;
            _buildingController->StartPedestriam() = step >= 1 && step <= 3 ? 0 : startPedestrina;
        }
        auto self = engine::Ref<engine::GameObject>(gameObject());
        auto* hub = MetaGameController::Instance();
        // A build pressed on the marker in the world finishes after 0.05 s without a camera move.
        // Otherwise the camera is sent to the building first and the finish waits 0.35 s.
        if (hub && hub->IsWorldClickBuild) {
            FunctionTimer::Create(
                *gameObject().GetScene(),
                [this, self] {
                    if (self) FinishWithTutorialCheck();
                },
                0.05f);
        } else {
            FrameCamera();
            FunctionTimer::Create(
                *gameObject().GetScene(),
                [this, self] {
                    if (self) FinishPlainly();
                },
                0.35f);
        }
    }
    // Plays at the press, not at the delayed finish.
    if (_vibrationConfigComplete) _vibrationConfigComplete->Vibrate();
}

// Needs _builnding, which Build has checked before starting the timer. The state turns Open before
// the controller builds, as the controller reads it to show its counter and to decide whether the
// building stands when saving.
void BuildingComponent::FinishPlainly() {
    _builnding->state = _open;
    if (_buildingController) _buildingController->Build();
    if (auto* s = sound::SoundSystem::Instance()) s->PlayOneShot(sound::SoundEvents::META_BUILD_BUILDING, nullptr);
}

// Step 2 is stored before the finish, so the controller's visibility rule already sees the new
// step.
void BuildingComponent::FinishWithTutorialCheck() {
    if (_isTutorial && TutorialStep() == 1) {
        Saves::BuildTutorial().SetValue(2);
        Tutorial(false);
        FrameCamera();
        ShowFinger(_placeButtonClick.Get(), false);
    }
    FinishPlainly();
}

void BuildingComponent::Completed(int maxPedestian, int startPedestrina, float secondsGenerate) {
    if (!_builnding) return;
    const int step = TutorialStep();
    if (_buildingController) {
        _buildingController->MaxPedestrian() = maxPedestian;
        _buildingController->StartPedestriam() = step >= 1 && step <= 3 ? 0 : startPedestrina;
        _buildingController->SpeedTimeGenerate() = secondsGenerate;
    }
    _builnding->state = _ready;
    if (_buildingController) _buildingController->Completed();
    Show(_placeButtonClick, false);
    Show(_placeAdsButtonClick, false);
    // Shown even if loading has just hidden it; the controller's next frame hides it again when
    // its rule says so.
    if (_buildingController && _buildingController->WorldBuilding())
        _buildingController->WorldBuilding()->SetActive(true);
    Watch(false);
    auto self = engine::Ref<engine::GameObject>(gameObject());
    // The zero delay puts the check after the current call, and everything is tested again then,
    // as the step or the fill may have changed.
    FunctionTimer::Create(
        *gameObject().GetScene(),
        [this, self] {
            if (!self || !_isTutorial || TutorialStep() != 4 || !_buildingController ||
                !_buildingController->IsFullBulding())
                return;
            Tutorial(true);
            // The controller raises this when people are sent to the ship, which is what ends this
            // part of the tutorial.
            _buildingController->OnTutorial.Add(this, &BuildingComponent::OnDisableTutorialBuild);
            FrameCamera();
            FunctionTimer::Create(
                *gameObject().GetScene(),
                [this, self] {
                    if (!self || !_buildingController) return;
                    if (auto* ui = _buildingController->WorldBuildingUI()) Show(ui->_tutorialFinger, true);
                },
                0.7f, "CloseMeta");
        },
        0.f);
}

// The listener removes itself, so later trips to the ship don't set the step back to 5.
void BuildingComponent::OnDisableTutorialBuild() {
    Saves::BuildTutorial().SetValue(5);
    Tutorial(false);
    if (_buildingController) {
        if (auto* ui = _buildingController->WorldBuildingUI()) Show(ui->_tutorialFinger, false);
        _buildingController->OnTutorial.Remove(this, &BuildingComponent::OnDisableTutorialBuild);
    }
}

void BuildingComponent::HideObject(const std::string& entityObject, const std::string& nameHide) {
    auto* hub = MetaGameController::Instance();
    if (!hub) return;
    for (BuildingComponent* b : hub->buildings) {
        engine::GameObject& o = b->gameObject();
        // The building's name is matched by part and the descendant's in full: "House" also finds
        // a building named "House_2".
        if (!o.ActiveInHierarchy() || o.Name().find(entityObject) == std::string::npos) continue;
        if (nameHide.empty()) {
            o.SetActive(false);
            continue;
        }
        o.Visit(
            [&](const engine::GameObject& d) {
                if (d.Name() == nameHide) const_cast<engine::GameObject&>(d).SetActive(false);
                return true;
            },
            false);
    }
}

void BuildingComponent::TryPlaySounOpenArea() {
    auto* sounds = sound::SoundSystem::Instance();
    auto* camera = engine::render::Camera::Main();
    if (!sounds || !camera) return;
    const engine::Vec3 v = WorldToViewportPoint(*camera, transform().Position());
    if (v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1)
        sounds->PlayOneShot(sound::SoundEvents::META_BUILD_OPEN_AREA, nullptr);
}

// Changes the state only. The markers stay as they are, but Hammer_OnChanged no longer acts on
// them.
void BuildingComponent::Hide() {
    if (_builnding) _builnding->state = _inactive;
}

}  // namespace swarmline::meta
