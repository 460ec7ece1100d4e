/*
 * Holds the player and enemy mesh loops to the limits the crowd relies on: frame counts,
 * triangles, height, width and feet near y 0.
 */
#include <gtest/gtest.h>

#include "content/figures/Figures.h"
#include "engine/render/Mesh.h"
#include "foundation/store/CharacterMeshes.h"

namespace {

using namespace content::figures;

TEST(Figures, EveryFrameOfEveryLoopStaysWithinTheTriangleBudget) {
    for (const auto& set : {PlayerMeshes(), EnemyMeshes()}) {
        // The counts are asserted first, since an empty loop would pass the checks below without
        // testing a single mesh.
        ASSERT_EQ(static_cast<int>(set->_meshesRun.size()), kRunFrames);
        ASSERT_EQ(static_cast<int>(set->_meshesIdle.size()), kIdleFrames);
        ASSERT_EQ(static_cast<int>(set->_meshesFall.size()), kFallFrames);
        for (const auto* loop : {&set->_meshesRun, &set->_meshesIdle, &set->_meshesFall})
            for (const auto& mesh : *loop) {
                EXPECT_LE(mesh->TriangleCount(), kMaxTriangles);
                const auto b = mesh->GetBounds();
                EXPECT_NEAR(b.Min().y, 0, 0.06f) << "feet on the ground";
                EXPECT_LE(b.Max().y, kHeight + 0.2f);
                EXPECT_LE(b.extents.x, 0.35f) << "fits the crowd's spacing";
            }
    }
    // The run loop really moves: its first and middle frames differ.
    const auto& run = PlayerMeshes()->_meshesRun;
    // Compares vertex positions, so a loop filled with copies of one pose fails even with the
    // right number of frames.
    EXPECT_NE(run[2]->Data().positions, run[6]->Data().positions);
}

}  // namespace
