/*
 * Checks scene loading and shutdown through the trace of Recorder components and the names of
 * active scenes. Load and LoadAsync only request a switch, which happens at the end of a later
 * Frame call; the builder given to Register then fills the new scene. Objects passed to
 * DontDestroyOnLoad live in the persistent scene and outlast such switches, but not Shutdown.
 */
#include "Harness.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

using namespace engine;
using namespace enginetest;

namespace {
void RegisterScenes() {
    SceneManager::Register(1, "Level", [] { GameObject::Create("LevelRoot").Add<Recorder>(); });
    SceneManager::Register(2, "Town", [] { GameObject::Create("TownRoot").Add<Recorder>(); });
}
}  // namespace

TEST_F(CoreTest, ALoadSwitchesAtTheEndOfTheFrameAndKeepsKeepAliveObjects) {
    RegisterScenes();
    std::vector<int> loaded;
    static const int kTag = 0;
    // Held by a keep-alive object, so the handler dies with it when the test shuts the engine down.
    GameObject& keeper = GameObject::Create("Keeper");
    SceneManager::Loaded().Add(Callback<int>::Owned(&keeper, &kTag, [&](int i) { loaded.push_back(i); }));
    GameObject::DontDestroyOnLoad(keeper);
    SceneManager::Load(1);
    Frame(0);
    EXPECT_EQ(SceneManager::Active().Name(), "Level");
    EXPECT_EQ(loaded, (std::vector<int>{1}));
    // Added after the first load so that the trace covers the second one alone.
    keeper.Add<Recorder>();
    GameObject& kept = GameObject::Create("KeptChild", &keeper.transform());
    // Repeating the call for an object that is already kept must not list it twice: the persistent
    // scene is later expected to have one root. The child follows its parent and is no root
    // itself.
    GameObject::DontDestroyOnLoad(keeper);
    EXPECT_EQ(kept.GetScene(), &SceneManager::Persistent());
    Frame(0);
    Take();

    SceneManager::Load(2);
    EXPECT_EQ(SceneManager::Active().Name(), "Level");  // not yet
    Frame(0);
    // The old scene gets its whole frame, late callbacks included, before the switch. It is then
    // torn down before the new scene is built. Keeper is neither disabled nor destroyed.
    EXPECT_EQ(Take(), (Lines{"LevelRoot.frame", "Keeper.frame", "LevelRoot.late", "Keeper.late", "LevelRoot.disabled",
                             "LevelRoot.destroyed", "TownRoot.created", "TownRoot.enabled"}));
    EXPECT_EQ(SceneManager::Active().BuildIndex(), 2);
    EXPECT_EQ(loaded, (std::vector<int>{1, 2}));
    ASSERT_EQ(SceneManager::Persistent().Roots().size(), 1u);
    EXPECT_EQ(SceneManager::Persistent().Roots()[0]->Name(), "Keeper");
    // Index 7 was not registered; the error comes from the call itself, with no frame needed.
    SceneManager::Load(7);
    EXPECT_EQ(NewErrors(), 1);
    EXPECT_EQ(SceneManager::SceneCount(), 2);
}

TEST_F(CoreTest, AnAsyncLoadReportsProgressAndWaitsForActivation) {
    RegisterScenes();
    SceneManager::Load(1);
    Frame(0);
    auto op = SceneManager::LoadAsync(2);
    // Set before the first frame so that the load cannot switch by itself.
    op->allowActivation = false;
    int completed = 0;
    static const int kTag = 0;
    op->completed.Add(Callback<>::Free(&kTag, [&] { ++completed; }));
    std::vector<float> progress;
    for (int i = 0; i < 5; ++i) {
        Frame(0);
        progress.push_back(op->Progress());
    }
    // Progress gains 0.3 a frame and stops at 0.9 in the third, where it holds for as long as
    // activation is withheld.
    const float expected[] = {0.3f, 0.6f, 0.9f, 0.9f, 0.9f};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(progress[i], expected[i], 1e-6f) << i;
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(SceneManager::Active().Name(), "Level");
    op->allowActivation = true;
    Frame(0);
    EXPECT_TRUE(op->IsDone());
    // The value jumps from 0.9 to exactly 1 in the frame that switches.
    EXPECT_EQ(op->Progress(), 1.f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(SceneManager::Active().Name(), "Town");
}

TEST_F(CoreTest, ShutdownDestroysKeepAliveObjectsToo) {
    GameObject& keeper = GameObject::Create("Keeper");
    keeper.Add<Recorder>();
    GameObject::DontDestroyOnLoad(keeper);
    Take();
    // Teardown happens within the call, so the lines are there without another frame.
    SceneManager::Shutdown();
    EXPECT_EQ(Take(), (Lines{"Keeper.disabled", "Keeper.destroyed"}));
}
