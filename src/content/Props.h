#pragma once
// Small helpers for building scenery by code: the shared white lit material that vertex colours tint, one
// mesh per key so that equal pieces draw together, and a placed child object.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class ParticleRenderer;
class ParticleSystem;
namespace render {
class Material;
class Mesh;
struct MeshData;
}  // namespace render
}  // namespace engine

namespace content {

std::shared_ptr<engine::render::Material> LitMaterial();
/// The mesh built for key, built on first use. It stays while anything holds it; of the rest, only the
/// few last asked for are kept.
std::shared_ptr<engine::render::Mesh> SharedMesh(const std::string& key,
                                                 const std::function<engine::render::MeshData()>& build);
/// A child of parent at a local position and rotation (degrees).
engine::GameObject& Prop(engine::GameObject& parent, const std::string& name, engine::Vec3 at = engine::Vec3(0),
                         engine::Vec3 euler = engine::Vec3(0));

/// How a burst flies and fades: pull of gravity, emitting time, the sphere it starts in and the size it
/// shrinks to over its life (a share of its start).
struct BurstShape {
    float gravity = 0.8f;
    float duration = 0.4f;
    float radius = 0.3f;
    float endSize = 0.2f;
};
/// Draws the system's particles in the scene, each in its own colour under flat light: camera-facing
/// squares, or `mesh` per particle (upright in the system's space).
engine::ParticleRenderer& ShowParticles(engine::ParticleSystem& ps,
                                        std::shared_ptr<engine::render::Mesh> mesh = nullptr);
/// A ball of diameter 1: what a puff's particles are drawn as.
std::shared_ptr<engine::render::Mesh> PuffMesh();
/// A one-shot burst of count small particles between colours a and b, in world space, drawn as round puffs.
engine::ParticleSystem& Burst(engine::GameObject& o, engine::Color a, engine::Color b, int count, float speed,
                              float size, BurstShape shape = {});

}  // namespace content
