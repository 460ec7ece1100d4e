// The boss's hit-point bar: its fill at the start of the fight, its stepwise decrease after a hit, the
// boss's death when it empties, and its removal after the player's defeat.
#include <cmath>

#include "../ScreensHarness.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "foundation/events/EventManager.h"
#include "foundation/saves/Saves.h"
#include "run/boss/Boss.h"
#include "run/crowd/Crowd.h"
#include "run/crowd/RunLayers.h"
#include "screens/boss/HpPanel.h"

using namespace swarmline;

namespace {

// Each test calls MakeBoss first; until then the four pointers are null. They are raw pointers to
// objects of the built crowd, so they hold only while the bar exists.
class HpPanelTest : public screenstest::ScreensTest {
protected:
    Boss* boss = nullptr;
    HpPanel* panel = nullptr;
    engine::ui::Image* fill = nullptr;
    engine::GameObject* container = nullptr;

    /// A boss in a crowd of its own with its bar, resumed at `left` of `full` hit points, started; the
    /// boss's first notice has been shown.
    void MakeBoss(int left, int full) {
        // The saved values are written before the boss exists, so it starts as a resumed one. With
        // 40 of 100 the bar later reads 40 / 100 = 0.4.
        RunLayers::Define();
        Saves::LastHPBoss().SetValue(left);
        Saves::StartHPBoss().SetValue(full);
        auto& crowd = engine::InstantiateWith(
            [](engine::GameObject& root) {
                root.Add<Crowd>();
                root.Add<BossAllDestroy>();
                auto& b = engine::GameObject::Create("Boss", &root.transform());
                b.Add<Boss>();
                auto& bar = engine::GameObject::Create("HpBar", &b.transform());
                auto& canvas = engine::GameObject::Create("Canvas", &bar.transform());
                auto& p = bar.Add<HpPanel>();
                p._img = &engine::GameObject::Create("Fill", &canvas.transform()).Add<engine::ui::Image>();
                p._container = &canvas;
                // Frame lengths in the tests are chosen against this delay of 0.05 s.
                p._delayChange = 0.05f;
            },
            "BossCrowd");
        boss = crowd.GetComponentInChildren<Boss>(true);
        panel = crowd.GetComponentInChildren<HpPanel>(true);
        fill = panel->_img;
        container = panel->_container;
        RunFor(0.5);
    }
};

}  // namespace

TEST_F(HpPanelTest, TheFirstNoticeBeforeTheFightReadsFullAndAResumedBossShowsWhatItHasLeft) {
    // A division by a full amount of zero would leave NaN or infinity in the fill, so the bar has
    // to read full until the fight starts.
    MakeBoss(40, 100);
    // The boss announces its hit points when it starts, before the bar knows the full amount.
    EXPECT_FALSE(std::isnan(fill->fillAmount));
    EXPECT_FLOAT_EQ(fill->fillAmount, 1.f);
    EXPECT_FALSE(container->ActiveSelf()) << "hidden until the fight";
    EventManager::EmitEvent("START_BOSS_FIGHT");
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.4f);
    EXPECT_TRUE(container->ActiveSelf());
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(HpPanelTest, AHitLowersTheFillInSixStepsAndOutOfRangeValuesAreClamped) {
    MakeBoss(40, 100);
    EventManager::EmitEvent("START_BOSS_FIGHT");
    // The target is 10 / 100 = 0.1. The drop from 0.4 is 0.3, taken in six steps of 0.05, one for
    // each delay; the first frame of 0.001 s is too short to finish a delay.
    panel->ChangeHP(10);
    Frame(0.001);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.4f) << "the decrease waits first";
    const float expected[] = {0.35f, 0.30f, 0.25f, 0.20f, 0.15f, 0.10f};
    for (float f : expected) {
        Frame(0.05);
        EXPECT_NEAR(fill->fillAmount, f, 1e-4f);
    }
    // Against 100 full points, 250 would be 2.5 and -5 would be -0.05; they become 1 and 0. The
    // target is set within the call, so no frame is needed.
    for (auto [value, target] : {std::pair{250, 1.f}, {-5, 0.f}}) {
        panel->ChangeHP(value);
        EXPECT_FLOAT_EQ(panel->TargetHp(), target) << value;
    }
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(HpPanelTest, AnEmptyBarKillsTheBossOnceEvenWhenTwoDecreasesEndOnZero) {
    MakeBoss(10, 100);
    EventManager::EmitEvent("START_BOSS_FIGHT");
    // Static, so that the lambda can count without a capture. It outlives the test body, hence the
    // reset for repeated runs in one process.
    static int deaths = 0;
    deaths = 0;
    static const int tag = 0;
    const auto onDeath =
        EventManager::Handler::Free(&tag, [](const Payload& p) { deaths += p.Get<Boss>() != nullptr; });
    EventManager::StartListening("I_READY_SELFDESTROY", onDeath);
    // The second call comes after 0.02 s, inside the first one's delay of 0.05 s, so two decreases
    // towards zero are asked for before either has moved the bar.
    panel->ChangeHP(0);
    Frame(0.02);
    panel->ChangeHP(0);
    RunFor(1.0);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(panel->DidKill());
    EXPECT_TRUE(boss->MarkForDestroy());
    EXPECT_FALSE(container->ActiveSelf()) << "hidden once the boss is dead";
    EventManager::StopListening("I_READY_SELFDESTROY", onDeath);
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(HpPanelTest, AfterThePlayersDefeatNoHitMovesTheBarAndItGoesHalfASecondLater) {
    MakeBoss(40, 100);
    EventManager::EmitEvent("START_BOSS_FIGHT");
    // A frame of 0.06 s outlasts the delay, so this decrease is already under way when the defeat
    // arrives.
    panel->ChangeHP(30);
    Frame(0.06);
    EventManager::EmitEvent("ALL_HUMAN_IN_CROWD_PALYER_DESTROY");
    const float shown = fill->fillAmount;
    panel->ChangeHP(0);
    RunFor(0.4);
    EXPECT_FLOAT_EQ(fill->fillAmount, shown) << "the decrease in progress stopped too";
    EXPECT_FALSE(boss->MarkForDestroy());
    // This brings the wait to 0.6 s, past the half second. The other pointers belong to the
    // removed bar, so the check goes through the boss.
    RunFor(0.2);
    EXPECT_EQ(boss->transform().Find("HpBar"), nullptr);
    EXPECT_EQ(NewErrors(), 0);
}
