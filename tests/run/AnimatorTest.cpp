/*
 * Drives HumanMeshAnimator step by step and checks which mesh it shows, which state it reports and
 * when a dead figure disappears. The tests fill in _filter and _defaultAsset by hand before the
 * first Step, because that step loads the frames.
 */
#include <gtest/gtest.h>

#include "RunFixture.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/store/CharacterMeshes.h"
#include "run/human/HumanMeshAnimator.h"

namespace runtest {

using engine::render::Mesh;
using engine::render::MeshRenderer;

// Each mesh is an object of its own, so comparing pointers tells the frames apart although they
// are all empty.
std::shared_ptr<const CharacterMeshes> Frames(int run) {
    auto set = std::make_shared<CharacterMeshes>();
    for (int i = 0; i < run; ++i) set->_meshesRun.push_back(Mesh::Create({}));
    for (int i = 0; i < 3; ++i) set->_meshesIdle.push_back(Mesh::Create({}));
    set->_meshesFall.push_back(Mesh::Create({}));
    return set;
}

TEST_F(RunTest, CommandsBeforeLoadingReplayTheLastOne) {
    GameObject& o = GameObject::Create("Figure");
    auto& renderer = o.Add<MeshRenderer>();
    auto& anim = o.Add<HumanMeshAnimator>();
    anim._filter = &renderer;
    anim._defaultAsset = Frames(8);
    anim.Run();
    anim.Idle();
    EXPECT_EQ(anim.CurrentStateAnimation(), "");
    Step();  // start: loads the default frames
    EXPECT_EQ(anim.CurrentStateAnimation(), "Idle");
    // The idle cycle may start at any frame, so any mesh of the idle set is accepted.
    EXPECT_NE(std::find(anim._defaultAsset->_meshesIdle.begin(), anim._defaultAsset->_meshesIdle.end(), renderer.mesh),
              anim._defaultAsset->_meshesIdle.end());
    anim.Attack();
    // Attack is reported as Run here, not under a name of its own.
    EXPECT_EQ(anim.CurrentStateAnimation(), "Run");
}

TEST_F(RunTest, ACycleContinuesFromItsPhaseAndAdvancesEachInterval) {
    // Over a few figures both start phases (10 and 0) occur; with 8 frames phase 10 starts at mesh 2.
    bool sawTen = false, sawZero = false;
    for (int f = 0; f < 12; ++f) {
        GameObject& o = GameObject::Create("Figure");
        auto& renderer = o.Add<MeshRenderer>();
        auto& anim = o.Add<HumanMeshAnimator>();
        anim._filter = &renderer;
        anim._defaultAsset = Frames(8);
        anim._timeDelayChangeMesh = 0.04f;
        Step();
        const bool ten = anim.Index() == 10;
        sawTen |= ten;
        sawZero |= anim.Index() == 0;
        anim.Run();
        const auto& run = anim._defaultAsset->_meshesRun;
        EXPECT_EQ(renderer.mesh, run[ten ? 2 : 0]);
        // Two steps get past one interval of 0.04 but not a second, so the mesh moves on by
        // exactly one: from 2 to 3, or from 0 to 1.
        Step(2);
        EXPECT_EQ(renderer.mesh, run[ten ? 3 : 1]);
        GameObject::Destroy(o);
    }
    EXPECT_TRUE(sawTen && sawZero);
}

TEST_F(RunTest, DeathGrowsTheFigureOnceAndRemovesItThreeFramesLater) {
    GameObject& o = GameObject::Create("Figure");
    GameObject& body = GameObject::Create("Body", &o.transform());
    auto& renderer = body.Add<MeshRenderer>();
    auto& anim = o.Add<HumanMeshAnimator>();
    anim._filter = &renderer;
    anim._defaultAsset = Frames(2);
    // Ref turns false once its object is destroyed, which lets the test watch the removal without
    // touching a dead object.
    Ref<GameObject> ref = &o;
    Step();
    anim.Dead();
    anim.Dead();
    EXPECT_EQ(anim.CurrentStateAnimation(), "Dead");
    // Dead was called twice, but the scale shows a single growth of 0.05; the second call must not
    // add another.
    EXPECT_NEAR(body.transform().LocalScale().x, 1.05f, 1e-5f);
    Step(2);
    // Each step adds 0.05 more: 1.05 + 2 * 0.05 = 1.15. The figure is still there now and goes
    // with the third step.
    EXPECT_NEAR(body.transform().LocalScale().x, 1.15f, 1e-5f);
    EXPECT_TRUE(ref);
    Step();
    EXPECT_FALSE(ref);
}

}  // namespace runtest
