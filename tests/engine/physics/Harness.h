/*
 * Drives the engine from a hand-advanced clock so that physics tests run a known number of steps,
 * and gathers contact callbacks as text lines. SetUp starts the engine on the fake clock, the
 * builders place objects, Step advances the clock and runs frames, and Listener components append
 * to one shared list that Take hands over and empties. TearDown fails the test if error lines were
 * logged during it, then shuts the engine down and restores gravity and layer collisions, which
 * outlive a single test.
 */
#pragma once
// A fake clock, a frame driver that runs exactly one physics step per frame, and a component that
// records the contacts it hears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace physicstest {

using namespace engine;

struct FakeClock : IClock {
    double now = 0;
    double Now() override { return now; }
};

inline std::vector<std::string>& Heard() {
    static std::vector<std::string> h;
    return h;
}

/// Notes "<object>.<callback>:<other object>" for every contact callback.
class Listener : public Component {
public:
    Collision last;
    // Counts trigger and collision stays together; stays add no line to Heard(), so a long contact
    // does not flood it.
    int stays = 0;
    void Note(const char* what, const Collider& other) {
        Heard().push_back(gameObject().Name() + "." + what + ":" + other.gameObject().Name());
    }
    void OnTriggerEnter(Collider& o) override { Note("TriggerEnter", o); }
    void OnTriggerStay(Collider&) override { ++stays; }
    void OnTriggerExit(Collider& o) override { Note("TriggerExit", o); }
    void OnCollisionEnter(const Collision& c) override {
        // Exit leaves this copy alone, so it keeps the data of the latest enter or stay.
        last = c;
        Note("CollisionEnter", *c.collider);
    }
    void OnCollisionStay(const Collision& c) override {
        last = c;
        ++stays;
    }
    void OnCollisionExit(const Collision& c) override { Note("CollisionExit", *c.collider); }
};

class PhysicsTest : public ::testing::Test {
protected:
    FakeClock clock;
    int errorsBefore = 0;

    void SetUp() override {
        Heard().clear();
        Engine::Init({&clock, 1});
        Time::SetScale(1);
        // A baseline, since earlier tests may already have raised the count.
        errorsBefore = Log::ErrorCount();
    }
    void TearDown() override {
        EXPECT_EQ(Log::ErrorCount(), errorsBefore) << "error lines were logged";
        Engine::Shutdown();
        Physics::SetGravity({0, -9.81f, 0});
        for (int a = 0; a < 32; ++a)
            for (int b = 0; b < 32; ++b) Physics::IgnoreLayerCollision(a, b, false);
    }

    /// One frame of exactly one physics step.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // The clock has to move before Frame(), or the frame would see no time pass and have
            // no step to run.
            clock.now += Time::kPhysicsStep;
            Engine::Frame();
        }
    }
    /// The contacts heard since the last call, then cleared.
    std::vector<std::string> Take() {
        std::vector<std::string> h;
        h.swap(Heard());
        return h;
    }

    static GameObject& Make(const char* name, Vec3 position, Transform* parent = nullptr) {
        GameObject& o = GameObject::Create(name, parent);
        o.transform().SetPosition(position);
        return o;
    }
    /// A static floor whose top is at y = 0.
    static GameObject& Floor(const char* name = "floor") {
        GameObject& o = Make(name, {0, -0.5f, 0});
        // Half the height of 1 above a centre at -0.5 puts the top at 0.
        o.Add<BoxCollider>(BoxShape{.size = {40, 1, 40}});
        return o;
    }
    /// A ball of radius 0.5 with a body.
    static GameObject& Ball(const char* name, Vec3 position, RigidbodySettings s = {}) {
        GameObject& o = Make(name, position);
        o.Add<Rigidbody>(s);
        o.Add<SphereCollider>();
        return o;
    }
};

using Lines = std::vector<std::string>;

inline void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    // The tolerance holds per axis, not for the distance between the two points.
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace physicstest
