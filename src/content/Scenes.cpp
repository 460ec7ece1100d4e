/*
 * Hands the scene manager the builders for scenes 0 to 3, then readies the attack world, so its
 * systems are in place before BuildAttackScene is asked to build anything that needs them.
 */
#include "content/Scenes.h"

#include "content/attack/AttackScene.h"
#include "content/meta/LocationScene.h"
#include "content/scenes/BootScene.h"
#include "content/scenes/LevelScene.h"
#include "content/track/Track.h"
#include "engine/core/Scene.h"

namespace content {

void RegisterScenes() {
    track::Link();
    engine::SceneManager::Register(0, "Boot", BuildBootScene);
    engine::SceneManager::Register(1, "Level", BuildLevelScene);
    engine::SceneManager::Register(2, "Location", BuildLocationScene);
    engine::SceneManager::Register(3, "Attack", BuildAttackScene);
    AttachAttackWorld();
}

}  // namespace content
