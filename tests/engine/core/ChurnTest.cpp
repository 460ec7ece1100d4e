// Random creation, activation, reparenting and destruction of objects whose components run routines of
// every kind; the engine must never call back into what it promised to leave alone, and every routine
// frame must be freed. Best run under the sanitizers.
#include "Harness.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

using namespace engine;
using namespace enginetest;

namespace {

int g_liveFrames = 0;  ///< Routine bodies entered and not yet left.

struct Live {
    Live() { ++g_liveFrames; }
    ~Live() { --g_liveFrames; }
};

std::vector<Ref<GameObject>>& Pool() {
    static std::vector<Ref<GameObject>> p;
    return p;
}

class Churner : public Component {
public:
    /// Callbacks need the component enabled; routines only need the object active (a disabled component's
    /// routines go on).
    void Check(const char* what, bool routine = false) {
        if (gameObject().IsDestroyed() || IsDestroyed()) ADD_FAILURE() << what << " after Destroy on " << DebugName();
        if (!(routine ? gameObject().ActiveInHierarchy() : IsActiveAndEnabled()))
            ADD_FAILURE() << what << " while inactive on " << DebugName();
    }
    // A routine that does not wait may already have destroyed or deactivated the object.
    void Spawn() {
        if (!gameObject().IsDestroyed() && gameObject().ActiveInHierarchy()) StartRoutine(Run(Random::Range(0, 7)));
    }
    void OnStart() override {
        Check("start");
        for (int i = 0; i < 3; ++i) Spawn();
    }
    void OnPhysicsStep() override { Check("step"); }
    void OnFrame() override {
        Check("frame");
        if (Random::Range(0, 40) == 0) Spawn();
    }
    void OnLateFrame() override { Check("late"); }

    Routine Child(int frames) {
        Live live;
        for (int i = 0; i < frames; ++i) {
            co_await NextFrame{};
            Check("child routine", true);
        }
    }
    Routine Run(int kind) {
        Live live;
        for (int n = 0; n < 20; ++n) {
            switch (kind) {
                case 0:
                    co_await NextFrame{};
                    break;
                case 1:
                    co_await NextPhysicsStep{};
                    break;
                case 2:
                    co_await EndOfFrame{};
                    break;
                case 3:
                    co_await Seconds{0.03};
                    break;
                case 4:
                    co_await RealSeconds{0.03};
                    break;
                case 5:
                    co_await Until{[] { return Random::Range(0, 3) == 0; }};
                    break;
                default:
                    co_await Child(Random::Range(0, 3));
                    break;
            }
            Check("routine", true);
            // Sometimes a routine does the damage itself.
            int r = Random::Range(0, 60);
            if (r == 0) GameObject::Destroy(gameObject());
            if (r == 1) gameObject().SetActive(false);
        }
    }
};

const Template kNode{"ChurnNode", [](GameObject& root) {
                         root.Add<Churner>();
                         GameObject::Create("Leaf", &root.transform()).Add<Churner>();
                     }};

void Act() {
    auto& pool = Pool();
    std::erase_if(pool, [](const Ref<GameObject>& r) { return !r; });
    int action = Random::Range(0, 8);
    GameObject* pick = pool.empty() ? nullptr : pool[Random::Range(0, static_cast<int>(pool.size()))].Get();
    switch (action) {
        case 0:
        case 1: {
            Transform* parent = pick && Random::Range(0, 2) ? &pick->transform() : nullptr;
            pool.emplace_back(kNode.Instantiate(parent));
            break;
        }
        case 2:
            if (pick) GameObject::Destroy(*pick);
            break;
        case 3:
            if (pick) pick->SetActive(!pick->ActiveSelf());
            break;
        case 4: {
            GameObject* other = pool.empty() ? nullptr : pool[Random::Range(0, static_cast<int>(pool.size()))].Get();
            if (pick && other && !other->transform().IsChildOf(pick->transform()))
                pick->transform().SetParent(Random::Range(0, 3) ? &other->transform() : nullptr);
            break;
        }
        case 5:
            if (pick)
                if (auto* c = pick->GetComponent<Churner>()) c->SetEnabled(!c->Enabled());
            break;
        case 6:
            if (pick)
                if (auto* c = pick->GetComponent<Churner>(); c && Random::Range(0, 4) == 0) GameObject::Destroy(*c);
            break;
        default:
            if (Random::Range(0, 30) == 0) SceneManager::Load(1);
            break;
    }
}

}  // namespace

TEST_F(CoreTest, ChurnNeverCallsBackIntoDestroyedOrInactiveObjectsAndFreesEveryRoutine) {
    SceneManager::Register(1, "Churn", [] {});
    Random::Seed(2024);
    int peak = 0;
    for (int frame = 0; frame < 600; ++frame) {
        for (int i = 0; i < 4; ++i) Act();
        Frame(Random::Range(0.f, 0.05f));
        peak = std::max(peak, g_liveFrames);
    }
    EXPECT_EQ(NewErrors(), 0);
    EXPECT_GT(peak, 20);  // the churn did keep many routines alive at once
    Engine::Shutdown();
    EXPECT_EQ(g_liveFrames, 0);
    Pool().clear();
}
