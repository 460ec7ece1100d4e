#include "Harness.h"
#include "content/Scenes.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "foundation/config/GameAssets.h"
#include "foundation/flow/GameManager.h"
#include "foundation/flow/TransitionPanel.h"
#include "foundation/misc/SmallComponents.h"
#include "foundation/panels/UI.h"
#include "foundation/saves/Saves.h"
#include "foundation/sound/SoundRecipes.h"
#include "foundation/sound/SoundSystem.h"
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

namespace {

engine::GameObject* Root(engine::Scene& scene, std::string_view name) {
    for (const auto& o : scene.Roots())
        if (o->Name() == name) return o.get();
    return nullptr;
}

bool Sounds(const engine::AudioSource& source, sound::SoundEvents event) {
    const auto& clips = sound::DefaultSoundConfig()->Sounds().at(event);
    std::vector<engine::AudioSource::VoiceState> voices;
    source.Voices(voices);
    for (const auto& v : voices)
        if (v.clip == clips.front()._audioClip) return true;
    return false;
}

}  // namespace

// The first thing a player sees: the title fades in with a jingle and three dots pop in one by one, each
// with a pop of its own, while the game boots behind; then the splash fades away over the level scene.
TEST_F(FoundationTest, TheSplashFadesItsTitleInWithAJinglePopsItsDotsAndGivesWayToTheLevel) {
    std::string error;
    ASSERT_TRUE(GameAssets::Load(platform::AssetFolder(), error)) << error;
    Saves::PrivacyPolicy().SetValue(1);  // a returning player: nothing waits for the terms
    content::RegisterScenes();
    engine::SceneManager::Load(0);
    Frame();
    engine::GameObject* canvas = Root(engine::SceneManager::Persistent(), "Splash");
    ASSERT_NE(canvas, nullptr);
    EXPECT_NE(canvas->GetComponent<DontDestroy>(), nullptr);
    engine::Transform* title = canvas->transform().Find("Safe area/Title");
    ASSERT_NE(title, nullptr);
    auto* group = title->gameObject().GetComponent<engine::ui::CanvasGroup>();
    auto* voice = title->gameObject().GetComponent<engine::AudioSource>();
    ASSERT_TRUE(group && voice);
    EXPECT_LT(group->alpha, 0.2f);
    RunFor(0.2);
    EXPECT_GT(group->alpha, 0.4f);
    EXPECT_LT(group->alpha, 1);
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_EQ(engine::SceneManager::Active().BuildIndex(), 1);  // the level came up under it
    RunFor(0.15);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_TRUE(voice->IsPlaying());
    EXPECT_EQ(voice->Clip(), sound::DefaultSoundConfig()->Sounds().at(sound::SoundEvents::SKIN_GET).front()._audioClip);

    const engine::AudioSource& shared = *sound::SoundSystem::Instance()->_audioSource;
    for (const char* name : {"Safe area/Dot1", "Safe area/Dot2", "Safe area/Dot3"}) {
        engine::Transform* dot = canvas->transform().Find(name);
        ASSERT_NE(dot, nullptr) << name;
        int frames = 0;
        while (!dot->gameObject().ActiveSelf() && frames++ < 60) Frame();
        ASSERT_TRUE(dot->gameObject().ActiveSelf()) << name;
        EXPECT_LT(dot->LocalScale().x, 0.5f) << name;  // it pops from nothing
        Frames(6);
        EXPECT_GT(dot->LocalScale().x, 0.9f) << name;
        EXPECT_TRUE(Sounds(shared, sound::SoundEvents::SHOP_ITEM_SELECT)) << name;
    }
    EXPECT_TRUE(canvas->ActiveSelf());
    RunFor(0.8);
    EXPECT_FALSE(canvas->ActiveSelf());
    EXPECT_EQ(NewErrors(), 0);
}
