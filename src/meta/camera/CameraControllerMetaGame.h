#pragma once
// The orthographic camera over the location: one finger pans, two zoom, a short tap picks what lies
// under the finger (a building sends its pedestrians, the ship starts the attack, a build marker builds).
// Other components ask it to glide to a point and to a zoom. `OnMouseClick` is a second, simpler tap
// handler on the same camera, which takes only the town's own ways: a building's send and the attack.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "foundation/events/Payload.h"
#include "foundation/types/VibrationConfig.h"

namespace engine::render {
class Camera;
class MeshRenderer;
}  // namespace engine::render

namespace swarmline::meta {

/// x and y in 0..1 of the camera's viewport, z the distance in front of it.
engine::Vec3 WorldToViewportPoint(const engine::render::Camera& camera, engine::Vec3 world);

class CameraControllerMetaGame : public engine::Component {
public:
    static constexpr const char* kTypeName = "CameraControllerMetaGame";
    static constexpr float DURATION_ENABLED_META = 0.5f;    ///< Seconds after enabling with input ignored.
    static constexpr float DURATION_CLICK_BUILDING = 0.2f;  ///< Longest press that counts as a tap.
    static constexpr float TIME_DELAY = 0.0f;               ///< Wait before a glide starts.
    static constexpr float TIME_DURATION_COUNT = 0.3f;      ///< Seconds of a move glide.
    static constexpr float TIME_DURATION_SCALE = 0.4f;      ///< Seconds of a zoom glide.
    static constexpr float kRayLength = 10000;
    static constexpr float kPanDeadZone = 4;  ///< Pixels of movement on an axis below which it does not pan.
    static constexpr int kLayerLocation = 18;
    static constexpr int kLayerTutorial = 19;
    static constexpr int kLayerUI = 5;

    VibrationConfig _vibroClick;  ///< When a tap sends a building.
    engine::render::Camera* _camera = nullptr;
    /// Draws only the tutorial layer over the main picture while a tutorial highlights something.
    engine::render::Camera* _cameraTutorial = nullptr;
    /// The dimmer's darkness over the town, in front of the main camera and under the tutorial camera.
    engine::render::MeshRenderer* _veil = nullptr;
    float _moveSpeed = 0.1f;  ///< Pan factor; divided by 10 at start.
    float _zoomSpeed = 0.1f;  ///< Orthographic size per pixel of pinch.
    float _minSizeOrthographic = 20, _maxSizeOrthographic = 30;
    engine::Vec3 _leftLimit{0}, _rightLimit{0}, _topLimit{0}, _bottomLimit{0};
    engine::Vec3 _startPossition{0};
    engine::Vec4 _aspectLimit{1, 1, 1, 1};  ///< Divisors that shrink the pan area by the visible half-extent.

    engine::render::Camera* CameraTutorial() const { return _cameraTutorial; }
    /// Glides the rig to a point unless a move glide runs (then the request is dropped).
    void ToMoveCameraOfObject(engine::Vec3 position, std::function<void()> actionSuccess = {});
    /// Glides the zoom unless one runs; actionSuccess runs when it ends.
    void ToScaleCameraOfObject(float size, std::function<void()> actionSuccess = {});
    bool Gliding() const { return _corDoMove.Running() || _corDoScale.Running(); }
    engine::Vec3 GetTopSideVector() const;
    engine::Vec3 GetBottomSideVector() const;
    bool IsPointerOverUIObject() const;
    void SetTutorialCamera(bool on);
    bool TutorialCameraActive() const;
    /// The veil's darkness, 0..1; it is shown only above 0.
    void SetVeil(float alpha);

private:
    void OnEnabled() override;
    void OnStart() override;
    void OnDisabled() override;
    void OnFrame() override;
    void OnLateFrame() override;
    /// True when the tap was taken by what lies under it.
    bool Pick();
    void Pan();
    void Clamp();
    void Zoom();
    engine::Routine DoMove(engine::Vec3 target);
    engine::Routine DoScale(float size, std::function<void()> actionSuccess);

    engine::Vec2 _lastPosition{0};
    engine::RoutineHandle _corDoMove, _corDoScale;
    double _timeClick = 0, _timeStart = 0;
};

/// A tap on a building built in this visit sends its pedestrians; a tap on the ship takes the attack
/// while a full ship offers it. Taps are ignored from the attack tap until the world map closes.
class OnMouseClick : public engine::Component {
public:
    static constexpr const char* kTypeName = "OnMouseClick";
    static constexpr float kRayLength = 100;
    bool _allowClickInBuild = true;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void OnCloseWorldMap(const Payload&) { _allowClickInBuild = true; }
    void OnClickShipAttack(const Payload&) { _allowClickInBuild = false; }

    double _timeClick = 0;
};

}  // namespace swarmline::meta
