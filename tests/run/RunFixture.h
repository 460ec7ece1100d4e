#pragma once
// A fake clock and a frame driver that runs exactly one physics step per frame, with the run's layers and
// small figure and crowd templates that need no drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "foundation/events/EventManager.h"
#include "run/crowd/Crowd.h"
#include "run/crowd/PlayerAllDestroy.h"
#include "run/crowd/RunLayers.h"
#include "run/fight/Fight.h"
#include "run/human/Human.h"
#include "run/human/HumanCreator.h"

namespace runtest {

using namespace engine;
using namespace swarmline;

struct FakeClock : IClock {
    double now = 0;
    double Now() override { return now; }
};

/// Counts the bus events it hears and keeps their payloads.
class EventLog : public Component {
public:
    std::vector<std::string> names;
    std::vector<Payload> payloads;
    void Listen(std::string_view name) {
        EventManager::StartListening(
            name, EventManager::Handler::Owned(this, this, [this, n = std::string(name)](const Payload& p) {
                names.push_back(n);
                payloads.push_back(p);
            }));
    }
    int Count(std::string_view name) const {
        int c = 0;
        for (const auto& n : names) c += n == name;
        return c;
    }
};

/// A figure: a body on the given layer with one sphere, no drawing.
template <class T>
void BuildTestFigure(GameObject& root, int layer) {
    root.SetLayer(layer);
    auto& rb = root.Add<Rigidbody>(
        RigidbodySettings{.drag = 3, .useGravity = false, .constraints = kFreezeRotation | kFreezePositionY});
    auto& sphere = root.Add<SphereCollider>(SphereShape{.radius = 0.22f, .center = {0, 0.22f, 0}});
    auto& h = root.Add<T>();
    h._rb = &rb;
    h._coll = &sphere;
    h._sphere = &sphere;
}

inline const Template& PlayerFigure() {
    static const Template t{"TestHumanPlayer",
                            [](GameObject& r) { BuildTestFigure<HumanPlayer>(r, RunLayers::kPlayer); }};
    return t;
}
inline const Template& EnemyFigure() {
    static const Template t{"TestHumanEnemy", [](GameObject& r) { BuildTestFigure<HumanEnemy>(r, RunLayers::kEnemy); }};
    return t;
}

class RunTest : public ::testing::Test {
protected:
    FakeClock clock;
    int errorsBefore = 0;

    void SetUp() override {
        Engine::Init({&clock, 7});
        Time::SetScale(1);
        RunLayers::Define();
        errorsBefore = Log::ErrorCount();
    }
    void TearDown() override {
        EXPECT_EQ(Log::ErrorCount(), errorsBefore) << "error lines were logged";
        Engine::Shutdown();
    }
    /// Frames of exactly one physics step each.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            clock.now += Time::kPhysicsStep;
            Engine::Frame();
        }
    }

    /// A crowd with a creator of the given figure, started (its first frame has run).
    Crowd& MakeCrowd(const Template& figure, int targetCount, bool player, Vec3 at = Vec3(0), bool pullOnStart = true) {
        GameObject& o = GameObject::Create(player ? "CrowdPlayer" : "CrowdEnemy");
        o.transform().SetPosition(at);
        auto& creator = o.Add<HumanCreator>();
        creator._prefHuman = &figure;
        creator._setTargetMoveOnStart = pullOnStart;
        auto& crowd = o.Add<Crowd>();
        crowd._creator = &creator;
        crowd._targetCountOnStart = targetCount;
        if (player)
            o.Add<PlayerAllDestroy>();
        else
            o.Add<EnemyAllDestroy>();
        figure.Instantiate(&o.transform());
        Step();
        return crowd;
    }
};

}  // namespace runtest
