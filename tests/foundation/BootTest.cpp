#include "Harness.h"
#include "content/Scenes.h"
#include "foundation/config/GameAssets.h"
#include "foundation/flow/GameManager.h"
#include "foundation/flow/TransitionPanel.h"
#include "foundation/panels/UI.h"
#include "foundation/saves/Saves.h"
#include "platform/Files.h"
#include "sdk/core/Velkora.h"

using namespace swarmline;
using foundationtest::FoundationTest;

// The game's own scenes: the boot scene starts the SDK, waits for it and loads the level scene, which
// runs the game flow; the fade made at boot is still there.
TEST_F(FoundationTest, TheAppBootsThroughTheSdkIntoTheLevelScene) {
    std::string error;
    ASSERT_TRUE(GameAssets::Load(platform::AssetFolder(), error)) << error;
    Saves::PrivacyPolicy().SetValue(1);
    content::RegisterScenes();
    engine::SceneManager::Load(0);
    int frames = 0;
    while (engine::SceneManager::Active().BuildIndex() != 1 && frames < 600) {
        Frame();
        ++frames;
    }
    ASSERT_EQ(engine::SceneManager::Active().BuildIndex(), 1);
    EXPECT_TRUE(velkora::Velkora::IsInitialized());
    EXPECT_EQ(prefs.GetInt("VelkoraGDPR"), 1);  // the earlier acceptance, stored for the SDK
    Frames(5);
    ASSERT_NE(GameManager::Instance(), nullptr);
    ASSERT_NE(UI::Instance(), nullptr);
    ASSERT_NE(TransitionPanel::Instance(), nullptr);
    EXPECT_EQ(TransitionPanel::Instance()->gameObject().GetScene(), &engine::SceneManager::Persistent());
    EXPECT_EQ(prefs.GetString("CurrentApplicationVersion"), "0.1");
    EXPECT_EQ(prefs.GetString("SelectedStoreItem"), "Default");
    EXPECT_EQ(NewErrors(), 0);
}
