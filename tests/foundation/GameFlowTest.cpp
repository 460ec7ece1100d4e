/*
 * Checks how events, stored counters and balance values steer a run: which level type is
 * scheduled, which panel follows a win or a loss, when coins are paid and what survives a scene
 * reload. Most tests start the level scene, set saves and the manager's static fields, emit events
 * by name and then read the top panel and the saves. A run is decided once, and LEVEL_DID_LOAD
 * begins the next, so tests that play several runs emit it between them. Delayed outcomes are
 * checked shortly before and after they are due.
 */
#include "FlowFixture.h"
#include "foundation/types/Rewards.h"

using namespace swarmline;
using foundationtest::FlowTest;

TEST_F(FlowTest, TheScheduleFollowsTheStoredCountersAndTheABValues) {
    StartLevelScene();
    struct Case {
        int boss, s, gun, from, per, chest;
        TypeLevel expected;
    };
    // S counts completed levels, so the level being chosen is S + 1. With a boss every 5, S = 4
    // leaves remainder 4, the last slot of the cycle, and gives a boss. With cannons from level 3
    // and a period of 2, S = 4 is level 5, two past the first, and matches, while S = 3 is level 4
    // and does not. S = 2 with a boss every 3 is a boss slot as well, yet a cannon is expected, so
    // the cannon outranks the boss.
    const Case cases[] = {
        {5, 4, -1, -1, -1, 1, TypeLevel::BOSS},
        {5, 5, -1, -1, -1, 1, TypeLevel::STAIR_IMPROVEMENT},
        {5, 5, -1, -1, -1, 0, TypeLevel::STAIR},
        {3, 2, 1, 3, 2, 1, TypeLevel::CANNON},  // level 3
        {3, 4, 1, 3, 2, 1, TypeLevel::CANNON},  // level 5
        {3, 6, 1, 3, 2, 1, TypeLevel::CANNON},  // level 7
        {3, 3, 1, 3, 2, 1, TypeLevel::STAIR_IMPROVEMENT},
        {3, 2, 0, 3, 2, 1, TypeLevel::CANNON},  // only level 3 without the A/B switch
        {3, 4, 0, 3, 2, 1, TypeLevel::STAIR_IMPROVEMENT},
        {3, 9, 1, 3, -1, 1, TypeLevel::CANNON},               // every level from the third on
        {3, 8, 1, 3, 0, 1, TypeLevel::BOSS},                  // a period of 0 never matches
        {0, 2, -1, -1, -1, 1, TypeLevel::STAIR_IMPROVEMENT},  // no boss schedule
        {-3, 2, -1, -1, -1, 1, TypeLevel::STAIR_IMPROVEMENT},
    };
    for (const Case& c : cases) {
        // Writes to the live config object, which exists because the level scene was started
        // first.
        GameConfig::Instance()->data.bossEachLevel = c.boss;
        Saves::LevelCompleteSum().SetValue(c.s);
        Saves::ABTestGunLevel().SetValue(c.gun);
        Saves::ABTestGunLevelFromNumberLevel().SetValue(c.from);
        Saves::ABTestGunLevelPerEachLevel().SetValue(c.per);
        Saves::ABTestStairsChest().SetValue(c.chest);
        EXPECT_EQ(GameManager::SelectTypeLevel(), c.expected) << "B " << c.boss << " S " << c.s << " P " << c.per;
    }
    GameConfig::Instance()->data.bossEachLevel = 3;
    // With a boss every 3, the slot is remainder 2, which 2 and 5 leave. In C++ both -1 and -4
    // leave -1, so neither matches; a remainder forced to be positive would be 2 and turn both
    // into boss levels.
    for (auto [n, boss] : {std::pair{2, true}, {5, true}, {3, false}, {0, false}, {-1, false}, {-4, false}})
        EXPECT_EQ(GameManager::LevelIsBoss(n), boss) << n;  // the remainder keeps the sign of n
}

TEST_F(FlowTest, TheLevelSceneStartsWithTheLevelAndTheStartStrip) {
    StartLevelScene();
    EXPECT_EQ(foundationtest::LevelsBuilt(), 1);
    EXPECT_EQ(Current(), START);
    ASSERT_NE(GameManager::LevelActive(), nullptr);
    EXPECT_EQ(Saves::SelectedStoreItem().Value(), "Default");
    EXPECT_EQ(Saves::SelectedStoreItemColor().Value(), "DefaultColor");
    EventManager::EmitEvent("TAP_TO_PLAY");
    EXPECT_EQ(Current(), GAMEPLAY);
    EXPECT_EQ(Saves::LevelCountTapToPlay().Value(), 1);
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(FlowTest, WinsRouteToThePrizeTheBossOrThePlainWinScreen) {
    StartLevelScene();
    struct Case {
        int sBefore, minPrize;
        TypeWin type;
        int expectedPanel;
        bool paysCash;
    };
    // S' is the count after the win. A threshold of 99 keeps the prize screen out of the last four
    // rows. The boss slot is judged by the count before the win: S = 2 leaves remainder 2 of 3 and
    // is one, while S = 3 leaves 0, so the same cannon win gets the plain screen.
    const Case cases[] = {
        {7, 8, TypeWin::BOSS, PRISE, false},     // S' = 8: the prize screen comes before a boss win
        {1, 3, TypeWin::STAIRS, WIN, false},     // S' = 2 below the prize threshold
        {3, 99, TypeWin::BOSS, WIN, false},      // S' = 4: too early for the boss screen
        {5, 99, TypeWin::BOSS, WIN_BOSS, true},  // S' = 6
        {2, 99, TypeWin::GUN, WIN_BOSS, true},   // a cannon won on a boss slot (S = 2, B = 3)
        {3, 99, TypeWin::GUN, WIN, false},
    };
    for (const Case& c : cases) {
        // Without this event the run would still count as decided by the previous row, and the
        // next win would be ignored.
        EventManager::EmitEvent("LEVEL_DID_LOAD", GameManager::LevelActive());  // a new run
        GameConfig::Instance()->data.minLevelShowPrisePanel = c.minPrize;
        Saves::LevelCompleteSum().SetValue(c.sBefore);
        // Emptied for each row, so the balance checked below is what this win alone paid.
        Saves::SoftCurrency().SetValue(0);
        GameManager::WinType = c.type;
        GameManager::CashCouins = 40;
        EventManager::EmitEvent("WIN");
        EXPECT_EQ(Current(), c.expectedPanel) << "S " << c.sBefore;
        EXPECT_EQ(Saves::SoftCurrency().Value(), c.paysCash ? 40 : 0) << "S " << c.sBefore;
        EXPECT_EQ(Saves::LevelCompleteSum().Value(), c.sBefore + 1);
    }
    EXPECT_TRUE(Panel(WIN)->lastBool);
}

TEST_F(FlowTest, AWinAndALossOfOneRunDecideOnceAndPayOnce) {
    StartLevelScene();
    // The crowd is used up in a boss fight: "LOSE_BOSS" follows 2 s later and pays the level's coins.
    EventManager::EmitEvent("START_BOSS_FIGHT");
    GameManager::CashCouins = 25;
    EventManager::EmitEvent("ALL_HUMAN_IN_CROWD_PALYER_DESTROY");
    // Stops 0.1 s short of the delay, and the next run goes 0.1 s past it, which leaves room for
    // the rounding of 1/60 s frames.
    RunFor(1.9);
    EXPECT_EQ(Current(), START);
    RunFor(0.2);
    EXPECT_EQ(Current(), LOSEBOSS);
    EXPECT_EQ(Saves::SoftCurrency().Value(), 25);
    // The boss dies as the last human leaves: the later win neither counts nor pays.
    EventManager::EmitEvent("WIN");
    EventManager::EmitEvent("LOSE_BOSS");
    EXPECT_EQ(Current(), LOSEBOSS);
    EXPECT_EQ(Saves::SoftCurrency().Value(), 25);
    EXPECT_EQ(Saves::LevelCompleteSum().Value(), 0);

    // Next run: the win comes first, during the lose delay, and the delayed loss never arrives.
    EventManager::EmitEvent("LEVEL_DID_LOAD", GameManager::LevelActive());
    int losses = 0;
    int tag = 0;
    EventManager::StartListening("LOSE", EventManager::Handler::Free(&tag, [&](const Payload&) { ++losses; }));
    EventManager::EmitEvent("ALL_HUMAN_IN_CROWD_PALYER_DESTROY");
    RunFor(1);
    EventManager::EmitEvent("WIN");
    // Brings the time since the crowd was used up to about 3 s, so a loss with the 2 s delay seen
    // above would have arrived by now.
    RunFor(2);
    EXPECT_EQ(losses, 0);
    EXPECT_EQ(Current(), WIN);
    EXPECT_EQ(Saves::LevelCompleteSum().Value(), 1);
}

TEST_F(FlowTest, AUsedUpCrowdCountsAsAWinAfterThreeSecondsWhenTheFinaleSaysSo) {
    StartLevelScene();
    GameManager::AllPlayerDestroyToWin = true;
    GameManager::WinType = TypeWin::STAIRS_IMPROVEMENTS;
    EventManager::EmitEvent("ALL_HUMAN_IN_CROWD_PALYER_DESTROY");
    // The same bracket around the three-second delay: 2.9 s must leave the count alone, and 3.1 s
    // must have raised it by exactly one.
    RunFor(2.9);
    EXPECT_EQ(Saves::LevelCompleteSum().Value(), 0);
    RunFor(0.2);
    EXPECT_EQ(Saves::LevelCompleteSum().Value(), 1);
    EXPECT_EQ(Current(), WIN);
}

TEST_F(FlowTest, GiftProgressFollowsTheCompletedLevels) {
    struct Case {
        float start, normal;
        int s;
        float expected;
    };
    // The expected values add the start step per level until 100 is reached, then the normal step,
    // and keep what lies beyond the last full 100. With steps 20 and 10, 3 levels give 60 and 5
    // give 100, which reads as 0. For 17 levels, the first 5 fill 100 and the other 12 add 120,
    // leaving 20. A step of 1e-30 would need about 1e32 levels to reach 100, far more than an int
    // can hold, and is expected to give 0 as well.
    const Case cases[] = {
        {20, 10, 3, 60}, {20, 10, 17, 20},   {20, 10, 5, 0},
        {34, 20, 2, 68}, {0, 10, 3, 0},  // a step of 0 gives progress 0
        {20, 0, 17, 0},  {1e-30f, 10, 3, 0},
    };
    for (const Case& c : cases) {
        GameAssets::SetBalance([&] {
            BalanceData d = GameAssets::Balance();
            d.giftProgressStartDelta = c.start;
            d.giftProgressDelta = c.normal;
            return d;
        }());
        Saves::LevelCompleteSum().SetValue(c.s);
        // Each row makes its own config and manager after its inputs are set. No frame runs before
        // the check, so the progress has to be stored by the time the components are added.
        auto& o = engine::GameObject::Create("Config");
        o.Add<GameConfig>();
        o.Add<GameManager>();
        EXPECT_FLOAT_EQ(Saves::GiftProgress().Value(), c.expected) << c.start << " " << c.normal << " " << c.s;
        engine::GameObject::Destroy(o);
        Frame();
    }
}

TEST_F(FlowTest, EachMultipleOf500DiamondsIsReportedOnce) {
    StartLevelScene();
    std::vector<int> reported;
    int tag = 0;
    GameManager::OnDiamondMilestone().Add(engine::Callback<int>::Free(&tag, [&](int v) { reported.push_back(v); }));
    // One write may pass several milestones: 1250 covers 500 and 1000. The stored index then
    // stands at 3, the milestone at 1500, so the later 1400 reports nothing.
    Saves::DiamondFull().SetValue(1250);
    EXPECT_EQ(reported, (std::vector<int>{500, 1000}));
    EXPECT_EQ(Saves::LevelDiamondAnalytics().Value(), 3);
    Saves::DiamondFull().SetValue(1400);
    EXPECT_EQ(reported.size(), 2u);
}

TEST_F(FlowTest, RateUsOpensOnceAndTheBoostOfferCrossesTheReload) {
    // Stored before the scene starts, because the rating panel is already open when
    // StartLevelScene returns.
    Saves::LevelCompleteSum().SetValue(7);
    StartLevelScene();
    EXPECT_EQ(Current(), RATEUS);
    EXPECT_EQ(Saves::DidRateUs().Value(), 1);

    // The payload's type matters: a BoostOfferInfo is carried over the reload, and the new scene
    // opens on the offer instead of the start panel.
    EventManager::EmitEvent("TAP_TO_NEXT", BoostOfferInfo{true, true});
    Frames(3);  // the scene reloads at the end of the frame
    EXPECT_EQ(foundationtest::LevelsBuilt(), 2);
    EXPECT_EQ(Current(), BOOST_OFFER);
    EXPECT_TRUE(Panel(BOOST_OFFER)->lastBool);
    EXPECT_TRUE(GameManager::CarriedOffer().Get<BoostOfferInfo>());  // kept while the offer shows

    EventManager::EmitEvent("REGENERATE_LEVEL");
    Frames(3);
    EXPECT_EQ(Current(), START);
    // A payload of another type is not carried, so the reloaded scene starts normally with nothing
    // left over.
    EventManager::EmitEvent("TAP_TO_RESTART", std::string("not an offer"));
    Frames(3);
    EXPECT_EQ(Current(), START);
    EXPECT_TRUE(GameManager::CarriedOffer().IsNone());
    EXPECT_EQ(NewErrors(), 0);
}

namespace {
/// Records what the game flow asks of the player's crowd.
class FakeCrowd : public engine::Component, public ICrowd {
public:
    // Calls are kept in order with their arguments as text, so a test can compare the whole
    // sequence at once.
    std::vector<std::string> calls;
    std::vector<Human*> humans;
    std::function<void()> endAdd;
    engine::GameObject& RootObject() override { return gameObject(); }
    engine::Transform& GetTransform() override { return transform(); }
    const std::vector<Human*>& Humans() const override { return humans; }
    bool FetchGateAction() const override { return true; }
    int CountHuman() const override { return 0; }
    void AddHumanBatch(int count) override { calls.push_back("batch " + std::to_string(count)); }
    void AddHuman(int count) override { calls.push_back("add " + std::to_string(count)); }
    void KillHuman(int) override {}
    void CreateBlinkFX() override {}
    void PushFromNormalize(engine::Vec3, float) override {}
    void PullFormationLongPiramid(std::function<void()>, std::function<void(int)>) override {}
    void UnFormationLongPiramid(std::function<void()>) override {}
    Human* GetUpperHuman() override { return nullptr; }
    void Idle() override { calls.push_back("idle"); }
    void UnparentFromCrow(Human&) override {}
    std::function<void()>& EndAddHumansCallback() override { return endAdd; }
};
}  // namespace

TEST_F(FlowTest, ThePlayersCrowdStartsWithItsUpgradedHumans) {
    // Level 4 stands for three extra humans, one fewer than the level. The idle start adds them
    // singly and then calls Idle; the running start adds the same three as one batch.
    Saves::LevelUpgradeHumans().SetValue(4);
    auto& idle = engine::GameObject::Create("Crowd").Add<FakeCrowd>();
    GameManager::InitCrowdPlayerIdle(idle);
    EXPECT_EQ(idle.calls, (std::vector<std::string>{"add 1", "add 1", "add 1", "idle"}));
    EXPECT_EQ(GameManager::CrowdPlayer.Get(), &idle);

    auto& running = engine::GameObject::Create("Crowd2").Add<FakeCrowd>();
    GameManager::InitCrowdPlayer(running);
    EXPECT_EQ(running.calls, std::vector<std::string>{"batch 3"});
    engine::GameObject::Destroy(running.gameObject());
    Frame();
    EXPECT_FALSE(GameManager::CrowdPlayer);  // empties itself with the crowd
}
