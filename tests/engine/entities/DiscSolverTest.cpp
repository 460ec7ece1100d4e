#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Math.h"
#include "engine/entities/Components.h"
#include "engine/entities/DiscSolver.h"
#include "engine/entities/World.h"

using namespace engine;

namespace {
Entity Disc(World& w, glm::vec3 p, glm::vec3 v = {}, float r = 0.25f, bool events = true) {
    Entity e = w.Create();
    w.Add<LocalTransform>(e, {.position = p});
    w.Add<PhysicsVelocity>(e, {.linear = v});
    w.Add<DiscBody>(e, {.radius = r, .raisesEvents = events});
    return e;
}
}  // namespace

TEST(DiscSolver, TouchingDiscsLoseTheirApproachSpeedWithoutBouncing) {
    World w;
    Entity a = Disc(w, {0, 0, 0}, {2, 0, 0});
    Entity b = Disc(w, {0.5f, 0, 0}, {-2, 0, 0});
    w.Step(0.02f);
    EXPECT_NEAR(w.Get<PhysicsVelocity>(a).linear.x, 0, 1e-5f);
    EXPECT_NEAR(w.Get<PhysicsVelocity>(b).linear.x, 0, 1e-5f);
    EXPECT_NEAR(w.Get<LocalTransform>(b).position.x - w.Get<LocalTransform>(a).position.x, 0.5f, 1e-4f);

    // Separating discs keep their speed: only approach is removed.
    World w2;
    Entity c = Disc(w2, {0, 0, 0}, {-1, 0, 0});
    Disc(w2, {0.49f, 0, 0}, {1, 0, 0});
    w2.Step(0.02f);
    EXPECT_FLOAT_EQ(w2.Get<PhysicsVelocity>(c).linear.x, -1);
}

TEST(DiscSolver, OverlapIsRemovedByPositionOnlyAndHeightIsLeftAlone) {
    World w;
    Entity a = Disc(w, {0, 0.3f, 0});
    Entity b = Disc(w, {0.1f, 0, 0});
    Entity c = Disc(w, {0.1f, 0, 0});  // coincident with b: still pushed apart
    w.Step(0.02f);
    for (Entity e : {a, b, c}) EXPECT_EQ(w.Get<PhysicsVelocity>(e).linear, glm::vec3(0));
    EXPECT_FLOAT_EQ(w.Get<LocalTransform>(a).position.y, 0.3f);
    glm::vec3 pb = w.Get<LocalTransform>(b).position, pc = w.Get<LocalTransform>(c).position;
    EXPECT_GT(glm::distance(pb, pc), 0.3f);
}

TEST(DiscSolver, ContactsAreReportedOncePerStepForDiscsThatRaiseEvents) {
    World w;
    Entity a = Disc(w, {0, 0, 0});
    Entity b = Disc(w, {0.5f, 0, 0});                  // touching a
    Disc(w, {3, 0, 0});                                // alone
    Entity q = Disc(w, {-3, 0, 0}, {}, 0.25f, false);  // touching r; neither reports
    Disc(w, {-2.6f, 0, 0}, {}, 0.25f, false);
    (void)q;
    for (int step = 0; step < 3; ++step) {
        w.Step(0.02f);
        const auto& ev = DiscSolver::CollisionEvents(w);
        ASSERT_EQ(ev.size(), 1u);
        EXPECT_EQ(ev[0].a, a);
        EXPECT_EQ(ev[0].b, b);
    }
}

TEST(DiscSolver, TriggerVolumeFollowsItsPoseAndIgnoresTemplates) {
    World w;
    Entity disc = Disc(w, {0, 0, 0});
    Entity prefab = w.CreatePrefab();  // a template volume on top of the disc reports nothing
    w.Add<LocalTransform>(prefab, {});
    w.Add<TriggerVolume>(prefab, {});
    // A hammer's head: a long box at the end of an arm; raised it hangs over the disc, lowered it lies on it.
    Entity hammer = w.Create();
    w.Add<TriggerVolume>(hammer, {.halfExtents = {0.3f, 0.3f, 0.3f}});
    auto& pose = w.Add<LocalTransform>(hammer, {.position = {0, 2, 0}});
    w.Step(0.02f);
    EXPECT_TRUE(DiscSolver::TriggerEvents(w).empty());
    pose.position = {0, 0.3f, 0};
    w.Step(0.02f);
    ASSERT_EQ(DiscSolver::TriggerEvents(w).size(), 1u);
    EXPECT_EQ(DiscSolver::TriggerEvents(w)[0].trigger, hammer);
    EXPECT_EQ(DiscSolver::TriggerEvents(w)[0].other, disc);

    // A thin blade turned by 90 degrees about y: its footprint turns with it.
    World w2;
    Entity d = Disc(w2, {0, 0, 1});
    Entity blade = w2.Create();
    w2.Add<TriggerVolume>(blade, {.halfExtents = {1.2f, 0.5f, 0.05f}});
    auto& bp = w2.Add<LocalTransform>(blade, {});
    w2.Step(0.02f);
    EXPECT_TRUE(DiscSolver::TriggerEvents(w2).empty());
    bp.rotation = FromEuler({0, 90, 0});
    w2.Step(0.02f);
    ASSERT_EQ(DiscSolver::TriggerEvents(w2).size(), 1u);
    EXPECT_EQ(DiscSolver::TriggerEvents(w2)[0].other, d);

    // A disc-shaped volume scales with its entity.
    World w3;
    Disc(w3, {1.5f, 0, 0});
    Entity zone = w3.Create();
    w3.Add<TriggerVolume>(zone, {.shape = TriggerVolume::Shape::Disc, .radius = 1});
    auto& zp = w3.Add<LocalTransform>(zone, {});
    w3.Step(0.02f);
    EXPECT_TRUE(DiscSolver::TriggerEvents(w3).empty());
    zp.scale = 2;
    w3.Step(0.02f);
    EXPECT_EQ(DiscSolver::TriggerEvents(w3).size(), 1u);
}

namespace {
// A crowd driven at full speed into its centre for two seconds: how far it spreads and how much it overlaps.
struct Packing {
    float maxDistance = 0, worstOverlap = 0;
    glm::vec3 first{};
};
Packing PackCrowd(int n) {
    World w;
    int side = int(std::ceil(std::sqrt(float(n))));
    for (int i = 0; i < n; ++i) Disc(w, {(i % side - side / 2) * 0.6f, 0, (i / side - side / 2) * 0.6f});
    for (int step = 0; step < 100; ++step) {
        w.Each<LocalTransform, PhysicsVelocity>([](Entity, LocalTransform& p, PhysicsVelocity& v) {
            float d = glm::length(p.position);
            v.linear = d > 1e-5f ? -p.position / d * 10.f : glm::vec3(0);
        });
        w.Step(0.02f);
    }
    Packing out;
    std::vector<glm::vec3> ps;
    w.Each<LocalTransform, DiscBody>([&](Entity, LocalTransform& p, DiscBody&) { ps.push_back(p.position); });
    out.first = ps[0];
    for (size_t i = 0; i < ps.size(); ++i) {
        EXPECT_TRUE(std::isfinite(ps[i].x) && std::isfinite(ps[i].z));
        out.maxDistance = std::max(out.maxDistance, glm::length(ps[i]));
        for (size_t j = i + 1; j < ps.size(); ++j)
            out.worstOverlap = std::max(out.worstOverlap, 0.5f - glm::distance(ps[i], ps[j]));
    }
    return out;
}
}  // namespace

TEST(DiscSolver, ACrowdDrivenIntoItsCentreStaysPackedAndRepeatsExactly) {
    // Discs of radius 0.25 close-packed fill a circle of radius about 0.26 sqrt(n).
    for (auto [n, worst] : {std::pair{300, 0.15f}, {1000, 0.5f}}) {
        Packing p = PackCrowd(n);
        float packed = 0.26f * std::sqrt(float(n));
        EXPECT_LT(p.maxDistance, 1.3f * packed) << n;  // nothing flung out
        EXPECT_GT(p.maxDistance, 0.6f * packed) << n;  // nor crushed onto one point
        EXPECT_LT(p.worstOverlap, worst) << n;
        EXPECT_EQ(PackCrowd(n).first, p.first) << n;
    }
}
