/*
 * Supplies shared behaviour for levels and obstacles: names for level kinds, a level's root
 * object, and an obstacle's start on first touch. A trigger contact passes through OnFirstTouch,
 * which filters it and lets EmitAction run the obstacle's routine.
 */
#include "foundation/flow/LevelBases.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"

namespace swarmline {

const char* TypeLevelName(TypeLevel type) {
    switch (type) {
        case TypeLevel::STAIR:
            return "STAIR";
        case TypeLevel::BOSS:
            return "BOSS";
        case TypeLevel::SHIP_ATTACK:
            return "SHIP_ATTACK";
        case TypeLevel::CANNON:
            return "CANNON";
        case TypeLevel::STAIR_IMPROVEMENT:
            return "STAIR_IMPROVEMENT";
        default:
            return "UNDEFINED";
    }
}

// Searches through TypeLevelName, so the spellings exist once; a new kind must join both the
// switch and this list.
TypeLevel TypeLevelFromName(std::string_view name) {
    for (TypeLevel t :
         {TypeLevel::STAIR, TypeLevel::BOSS, TypeLevel::SHIP_ATTACK, TypeLevel::CANNON, TypeLevel::STAIR_IMPROVEMENT})
        if (name == TypeLevelName(t)) return t;
    return TypeLevel::UNDEFINED;
}

// Falls back to the level's own object when no root is set or the root is gone.
engine::GameObject* BaseLevel::RootObject() const {
    if (engine::GameObject* root = _rootObject.Get()) return root;
    return &gameObject();
}

void ObstacleAction::EmitAction() {
    // Disabling the sensor first makes OnFirstTouch reject later contacts, so touches start the
    // routine once.
    if (engine::Component* sensor = sensorFirstTouch.Get()) sensor->SetEnabled(false);
    StartRoutine(StartAction());
}

void ObstacleAction::OnTriggerEnter(engine::Collider& other) { OnFirstTouch(other.gameObject()); }

bool ObstacleAction::OnFirstTouch(const engine::GameObject& toucher) {
    engine::Component* sensor = sensorFirstTouch.Get();
    if (!sensor || !sensor->Enabled()) return false;
    if (toucher.Layer() != engine::Layers::FromName("PLAYER")) return false;
    EmitAction();
    return true;
}

}  // namespace swarmline
