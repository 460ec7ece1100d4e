#include <cmath>
#include <map>
#include <set>

#include "MetaFixture.h"
#include "content/meta/Town.h"
#include "foundation/objectfiles/Serializer.h"
#include "meta/buildings/Production.h"
#include "meta/location/Location.h"
#include "meta/notifications/LocationNotification.h"
#include "meta/ship/Ship.h"
#include "meta/worldmap/Lands.h"

using namespace swarmline;
using namespace swarmline::meta;
using metatest::MetaTest;

namespace {

/// Records what the build model asks of the buildings.
struct Site : IBuildingSite {
    std::set<std::string> names;
    std::vector<std::string> log;
    bool HasBuilding(const std::string& n) const override { return names.count(n) > 0; }
    void Completed(const Entity& e) override { log.push_back("completed " + e.EntityObject); }
    void Build(const Entity& e) override { log.push_back("build " + e.EntityObject); }
    void Active(const std::string& n, bool canPay, int cost, bool) override {
        log.push_back("active " + n + (canPay ? " pay " : " short ") + std::to_string(cost));
    }
    void HideObject(const std::string& n, const std::string& part) override { log.push_back("hide " + n + "/" + part); }
    void Deactivate(const std::string& n) override { log.push_back("off " + n); }
};

Location SmallTown() {
    Location l;
    l.Id = "Test";
    auto level = [](int n, int cost, const char* name) {
        LocationLevel v;
        v.Level = n;
        v.Cost = cost;
        v._entityData.push_back({0, {Entity{60, 20, 0, name, "", ""}}, false});
        return v;
    };
    // No level 1: the next level is the next list position, not the next number.
    l.Levels = {level(0, 0, "A"), level(2, 40, "B"), level(3, 60, "C")};
    l.Levels[2].HideEntityData = {20};
    return l;
}

}  // namespace

TEST_F(MetaTest, LocationSeedsLevelZeroAndBuildsInListOrder) {
    const Location town = SmallTown();
    Site site;
    site.names = {"A", "B", "C"};
    LocationModel model(town, site);
    model.Load();
    EXPECT_EQ(site.log, (std::vector<std::string>{"completed A"}));
    EXPECT_FALSE(Serializer::IsFileExist("Test")) << "the seed is not written before the first build";
    ASSERT_NE(model.NextLevel(), nullptr);
    EXPECT_EQ(model.NextLevel()->Level, 2);

    site.log.clear();
    EXPECT_EQ(model.Offer(25, false), 0);
    EXPECT_EQ(site.log, (std::vector<std::string>{"active B short 40"}));
    EXPECT_FALSE(model.Build(7)) << "a group the next level lacks builds nothing";
    EXPECT_EQ(NewErrors(), 1);
    ASSERT_TRUE(model.Build(0));
    ASSERT_TRUE(model.Build(0));  // level 3 ("C") takes away key 20, the group of level 2
    EXPECT_EQ(site.log.back(), "off B");
    EXPECT_TRUE(model.IsComplete());

    // A restart restores every built group, hides again and offers nothing.
    Site again;
    again.names = site.names;
    LocationModel reloaded(town, again);
    reloaded.Load();
    EXPECT_EQ(again.log, (std::vector<std::string>{"completed A", "completed B", "completed C", "off B"}));
    EXPECT_EQ(reloaded.CurrentLevel(), 3);
    EXPECT_EQ(reloaded.Offer(1000, false), -1);
}

TEST_F(MetaTest, StoredLevelsTheLocationLacksAreIgnored) {
    const Location town = SmallTown();
    LocationSaveData stale{"Test", {{0, 0, 0}, {99, 0, 10}, {2, 5, 40}}, 0};
    Serializer::Save("Test", stale);
    Site site;
    site.names = {"A", "B", "C"};
    LocationModel model(town, site);
    model.Load();
    EXPECT_EQ(site.log, (std::vector<std::string>{"completed A"}));
    EXPECT_EQ(model.CurrentLevel(), 2) << "level 2 exists, its unknown group is skipped but counts";
    EXPECT_EQ(model.NextLevel()->Level, 3);
    EXPECT_EQ(BuiltGroupKey(12, 0), 120);
    EXPECT_EQ(BuiltGroupKey(3, 1), 31);
}

TEST_F(MetaTest, BuildingProducesCreditsTimeAwayAndClampsStoredCounts) {
    BuildingProduction b;
    b.maxPedestrian = 20;
    b.secondsPerPedestrian = 60;
    b.startPedestrian = 3;
    b.Build(0);
    EXPECT_EQ(b.Count(), 3);
    EXPECT_FALSE(b.Step(60, 6)) << "a step needs more than the interval";
    EXPECT_TRUE(b.Step(60.1, 6));
    EXPECT_FALSE(b.Step(121, 2)) << "tutorial step 2 produces nothing";
    EXPECT_EQ(b.Count(), 4);

    const double now = 1.8e9;
    struct Case {
        int stored;
        double ago;
        int expected;
    };
    for (Case c : {Case{5, 600, 15}, Case{5, -3600, 20}, Case{500, 0, 20}, Case{-7, 0, 0}, Case{0, 1e300, 20}}) {
        BuildingProduction r = b;
        r.Load(BuildingSaveData{c.stored, StampOf(now - c.ago)}, 0, now);
        EXPECT_EQ(r.Count(), c.expected) << c.stored << " stored " << c.ago << " s ago";
        EXPECT_EQ(r.IsFull(), c.expected == 20);
    }
    EXPECT_EQ(PedestriansFor(1e300, 1e-30, 7), 7);
    EXPECT_EQ(PedestriansFor(std::nan(""), 1, 7), 0);
}

TEST_F(MetaTest, SendingSplitsAtTheFreeSeatsAndFullStaysMarked) {
    BuildingProduction b;
    b.maxPedestrian = 10;
    b.startPedestrian = 10;
    b.Build(0);
    ASSERT_TRUE(b.IsFull());
    EXPECT_EQ(b.Send(4, 1), 4);
    EXPECT_EQ(b.Count(), 6);
    EXPECT_TRUE(b.IsFull()) << "a partial send keeps the full mark";
    EXPECT_FALSE(b.Step(1000, 6));
    EXPECT_EQ(b.Send(50, 2), 6);
    EXPECT_FALSE(b.IsFull());
    EXPECT_EQ(b.Send(50, 3), 0);

    for (int step : {1, 2, 3, 4}) EXPECT_FALSE(b.Record(step, true, 0)) << "no file at tutorial step " << step;
    EXPECT_TRUE(b.Record(5, true, 0));
    EXPECT_FALSE(b.Record(6, false, 0));
}

TEST_F(MetaTest, TimeAwayIsCreditedAtAThirdAndTheStampRenewed) {
    const Location& town = content::HarbourTown();
    // Cottage: 30 s per pedestrian, maximum 10.
    const double now = wall.LocalSeconds();
    Serializer::Save("Cottage", BuildingSaveData{2, StampOf(now - 900)});
    Serializer::Save("Granary", BuildingSaveData{25, StampOf(now - 1e6)});
    Serializer::Save("Smithy", BuildingSaveData{0, StampOf(now - 1e12)});
    CreditTimeAway(town, now);
    EXPECT_TRUE(LocationCreditDone());
    auto cottage = Serializer::Load<BuildingSaveData>("Cottage");
    EXPECT_EQ(cottage->CurrentPedestrian, 10);  // 900 / 90 = 10, clamped to the maximum
    EXPECT_EQ(SecondsOf(cottage->DateTimeCurrent), now);
    EXPECT_EQ(Serializer::Load<BuildingSaveData>("Granary")->DateTimeCurrent, StampOf(now - 1e6))
        << "a full building is left alone";
    EXPECT_EQ(Serializer::Load<BuildingSaveData>("Smithy")->CurrentPedestrian, 30);
}

TEST_F(MetaTest, ShipReservesBoardsDepartsAndRefusesSendsWhileAway) {
    ShipModel ship;
    Saves::ShipLevel().SetValue(0);
    ship.UpdateCapacity();
    EXPECT_EQ(ship.Capacity(), 20);
    EXPECT_FALSE(ship.Reserve(15));
    EXPECT_TRUE(ship.Reserve(5)) << "exactly full";
    EXPECT_EQ(ship.FreeSeats(), 0);
    EXPECT_FALSE(ship.Board(19));
    EXPECT_TRUE(ship.Board(5));
    EXPECT_EQ(ship.Arrived(), 20) << "never more than full";
    ship.Depart();
    EXPECT_EQ(Saves::ShipLevel().Value(), 1);
    EXPECT_EQ(ship.FreeSeats(), 0) << "no send while the ship is away";
    EXPECT_FALSE(ship.Reserve(3));
    EXPECT_EQ(ship.Record().CurrentPedestrian, 0);
    ship.Return();
    EXPECT_EQ(ship.FreeSeats(), 20);

    for (auto [stored, cap] : {std::pair{-3, 20}, {2, 60}, {3, 90}, {40, 300}}) {
        Saves::ShipLevel().SetValue(stored);
        ShipModel s;
        s.UpdateCapacity();
        EXPECT_EQ(s.Capacity(), cap) << stored;
    }
    ShipModel s;
    s.UpdateCapacity();
    s.Load(BuildingSaveData{9999, {}}, false);
    EXPECT_EQ(s.Reserved(), 300) << "a stored count is clamped to the capacity";
    s.Load(BuildingSaveData{1, {}}, true);
    EXPECT_TRUE(s.IsFull()) << "a stored attack flag restores a full ship";
}

TEST_F(MetaTest, LandsAdvanceInOrderAndAWrongRecordStartsAfresh) {
    SaveLandComponent lands(5);
    lands.LoadSave();
    EXPECT_TRUE(Serializer::IsFileExist("WORLD_LANDS_SAVES"));
    EXPECT_EQ(lands.GetNextIDToSeizeland(), 0);
    EXPECT_EQ(lands.GetLastIDSeizedLand(), -1);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(lands.OpenNext());
    EXPECT_TRUE(lands.IsAllMapMy());
    EXPECT_FALSE(lands.OpenNext()) << "nothing more to seize";
    EXPECT_EQ(lands.GetLastIDSeizedLand(), 4);

    SaveLandComponent longer(7);
    EXPECT_EQ(longer.LoadSave().states, (std::vector<int>{1, 0, 0, 0, 0, 0, 0}))
        << "a record of another length is unreadable";
    Serializer::Save("WORLD_LANDS_SAVES", LandsSaveData{{3, 9, 0, 0, 0, 0, 0}});
    SaveLandComponent damaged(7);
    EXPECT_EQ(damaged.LoadSave().states[1], 0) << "an unknown state is unreadable too";
}

TEST_F(MetaTest, SectorsNumberTheirLandsAndAPrizeIsPaidOnce) {
    MapLayout map{{3, 4, 2}};
    EXPECT_EQ(map.StartOf(1), 3);
    EXPECT_EQ(map.StartOf(2), 7);
    EXPECT_EQ(map.Total(), 9);
    EXPECT_FLOAT_EQ(map.Progress(4), 0.25f);
    EXPECT_FLOAT_EQ(map.Progress(9), 0.f);
    EXPECT_TRUE(map.CompletesSector(6));
    EXPECT_TRUE(map.CompletesSector(8));
    EXPECT_FALSE(map.CompletesSector(7));

    SectorPrize prize;
    prize.rewardDiamonds = 50;
    prize.Due();
    prize.Pay();
    prize.Pay();
    EXPECT_EQ(Saves::Diamond().Value(), 50);
}

TEST_F(MetaTest, BadgePrefersTheShipThenTheBuildThenFullBuildings) {
    const Location& town = content::HarbourTown();
    const double now = wall.LocalSeconds();
    LocationNotification badge;
    badge._location = &town;
    EXPECT_EQ(badge.Decide(true), -1);
    EXPECT_EQ(badge.Decide(false), -1) << "nothing built yet";
    Saves::Diamond().SetValue(40);
    EXPECT_EQ(badge.Decide(false), 1);
    Saves::AttackShip().SetValue(1);
    EXPECT_EQ(badge.Decide(false), 0);
    Saves::AttackShip().SetValue(0);
    Saves::Diamond().SetValue(0);

    // Cottage built, 10 minutes ago at 6 of 10 with 30 s per pedestrian.
    Serializer::Save("HarbourTown", LocationSaveData{"HarbourTown", {{0, 0, 0}, {1, 0, 40}}, 0});
    Serializer::Save("Cottage", BuildingSaveData{6, StampOf(now - 600)});
    EXPECT_EQ(badge.Decide(false), 2) << "6 + 600 / 150 reaches 10";
    Serializer::Save("Cottage", BuildingSaveData{6, StampOf(now - 300)});
    EXPECT_EQ(badge.Decide(false), -1) << "6 + 2 is still filling";
    LocationCreditDone() = true;
    EXPECT_EQ(badge.Decide(false), 2) << "after a visit the interval counts once";
    Saves::BuildTutorial().SetValue(3);
    EXPECT_EQ(badge.Decide(false), -1);
    Saves::BuildTutorial().SetValue(6);

    // Fully built: there is no next level, and the badge still reads full buildings.
    LocationSaveData all{"HarbourTown", {}, 0};
    for (const auto& l : town.Levels) all.Data.push_back({l.Level, 0, l.Cost});
    Serializer::Save("HarbourTown", all);
    EXPECT_EQ(badge.Decide(false), 2);
}

TEST(TownData, KeepsTheRulesOfTheLocation) {
    const Location& town = content::HarbourTown();
    ASSERT_GE(town.Levels.size(), 11u);
    EXPECT_EQ(town.Levels[0].Level, 0);
    std::vector<std::string> names;
    for (const auto& level : town.Levels) {
        EXPECT_EQ(level._entityData.size(), 1u) << "one group per level";
        for (const auto& e : level._entityData[0].Entities) names.push_back(e.EntityObject);
    }
    const LocationLevel& first = town.Levels[1];
    EXPECT_LE(first.Cost, 40);
    EXPECT_TRUE(first._entityData[0].IsTutorial);
    const Entity& tutorial = first._entityData[0].Entities[0];
    EXPECT_GE(tutorial.StartPedestrian, tutorial.MaxPedestrian);
    EXPECT_GE(tutorial.StartPedestrian, 20);
    names.push_back(content::kShipObject);
    EXPECT_EQ(std::string(content::kShipObject), "Ships");
    for (const auto& a : names) {
        EXPECT_EQ(a.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-"),
                  std::string::npos)
            << a;
        for (const auto& b : names)
            if (&a != &b) { EXPECT_EQ(a.find(b), std::string::npos) << a << " contains " << b; }
    }
    int lands = 0;
    for (int n : content::WorldMapSectors()) {
        EXPECT_GE(n, 2);
        lands += n;
    }
    EXPECT_GE(content::WorldMapSectors().size(), 4u);
    EXPECT_GE(lands, 20);
}

#include "engine/core/GameObject.h"
#include "meta/location/SquadWonPanel.h"

TEST_F(MetaTest, SquadWonPanelScalesByTheShipAndPaysTheHeldCrystalsOnce) {
    EXPECT_EQ(ShipFactor(1), 1);
    EXPECT_EQ(ShipFactor(14), 10);
    Saves::ShipLevel().SetValue(1);
    auto& o = engine::GameObject::Create("SquadWon");
    o.SetActive(false);
    auto& panel = o.Add<SquadWonPanel>();
    panel._countWonStart = 5;
    panel._countRewardWon = 2;
    o.SetActive(true);
    EXPECT_EQ(panel.CountWon(), 5);
    Saves::DiamondSquade().SetValue(7);
    panel.OnClickClaim();
    EXPECT_EQ(Saves::Diamond().Value(), 7) << "a plain claim without a hold pays only what is held";
    EXPECT_EQ(Saves::DiamondSquade().Value(), 0);
    o.SetActive(true);
    panel.AddDiamond();  // ship level 1 + 1: 10 held
    panel.OnClickClaim();
    EXPECT_EQ(Saves::Diamond().Value(), 7 + 10 + 10);
    EXPECT_EQ(Saves::DiamondFull().Value(), 27);
}
