/*
 * Drives ParticleSystem through the engine's time steps and checks counts, lifetimes, motion and
 * the drawn size and colour. Most tests start from Make, whose particles outlive the test, so a
 * change in count comes from emission or an explicit call. Time moves through Step and Run, while
 * Emit adds particles at once. State is inspected by copying particles out with GetParticles and,
 * in one test, writing them back with SetParticles. Many steps are binary fractions such as 1/16,
 * which add up without rounding error. Gradient is tested here too, alone and as a source of start
 * colours.
 */
#include "engine/particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

#include "../EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/Gradient.h"

namespace engine {
namespace {

using testing::EngineTest;

class ParticleSystemTest : public EngineTest {
protected:
    /// A system that lives long enough for counting: lifetime 100 s, no rate unless asked.
    ParticleSystem& Make(float rate = 0) {
        ParticleSystem& ps = GameObject::Create("Effect").Add<ParticleSystem>();
        ps.main.startLifetime = 100;
        ps.emission.rateOverTime = rate;
        return ps;
    }
};

TEST_F(ParticleSystemTest, RateAndBurstsEmitTheirCounts) {
    struct Case {
        float rate;
        std::vector<ParticleBurst> bursts;
        float duration;
        bool looping;
        double seconds;
        int expected;
    };
    // Worked totals: 25 per second for 2 s is 50, though each half-second pass makes 12.5. Two
    // bursts give 5 + 2 x 3 = 11. A burst at 0.25 s fires in three passes within 2.5 s, so 3 x 4 =
    // 12. In the last row the burst at 0 fires at 0, 1 and 2 s and the one at 1 fires at 1 and 2
    // s, so 3 x 2 + 2 x 1 = 8.
    const Case cases[] = {
        {10, {}, 5, true, 1, 10},
        {25, {}, 0.5f, true, 2, 50},  // the rate carries across passes
        {10, {}, 1, false, 3, 10},    // a single pass stops emitting
        {0, {{.time = 0, .count = 5}, {.time = 0.5f, .count = 3, .cycles = 2, .interval = 0.1f}}, 1, false, 2, 11},
        {0, {{.time = 0.25f, .count = 4}}, 1, true, 2.5, 12},                      // repeats each pass
        {0, {{.time = 0, .count = 2}, {.time = 1, .count = 1}}, 1, true, 2.5, 8},  // a pass's end and the next start
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::tuple(k.rate, k.bursts.size(), k.seconds)));
        ParticleSystem& ps = Make(k.rate);
        ps.main.duration = k.duration;
        ps.main.looping = k.looping;
        ps.emission.bursts = k.bursts;
        Run(k.seconds, 1.0 / 60);
        EXPECT_EQ(ps.ParticleCount(), k.expected);
        // Without this, the systems of earlier cases would go on simulating during later ones.
        GameObject::Destroy(ps.gameObject());
    }
}

TEST_F(ParticleSystemTest, StartDelayAndMaxParticlesHoldBackEmission) {
    ParticleSystem& ps = Make(100);
    ps.main.maxParticles = 30;
    ps.main.startDelay = 0.5f;
    // Restarts the system with the delay already set, so the full half second lies ahead of the
    // first particle.
    ps.Stop();
    ps.Play();
    Run(0.5, 1.0 / 16);
    EXPECT_EQ(ps.ParticleCount(), 0);
    Run(0.125, 1.0 / 16);
    // 0.125 s at 100 per second is 12.5, and the half particle is not emitted yet.
    EXPECT_EQ(ps.ParticleCount(), 12);
    Run(1, 1.0 / 16);
    EXPECT_EQ(ps.ParticleCount(), 30);
    // The limit binds direct emission as well: asking for five more at 30 adds none.
    ps.Emit(5);
    EXPECT_EQ(ps.ParticleCount(), 30);
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheirLifetimeAndTheSystemThenEnds) {
    ParticleSystem& ps = GameObject::Create("Puff").Add<ParticleSystem>();
    ps.main.looping = false;
    ps.main.duration = 0.25f;
    ps.main.startLifetime = MinMaxCurve::Between(0.5f, 1);
    ps.emission.rateOverTime = 0;
    ps.emission.bursts = {{.time = 0, .count = 20}};
    // One step is enough to fire the burst at time 0, and the lifetimes are read while all 20
    // still live.
    Step(1.0 / 64);
    ASSERT_EQ(ps.ParticleCount(), 20);
    std::vector<Particle> live(20);
    ps.GetParticles(live);
    // Lifetimes are random, so the moment when the last particle dies has to be taken from the
    // particles themselves.
    float longest = 0;
    for (const Particle& p : live) {
        EXPECT_GE(p.startLifetime, 0.5f);
        EXPECT_LE(p.startLifetime, 1);
        longest = std::max(longest, p.startLifetime);
    }
    // Together with the first step this makes 0.5 s, the shortest lifetime allowed.
    Run(0.5 - 1.0 / 64);
    EXPECT_EQ(ps.ParticleCount(), 20) << "none is shorter than 0.5 s";
    EXPECT_TRUE(ps.IsAlive());
    // Runs to the longest lifetime found, plus two steps of slack for rounding and for the step in
    // which the death is noticed.
    Run(longest - 0.5 + 2.0 / 64);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_FALSE(ps.IsAlive());
    EXPECT_TRUE(ps.IsStopped());
}

TEST_F(ParticleSystemTest, LiveParticlesRoundTripAndRewritesTakeEffect) {
    ParticleSystem& ps = Make();
    ps.main.simulationSpace = SimulationSpace::World;
    ps.main.startSpeed = 0;
    ps.Emit(6);
    std::vector<Particle> buffer(10);
    ASSERT_EQ(ps.GetParticles(buffer), 6);
    // The buffer had room for ten but six were filled; trimming it keeps the four unused entries
    // from being written back.
    buffer.resize(6);
    for (int i = 0; i < 6; ++i) {
        Particle& p = buffer[i];
        p.position = {float(i), 2, 3};
        p.velocity = {0, 1, 0};
        p.color = Color{0.1f * i, 0.5f, 1, 1};
        p.size = 0.5f + i;
        p.remainingLifetime = i == 5 ? 0 : 10;  // the last one is killed
    }
    ps.SetParticles(buffer);
    std::vector<Particle> back(6);
    // The particle with no life left is still stored here. It goes in the next simulated step,
    // which is why the later count is 5.
    ASSERT_EQ(ps.GetParticles(back), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(back[i].position, buffer[i].position);
        EXPECT_EQ(back[i].velocity, buffer[i].velocity);
        EXPECT_EQ(back[i].color, buffer[i].color);
        EXPECT_EQ(back[i].size, buffer[i].size);
        EXPECT_EQ(back[i].remainingLifetime, buffer[i].remainingLifetime);
    }
    Run(0.25, 1.0 / 16);
    ASSERT_EQ(ps.ParticleCount(), 5);
    ps.GetParticles(back);
    // A set ignores order, so the test does not depend on how the survivors are arranged after a
    // removal.
    std::set<float> xs;
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(back[i].position.y, 2.25f) << "moves by its rewritten velocity";
        EXPECT_FLOAT_EQ(back[i].remainingLifetime, 9.75f);
        xs.insert(back[i].position.x);
    }
    EXPECT_EQ(xs, (std::set<float>{0, 1, 2, 3, 4}));

    // A caller that steers only the first few (a fixed buffer) loses none of the others.
    ps.Emit(55);
    std::vector<Particle> first(50);
    ASSERT_EQ(ps.GetParticles(first), 50);
    for (Particle& p : first) p.position.z = 7;
    ps.SetParticles(first);
    EXPECT_EQ(ps.ParticleCount(), 60);
    std::vector<Particle> all(60);
    ps.GetParticles(all);
    // Exactly 50 must carry the new z, so the ten past the end of the buffer were left as they
    // were.
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const Particle& p) { return p.position.z == 7; }), 50);
}

TEST_F(ParticleSystemTest, SimulationSpaceDecidesWhetherParticlesFollowTheSystem) {
    for (SimulationSpace space : {SimulationSpace::Local, SimulationSpace::World}) {
        ParticleSystem& ps = Make();
        ps.main.simulationSpace = space;
        ps.main.startSpeed = 0;
        // Without a shape the particle is born exactly at the system's origin, so the positions
        // can be compared for equality.
        ps.shape.enabled = false;
        ps.transform().SetPosition({5, 0, 0});
        ps.Emit(1);
        // Moving the system after the emission separates the spaces: a world particle stays at (5,
        // 0, 0), while a local one is still stored as (0, 0, 0).
        ps.transform().SetPosition({0, 0, 0});
        Particle p;
        ps.GetParticles({&p, 1});
        EXPECT_EQ(p.position, (space == SimulationSpace::World ? Vec3{5, 0, 0} : Vec3{0}));
        GameObject::Destroy(ps.gameObject());
    }
}

TEST_F(ParticleSystemTest, ShapesEmitInsideThemAndAimAlongTheirAxis) {
    for (ShapeType type :
         {ShapeType::Sphere, ShapeType::Hemisphere, ShapeType::Cone, ShapeType::Box, ShapeType::Circle}) {
        SCOPED_TRACE(static_cast<int>(type));
        ParticleSystem& ps = Make();
        // At speed 1 the velocity is the emission direction itself, so its length and angle can be
        // checked directly.
        ps.main.startSpeed = 1;
        ps.shape = {.type = type, .radius = 2, .angle = 30, .boxSize = {1, 2, 4}};
        ps.Emit(300);
        std::vector<Particle> live(300);
        ASSERT_EQ(ps.GetParticles(live), 300);
        float farthest = 0;
        for (const Particle& p : live) {
            const Vec3 at = p.position, dir = p.velocity;
            ASSERT_NEAR(glm::length(dir), 1, 1e-4f);
            farthest = std::max(farthest, glm::length(at));
            switch (type) {
                case ShapeType::Sphere:
                    ASSERT_LE(glm::length(at), 2 + 1e-4f);
                    break;
                case ShapeType::Hemisphere:
                    ASSERT_LE(glm::length(at), 2 + 1e-4f);
                    ASSERT_GE(at.y, 0);
                    ASSERT_GE(dir.y, 0);
                    break;
                case ShapeType::Cone:
                    ASSERT_EQ(at.y, 0);
                    ASSERT_LE(glm::length(at), 2 + 1e-4f);
                    // The axis is up, so the y part of a unit direction is the cosine of its angle
                    // to it; 30 degrees gives at least about 0.866.
                    ASSERT_GE(dir.y, std::cos(glm::radians(30.f)) - 1e-4f) << "within the cone's angle";
                    break;
                case ShapeType::Box:
                    // The limits are half of each box side: 1, 2 and 4 become 0.5, 1 and 2.
                    ASSERT_LE(std::abs(at.x), 0.5f);
                    ASSERT_LE(std::abs(at.y), 1);
                    ASSERT_LE(std::abs(at.z), 2);
                    ASSERT_EQ(dir, kUp);
                    break;
                case ShapeType::Circle:
                    ASSERT_EQ(at.y, 0);
                    ASSERT_EQ(dir.y, 0);
                    ASSERT_LE(glm::length(at), 2 + 1e-4f);
                    break;
            }
        }
        // Guards against a shape that passes the limits by emitting near its centre. A box corner
        // lies about 2.29 away and the other shapes reach 2, so 1.5 is within reach of all five.
        EXPECT_GT(farthest, 1.5f) << "the whole shape is used, not just its middle";
        GameObject::Destroy(ps.gameObject());
    }
}

TEST_F(ParticleSystemTest, UnscaledSystemsRunWhileTheGameIsPaused) {
    ParticleSystem& scaled = Make(64);
    ParticleSystem& unscaled = Make(64);
    unscaled.main.useUnscaledTime = true;
    Time::SetScale(0);
    Run(0.5);
    // The time scale is global, so it is put back before the checks.
    Time::SetScale(1);
    EXPECT_EQ(scaled.ParticleCount(), 0);
    // 64 per second for half a second of unscaled time is 32.
    EXPECT_EQ(unscaled.ParticleCount(), 32);
}

TEST_F(ParticleSystemTest, PauseFreezesStopEndsEmissionAndClearEmpties) {
    ParticleSystem& ps = Make(64);
    Run(0.5);
    // The count is taken just before the pause, so equality afterwards means that neither births
    // nor deaths happened.
    const int before = ps.ParticleCount();
    ASSERT_GT(before, 0);
    ps.Pause();
    Run(0.5);
    EXPECT_EQ(ps.ParticleCount(), before);
    EXPECT_TRUE(ps.IsPaused());
    ps.Play();
    Run(0.25);
    EXPECT_GT(ps.ParticleCount(), before);
    ps.Stop();
    const int stopped = ps.ParticleCount();
    Run(0.5);
    EXPECT_EQ(ps.ParticleCount(), stopped) << "live particles go on, no new ones";
    EXPECT_TRUE(ps.IsAlive());
    ps.Clear();
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleSystemTest, PlayAndStopReachTheSystemsBelow) {
    ParticleSystem& root = Make(64);
    GameObject& child = GameObject::Create("Sparks", &root.transform());
    ParticleSystem& sparks = child.Add<ParticleSystem>();
    // This system is not built by Make, because it needs a parent, so the long lifetime is set
    // again here.
    sparks.main.startLifetime = 100;
    sparks.emission.rateOverTime = 64;
    // Clears both systems first, so particles found in the child later must come from the Play
    // call on the root.
    root.Stop(true, StopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(root.IsAlive());
    root.Play();
    Run(0.5);
    EXPECT_GT(sparks.ParticleCount(), 0);
    root.Stop(false, StopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(root.IsAlive()) << "the child still plays";
    // IsAlive looks at the children by default; passing false asks about the root alone, which was
    // cleared while the child kept running.
    EXPECT_FALSE(root.IsAlive(false));
}

TEST(Gradient, FixedModeGivesOnlyItsKeyColoursAndBlendInterpolates) {
    const Color light{0.6f, 0.3f, 0.2f}, base{0.5f, 0.2f, 0.1f};
    // In Fixed mode a key's colour holds up to and including its time: light covers 0 to 0.5 and
    // base the rest.
    Gradient stepped({{light, 0.5f}, {base, 1}}, {{1, 0}}, GradientMode::Fixed);
    for (int i = 0; i <= 100; ++i) {
        const float t = i / 100.f;
        const Color c = stepped.Evaluate(t);
        EXPECT_EQ(c, t <= 0.5f ? light : base) << t;
    }
    Gradient blend({{Color{0, 0, 0}, 0}, {Color{1, 0.5f, 0}, 1}}, {{1, 0}, {0, 1}});
    // Halfway, colour and alpha are each mixed from their own list of keys, so the alpha of 0.5
    // comes from the second list.
    EXPECT_EQ(blend.Evaluate(0.5f), (Color{0.5f, 0.25f, 0, 0.5f}));
    // Times outside 0 to 1 take the nearest end instead of extrapolating.
    EXPECT_EQ(blend.Evaluate(-1), (Color{0, 0, 0, 1}));
    EXPECT_EQ(blend.Evaluate(2), (Color{1, 0.5f, 0, 0}));
    EXPECT_EQ(Gradient().Evaluate(0.3f), (Color{1, 1, 1, 1}));
}

TEST_F(ParticleSystemTest, RandomStartColourFromASteppedGradientUsesBothKeysOnly) {
    const Color light{0.6f, 0.3f, 0.2f}, base{0.5f, 0.2f, 0.1f};
    ParticleSystem& ps = Make();
    // The limit is set to the number emitted, so a lower one cannot cut the sample short.
    ps.main.maxParticles = 400;
    ps.main.startColor = MinMaxGradient::Random(Gradient({{light, 0.5f}, {base, 1}}, {{1, 0}}, GradientMode::Fixed));
    ps.Emit(400);
    std::vector<Particle> live(400);
    ASSERT_EQ(ps.GetParticles(live), 400);
    int lighter = 0;
    for (const Particle& p : live) {
        ASSERT_TRUE(p.color == light || p.color == base);
        lighter += p.color == light;
    }
    // Light covers half of the gradient, so about 200 of 400 are expected. The spread is about 10,
    // which puts these bounds some six deviations away and makes a chance failure very unlikely.
    EXPECT_GT(lighter, 140);
    EXPECT_LT(lighter, 260);
}

TEST_F(ParticleSystemTest, OverLifetimeModulesShapeWhatIsDrawn) {
    ParticleSystem& ps = Make();
    ps.main.startLifetime = 1;
    ps.main.startSpeed = 0;
    ps.main.startSize = 2;
    ps.shape.enabled = false;
    ps.sizeOverLifetime = {.enabled = true, .size = MinMaxCurve::Over(Curve::Linear(0, 1, 1, 0))};
    ps.colorOverLifetime = {.enabled = true, .color = Gradient({{Color{1, 1, 1}, 0}}, {{1, 0}, {0, 1}})};
    ps.velocityOverLifetime = {.enabled = true, .x = 4};
    ps.rotationOverLifetime = {.enabled = true, .angularVelocity = 90};
    ps.Emit(1);
    // Half of the one-second life, so each module below can be checked at its midpoint.
    Run(0.5, 1.0 / 16);
    Particle p;
    ASSERT_EQ(ps.GetParticles({&p, 1}), 1);
    // Size and colour over life are worked out on request by DrawnSize and DrawnColor: start size
    // 2 times the curve's 0.5 is 1, and alpha has fallen to 0.5.
    EXPECT_FLOAT_EQ(ps.DrawnSize(p), 1);
    EXPECT_FLOAT_EQ(ps.DrawnColor(p).a, 0.5f);
    // Motion and turning are read from the particle itself: 4 units per second and 90 degrees per
    // second over 0.5 s give 2 and 45.
    EXPECT_FLOAT_EQ(p.position.x, 2);
    EXPECT_FLOAT_EQ(p.rotation, 45);
}

}  // namespace
}  // namespace engine
