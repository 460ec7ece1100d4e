/*
 * Checks a mesh cache keyed by name: equal names share one mesh, and meshes that only the cache
 * holds are dropped once enough newer ones arrive.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/Props.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshKit.h"

namespace {

TEST(SharedMesh, EqualPiecesShareAMeshAndOnesNobodyHoldsAreLetGoBeyondAFew) {
    using engine::render::Mesh;
    int built = 0;
    // Counts its calls, so a cache hit shows as an unchanged count.
    auto box = [&built] {
        ++built;
        return engine::render::MeshKit::Box({1, 1, 1}, engine::Color{1, 1, 1, 1});
    };
    const std::shared_ptr<Mesh> held = content::SharedMesh("test.held", box);
    // Held weakly, so the cache alone keeps it alive and expiry shows when it lets go.
    const std::weak_ptr<Mesh> old = content::SharedMesh("test.old", box);
    EXPECT_EQ(content::SharedMesh("test.held", box), held);
    EXPECT_EQ(built, 2) << "a piece asked for again is not built again";
    // A long play: pieces of ever new sizes, each let go once its level ends.
    std::weak_ptr<Mesh> recent;
    // A hundred new names push out older entries; recent ends up watching size99.
    for (int size = 0; size < 100; ++size) recent = content::SharedMesh("test.size" + std::to_string(size), box);
    EXPECT_EQ(content::SharedMesh("test.held", box), held) << "a mesh that something holds stays";
    EXPECT_TRUE(old.expired()) << "a piece of a past level is not kept for ever";
    ASSERT_FALSE(recent.expired()) << "the last few are kept for the next level";
    const int before = built;
    EXPECT_EQ(content::SharedMesh("test.size99", box), recent.lock());
    EXPECT_EQ(built, before);
}

}  // namespace
