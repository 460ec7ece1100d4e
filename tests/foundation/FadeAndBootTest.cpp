/*
 * Steps the fade overlay and the boot loader through frames of the fake clock and checks opacity,
 * callbacks, scene loads and stored preferences. The fixture registers two scenes and loads index
 * 0 before a test body starts. Building index 1 appends to a shared list, so an entry there proves
 * that the level was reached. The overlay outlives scene loads, while the loader is created afresh
 * for each case and waits on a flag that the test flips.
 */
#include <string>
#include <vector>

#include "Harness.h"
#include "engine/core/Assets.h"
#include "engine/ui/Canvas.h"
#include "foundation/flow/TransitionPanel.h"
#include "foundation/saves/Saves.h"

using namespace swarmline;
using foundationtest::FoundationTest;

namespace {

std::vector<std::string> gLoads;

void SceneZero() {}
void SceneOne() { gLoads.push_back("level"); }

TransitionPanel& MakeFade() {
    auto& root = engine::GameObject::Create("Fade");
    auto& veil = engine::GameObject::Create("Veil", &root.transform());
    veil.Add<engine::ui::CanvasGroup>().alpha = 0;
    auto& fade = root.Add<TransitionPanel>();
    // A straight line from (0, 0) to (1, 1) makes opacity follow elapsed time, so half of a fade
    // gives about 0.5.
    fade.ease = engine::Curve::Linear(0, 0, 1, 1);
    return fade;
}

}  // namespace

class FadeTest : public FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        gLoads.clear();
        engine::SceneManager::Register(0, "Boot", SceneZero);
        engine::SceneManager::Register(1, "Level", SceneOne);
        engine::SceneManager::Load(0);
        Frame();
    }
};

TEST_F(FadeTest, FadingInReachesFullOpacityThenCallsBackAndFadingOutReturnsToZero) {
    TransitionPanel& fade = MakeFade();
    std::vector<float> seen;
    int called = 0;
    fade.Open(0, 0.2f, [&] {
        seen.push_back(fade.Opacity());
        ++called;
    });
    RunFor(0.1);
    EXPECT_GT(fade.Opacity(), 0.3f);
    EXPECT_LT(fade.Opacity(), 0.8f);
    EXPECT_EQ(called, 0);
    engine::Assets::Register("left-behind", [] { return std::make_shared<int>(7); });
    engine::AssetRequest request = engine::Assets::Load("left-behind");
    Frames(3);
    ASSERT_TRUE(request.IsDone());
    engine::Assets::Release(request);  // the scene that held it is being left
    // Six frames before the asset load, three during it and six here make 0.25 s, enough to finish
    // the 0.2 s fade.
    RunFor(0.1);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(seen, std::vector<float>{1.f});
    EXPECT_EQ(engine::Assets::CachedCount(), 0);  // released a frame after the callback

    int closed = 0;
    fade.Close(0, 0, [&] { ++closed; });  // a duration of 0 jumps to the end at the first frame
    Frame();
    EXPECT_EQ(fade.Opacity(), 0.f);
    EXPECT_EQ(closed, 1);
    fade.Close(0, 0.2f, [&] { ++closed; });  // already transparent: no wait, no change, no callback
    RunFor(0.5);
    EXPECT_EQ(closed, 1);
}

TEST_F(FadeTest, TheOverlayIsKeptAcrossLoadsAndASecondOneDestroysItself) {
    TransitionPanel& first = MakeFade();
    engine::SceneManager::Load(1);
    Frames(2);
    EXPECT_EQ(TransitionPanel::Instance(), &first);
    // Held through a Ref because the object is gone a frame later and a plain reference would
    // dangle.
    engine::Ref<TransitionPanel> second = &MakeFade();
    Frame();
    EXPECT_FALSE(second);
    EXPECT_EQ(TransitionPanel::Instance(), &first);
}

TEST_F(FadeTest, TheBootLoaderWaitsForTheSdkAndWritesTheEarlierAcceptance) {
    struct Case {
        bool wait;
        int privacy;
        bool gdprWritten;
    };
    for (const Case c : {Case{true, 1, true}, Case{true, 0, false}}) {
        SCOPED_TRACE(c.privacy);
        prefs.DeleteAll();
        Saves::PrivacyPolicy().SetValue(c.privacy);
        // Starts the case without this key, so that finding it below can only be the loader's
        // doing.
        prefs.DeleteKey("VelkoraGDPR");
        gLoads.clear();
        engine::SceneManager::Load(0);
        Frame();
        bool ready = false;
        auto& loader = engine::GameObject::Create("Boot").Add<LoadAsyncScene>();
        loader.waitForSdk = c.wait;
        loader.sdkReady = [&] { return ready; };
        // The flag is still false during these ten frames: the acceptance is written without
        // waiting for the SDK, while the level load has to wait.
        Frames(10);
        EXPECT_EQ(prefs.HasKey("VelkoraGDPR"), c.gdprWritten);
        EXPECT_TRUE(gLoads.empty());
        ready = true;
        Frames(10);
        EXPECT_EQ(gLoads, std::vector<std::string>{"level"});
    }
}

TEST_F(FadeTest, WithoutWaitingTheLoaderTouchesNoPreferences) {
    auto& loader = engine::GameObject::Create("Boot").Add<LoadAsyncScene>();
    loader.waitForSdk = false;
    Frames(10);
    EXPECT_EQ(gLoads, std::vector<std::string>{"level"});
    EXPECT_TRUE(prefs.Values().empty());
}
