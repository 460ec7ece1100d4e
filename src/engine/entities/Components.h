#pragma once
// The components the entity layer itself reads: pose, velocity, and the two kinds of body the disc solver
// knows. Plain values, so the arrays copy and compare cheaply.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/entities/World.h"

namespace engine {

/// Pose of an entity in the world (entities have no parents).
struct LocalTransform {
    glm::vec3 position{0};
    float scale = 1;
    glm::quat rotation{1, 0, 0, 0};
};

/// Velocity of a body: linear in units per second, angular in radians per second.
struct PhysicsVelocity {
    glm::vec3 linear{0};
    glm::vec3 angular{0};
};

/// A dynamic body: a disc standing on the ground plane. The solver moves it in x and z only; its height
/// and vertical velocity are its systems' business.
struct DiscBody {
    float radius = 0.25f;
    float mass = 1;            ///< 0 makes it immovable.
    bool raisesEvents = true;  ///< Its contacts with other discs are reported as collision events.
};

/// A volume that reports the discs inside it each step and never pushes them. It follows its entity's
/// LocalTransform, so moving that (from an animated object) moves the volume.
struct TriggerVolume {
    enum class Shape : uint8_t { Box, Disc } shape = Shape::Box;
    glm::vec3 halfExtents{0.5f};  ///< Box: half size along the entity's own axes, before scale.
    float radius = 0.5f;          ///< Disc: radius on the ground plane, before scale.
};

/// Two discs in contact during a step; a is the one earlier in the solver's order.
struct CollisionEvent {
    Entity a, b;
};
/// A disc inside a trigger volume during a step.
struct TriggerEvent {
    Entity trigger, other;
};

}  // namespace engine
