/*
 * Checks what ParticleRenderer hands to the render layer, without drawing a picture. Make builds a
 * still system with a tinted material, a test emits or rewrites particles, and Collect gathers the
 * draw instances for the fixture's camera. The assertions then read mesh, material, colour and the
 * columns of the model matrix. Particles have no speed and a long life, so positions are known
 * exactly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawSource.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshKit.h"

namespace engine {
namespace {

using testing::EngineTest;

class ParticleDrawingTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject& o = GameObject::Create("Camera");
        // A turned camera makes the facing test meaningful: a quad left at its default orientation
        // would not match the view direction.
        o.transform().SetEuler({0, 90, 0});
        camera = &o.Add<render::Camera>();
    }

    /// A world-space system of still particles at its position, drawn with a tinted material.
    ParticleSystem& Make(Vec3 at) {
        GameObject& o = GameObject::Create("Effect");
        o.transform().SetPosition(at);
        ParticleSystem& ps = o.Add<ParticleSystem>();
        ps.main.startLifetime = 100;
        ps.main.startSpeed = 0;
        ps.main.startSize = 2;
        ps.main.simulationSpace = SimulationSpace::World;
        ps.emission.rateOverTime = 0;
        // With the shape off, particles start exactly at the object's position, which the matrix
        // checks rely on.
        ps.shape.enabled = false;
        o.Add<ParticleRenderer>().material = render::Material::Create(render::MaterialKind::Transparent, tint);
        return ps;
    }

    std::vector<render::DrawInstance> Collect() {
        std::vector<render::DrawInstance> out;
        render::DrawSources::Collect(*camera, out);
        return out;
    }

    render::Camera* camera = nullptr;
    const Color tint{0.5f, 1, 1, 0.5f};
};

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST_F(ParticleDrawingTest, EachLiveParticleIsOneCameraFacingInstance) {
    ParticleSystem& ps = Make({1, 2, 3});
    ps.Emit(3);
    Particle p[3];
    ps.GetParticles(p);
    // Recolouring just the middle particle shows that colour is taken per particle, not once for
    // the system.
    p[1].color = Color{1, 0.5f, 1, 1};
    ps.SetParticles(p);

    const auto out = Collect();
    ASSERT_EQ(out.size(), 3u);
    const ParticleRenderer& r = *ps.GetComponent<ParticleRenderer>();
    const Vec3 forward = camera->transform().Forward();
    for (const render::DrawInstance& d : out) {
        EXPECT_EQ(d.mesh, ParticleRenderer::Quad().get());
        EXPECT_EQ(d.material, r.material.get());
        // Column 3 of the matrix is the translation; columns 0 to 2 are the scaled axes, so each
        // has the particle size, 2, as its length.
        ExpectNear(Vec3(d.model[3]), {1, 2, 3});
        ExpectNear(Vec3(d.model[2]) / 2.f, forward);  // the quad's normal axis along the view
        EXPECT_NEAR(glm::length(Vec3(d.model[0])), 2, 1e-5f);
    }
    EXPECT_EQ(out[0].color, tint);
    // Channel by channel: 1 x 0.5, 0.5 x 1, 1 x 1 and 1 x 0.5.
    EXPECT_EQ(out[1].color, (Color{0.5f, 0.5f, 1, 0.5f})) << "particle colour times material colour";
}

TEST_F(ParticleDrawingTest, LocalSystemsDrawThroughTheirTransformAndMeshesTurnAboutUp) {
    ParticleSystem& ps = Make({1, 2, 3});
    ps.main.simulationSpace = SimulationSpace::Local;
    ps.transform().SetLocalScale(Vec3{3});
    ParticleRenderer& r = *ps.GetComponent<ParticleRenderer>();
    r.mode = ParticleRenderMode::Mesh;
    r.mesh = render::Mesh::Create(render::MeshKit::Box(Vec3{1}));
    ps.Emit(1);
    Particle p;
    ps.GetParticles({&p, 1});
    p.position = {1, 0, 0};
    p.rotation = 90;
    ps.SetParticles({&p, 1});

    const auto out = Collect();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].mesh, r.mesh.get());
    // The local position (1, 0, 0) is scaled by 3 and then moved by the object's (1, 2, 3), giving
    // (4, 2, 3).
    ExpectNear(Vec3(out[0].model[3]), {4, 2, 3});
    ExpectNear(Vec3(out[0].model[0]) / 6.f, {0, 0, -1});  // size 2 at scale 3, x turned 90 degrees about y
}

TEST_F(ParticleDrawingTest, NothingIsDrawnWithoutMaterialOrWhileDisabled) {
    ParticleSystem& a = Make({0, 0, 5});
    a.Emit(2);
    // Three separate reasons to draw nothing: no material, a disabled renderer and an inactive
    // object. Each system has live particles, so an empty list cannot come from a lack of them.
    a.GetComponent<ParticleRenderer>()->material.reset();
    ParticleSystem& b = Make({0, 0, 5});
    b.Emit(2);
    b.GetComponent<ParticleRenderer>()->SetEnabled(false);
    ParticleSystem& c = Make({0, 0, 5});
    c.Emit(2);
    c.gameObject().SetActive(false);
    EXPECT_TRUE(Collect().empty());
}

}  // namespace
}  // namespace engine
