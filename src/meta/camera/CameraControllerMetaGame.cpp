/*
 * Drives the location camera from touch and wheel input and turns taps into actions on buildings,
 * markers and the ship. Each frame a short tap is tried first through Pick; if it hits nothing of
 * interest, panning and then zooming follow, unless a scripted glide is under way. Glides are
 * coroutines that write the same position and orthographic size as the player's input, which is
 * why the two must not run together. OnMouseClick, at the end, is a separate tap handler that
 * casts from the main camera and can be switched off by its flag.
 */
#include "meta/camera/CameraControllerMetaGame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Ui.h"
#include "foundation/events/EventManager.h"
#include "meta/buildings/BuildingController.h"
#include "meta/buildings/Builnding.h"
#include "meta/buildings/WorldBuildingUI.h"
#include "meta/location/MetaGame.h"
#include "meta/ship/ShipController.h"

namespace swarmline::meta {

// Maps screen pixels to fractions of the camera's own rectangle: with x starting at 100 and width
// 200, pixel 150 becomes 0.25. The depth in z passes through unchanged.
engine::Vec3 WorldToViewportPoint(const engine::render::Camera& camera, engine::Vec3 world) {
    const engine::Vec3 s = camera.WorldToScreenPoint(world);
    const engine::Rect r = camera.ScreenRect();
    return {(s.x - r.x) / r.width, (s.y - r.y) / r.height, s.z};
}

// Each enable begins fully zoomed out at the start position and restarts the delay during which
// OnFrame ignores input.
void CameraControllerMetaGame::OnEnabled() {
    _timeStart = engine::Time::Now();
    if (_camera) _camera->orthographicSize = _maxSizeOrthographic;
    transform().SetPosition(_startPossition);
}

// Divides the field in place, so running this a second time would make panning ten times slower
// again.
void CameraControllerMetaGame::OnStart() { _moveSpeed /= 10; }

// Drops both handles, so a later move or scale is not turned away as already running.
void CameraControllerMetaGame::OnDisabled() { _corDoMove = _corDoScale = {}; }

// A request made during a running move is ignored, not queued.
void CameraControllerMetaGame::ToMoveCameraOfObject(engine::Vec3 position, std::function<void()>) {
    if (_corDoMove.Running()) return;
    _corDoMove = StartRoutine(DoMove(position));
}

void CameraControllerMetaGame::ToScaleCameraOfObject(float size, std::function<void()> actionSuccess) {
    if (_corDoScale.Running() || !_camera) return;
    _corDoScale = StartRoutine(DoScale(size, std::move(actionSuccess)));
}

engine::Routine CameraControllerMetaGame::DoMove(engine::Vec3 target) {
    co_await engine::NextFrame{};
    // The rig stays on the plane y = 0, the same height that Clamp enforces.
    target.y = 0;
    for (float elapsed = 0; elapsed < TIME_DURATION_COUNT;) {
        elapsed += engine::Time::Delta();
        // Blends from the current position, not from the starting one, so the gap shrinks faster
        // and faster. The share reaches 1 on the last pass, which lands the rig exactly on the
        // target.
        transform().SetPosition(
            glm::mix(transform().Position(), target, std::clamp(elapsed / TIME_DURATION_COUNT, 0.f, 1.f)));
        co_await engine::EndOfFrame{};
    }
    _lastPosition = engine::Input::PointerPosition();
}

engine::Routine CameraControllerMetaGame::DoScale(float size, std::function<void()> actionSuccess) {
    co_await engine::NextFrame{};
    for (float elapsed = 0; elapsed < TIME_DURATION_SCALE;) {
        elapsed += engine::Time::Delta();
        _camera->orthographicSize =
            glm::mix(_camera->orthographicSize, size, std::clamp(elapsed / TIME_DURATION_SCALE, 0.f, 1.f));
        co_await engine::EndOfFrame{};
    }
    // The callback runs before the final size is written, so a size it sets directly on the camera
    // does not last.
    if (actionSuccess) actionSuccess();
    _camera->orthographicSize = size;
    _lastPosition = engine::Input::PointerPosition();
}

engine::Vec3 CameraControllerMetaGame::GetTopSideVector() const {
    const float size = _camera ? _camera->orthographicSize : 0.f;
    return transform().Position() + engine::Vec3{0, size, 0};
}

engine::Vec3 CameraControllerMetaGame::GetBottomSideVector() const {
    const float size = _camera ? _camera->orthographicSize : 0.f;
    return transform().Position() - engine::Vec3{0, size, 0};
}

bool CameraControllerMetaGame::IsPointerOverUIObject() const { return engine::ui::IsPointerOverUI(); }

void CameraControllerMetaGame::SetTutorialCamera(bool on) {
    // Compares the object's own flag, whereas TutorialCameraActive also needs its parents to be
    // active.
    if (_cameraTutorial && _cameraTutorial->gameObject().ActiveSelf() != on)
        _cameraTutorial->gameObject().SetActive(on);
}

bool CameraControllerMetaGame::TutorialCameraActive() const {
    return _cameraTutorial && _cameraTutorial->gameObject().ActiveInHierarchy();
}

void CameraControllerMetaGame::SetVeil(float alpha) {
    if (!_veil) return;
    // An almost transparent veil is switched off altogether, so it is not left active with nothing
    // to see.
    const bool shown = alpha > 0.001f;
    if (_veil->gameObject().ActiveSelf() != shown) _veil->gameObject().SetActive(shown);
    _veil->SetColor({0.02f, 0.03f, 0.08f, alpha});
}

void CameraControllerMetaGame::OnLateFrame() {
    // The tutorial camera hangs under the main one and keeps its zoom.
    if (_cameraTutorial && _camera) _cameraTutorial->orthographicSize = _camera->orthographicSize;
}

void CameraControllerMetaGame::OnFrame() {
    // Pick, Pan, Clamp and Zoom use _camera without checking it, so they rely on this return.
    if (engine::Time::Now() - _timeStart < DURATION_ENABLED_META || !_camera) return;
    if (engine::Input::PointerDown()) _timeClick = engine::Time::Now();
    if (engine::Input::PointerUp()) {
        // A press held too long is no tap; its release also skips panning and zooming for this
        // frame.
        if (engine::Time::Now() - _timeClick > DURATION_CLICK_BUILDING) return;
        if (Pick()) return;
    }
    // Placed after the tap handling, so buildings can still be tapped during a glide.
    if (Gliding()) return;
    Pan();
    Zoom();
}

// Returns true when the tap is used up, even if nothing was triggered, and false when the frame
// should go on to pan and zoom. While the tutorial camera is active the ray starts from it and the
// LOCATION layer is left out, so objects on that layer cannot be hit.
bool CameraControllerMetaGame::Pick() {
    _lastPosition = engine::Input::PointerPosition();
    const bool tutorial = TutorialCameraActive();
    const engine::render::Camera& from = tutorial ? *_cameraTutorial : *_camera;
    const uint32_t mask =
        tutorial ? engine::Layers::Mask({"TUTORIAL", "UI"}) : engine::Layers::Mask({"LOCATION", "TUTORIAL", "UI"});
    const engine::render::Ray ray = from.ScreenPointToRay(_lastPosition);
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray.origin, ray.direction, hit, kRayLength, mask)) return false;
    // Screen interface over the hit swallows the tap, except in the tutorial, where the object
    // behind still gets it.
    if (IsPointerOverUIObject() && !tutorial) return true;
    engine::GameObject* object = hit.gameObject();
    if (!object) return false;
    auto* hub = MetaGameController::Instance();
    if (object->CompareTag("Location_UI")) {
        auto* ui = object->GetComponent<WorldBuildingUI>();
        // An interface with a counter text takes the tap without acting; the others go on to
        // announce a build click.
        if (ui && ui->CounterText()) return true;
        // Set before the event goes out, so listeners can already read it.
        if (hub) hub->IsWorldClickBuild = true;
        EventManager::EmitEvent("CLICK_META_BUILD", Payload(false));
        return true;
    }
    if (object->GetComponent<ShipController>()) {
        if (hub && hub->ButtonAttack()) hub->ButtonAttack()->onClick.Invoke();
        return true;
    }
    // A hit on the building's own object sends only while its in-world interface is active, but
    // uses up the tap either way.
    if (auto* building = object->GetComponent<BuildingController>()) {
        if (building->WorldBuilding() && building->WorldBuilding()->ActiveInHierarchy()) {
            building->ToGoToTheShip();
            _vibroClick.Vibrate();
        }
        return true;
    }
    // The collider may sit on a child, so the search climbs from the parent; the hit object itself
    // was tested above. This path does not look at the in-world interface.
    if (auto* parent = object->transform().Parent())
        if (auto* building = parent->gameObject().GetComponentInParent<BuildingController>()) {
            building->ToGoToTheShip();
            _vibroClick.Vibrate();
            return true;
        }
    return false;
}

void CameraControllerMetaGame::Pan() {
    if (engine::Input::TouchCount() == 1 && engine::Input::PointerHeld()) {
        if (IsPointerOverUIObject()) return;
        engine::Vec2 d = engine::Input::PointerDelta();
        // Each axis has its own dead zone, so a nearly straight drag does not drift sideways.
        if (std::abs(d.x) < kPanDeadZone) d.x = 0;
        if (std::abs(d.y) < kPanDeadZone) d.y = 0;
        const engine::Transform& axes = _camera->transform();
        // The drag is subtracted, which moves the rig against the finger so that the ground
        // appears to follow it.
        transform().SetPosition(transform().Position() - axes.Right() * d.x * _moveSpeed -
                                axes.Up() * d.y * _moveSpeed);
    }
    // Runs without a touch as well, because a zoom changes the limits. Zoom comes after Pan, so
    // its effect is clamped on a following frame.
    Clamp();
}

void CameraControllerMetaGame::Clamp() {
    // h is the full visible height. With size 20 and aspect 0.45, h * k is 40 * 0.45 = 18, and an
    // _aspectLimit.x of 2 moves the left limit in by 9. From aspect 0.5 upward k falls again: 0.6
    // gives 0.4. The _aspectLimit components are divisors and must not be 0.
    const float h = 2 * _camera->orthographicSize;
    const float aspect = _camera->Aspect();
    const float k = aspect < 0.5f ? aspect : 1 - aspect;
    engine::Vec3 p = transform().Position();
    const float xMin = _leftLimit.x + h * k / _aspectLimit.x, xMax = _rightLimit.x - h * k / _aspectLimit.y;
    const float zMin = _bottomLimit.z + h / _aspectLimit.w, zMax = _topLimit.z - h / _aspectLimit.z;
    // A pan area narrower than the view pins the rig to its middle rather than flipping between ends.
    p.x = xMin <= xMax ? std::clamp(p.x, xMin, xMax) : (xMin + xMax) / 2;
    p.z = zMin <= zMax ? std::clamp(p.z, zMin, zMax) : (zMin + zMax) / 2;
    p.y = 0;
    transform().SetPosition(p);
}

void CameraControllerMetaGame::Zoom() {
    auto* hub = MetaGameController::Instance();
    if (hub && hub->Dimmed()) return;
    float spread = 0;
    if (engine::Input::TouchCount() == 2) {
        const engine::Touch& a = engine::Input::GetTouch(0);
        const engine::Touch& b = engine::Input::GetTouch(1);
        // Taking each finger's delta off its position gives the previous distance: fingers going
        // from 200 to 250 pixels apart give a spread of 50.
        const float previous = glm::distance(a.position - a.delta, b.position - b.delta);
        spread = glm::distance(a.position, b.position) - previous;
    } else if (const float wheel = engine::Input::Pinch(); wheel != 0) {
        spread = wheel * 100;  // the wheel stands for a spread of about a hundred pixels a notch
    }
    if (spread == 0) return;
    // A positive spread enlarges the view when _zoomSpeed is positive and narrows it when
    // negative; the limits hold in both cases.
    _camera->orthographicSize =
        std::clamp(_camera->orthographicSize + spread * _zoomSpeed, _minSizeOrthographic, _maxSizeOrthographic);
}

// ---- OnMouseClick ----

void OnMouseClick::OnEnabled() {
    // Taps are allowed again on each enable, whatever the flag held before.
    _allowClickInBuild = true;
    EventManager::StartListening("ON_CLOSE_WORLD_MAP", this, &OnMouseClick::OnCloseWorldMap);
    EventManager::StartListening("ON_CLICK_SHIP_ATTACK", this, &OnMouseClick::OnClickShipAttack);
}

void OnMouseClick::OnDisabled() {
    // Mirrors the registrations in OnEnabled; a listener added there needs its removal here, or
    // events would still reach the disabled component.
    EventManager::StopListening("ON_CLOSE_WORLD_MAP", this, &OnMouseClick::OnCloseWorldMap);
    EventManager::StopListening("ON_CLICK_SHIP_ATTACK", this, &OnMouseClick::OnClickShipAttack);
}

void OnMouseClick::OnFrame() {
    // Noted before the checks below, so a press made while taps are disallowed still has its right
    // start time.
    if (engine::Input::PointerDown()) _timeClick = engine::Time::Now();
    auto* camera = engine::render::Camera::Main();
    if (!engine::Input::PointerUp() || !camera || !_allowClickInBuild) return;
    // The end of a pan or of a long press is no tap, and a tap on the screen's interface is the
    // interface's.
    if (engine::Time::Now() - _timeClick > CameraControllerMetaGame::DURATION_CLICK_BUILDING) return;
    if (engine::ui::IsPointerOverUI()) return;
    const engine::render::Ray ray = camera->ScreenPointToRay(engine::Input::PointerPosition());
    engine::RaycastHit hit;
    // Unlike Pick, this passes no layer mask.
    if (!engine::Physics::Raycast(ray.origin, ray.direction, hit, kRayLength)) return;
    engine::GameObject* object = hit.gameObject();
    if (!object) return;
    // A building built in this visit sends its own pedestrians, so they leave its count and take their
    // seats; a plot is built only through its offer, which takes the price.
    if (auto* view = object->GetComponent<Builnding>(); view && view->state == Builnding::State::Open)
        if (auto* building = object->GetComponent<BuildingController>()) building->ToGoToTheShip();
    // The ship sails only on the attack, which a full ship offers.
    if (object->GetComponent<Ships>())
        if (auto* hub = MetaGameController::Instance())
            if (hub->ButtonAttack() && hub->ButtonAttack()->gameObject().ActiveInHierarchy())
                hub->ButtonAttack()->onClick.Invoke();
}

}  // namespace swarmline::meta
