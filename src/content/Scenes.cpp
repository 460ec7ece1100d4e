#include "content/Scenes.h"

#include "content/showcase/Showcase.h"
#include "engine/core/Scene.h"

namespace content {

void RegisterScenes() { engine::SceneManager::Register(0, "Showcase", BuildShowcase); }

}  // namespace content
