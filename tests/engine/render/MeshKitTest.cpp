/*
 * Checks the mesh builders by number, with no window or engine opened. Two helpers measure a mesh
 * from its raw data: how much of it faces away from a centre, and the signed volume it encloses.
 * The tests hold these against known geometry, then look at merging under a mirror and at the two
 * ways to rebuild normals, and finally check the size of the test figure.
 */
#include "engine/render/MeshKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Figure.h"

using namespace engine;
using namespace engine::render;

namespace {

/// Fraction of triangles whose face (by the right-hand rule) points away from the centre, and of
/// vertices whose normal does: 1 and 1 for a closed convex shape wound the way the renderer culls.
std::pair<float, float> Outwardness(const MeshData& d, Vec3 centre) {
    int faces = 0, normals = 0;
    for (size_t i = 0; i + 2 < d.indices.size(); i += 3) {
        Vec3 a = d.positions[d.indices[i]], b = d.positions[d.indices[i + 1]], c = d.positions[d.indices[i + 2]];
        // Only the sign counts, so neither vector is normalised. A triangle without area gives 0
        // and is not counted, which pulls the fraction below 1.
        if (glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.f - centre) > 0) ++faces;
    }
    for (size_t i = 0; i < d.positions.size(); ++i)
        if (glm::dot(d.normals[i], d.positions[i] - centre) > 0) ++normals;
    // Needs a mesh that is not empty: 0 / 0 would give NaN.
    return {float(faces) / d.TriangleCount(), float(normals) / d.VertexCount()};
}

/// Sum of signed volumes of the triangles: the enclosed volume when the surface is closed and wound
/// outward.
float Volume(const MeshData& d) {
    // Each triangle forms a tetrahedron with the origin, of signed volume a . (b x c) / 6. Parts
    // outside the shape cancel, so the origin need not lie inside. Corners (1,0,0), (0,1,0),
    // (0,0,1) give 1/6; inward winding makes the sum negative.
    float v = 0;
    for (size_t i = 0; i + 2 < d.indices.size(); i += 3)
        v += glm::dot(d.positions[d.indices[i]],
                      glm::cross(d.positions[d.indices[i + 1]], d.positions[d.indices[i + 2]]));
    return v / 6;
}

}  // namespace

TEST(MeshKit, ClosedShapesAreWoundOutwardWithTheirVolumeAndBounds) {
    const float pi = 3.14159265f;
    const Vec2 hexagon[] = {{1, 0}, {0.5f, 0.87f}, {-0.5f, 0.87f}, {-1, 0}, {-0.5f, -0.87f}, {0.5f, -0.87f}};
    const Vec2 vase[] = {{0, 0}, {0.5f, 0}, {0.6f, 0.5f}, {0.3f, 1}, {0, 1}};
    // The round shapes are given their ideal volumes, while their facets enclose a little less,
    // hence the looser tolerances. The capsule is a cylinder 2 high plus a sphere, both of radius
    // 0.5: 1.57 + 0.52.
    struct Case {
        std::string name;
        MeshData mesh;
        Vec3 centre, size;
        float volume, tolerance;  ///< Relative.
    } cases[] = {
        {"box", MeshKit::Box({2, 1, 3}), {0, 0, 0}, {2, 1, 3}, 6, 1e-4f},
        {"rounded box", MeshKit::RoundedBox({2, 1, 3}, 0.3f, {}, 3), {0, 0, 0}, {2, 1, 3}, 5.57f, 0.03f},
        {"sphere", MeshKit::Sphere(1, {}, 24, 16), {0, 0, 0}, {2, 2, 2}, 4 * pi / 3, 0.04f},
        {"capsule", MeshKit::Capsule(0.5f, 3, {}, 16, 6), {0, 0, 0}, {1, 3, 1}, pi * 0.25f * 2 + 4 * pi / 24, 0.04f},
        {"cylinder", MeshKit::Cylinder(1, 2, {}, 32), {0, 0, 0}, {2, 2, 2}, 2 * pi, 0.02f},
        {"cone", MeshKit::Cone(1, 3, {}, 32), {0, 0.75f, 0}, {2, 3, 2}, pi, 0.02f},
        {"frustum", MeshKit::Cone(1, 1, {}, 32, 0.5f), {0, 0.5f, 0}, {2, 1, 2}, pi * (1 + 0.5f + 0.25f) / 3, 0.02f},
        {"extrusion", MeshKit::Extrude(hexagon, 0.5f), {0, 0, 0}, {2, 1.74f, 0.5f}, 2.598f * 0.5f * 0.5f * 2, 0.02f},
        {"bevelled", MeshKit::Extrude(hexagon, 0.5f, {}, 0.1f), {0, 0, 0}, {2, 1.74f, 0.5f}, 1.2f, 0.1f},
        {"lathe", MeshKit::Lathe(vase, {}, 24), {0, 0.5f, 0}, {1.2f, 1, 1.2f}, 0.806f, 0.04f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // These stop the test early, because Outwardness divides by the counts and reads a normal
        // for each position.
        ASSERT_GT(c.mesh.TriangleCount(), 0);
        ASSERT_EQ(c.mesh.normals.size(), c.mesh.positions.size());
        ASSERT_EQ(c.mesh.colors.size(), c.mesh.positions.size());
        auto [faces, normals] = Outwardness(c.mesh, c.centre);
        EXPECT_EQ(faces, 1.f);
        EXPECT_EQ(normals, 1.f);
        EXPECT_NEAR(Volume(c.mesh), c.volume, c.volume * c.tolerance);
        Mesh mesh(c.mesh);
        Vec3 size = mesh.GetBounds().extents * 2.f;
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(size[k], c.size[k], 0.01f + c.size[k] * 0.01f) << "axis " << k;
    }
}

TEST(MeshKit, MergedPartsKeepTheirWindingUnderMirrorAndScale) {
    MeshData merged;
    MeshData ball = MeshKit::Sphere(0.5f, Color::Hex(0xff0000));
    MeshKit::Append(merged, ball, MeshKit::Place({3, 0, 0}));
    MeshKit::Append(merged, ball, MeshKit::Place({-3, 0, 0}, {}, {-1, 2, 1}));  // mirrored and stretched
    ASSERT_EQ(merged.TriangleCount(), 2 * ball.TriangleCount());
    // If the mirrored ball kept its triangle order, it would count as -2 and the sum would be -1
    // ball instead of 3.
    EXPECT_NEAR(Volume(merged), 3 * Volume(ball), 1e-3f);  // one ball, one twice as tall
    for (size_t i = 0; i < merged.positions.size(); ++i) {
        // The balls reach at most 0.5 from x = 3 and x = -3, so the sign of x tells which one a
        // vertex belongs to.
        Vec3 centre{merged.positions[i].x > 0 ? 3.f : -3.f, 0, 0};
        Vec3 p = merged.positions[i] - centre;
        EXPECT_GT(glm::dot(merged.normals[i], p), 0) << i;
        EXPECT_NEAR(glm::length(merged.normals[i]), 1, 1e-4f);
    }
    EXPECT_EQ(merged.colors.front(), Color::Hex(0xff0000));
}

TEST(MeshKit, FlatAndSmoothNormals) {
    MeshData box = MeshKit::Box({1, 1, 1});
    MeshData flat = MeshKit::Flat(box);
    // No vertex is shared once each triangle has its own normal.
    EXPECT_EQ(flat.VertexCount(), 3 * box.TriangleCount());
    EXPECT_NEAR(Volume(flat), 1, 1e-4f);
    for (size_t i = 0; i < flat.positions.size(); ++i) {
        // A face normal of a unit cube is one of the axes.
        Vec3 n = glm::abs(flat.normals[i]);
        EXPECT_NEAR(std::max({n.x, n.y, n.z}), 1, 1e-5f);
    }
    MeshKit::SmoothNormals(box);
    // Corners are shared by three faces: the smooth normal points along the diagonal.
    for (size_t i = 0; i < box.positions.size(); ++i)
        EXPECT_NEAR(glm::dot(box.normals[i], glm::normalize(box.positions[i])), 1, 1e-4f);
}

TEST(MeshKit, AFigureFitsItsTriangleBudget) {
    // The quarter phases take the legs through straight, 38 degrees one way, straight again and 38
    // degrees the other way.
    for (float phase : {0.f, 0.25f, 0.5f, 0.75f}) {
        MeshData figure = testfig::Figure(phase);
        EXPECT_LE(figure.TriangleCount(), 300);
        EXPECT_GE(figure.TriangleCount(), 150);  // still rounded, not a box
        Mesh mesh(figure);
        const Bounds& b = mesh.GetBounds();
        EXPECT_NEAR(b.Min().y, 0, 0.03f) << "stands on its feet";
        EXPECT_GT(b.Max().y, 0.9f);
    }
}
