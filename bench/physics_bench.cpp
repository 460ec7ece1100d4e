// Stepping a crowd of pulled spheres on a ground plane: in a plain Bullet world, and through our
// components and the engine's frame. Each run's label is a digest of the state after the fixed warm-up,
// so speed and determinism are checked together.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <fmt/core.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace {

constexpr float kRadius = 0.25f;
constexpr float kPull = 15;  // m/s², the figures' base pull
constexpr float kStep = 0.02f;
// 50 steps of 0.02 s let the crowd move for one second of simulated time before anything is timed.
constexpr int kWarmUpSteps = 50;

// Where sphere i starts: a square block behind the target.
btVector3 Start(int i, int n) {
    // For 300 spheres side is 18, so x runs from -5.4 to 4.8 and z from 4 to 13.6. The 0.6 spacing
    // exceeds the 0.5 diameter, so no two spheres start overlapping.
    int side = int(std::ceil(std::sqrt(float(n))));
    return {(i % side - side / 2) * 0.6f, kRadius, 4 + (i / side) * 0.6f};
}

// The pull towards the target: stronger farther away, as the crowd pulls its figures.
btVector3 Pull(const btVector3& from) {
    btVector3 d = btVector3(0, kRadius, 0) - from;
    // Height is dropped so the pull stays horizontal and never lifts or presses a sphere.
    d.setY(0);
    float s = d.length2();
    // At the target there is no direction, and the division below would be by zero.
    if (s <= 1e-10f) return {0, 0, 0};
    // s is the squared distance, and the doublings multiply: s = 36 passes two thresholds and
    // gives 60, anything above 50 gives 120.
    float k = kPull * (s > 15 ? 2.f : 1.f) * (s > 30 ? 2.f : 1.f) * (s > 50 ? 2.f : 1.f);
    return d / std::sqrt(s) * k;
}

// Hashes the raw bytes of each position in list order, so even a last-bit difference or a
// reordering changes the result.
uint64_t Digest(const std::vector<btRigidBody*>& bodies) {
    uint64_t h = 1469598103934665603ull;
    for (const btRigidBody* b : bodies) {
        const btVector3& p = b->getWorldTransform().getOrigin();
        float v[3] = {p.x(), p.y(), p.z()};
        auto* c = reinterpret_cast<const unsigned char*>(v);
        for (size_t i = 0; i < sizeof v; ++i) h = (h ^ c[i]) * 1099511628211ull;
    }
    return h;
}

void BareBullet(benchmark::State& state) {
    int n = int(state.range(0));
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -9.81f, 0));

    btStaticPlaneShape groundShape(btVector3(0, 1, 0), 0);
    // Zero mass makes the body static.
    btRigidBody ground(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &groundShape));
    world.addRigidBody(&ground);

    btSphereShape sphere(kRadius);
    btVector3 inertia;
    sphere.calculateLocalInertia(1, inertia);
    // Owns the bodies, as the world only keeps raw pointers to them.
    std::vector<std::unique_ptr<btRigidBody>> owned;
    std::vector<btRigidBody*> bodies;
    for (int i = 0; i < n; ++i) {
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &sphere, inertia);
        info.m_startWorldTransform.setOrigin(Start(i, n));
        owned.push_back(std::make_unique<btRigidBody>(info));
        bodies.push_back(owned.back().get());
        // No rotation, to match kFreezeRotation in EngineStep.
        bodies.back()->setAngularFactor(btVector3(0, 0, 0));
        world.addRigidBody(bodies.back());
    }
    auto step = [&] {
        for (btRigidBody* b : bodies) {
            // A sleeping body would ignore the force, so each one is woken first.
            b->activate(true);
            // Pull gives an acceleration; dividing by the inverse mass turns it into a force.
            b->applyCentralForce(Pull(b->getWorldTransform().getOrigin()) * (1 / b->getInvMass()));
        }
        // Zero substeps makes Bullet advance once by exactly kStep, without accumulating or
        // interpolating time.
        world.stepSimulation(kStep, 0);
    };
    for (int i = 0; i < kWarmUpSteps; ++i) step();
    // Taken before the timed loop, whose iteration count varies between runs.
    state.SetLabel(fmt::format("state {:016x}", Digest(bodies)));
    for (auto _ : state) step();
    // The bodies are destroyed before the world, which must not be left holding pointers to them.
    for (btRigidBody* b : bodies) world.removeRigidBody(b);
    world.removeRigidBody(&ground);
}

struct BenchClock : engine::IClock {
    double now = 0;
    double Now() override { return now; }
};

/// Pulls its body towards the target every physics step, as a crowd's figure is pulled.
class Pulled final : public engine::Component {
public:
    // Must be set before the first physics step, which uses it unchecked.
    engine::Rigidbody* body = nullptr;
    void OnPhysicsStep() override {
        engine::Vec3 p = transform().Position();
        btVector3 a = Pull(btVector3(p.x, p.y, p.z));
        body->AddForce({a.x(), a.y(), a.z()}, engine::ForceMode::Acceleration);
    }
};

void EngineStep(benchmark::State& state) {
    using namespace engine;
    int n = int(state.range(0));
    BenchClock clock;
    Engine::Init({&clock, 1});
    GameObject& ground = GameObject::Create("ground");
    // The box is 1 high, so its top face lies at y = 0, level with BareBullet's plane.
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.Add<BoxCollider>(BoxShape{.size = {200, 1, 200}});
    GameObject& crowd = GameObject::Create("crowd");
    for (int i = 0; i < n; ++i) {
        btVector3 s = Start(i, n);
        GameObject& o = GameObject::Create("figure", &crowd.transform());
        o.transform().SetPosition({s.x(), s.y(), s.z()});
        auto& rb = o.Add<Rigidbody>(RigidbodySettings{.angularDrag = 0, .constraints = kFreezeRotation});
        o.Add<SphereCollider>(SphereShape{.radius = kRadius});
        o.Add<Pulled>().body = &rb;
    }
    auto frame = [&] {
        // Time moves by one physics step per frame, independent of real time.
        clock.now += Time::kPhysicsStep;
        Engine::Frame();
    };
    for (int i = 0; i < kWarmUpSteps; ++i) frame();
    state.SetLabel(fmt::format("state {:016x}", Physics::StateHash()));
    for (auto _ : state) frame();
    Engine::Shutdown();
}

}  // namespace

BENCHMARK(BareBullet)->Arg(300)->Arg(400)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
// The same sizes as BareBullet, so the rows can be compared pair by pair.
BENCHMARK(EngineStep)->Arg(300)->Arg(400)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
