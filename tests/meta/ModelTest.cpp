/*
 * Checks the town's rules with exact numbers: how a building fills and empties, how time away is
 * credited, how the ship takes passengers and which badge the location shows. Most tests write
 * records through the Serializer or Saves, run the model and compare what comes back. The wall
 * clock of the fixture supplies the present, so an expected count is a plain division of elapsed
 * seconds.
 */
#include <cmath>
#include <map>
#include <set>

#include "MetaFixture.h"
#include "content/meta/Town.h"
#include "foundation/objectfiles/Serializer.h"
#include "meta/buildings/Production.h"
#include "meta/location/Location.h"
#include "meta/ship/Ship.h"

using namespace swarmline;
using namespace swarmline::meta;
using metatest::MetaTest;

TEST_F(MetaTest, BuildingProducesCreditsTimeAwayAndClampsStoredCounts) {
    BuildingProduction b;
    b.maxPedestrian = 20;
    b.secondsPerPedestrian = 60;
    b.startPedestrian = 3;
    b.Build(0);
    EXPECT_EQ(b.Count(), 3);
    EXPECT_FALSE(b.Step(60, 6)) << "a step needs more than the interval";
    EXPECT_TRUE(b.Step(60.1, 6));
    // At 121 the interval has passed again (121 - 60.1 = 60.9 s), so the tutorial step alone holds
    // production back and the count stays at 3 + 1 = 4.
    EXPECT_FALSE(b.Step(121, 2)) << "tutorial step 2 produces nothing";
    EXPECT_EQ(b.Count(), 4);

    const double now = 1.8e9;
    struct Case {
        int stored;
        double ago;
        int expected;
    };
    // In the first case 600 s at 60 s each adds 10 to the stored 5. A stamp an hour in the future
    // fills the building, and 500 and -7 are pulled into the range 0 to 20.
    for (Case c : {Case{5, 600, 15}, Case{5, -3600, 20}, Case{500, 0, 20}, Case{-7, 0, 0}, Case{0, 1e300, 20}}) {
        BuildingProduction r = b;
        r.Load(BuildingSaveData{c.stored, StampOf(now - c.ago)}, 0, now);
        EXPECT_EQ(r.Count(), c.expected) << c.stored << " stored " << c.ago << " s ago";
        EXPECT_EQ(r.IsFull(), c.expected == 20);
    }
    // The quotient 1e300 / 1e-30 overflows to infinity. Converting infinity or NaN straight to int
    // is undefined, so the limit and zero must be chosen before any conversion.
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
    // With 6 of 10 left there is room, yet the full mark still blocks production. The next send
    // asks for 50, gets the 6 that remain and clears the mark.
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
    // Going back 1e12 s from now gives a large negative time, which the stamp must survive; the
    // credit still stops at 30.
    Serializer::Save("Smithy", BuildingSaveData{0, StampOf(now - 1e12)});
    CreditTimeAway(town, now);
    EXPECT_TRUE(LocationCreditDone());
    auto cottage = Serializer::Load<BuildingSaveData>("Cottage");
    EXPECT_EQ(cottage->CurrentPedestrian, 10);  // 900 / 90 = 10, clamped to the maximum
    // Renewing the stamp keeps the same 900 s from being credited a second time.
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
    // The loop leaves the saved level at 40, so this ship has 300 seats and 9999 is cut to that.
    // With the attack flag set, the stored 1 does not matter.
    ShipModel s;
    s.UpdateCapacity();
    s.Load(BuildingSaveData{9999, {}}, false);
    EXPECT_EQ(s.Reserved(), 300) << "a stored count is clamped to the capacity";
    s.Load(BuildingSaveData{1, {}}, true);
    EXPECT_TRUE(s.IsFull()) << "a stored attack flag restores a full ship";
}

TEST_F(MetaTest, BadgePrefersTheShipThenTheBuildThenFullBuildings) {
    const Location& town = content::HarbourTown();
    const double now = wall.LocalSeconds();
    EXPECT_EQ(LocationBadgeIcon(town, true, now), -1);
    EXPECT_EQ(LocationBadgeIcon(town, false, now), -1) << "nothing built yet";
    Saves::Diamond().SetValue(40);
    // 40 diamonds are enough because TownData holds the cost of the first level to at most 40.
    // Once the ship attacks, its icon 0 wins over the build icon 1.
    EXPECT_EQ(LocationBadgeIcon(town, false, now), 1);
    Saves::AttackShip().SetValue(1);
    EXPECT_EQ(LocationBadgeIcon(town, false, now), 0);
    Saves::AttackShip().SetValue(0);
    Saves::Diamond().SetValue(0);

    // Cottage built, 10 minutes ago at 6 of 10 with 30 s per pedestrian.
    Serializer::Save("HarbourTown", LocationSaveData{"HarbourTown", {{0, 0, 0}, {1, 0, 40}}, 0});
    // Before a visit the badge counts one pedestrian per 5 x 30 = 150 s, slower than the 90 s used
    // by CreditTimeAway.
    Serializer::Save("Cottage", BuildingSaveData{6, StampOf(now - 600)});
    EXPECT_EQ(LocationBadgeIcon(town, false, now), 2) << "6 + 600 / 150 reaches 10";
    Serializer::Save("Cottage", BuildingSaveData{6, StampOf(now - 300)});
    EXPECT_EQ(LocationBadgeIcon(town, false, now), -1) << "6 + 2 is still filling";
    // The record is unchanged, but now 300 / 30 = 10, and 6 + 10 passes the maximum of 10.
    LocationCreditDone() = true;
    EXPECT_EQ(LocationBadgeIcon(town, false, now), 2) << "after a visit the interval counts once";
    Saves::BuildTutorial().SetValue(3);
    EXPECT_EQ(LocationBadgeIcon(town, false, now), -1);
    Saves::BuildTutorial().SetValue(6);

    // Fully built: there is no next level, and the badge still reads full buildings.
    LocationSaveData all{"HarbourTown", {}, 0};
    for (const auto& l : town.Levels) all.Data.push_back({l.Level, 0, l.Cost});
    Serializer::Save("HarbourTown", all);
    EXPECT_EQ(LocationBadgeIcon(town, false, now), 2);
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
    // 20 is also the capacity of the ship at level 0, so the tutorial building can fill that ship
    // by itself.
    EXPECT_GE(tutorial.StartPedestrian, 20);
    names.push_back(content::kShipObject);
    EXPECT_EQ(std::string(content::kShipObject), "Ships");
    // Building names double as save keys. Comparing addresses instead of text skips just the entry
    // itself, so two equal names fail the check too.
    for (const auto& a : names) {
        EXPECT_EQ(a.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-"),
                  std::string::npos)
            << a;
        for (const auto& b : names)
            if (&a != &b) { EXPECT_EQ(a.find(b), std::string::npos) << a << " contains " << b; }
    }
    // Four sectors of two would give only 8 lands, so the total of 20 is a separate rule.
    int lands = 0;
    for (int n : content::WorldMapSectors()) {
        EXPECT_GE(n, 2);
        lands += n;
    }
    EXPECT_GE(content::WorldMapSectors().size(), 4u);
    EXPECT_GE(lands, 20);
}
