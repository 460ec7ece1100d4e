/*
 * Sets a world label's opacity each late frame from its height on the screen.
 */
#include "screens/hud/ClearOfHud.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace swarmline {

void ClearOfHud::OnLateFrame() {
    if (!_group) return;
    const engine::render::Camera* camera = engine::render::Camera::Main();
    if (!camera) return;
    const engine::Vec3 at = camera->WorldToScreenPoint(transform().Position());
    // Behind the camera it is 0; y 1530 gives (1600 - 1530) / 140 = 0.5.
    _group->alpha = at.z <= 0 ? 0 : std::clamp((_hiddenAbove - at.y) / _fadeHeight, 0.f, 1.f);
}

}  // namespace swarmline
