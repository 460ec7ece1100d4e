/*
 * Creates one camera, 12 units up and 14 back, pitched 35 degrees down, and nothing else in the
 * scene.
 */
#include "content/showcase/Showcase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace content {

void BuildShowcase() {
    auto& cam = engine::GameObject::Create("Main Camera");
    cam.Add<engine::render::Camera>();
    cam.transform().SetPosition({0, 12, -14});
    cam.transform().SetEuler({35, 0, 0});
}

}  // namespace content
