#pragma once
// The kit our meshes are built from: chunky rounded primitives with vertex colours, merged with a
// transform each into one mesh (one draw). Every shape is centred on the origin unless it says otherwise,
// with y up; sizes are world units. Segment counts are clamped to sane minimums.
#include <span>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine::render::MeshKit {

/// A box of the given size whose edges and corners are rounded with radius (clamped to half the
/// smallest side); segments per quarter round.
MeshData RoundedBox(Vec3 size, float radius, Color color = {}, int segments = 2);
MeshData Box(Vec3 size, Color color = {});
/// A UV sphere.
MeshData Sphere(float radius, Color color = {}, int segments = 10, int rings = 6);
/// A cylinder with hemispherical ends; height is the whole length along y, ends included.
MeshData Capsule(float radius, float height, Color color = {}, int segments = 8, int rings = 2);
/// Along y from -height/2 to height/2, with both ends capped.
MeshData Cylinder(float radius, float height, Color color = {}, int segments = 12);
/// Base at y = 0, apex at y = height; topRadius > 0 makes a capped frustum.
MeshData Cone(float radius, float height, Color color = {}, int segments = 12, float topRadius = 0);
/// The profile (x = radius >= 0, y = height), in order from bottom to top, rotated around y. Points on
/// the axis close the surface there.
MeshData Lathe(std::span<const Vec2> profile, Color color = {}, int segments = 12);
/// A closed 2D outline in the x-y plane (either winding, simple polygon) extruded along z from
/// -depth/2 to depth/2. bevel > 0 chamfers the front and back edges inward by that much.
MeshData Extrude(std::span<const Vec2> outline, float depth, Color color = {}, float bevel = 0);

/// Adds part to into, placed by transform (normals follow it).
void Append(MeshData& into, const MeshData& part, const Mat4& transform = Mat4(1));
/// Sets every vertex colour.
void Paint(MeshData& data, Color color);
/// Normals averaged over the faces around each position (vertices at equal positions share them).
void SmoothNormals(MeshData& data);
/// Faceted: every triangle gets its own vertices and its face normal.
MeshData Flat(const MeshData& data);

/// A transform from position, Euler angles (degrees, z x y) and scale.
Mat4 Place(Vec3 position, Vec3 eulerDegrees = Vec3{0}, Vec3 scale = Vec3{1});

}  // namespace engine::render::MeshKit
