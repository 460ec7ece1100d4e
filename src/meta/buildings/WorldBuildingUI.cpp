/*
 * Turns the interface with the camera when asked and enlarges it as the view widens.
 */
#include "meta/buildings/WorldBuildingUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace swarmline::meta {

void WorldBuildingUI::OnFrame() {
    if (!_camera) {
        _camera = engine::render::Camera::Main();
        return;
    }
    if (_isLookAtCamera) transform().SetRotation(_camera->transform().Rotation());
    const float s = _camera->orthographicSize;
    // Size 40 gives scale 1.55 and 80 gives 2.1; at 39 or below the last scale stays.
    if (s > kScaleFromSize) transform().SetLocalScale(engine::Vec3{1 + (s / 40) * 0.55f});
}

}  // namespace swarmline::meta
