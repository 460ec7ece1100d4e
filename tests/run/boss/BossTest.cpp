// The boss, its equipment, its blows and its death, and the arena around it, on the shipped boss content
// and small player crowds of test figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../RunFixture.h"
#include "../level/LevelHarness.h"
#include "content/boss/BossContent.h"
#include "engine/animation/Animator.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "foundation/saves/Saves.h"
#include "run/boss/Boss.h"
#include "run/boss/BossArena.h"
#include "screens/upgrades/IncomeRule.h"

using namespace swarmline;

namespace {

constexpr float kBossAt = 10;

/// Counts bus events by name.
struct Heard {
    std::vector<std::string> names;
    void Listen(std::initializer_list<const char*> events) {
        for (const char* e : events)
            EventManager::StartListening(
                e, EventManager::Handler::Free(e, [this, e](const Payload&) { names.push_back(e); }));
    }
    void Stop(std::initializer_list<const char*> events) {
        for (const char* e : events)
            EventManager::StopListening(e, EventManager::Handler::Free(e, [](const Payload&) {}));
    }
    int Count(std::string_view n) const {
        int c = 0;
        for (const auto& s : names) c += s == n;
        return c;
    }
};

class BossTest : public leveltest::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        RunLayers::Define();
        engine::GameObject::Create("PointFight").Add<PointFight>();
    }

    /// The boss crowd of the shipped content, at z = kBossAt; started unless `start` is false.
    Boss& MakeBoss(bool start = true) {
        auto& crowd = content::boss::kBossCrowd.Instantiate();
        crowd.transform().SetPosition({0, 0, kBossAt});
        if (start) Frame();
        return *crowd.GetComponentInChildren<Boss>(true);
    }

    /// A player crowd: `near` figures on a ring around the boss (the first one touching it, so that the
    /// fight starts) and the rest far away, all standing still.
    Crowd& MakePlayers(int near, int total) {
        auto& o = engine::GameObject::Create("CrowdPlayer");
        o.SetLayer(RunLayers::kPlayer);
        auto& crowd = o.Add<Crowd>();
        o.Add<PlayerAllDestroy>();
        for (int i = 0; i < total; ++i) {
            auto& f = runtest::PlayerFigure().Instantiate(&o.transform());
            if (i < near) {
                const float a = 3.1416f * (0.5f + static_cast<float>(i) * 0.28f);
                const float r = i == 0 ? 0.95f : 1.32f;
                f.transform().SetPosition({r * std::cos(a + 3.1416f), 0, kBossAt + r * std::sin(a + 3.1416f)});
            } else {
                f.transform().SetPosition({static_cast<float>(i % 6) - 2.5f, 0, -30.f - static_cast<float>(i / 6)});
            }
        }
        return crowd;
    }

    /// Removes the bosses and figures of a case, the dead ones too (test figures have no death animation
    /// that would remove them).
    void Clear() {
        for (const auto& root : engine::SceneManager::Active().Roots())
            if (root->GetComponentInChildren<Human>(true)) engine::GameObject::Destroy(*root);
        Frame();
    }

    /// Frames until the boss has been touched; false when it never was.
    bool UntilFight(Boss& boss) {
        for (int i = 0; i < 30 && !boss.InFight(); ++i) Frame();
        return boss.InFight();
    }
};

std::vector<bool> Shown(const BossEquipment& e) {
    std::vector<bool> out;
    for (RandomizerObjects* slot : e.Slots()) {
        int active = -1, count = 0;
        for (int i = 0; i < slot->gameObject().transform().ChildCount(); ++i)
            if (slot->gameObject().transform().Child(i).gameObject().ActiveSelf()) active = i, ++count;
        out.push_back(count == 1 && active == slot->SelectIndex());
    }
    return out;
}

}  // namespace

TEST_F(BossTest, ANewBossTakesTheCurveAndAReturningOneItsStoredHitPointsAndEquipment) {
    struct Case {
        int lastHp, storedSet;
        float curve;
        int hp, startHp, shownSet;
    };
    // A stored set that no longer exists reads as the first one.
    for (const Case c : {Case{7, 1, 99.f, 7, 100, 1}, Case{0, 1, 41.9f, 41, 41, -1}, Case{5, 9, 99.f, 5, 100, 0}}) {
        Saves::LastHPBoss().SetValue(c.lastHp);
        Saves::StartHPBoss().SetValue(100);
        Saves::LastBossDataEquip().SetValue(c.storedSet);
        Balance().bossHP = engine::Curve::Constant(c.curve);
        int notified = -1;
        Boss& boss = MakeBoss(false);
        boss.OnChangeCountHumans().Add(
            engine::Callback<int>::Owned(&boss, &notified, [&notified](int hp) { notified = hp; }));
        Frame();
        EXPECT_EQ(boss.Hp(), c.hp) << c.curve;
        EXPECT_EQ(notified, c.hp);
        EXPECT_EQ(Saves::StartHPBoss().Value(), c.startHp);
        EXPECT_EQ(Saves::LastHPBoss().Value(), c.hp);
        const BossEquipment& e = *boss._equip;
        const int set = c.shownSet >= 0 ? c.shownSet : Saves::LastBossDataEquip().Value();
        ASSERT_GE(set, 0);
        ASSERT_LT(set, content::boss::kEquipmentSets);
        EXPECT_EQ(e.SelectIndex(), set);
        ASSERT_EQ(e.Slots().size(), 3u);
        for (bool ok : Shown(e)) EXPECT_TRUE(ok) << "one variant per slot";
        for (RandomizerObjects* slot : e.Slots()) EXPECT_EQ(slot->SelectIndex(), set) << "the sets pair their slots";
        EXPECT_EQ(boss.gameObject().GetComponent<engine::Animator>()->Controller(),
                  content::boss::BossAnimations(set).get());
        engine::GameObject::Destroy(boss.transform().Parent()->Parent()->gameObject());
        Frame();
    }
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(BossTest, ABlowKillsTheQueuedFiguresAndCostsAHitPointForEachButTheLastQueued) {
    struct Case {
        int near, minThrow, maxThrow, hpLost, queuedAfter, goneAtOnce;
    };
    // min kills 2 + 10 % of 35 = 5; the throws leave the crowd a little later.
    for (const Case c : {Case{5, 0, 0, 4, 0, 5}, Case{8, 0, 0, 5, 3, 5}, Case{5, 2, 3, 4, 0, 3}}) {
        Saves::LastHPBoss().SetValue(50);
        Saves::StartHPBoss().SetValue(50);
        Boss& boss = MakeBoss();
        boss._minKillPerHit = 2;
        boss._countPercentKillFromCrowd = 0.1f;
        boss._countMinDropFall = c.minThrow;
        boss._countMaxDropFall = c.maxThrow;
        Crowd& crowd = MakePlayers(c.near, 35);
        boss.HitEvent();
        EXPECT_EQ(boss.Hp(), 50) << "no blow before the fight";
        ASSERT_TRUE(UntilFight(boss));
        EXPECT_EQ(boss.OppositeCrowd(), &crowd);
        EXPECT_EQ(GameManager::CashCouins, ApplayUpgradeIncome(GameConfig::EarneToWinWithoutBoss()));
        ASSERT_EQ(crowd.CountHuman(), 35);
        boss.HitEvent();
        EXPECT_EQ(boss.Hp(), 50 - c.hpLost) << c.near;
        EXPECT_EQ(Saves::LastHPBoss().Value(), 50 - c.hpLost);
        EXPECT_EQ(boss.QueuedCount(), static_cast<size_t>(c.queuedAfter));
        EXPECT_EQ(crowd.CountHuman(), 35 - c.goneAtOnce);
        for (int i = 0; i < 15; ++i) Frame();
        EXPECT_EQ(crowd.CountHuman(), 30) << "thrown figures leave the crowd too";
        Clear();
    }
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(BossTest, AFigureIsHitOnceAndAFigureThatHasGoneIsPassedOver) {
    Saves::LastHPBoss().SetValue(50);
    Saves::StartHPBoss().SetValue(50);
    Boss& boss = MakeBoss();
    boss._minKillPerHit = 2;
    boss._countPercentKillFromCrowd = 0.1f;
    boss._countMinDropFall = boss._countMaxDropFall = 0;
    Crowd& crowd = MakePlayers(8, 35);
    ASSERT_TRUE(UntilFight(boss));
    boss.HitEvent();  // 5 of the 8 touching figures die, 3 stay queued
    ASSERT_EQ(boss.QueuedCount(), 3u);
    // One of the queued figures goes without dying in the fight.
    for (Human* h : crowd.Humans())
        if (glm::length(h->transform().Position() - boss.transform().Position()) < 2.5f) {
            engine::GameObject::Destroy(h->gameObject());
            break;
        }
    Frame();
    int notified = -1;
    boss.OnChangeCountHumans().Add(
        engine::Callback<int>::Owned(&boss, &notified, [&notified](int hp) { notified = hp; }));
    ASSERT_EQ(crowd.CountHuman(), 29);
    boss.HitEvent();  // 2 + 2 kills wanted, 2 live figures queued: the last is free
    EXPECT_EQ(boss.Hp(), 44);
    EXPECT_EQ(notified, 44);
    EXPECT_EQ(crowd.CountHuman(), 27);
    notified = -1;
    boss.HitEvent();  // the figures left stand far away: nobody is hit, the hit points are still announced
    EXPECT_EQ(boss.Hp(), 44);
    EXPECT_EQ(notified, 44);
    EXPECT_EQ(crowd.CountHuman(), 27);
    EXPECT_EQ(NewErrors(), 0);
}

// Every blow pushes the player crowd back by each figure's distance from the boss. A figure still far
// behind, coming out of a corridor, ran back less between two blows than the last one threw it, so every
// blow threw it further: it ended millions of units away, still counted in the crowd, and the fight never
// ended.
TEST_F(BossTest, BlowsPushFarFiguresNoHarderThanTheyRunBack) {
    Saves::LastHPBoss().SetValue(50);
    Saves::StartHPBoss().SetValue(50);
    Boss& boss = MakeBoss();
    boss._countMinDropFall = boss._countMaxDropFall = 0;
    Crowd& crowd = MakePlayers(1, 7);
    ASSERT_TRUE(UntilFight(boss));
    for (Human* h : crowd.Humans()) h->SetTargetMove(&crowd.transform());
    const auto furthest = [&] {
        float most = 0;
        for (Human* h : crowd.Humans())
            most = std::max(most, glm::length(h->transform().Position() - boss.transform().Position()));
        return most;
    };
    ASSERT_GT(furthest(), 40.f);
    for (int blow = 0; blow < 12; ++blow) {
        boss.HitEvent();
        Frames(50);
    }
    EXPECT_LT(furthest(), 40.f) << "the blows threw the figures behind further and further";
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(BossTest, TheBossDiesOnceAndWinFollowsThreeSecondsAfterItsCrowdIsGone) {
    Saves::LastHPBoss().SetValue(3);
    Saves::StartHPBoss().SetValue(10);
    Boss& boss = MakeBoss();
    Heard heard;
    heard.Listen({"ALL_HUMAN_IN_CROWD_BOSS_DESTROY", "WIN"});
    boss.KillFight();
    EXPECT_FALSE(boss.MarkForDestroy()) << "with a bar, only the bar kills";
    boss.KillBoss();
    EXPECT_EQ(GameManager::CashCouins, ApplayUpgradeIncome(GameConfig::EarnedToWinWithBoss()));
    GameManager::CashCouins = 0;
    boss.KillBoss();
    EXPECT_EQ(GameManager::CashCouins, 0) << "the reward is paid once";
    EXPECT_EQ(boss.CurrentStateAnimation(), "Dead");
    Frames(3);
    EXPECT_EQ(heard.Count("ALL_HUMAN_IN_CROWD_BOSS_DESTROY"), 1);
    Frames(170);
    EXPECT_EQ(heard.Count("WIN"), 0);
    Frames(20);
    EXPECT_EQ(heard.Count("WIN"), 1);
    heard.Stop({"ALL_HUMAN_IN_CROWD_BOSS_DESTROY", "WIN"});
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(BossTest, WithoutABarTheFightKillsTheBossOnlyOnceItHasNoHitPointsLeft) {
    for (auto [hp, dies] : {std::pair{3, false}, {0, true}}) {
        Saves::LastHPBoss().SetValue(hp);
        Balance().bossHP = engine::Curve::Constant(0);
        auto& holder = engine::GameObject::Create("Holder");
        holder.SetActive(false);
        auto& crowd = content::boss::kBossCrowd.Instantiate(&holder.transform());
        Boss& boss = *crowd.GetComponentInChildren<Boss>(true);
        engine::GameObject::Destroy(boss.transform().Find("HpBar")->gameObject());
        Frame();
        holder.SetActive(true);
        Frame();
        ASSERT_FALSE(boss.HasHpPanel());
        boss.KillFight();
        EXPECT_EQ(boss.MarkForDestroy(), dies) << hp;
        engine::GameObject::Destroy(holder);
        Frame();
    }
}

TEST_F(BossTest, TheArenaStartsTheFightOnceAndPutsTheFightPointOnTheBoss) {
    Heard heard;
    heard.Listen({"START_BOSS_FIGHT", "INIT_CAMERA_TARGET_LERP"});
    GameManager::WinType = TypeWin::STAIRS;
    auto& arena = content::boss::kBossArena.Instantiate();
    Frame();
    EXPECT_EQ(GameManager::WinType, TypeWin::BOSS) << "already when the tile starts";
    PointFight::Instance()->transform().SetPosition({0, 0, -50});  // where an earlier fight left it
    Crowd& crowd = MakePlayers(0, 6);
    crowd.transform().SetPosition({0, 0, 0});
    // The crowd walks through the arena as the controller would carry it.
    for (int i = 0; i < 400 && heard.Count("INIT_CAMERA_TARGET_LERP") == 0; ++i) {
        for (Human* h : crowd.Humans())
            h->transform().SetPosition(h->transform().Position() + engine::Vec3(0, 0, 0.2f));
        Frame();
    }
    EXPECT_EQ(heard.Count("START_BOSS_FIGHT"), 1) << "every figure crosses the entry; it fires once";
    EXPECT_EQ(heard.Count("INIT_CAMERA_TARGET_LERP"), 1);
    Boss* boss = arena.GetComponentInChildren<Boss>(true);
    ASSERT_NE(boss, nullptr);
    const engine::Vec3 point = PointFight::Instance()->transform().Position();
    EXPECT_NEAR(point.z, boss->transform().Position().z, 1e-4f) << "figures drawn in run at the boss";
    // Drawn in, they reach the boss; touching it starts the fight and the slide holds the crowd in front.
    for (int i = 0; i < 200 && !boss->InFight(); ++i) Frame();
    ASSERT_TRUE(boss->InFight());
    auto* controller = arena.GetComponentInChildren<CrowdFightBoss>(true);
    EXPECT_TRUE(controller->DidInit());
    Frames(120);
    EXPECT_NEAR(crowd.transform().Position().z,
                controller->transform().Position().z + controller->_offsetOppositeCrowd.z, 1e-3f);
    // Once the boss crowd is gone the zone draws nobody in.
    auto* zone = arena.GetComponentInChildren<TriggerPrepareFightFithBoss>(true);
    EventManager::EmitEvent("ALL_HUMAN_IN_CROWD_BOSS_DESTROY");
    EXPECT_FALSE(zone->gameObject().GetComponent<engine::Collider>()->Enabled());
    heard.Stop({"START_BOSS_FIGHT", "INIT_CAMERA_TARGET_LERP"});
    EXPECT_EQ(NewErrors(), 0);
}
