#pragma once
// The stage a piece of track is photographed on: the run's layers, a sun from the front left, a camera
// above and behind the start looking down the road, and the theme's surroundings. The caller lays the road.
#include "content/themes/Themes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "run/crowd/RunLayers.h"

inline void BuildPictureStage() {
    swarmline::RunLayers::Define();
    engine::GameObject& sun = engine::GameObject::Create("Sun");
    sun.transform().SetEuler({55, -30, 0});
    sun.Add<engine::render::Light>().intensity = 0.9f;
    engine::GameObject& cam = engine::GameObject::Create("Camera");
    cam.transform().SetPosition({0, 9, -9});
    cam.transform().LookAt({0, 0, 6});
    cam.Add<engine::render::Camera>();
    content::themes::kEnvironment.Instantiate();
}
