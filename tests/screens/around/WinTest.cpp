#include <algorithm>
#include <tuple>

#include "AroundHarness.h"
#include "content/run/RunTemplates.h"
#include "content/screens/ScreenTemplates.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "foundation/config/GameConfig.h"
#include "foundation/events/EventManager.h"
#include "foundation/flow/GameManager.h"
#include "foundation/misc/SmallComponents.h"
#include "foundation/saves/Saves.h"
#include "foundation/sound/SoundRecipes.h"
#include "foundation/sound/SoundSystem.h"
#include "foundation/store/StoreItems.h"
#include "platform/Haptics.h"
#include "run/bonus/BonusWheels.h"
#include "run/crowd/Crowd.h"
#include "run/crowd/RunLayers.h"
#include "screens/economy/Counters.h"
#include "screens/gift/GiftPanelController.h"
#include "screens/win/WinPanels.h"

namespace screenstest {
namespace {

using swarmline::Saves;

class Win : public AroundTest {
protected:
    void SetUp() override {
        AroundTest::SetUp();
        content::screens::PlaceLevelScreens();
        MakeUi({"PanelWin", "PanelWinBoss"});
        swarmline::GameManager::CashCouins = 150;
    }
    swarmline::GiftPanelController& Gift() { return *Must("PanelWin").GetComponent<swarmline::GiftPanelController>(); }
    /// Lets the placeholder's interstitial run out, then the gift's bar settle.
    void SettleWin() {
        for (int i = 0; i < 60 && ads.IsShowing(); ++i) Frame();
        if (ads.IsShowing()) ads.Finish();
        RunFor(3);
    }
};

struct Way {
    const char* way;
    float progressBefore;  // 90 makes the gift full at this win
    int coins;
    bool skinWon;
};

class LeavingAWin : public Win, public ::testing::WithParamInterface<Way> {};

// Every way of leaving a regular win, from the same opening: level coins 150, the extra offer 300.
// The stored values are cached per process, so each way is a test of its own.
TEST_P(LeavingAWin, PaysWhatEachWayShould) {
    {
        const Way& c = GetParam();
        StartAds();
        Saves::GiftProgress().SetValue(c.progressBefore);
        Open(swarmline::WIN);
        // The interstitial comes first; the coins wait for it.
        RunFor(0.3);
        EXPECT_TRUE(ads.IsShowing());
        EXPECT_EQ(Saves::SoftCurrency().Value(), 0);
        SettleWin();
        EXPECT_EQ(Saves::SoftCurrency().Value(), 150);
        EXPECT_EQ(Must("Extra reward").GetComponentInChildren<engine::ui::Text>(true)->text, "300");
        const std::string way = c.way;
        const std::string skin = Gift().Skin ? Gift().Skin->Id() : "";
        // A full gift turns the panel's title into the new-skin offer; otherwise it stays the level's.
        EXPECT_EQ(Must("PanelWin").GetComponent<swarmline::WinGiftPanel>()->_titleWin->text,
                  c.progressBefore > 0 ? "NEW SKIN!" : "LEVEL COMPLETED");
        if (way == "plain") {
            EXPECT_TRUE(Tap("Continue"));
        } else if (way.rfind("video", 0) == 0) {
            EXPECT_TRUE(Tap("Extra reward"));
            RunFor(0.3);
            ASSERT_TRUE(ads.IsPlaying());
            way == "video finished" ? ads.Finish() : ads.CloseEarly();
            RunFor(0.5);
            EXPECT_EQ(Shown("Continue"), true);
            EXPECT_TRUE(Tap("Continue"));
        } else if (way == "gift taken") {
            ASSERT_TRUE(Shown("Full reward buttons"));
            EXPECT_TRUE(Tap("Claim gift"));
            RunFor(0.3);
            ASSERT_TRUE(ads.IsPlaying());
            ads.Finish();
            RunFor(3);
        } else {
            ASSERT_TRUE(Shown("Full reward buttons"));
            EXPECT_TRUE(Tap("Refuse gift"));
        }
        EXPECT_EQ(Saves::SoftCurrency().Value(), c.coins);
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0], "TAP_TO_NEXT");
        if (c.progressBefore > 0) {
            ASSERT_FALSE(skin.empty());
            const auto* item = swarmline::GameConfig::StorePageSettings().Find(skin);
            EXPECT_EQ(Saves::StoreItem(*item).IsLocked(), !c.skinWon);
            EXPECT_EQ(Saves::SelectedStoreItem().Value() == skin, c.skinWon);
            EXPECT_FLOAT_EQ(Saves::GiftProgress().Value(), 0);
            EXPECT_EQ(Saves::GiftLastId().Value() == skin, !c.skinWon);
        }
        EXPECT_EQ(NewErrors(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavingAWin,
                         ::testing::Values(Way{"plain", 0, 150, false}, Way{"video finished", 0, 450, false},
                                           Way{"video closed early", 0, 150, false}, Way{"gift taken", 90, 150, true},
                                           Way{"gift refused", 90, 150, false}),
                         [](const auto& param) {
                             std::string n = param.param.way;
                             std::replace(n.begin(), n.end(), ' ', '_');
                             return n;
                         });

TEST_F(Win, WithoutAnAdvertisingManagerTheCoinsArePaidAtOnce) {
    Open(swarmline::WIN);
    EXPECT_EQ(Saves::SoftCurrency().Value(), 150);
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(Win, TheLevelsCoinsFlyQuietlyIntoTheBalanceAndTheExtraRewardsWithTheirSound) {
    swarmline::sound::CreateSoundService();
    Open(swarmline::WIN);
    auto rewardSounds = [] {
        const auto& shots = swarmline::sound::SoundSystem::Instance()->RunningOneShots();
        return std::count_if(shots.begin(), shots.end(),
                             [](const auto& s) { return s.soundEvent == swarmline::sound::SoundEvents::SOUND_REWARD; });
    };
    // The level's coins: shown with the panel, they land on the balance counter as a whole.
    auto* quiet = Must("FxCoinSilent").GetComponent<swarmline::CompleteProjectCoverTemplate::ParticleSystemGoal_FX>();
    ASSERT_TRUE(quiet && quiet->gameObject().ActiveInHierarchy());
    ASSERT_NE(swarmline::PanelCoin::PanelCoinLastOpen(), nullptr);
    EXPECT_EQ(quiet->target.Get(), &swarmline::PanelCoin::PanelCoinLastOpen()->transform());
    RunFor(2);
    EXPECT_GT(quiet->Arrivals(), 10);
    EXPECT_EQ(rewardSounds(), 0);
    // The extra reward's coins land on the counter's icon, each with the reward sound and a light tap,
    // while the counter counts up from the balance it showed before.
    platform::RecordingHaptics haptics;
    platform::SetHaptics(&haptics);
    Saves::ForceRewardedAds().SetValue(1);
    const engine::ui::Text& balance = *Must("Coins").GetComponentInChildren<engine::ui::Text>(true);
    EXPECT_EQ(balance.text, "150");
    ASSERT_TRUE(Tap("Extra reward"));
    EXPECT_EQ(Saves::SoftCurrency().Value(), 450);
    auto* loud = Must("FxCoin").GetComponent<swarmline::ParticleSystemGoal_FX>();
    ASSERT_TRUE(loud && loud->gameObject().ActiveInHierarchy());
    RunFor(0.5);
    EXPECT_EQ(balance.text, "150");
    RunFor(0.6);
    const int midway = std::stoi(balance.text);
    EXPECT_GT(midway, 150);
    EXPECT_LT(midway, 450);
    RunFor(1);
    EXPECT_EQ(balance.text, "450");
    EXPECT_EQ(loud->target.Get(), swarmline::PanelCoin::PanelCoinLastOpen()->CoinPosition());
    EXPECT_GT(loud->Arrivals(), 10);
    EXPECT_GT(rewardSounds(), 0);
    EXPECT_GT(haptics.PlayCount(), 2);
    platform::SetHaptics(nullptr);
    Saves::ForceRewardedAds().SetValue(0);
}

// A request that is never answered must not keep the coins: once no ad shows, the wait is bounded.
TEST_F(Win, AnUnansweredInterstitialHoldsTheCoinsOnlyForABoundedTime) {
    StartAds();
    ads.SetFailing(platform::AdFormat::Interstitial, false);
    ads.SetAvailable(platform::AdFormat::Interstitial, false);
    Open(swarmline::WIN);
    auto* panel = Must("PanelWin").GetComponent<swarmline::WinGiftPanel>();
    ASSERT_NE(panel, nullptr);
    RunFor(swarmline::WinGiftPanel::kInterstitialStartLimit + 0.5);
    EXPECT_TRUE(panel->InterstitialCompleted());
    EXPECT_EQ(Saves::SoftCurrency().Value(), 150);
}

class GiftMark : public Win, public ::testing::WithParamInterface<std::tuple<float, bool, float>> {};

TEST_P(GiftMark, GiftCompletenessMovesTheRewardBlockAtEightyPercent) {
    {
        auto [progress, equip, y] = GetParam();
        Saves::GiftProgress().SetValue(progress);
        Open(swarmline::WIN);
        auto* panel = Must("PanelWin").GetComponent<swarmline::WinGiftPanel>();
        EXPECT_EQ(panel->IsEquip(), equip);
        EXPECT_FLOAT_EQ(Must("Rewarded usual").GetComponent<engine::ui::RectTransform>()->anchoredPosition.y, y);
    }
}

INSTANTIATE_TEST_SUITE_P(Marks, GiftMark,
                         ::testing::Values(std::tuple{80.f, true, -438.f}, std::tuple{79.9f, false, -324.f}));

// The first boss win: an interstitial at opening, diamonds at once, and the first-session button pays the
// wheel's amount without a video.
TEST_F(Win, TheFirstBossWinPaysDiamondsAtOnceAndUnlocksTheLocation) {
    StartAds();
    ASSERT_EQ(Saves::OpenLocation().Value(), 0);
    Open(swarmline::WIN_BOSS);
    RunFor(0.3);
    EXPECT_TRUE(ads.IsShowing());
    ads.Finish();
    const int base = swarmline::GameConfig::EarnedDiamondToWinWithBoss();
    EXPECT_EQ(Saves::Diamond().Value(), base);
    EXPECT_EQ(Saves::OpenLocation().Value(), 1);
    RunFor(0.5);
    auto* wheel = Must("Multiplier wheel").GetComponent<swarmline::BonusGateWin>();
    ASSERT_TRUE(Shown("First session reward"));
    EXPECT_FALSE(Shown("Extra reward"));
    EXPECT_TRUE(Tap("First session reward"));  // stops the needle
    const int shown = wheel->FinnalyCoins();
    EXPECT_TRUE(shown == 4 || shown == 10 || shown == 6) << shown;
    RunFor(1.0);  // the blink, then the button pays at once
    EXPECT_EQ(Saves::Diamond().Value(), base + shown);
    EXPECT_EQ(Saves::DiamondFull().Value(), base + shown);
    // The panel's diamond balance counts up to both payments as the diamonds fly in.
    RunFor(1.6);
    EXPECT_EQ(Must("Diamonds").GetComponentInChildren<engine::ui::Text>()->text, std::to_string(base + shown));
    RunFor(0.4);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(plainLeaves, 1);
}

// A later boss win asks for no interstitial at opening; the wheel's amount comes with a finished video.
TEST_F(Win, ALaterBossWinCollectsTheWheelsAmountWithAVideo) {
    StartAds();
    const int base = swarmline::GameConfig::EarnedDiamondToWinWithBoss();
    Saves::OpenLocation().SetValue(1);
    Open(swarmline::WIN_BOSS);
    RunFor(0.5);
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_TRUE(Tap("Extra reward"));
    RunFor(1.0);
    ASSERT_TRUE(ads.IsPlaying());
    EXPECT_EQ(ads.ShowingPlacement(), "boss_get_X_crystals");
    ads.Finish();
    RunFor(0.5);
    EXPECT_GT(Saves::Diamond().Value(), base);
    EXPECT_EQ(NewErrors(), 0);
}

// After the stop every wedge and its number stays on the wheel: only the chosen one is marked, by its
// light, and no wedge is left a solid block.
TEST_F(Win, TheStoppedWheelKeepsItsWedgesAndMarksTheChosenOne) {
    StartAds();
    Saves::OpenLocation().SetValue(1);
    Open(swarmline::WIN_BOSS);
    RunFor(0.5);
    engine::GameObject& face = Must("Wheel");
    auto lights = [&] {
        std::vector<engine::ui::Image*> out;
        for (int i = 0; i < face.transform().ChildCount(); ++i)
            if (face.transform().Child(i).gameObject().Name() == "Sector light")
                out.push_back(face.transform().Child(i).gameObject().GetComponent<engine::ui::Image>());
        return out;
    };
    ASSERT_EQ(lights().size(), 3u);
    for (auto* light : lights()) EXPECT_EQ(light->color.a, 0) << "a light shows before the stop";
    EXPECT_TRUE(Tap("Extra reward"));
    RunFor(1.0);
    int marked = 0;
    for (int i = 0; i < face.transform().ChildCount(); ++i) {
        engine::GameObject& part = face.transform().Child(i).gameObject();
        if (part.Name() != "Sector") continue;
        auto* wedge = part.GetComponent<engine::ui::Image>();
        EXPECT_TRUE(part.ActiveInHierarchy() && wedge->Enabled());
        EXPECT_EQ(wedge->color.r + wedge->color.g + wedge->color.b, 3) << "a wedge is tinted";
    }
    for (auto* light : lights()) {
        EXPECT_TRUE(light->transform().Child(0).gameObject().ActiveInHierarchy()) << "a number went with its light";
        if (light->Enabled() && light->color.a > 0) ++marked;
    }
    EXPECT_EQ(marked, 1);
    EXPECT_EQ(NewErrors(), 0);
}

// Both wheels sound from sources of their own: the opening on the wheel's voice, and a tick each time the
// swinging arrow enters another sector, also while the game's time stands still. The bonus wheel shows the
// humans it gives over the crowd.
TEST_F(Win, BothWheelsOpenAndTickAloud) {
    swarmline::sound::CreateSoundService();
    auto clipOf = [](engine::GameObject& o) -> std::string {
        auto* voice = o.GetComponent<swarmline::sound::AudioSourceComponent>();
        engine::AudioSource* source = voice ? voice->AudioSource() : nullptr;
        return source && source->IsPlaying() && source->Clip() ? source->Clip()->Name() : "";
    };
    struct Heard {
        std::string opening;
        int ticks = 0;
    };
    auto watch = [&](engine::GameObject& wheel, engine::GameObject& tick, double seconds) {
        Heard h;
        std::string last;
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            Frame();
            if (h.opening.empty()) h.opening = clipOf(wheel);
            const std::string now = clipOf(tick);
            if (now == "BOSS_BONUS_GATE_WAIT" && last != now) ++h.ticks;
            last = now;
        }
        return h;
    };
    // The bonus gate's wheel, over a standing game.
    swarmline::BonusGate* bonus = nullptr;
    for (const auto& root : engine::SceneManager::Active().Roots())
        if (!bonus) bonus = root->GetComponentInChildren<swarmline::BonusGate>(true);
    ASSERT_NE(bonus, nullptr);
    swarmline::RunLayers::Define();
    engine::GameObject& crowdObject = content::run::kCrowdPlayer.Instantiate();
    auto* crowd = crowdObject.GetComponent<swarmline::Crowd>();
    swarmline::GameManager::CrowdPlayer = crowd;
    Frame();
    swarmline::EventManager::EmitEvent("OPEN_BONUS_GATE");
    const Heard wheel =
        watch(bonus->gameObject(), bonus->GetComponentInChildren<swarmline::SectorSound>(true)->gameObject(), 3);
    EXPECT_EQ(engine::Time::Scale(), 0);
    EXPECT_EQ(wheel.opening, "BOSS_BONUS_GATE_SHOW");
    EXPECT_GE(wheel.ticks, 4) << "a sweep crosses four sectors";
    bonus->OnClickStopArrow();
    RunFor(0.8);
    // The humans won rise over the crowd as "+N".
    auto* popup = crowdObject.GetComponentInChildren<swarmline::DamagePopup>(true);
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->textMesh.Get(), nullptr);
    EXPECT_EQ(popup->textMesh->text, "+" + std::to_string(bonus->countBonusHuman));
    RunFor(1.5);
    // The multiplier wheel of the boss win.
    Saves::OpenLocation().SetValue(1);
    Open(swarmline::WIN_BOSS);
    auto* multiplier = Must("Multiplier wheel").GetComponent<swarmline::BonusGateWin>();
    ASSERT_NE(multiplier, nullptr);
    const Heard win = watch(multiplier->gameObject(),
                            multiplier->GetComponentInChildren<swarmline::SectorSound>(true)->gameObject(), 2);
    EXPECT_EQ(win.opening, "BOSS_BONUS_GATE_SHOW");
    EXPECT_GE(win.ticks, 3);
    EXPECT_EQ(NewErrors(), 0);
}

}  // namespace
}  // namespace screenstest
