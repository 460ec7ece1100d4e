/*
 * Exercises the world map at two levels: the saved list of land states, and the drawn sectors with
 * the bar that fills and pays a prize. The drawing tests build a small map, initialize it with the
 * number of lands won, then raise that number by hand and run frames, since the reaction comes
 * during frames and not on the assignment. Prizes are read from the saved diamond count, which
 * adds up within a test.
 */
#include <string>
#include <vector>

#include "MetaFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "foundation/objectfiles/Serializer.h"
#include "meta/worldmap/Lands.h"
#include "meta/worldmap/WorldMap.h"

using namespace swarmline;
using namespace swarmline::meta;
using metatest::MetaTest;

namespace {

// Stands in for the game's marker; the MapMarker on its root is what the tests reach through a
// sector's stateInst.
const engine::Template kTestMarker{"TestMapMarker", [](engine::GameObject& root) {
                                       root.Add<engine::ui::Image>();
                                       root.Add<MapMarker>();
                                   }};

/// A drawn map of sectors with these land counts, and its progress bar.
struct TestMap {
    // Declared before map, because members are initialized in declaration order and map is added
    // to this object.
    engine::GameObject& root = engine::GameObject::Create("Map");
    Map_Map& map = root.Add<Map_Map>();
    WorldMapProgressBar* bar = nullptr;
    engine::ui::Image* fill = nullptr;

    explicit TestMap(const std::vector<int>& sectors) {
        map.state = &kTestMarker;
        for (int count : sectors) {
            auto& band = engine::GameObject::Create("Sector", &root.transform());
            auto& sector = band.Add<Map_Sector>();
            for (int i = 0; i < count; ++i)
                sector.states.push_back(
                    &engine::GameObject::Create("Land", &band.transform()).Add<engine::ui::Image>());
            map.mapSectors.push_back(&sector);
        }
        auto& barObject = engine::GameObject::Create("Bar", &root.transform());
        // The bar stays inactive while its fields are assigned and until ShowBar, so a test can
        // initialize the map first and the bar starts from that state.
        barObject.SetActive(false);
        fill = &engine::GameObject::Create("Fill", &barObject.transform()).Add<engine::ui::Image>();
        bar = &barObject.Add<WorldMapProgressBar>();
        bar->_imgProgress = fill;
        bar->_map = &map;
        // The prize for one completed sector; the diamond counts of 50 expected below are exactly
        // one payment.
        bar->_rewardDiamonds = 50;
        bar->_speedFilling = 2;
    }
    Map_Sector& Sector(int k) { return *map.mapSectors[static_cast<size_t>(k)]; }
    void ShowBar() { bar->gameObject().SetActive(true); }
};

}  // namespace

TEST_F(MetaTest, LandsAdvanceInOrderStepBackAndADamagedRecordStartsAfresh) {
    auto& o = engine::GameObject::Create("Lands");
    auto& lands = o.Add<SaveLandComponent>();
    lands._countStates = 5;
    int saves = 0;
    lands.OnSave = [&saves] { ++saves; };
    EXPECT_EQ(lands.LoadSave().states, (std::vector<int>{1, 0, 0, 0, 0}));
    EXPECT_TRUE(Serializer::IsFileExist("WORLD_LANDS_SAVES")) << "a fresh record is written at once";
    EXPECT_EQ(Saves::LastSeizeLand().Value(), 0);
    EXPECT_EQ(lands.GetNextIDToSeizeland(), 0);
    EXPECT_EQ(lands.GetLastIDSeizedLand(), -1);
    lands.OpenNext();
    lands.OpenNext();
    // In a record 3 is a seized land, 1 the next to seize and 0 one still closed. Each OpenNext
    // turns the 1 into 3 and the following 0 into 1.
    EXPECT_EQ(lands.SaveData().states, (std::vector<int>{3, 3, 1, 0, 0}));
    // Takes back the latest conquest: 3, 3, 1 becomes 3, 1, 0, so land 0 is the last seized and
    // land 1 is next.
    lands.PutAwayState();
    EXPECT_EQ(lands.GetLastIDSeizedLand(), 0);
    EXPECT_EQ(lands.GetNextIDToSeizeland(), 1);
    // Four calls seize lands 1 to 4; the fifth already finds nothing to seize.
    for (int i = 0; i < 5; ++i) lands.OpenNext();
    EXPECT_TRUE(lands.IsAllMapMy());
    const int written = saves;
    lands.OpenNext();
    EXPECT_EQ(saves, written) << "nothing more to seize, nothing written";
    EXPECT_EQ(lands.GetLastIDSeizedLand(), 4);

    WorldMapManager::DeleteSave();
    EXPECT_FALSE(Serializer::IsFileExist("WORLD_LANDS_SAVES"));
    EXPECT_EQ(Saves::LastSeizeLand().Value(), -1);
    lands._countStates = 7;
    EXPECT_EQ(lands.LoadSave().states, (std::vector<int>{1, 0, 0, 0, 0, 0, 0}));
    // The length matches the seven lands, so only the 9 makes the record unreadable. Were the
    // leading 3 kept, land 1 would be next and hold 1; the 0 shows a fresh start.
    Serializer::Save("WORLD_LANDS_SAVES", LandsSaveData{{3, 9, 0, 0, 0, 0, 0}});
    EXPECT_EQ(lands.LoadSave().states[1], 0) << "an unknown state is unreadable";
    // A map with another number of lands keeps what the player has conquered.
    lands._countStates = 4;
    // Short records are padded with 0, and a record with no next land gets one after its last 3.
    // Long ones are cut, which here leaves four seized lands and no next one. An empty record
    // starts afresh.
    for (const auto& [stored, fitted] :
         std::vector<std::pair<std::vector<int>, std::vector<int>>>{{{3, 3, 1}, {3, 3, 1, 0}},
                                                                    {{3, 3}, {3, 3, 1, 0}},
                                                                    {{3, 3, 3, 3, 3, 1}, {3, 3, 3, 3}},
                                                                    {{}, {1, 0, 0, 0}}}) {
        Serializer::Save("WORLD_LANDS_SAVES", LandsSaveData{stored});
        EXPECT_EQ(lands.LoadSave().states, fitted);
        EXPECT_EQ(Serializer::Load<LandsSaveData>("WORLD_LANDS_SAVES")->states, fitted) << "and is written so";
    }

    EXPECT_EQ(DataSetOpening{}.TypeDataSetOpening(), TypeDataSetOpening::SIMPLE_OPEN);
    EXPECT_EQ(DataSetOpening{}.LocationController(), nullptr);
}

TEST_F(MetaTest, TheMapNumbersItsLandsAndMarksTheActiveOne) {
    TestMap t({3, 4, 2});
    // Four lands won means global lands 0 to 3 are owned and land 4 is active. Sector 1 starts at
    // 3, so that is its land 1, and its progress is (4 - 3) / 4 = 0.25.
    t.map.Initialize(4);
    EXPECT_EQ(t.Sector(1).startN, 3);
    EXPECT_EQ(t.Sector(2).startN, 7);
    EXPECT_EQ(t.map.diff, 9);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(t.Sector(0).My(i), 1.f);
    EXPECT_EQ(t.Sector(1).My(0), 1.f);
    EXPECT_EQ(t.Sector(1).My(1), 0.f);
    ASSERT_TRUE(t.Sector(1).stateInst) << "the active land carries the marker";
    EXPECT_EQ(&t.Sector(1).stateInst->transform().Parent()->gameObject(), &t.Sector(1).states[1]->gameObject());
    EXPECT_FALSE(t.Sector(1).states[1]->Enabled()) << "the marker shows the land in its place";
    EXPECT_FLOAT_EQ(t.map.SectorProgress(), 0.25f);
    EXPECT_EQ(t.map.NameSectorProgress(), "2");
    EXPECT_FALSE(t.Sector(2).stateInst);
    EXPECT_FALSE(t.Sector(2).IsUnlocked());
    EXPECT_TRUE(t.Sector(1).IsUnlocked());
}

TEST_F(MetaTest, CompletingASectorOpensTheNextAndPaysItsPrizeOnce) {
    TestMap t({3, 4, 2});
    t.map.Initialize(6);
    t.ShowBar();
    EXPECT_FLOAT_EQ(t.fill->fillAmount, 0.75f);
    // Taken before the count changes, so that the capture is checked on the marker of the finished
    // sector.
    MapMarker* old = t.Sector(1).stateInst.Get();
    t.map.n = 7;
    Frame();
    EXPECT_TRUE(old->IsCaptured());
    // Progress now counts in sector 2, which starts at 7: (7 - 7) / 2.
    EXPECT_FLOAT_EQ(t.map.SectorProgress(), 0.f);
    EXPECT_FALSE(t.Sector(2).stateInst) << "the new sector opens a second later";
    RunFor(1.2);
    EXPECT_TRUE(t.Sector(2).stateInst);
    RunFor(0.6);
    EXPECT_TRUE(t.Sector(2).IsUnlocked()) << "its band has opened";
    RunFor(5);
    EXPECT_EQ(Saves::Diamond().Value(), 50);
    EXPECT_FALSE(t.bar->ProcessGetDiamond());
    // Hiding and showing the bar again must not repeat a prize already paid.
    t.bar->gameObject().SetActive(false);
    t.bar->gameObject().SetActive(true);
    RunFor(5);
    EXPECT_EQ(Saves::Diamond().Value(), 50) << "paid once";
}

TEST_F(MetaTest, ALandWonWhileTheBarStillFillsIsShownAfterIt) {
    // Two lands in quick succession: the second completes the sector while the first still grows.
    TestMap t({3, 2});
    t.map.Initialize(1);
    t.ShowBar();
    t.map.n = 2;
    Frame();
    // Only one frame has passed since the second land, so the bar is still growing when the third
    // completes the sector.
    t.map.n = 3;
    Frame();
    RunFor(8);
    EXPECT_EQ(Saves::Diamond().Value(), 50) << "the completed sector pays in the same opening";
    EXPECT_FLOAT_EQ(t.fill->fillAmount, 0.f);
    EXPECT_FLOAT_EQ(t.bar->LastValue(), 0.f);
}

TEST_F(MetaTest, APrizeCutShortIsPaidWhenThePanelCloses) {
    TestMap t({2, 2});
    t.map.Initialize(1);
    t.ShowBar();
    t.map.n = 2;
    // Long enough for the prize to be under way, short enough that it has not finished; the check
    // below depends on this timing.
    RunFor(1.5);
    EXPECT_TRUE(t.bar->ProcessGetDiamond());
    t.bar->gameObject().SetActive(false);
    EXPECT_EQ(Saves::Diamond().Value(), 50);
    t.bar->gameObject().SetActive(true);
    RunFor(5);
    EXPECT_EQ(Saves::Diamond().Value(), 50);
}

TEST_F(MetaTest, TheLastLandPaysTheLastPrizeAtOnceAndHidesTheBar) {
    TestMap t({2, 2});
    t.map.Initialize(3);
    t.ShowBar();
    t.map.n = 4;
    Frame();
    EXPECT_TRUE(t.map.IsFullMapMy());
    RunFor(8);
    EXPECT_EQ(Saves::Diamond().Value(), 50);
    EXPECT_FALSE(t.bar->gameObject().ActiveSelf()) << "nothing is left to fill";

    // A map conquered before the visit hides its bar from the start and pays nothing more.
    TestMap again({2, 2});
    // All four lands are won before the bar is first shown, so no sector is completed while it
    // watches and the count stays at the 50 from above.
    again.map.Initialize(4);
    again.ShowBar();
    RunFor(3);
    EXPECT_FALSE(again.bar->gameObject().ActiveSelf());
    EXPECT_EQ(Saves::Diamond().Value(), 50);
}
