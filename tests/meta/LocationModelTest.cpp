/*
 * Drives a LocationComponent over a three-level town, with a recording site and a hand-pressed
 * button in place of the real buildings and interface. The component reports to Site as it
 * restores, offers and builds, and it writes the current offer into Button. Press sends that offer
 * back through the button's events, which closes the loop. Progress is stored under the location's
 * Id, "Test", so a test can read it back or plant it before creation. Offers and follow-ups are
 * delayed, so the tests advance time with RunFor before they look.
 */
#include <set>
#include <string>
#include <vector>

#include "MetaFixture.h"
#include "engine/core/GameObject.h"
#include "foundation/events/EventManager.h"
#include "foundation/objectfiles/Serializer.h"
#include "meta/location/Location.h"

using namespace swarmline;
using namespace swarmline::meta;
using metatest::MetaTest;

namespace {

/// Records what the build model asks of the buildings.
struct Site : IBuildingSite {
    // HasBuilding answers from this set, so fill it before Create: creation already completes
    // buildings.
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
    void TryPlaySounOpenArea(int index) override { log.push_back("sound " + std::to_string(index)); }
};

/// A build button that pays at once.
struct Button : IBuildButton {
    int activations = 0;
    // Starts at -1 so that a report of zero diamonds differs from no report.
    int told = -1;
    bool shown = true;
    void OnButtonActivated() override { ++activations; }
    void ToChekedBuy(int currentHammer) override { told = currentHammer; }
    void SetShown(bool s) override { shown = s; }
    // Replays the offer now held in Id and LocationLevel, selection first, then the build. A
    // failed assertion leaves only this method, before the null level is dereferenced; the calling
    // test goes on.
    void Press() {
        ASSERT_NE(LocationLevel, nullptr);
        OnSelected.Invoke(Id, *LocationLevel);
        OnBuild.Invoke(true, false);
    }
};

Location SmallTown() {
    Location l;
    l.Id = "Test";
    auto level = [](int n, int cost, const char* name) {
        LocationLevel v;
        v.Level = n;
        v.Cost = cost;
        v._entityData.push_back({0, {Entity{60, 20, 0, name, {"", ""}}}, false});
        return v;
    };
    // No level 1: the next level is the next list position, not the next number.
    l.Levels = {level(0, 0, "A"), level(2, 40, "B"), level(3, 60, "C")};
    // Level 2 offers a second group; level 3 takes away what it raised (key 21).
    l.Levels[1]._entityData.push_back({1, {Entity{60, 20, 0, "B2", {"A", "Roof"}}}, false});
    // A key is level times ten plus group: 2 * 10 + 1 = 21 names B2's group, while B's group 0
    // would be 20.
    l.Levels[2].HideEntityData = {21};
    return l;
}

class LocationModelTest : public MetaTest {
protected:
    Location town = SmallTown();
    Site site;
    Button button;

    // Both pointers must be set before CreateLocation, which calls the site at once: "completed A"
    // is logged by the time this returns.
    LocationComponent& Create() {
        auto& o = engine::GameObject::Create("Location");
        auto& c = o.Add<LocationComponent>();
        c._buildingComponents = &site;
        c._buildButton = &button;
        c.CreateLocation(nullptr, nullptr, town, false, false);
        return c;
    }
};

}  // namespace

TEST_F(LocationModelTest, FirstVisitSeedsTheFirstLevelAndOffersTheNextInListOrder) {
    site.names = {"A", "B", "B2", "C"};
    Saves::Diamond().SetValue(25);
    LocationComponent& location = Create();
    EXPECT_EQ(site.log, (std::vector<std::string>{"completed A"}));
    EXPECT_FALSE(Serializer::IsFileExist("Test")) << "the seed is not written before the first build";
    EXPECT_EQ(button.activations, 0) << "the offer follows a moment after the creation";
    RunFor(0.2);
    EXPECT_EQ(site.log, (std::vector<std::string>{"completed A", "active B short 40", "active B2 short 40"}));
    ASSERT_NE(button.LocationLevel, nullptr);
    EXPECT_EQ(button.LocationLevel->Level, 2);
    EXPECT_EQ(button.Cost, 40);
    EXPECT_EQ(button.Id, 1) << "the last group offered";
    EXPECT_EQ(button.told, 25);
    EXPECT_EQ(button.OnBuild.Count(), 1u) << "two groups subscribe the build once";

    Saves::Diamond().SetValue(60);
    location.GenerateButtons(false);
    EXPECT_EQ(site.log.back(), "active B2 pay 40");
    // With 60 diamonds against a cost of 40 the button is told 40, whereas 25 came through
    // unchanged: the figure stops at the cost.
    EXPECT_EQ(button.told, 40);

    site.log.clear();
    // Id is still 1 from the last offer, so group 1 (B2) is built and B is not. One group is
    // enough to move on to level 3.
    button.Press();
    EXPECT_EQ(site.log, (std::vector<std::string>{"hide A/Roof", "build B2"}));
    auto saved = Serializer::Load<LocationSaveData>("Test");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Data, (std::vector<EntitySaveData>{{0, 0, 0}, {2, 1, 40}}));
    EXPECT_EQ(saved->cost, 0);
    RunFor(1.9);
    EXPECT_EQ(button.LocationLevel->Level, 3) << "the next offer 1.8 s after the build";
    EXPECT_EQ(site.log.back(), "sound 2");
    button.Press();
    // The log was not cleared after the first press, so it holds well over two entries and the
    // subtraction cannot wrap.
    EXPECT_EQ(site.log[site.log.size() - 2], "build C");
    EXPECT_EQ(site.log.back(), "off B2") << "level 3 takes away the buildings of key 21";
    RunFor(1.9);
    EXPECT_FALSE(button.shown) << "nothing is left to build";
    EXPECT_EQ(Saves::LocationBuildComplete().Value(), 1);
    EXPECT_TRUE(location.IsLocationComplete());
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(LocationModelTest, ARestartRestoresEveryGroupAndSkipsWhatTheLocationLacks) {
    site.names = {"A", "B", "B2", "C"};
    // Level 99 does not exist; level 2 exists but its group 5 does not, and still counts.
    Serializer::Save("Test", LocationSaveData{"Test", {{0, 0, 0}, {99, 0, 10}, {2, 5, 40}, {2, 1, 40}}, 0});
    // The save has to exist by now, or creation would seed level 0 as on a first visit.
    LocationComponent& location = Create();
    EXPECT_EQ(site.log, (std::vector<std::string>{"completed A", "hide A/Roof", "completed B2"}));
    EXPECT_EQ(location.CurrentLevel(), 2);
    ASSERT_NE(location.NextLevel(), nullptr);
    EXPECT_EQ(location.NextLevel()->Level, 3);
    EXPECT_EQ(BuiltGroupKey(12, 0), 120);
    EXPECT_EQ(BuiltGroupKey(3, 1), 31);

    // A group the next level lacks builds nothing and records nothing.
    RunFor(0.2);
    // Set after the wait because the offer itself writes Id and would overwrite the 7.
    button.Id = 7;
    button.Press();
    EXPECT_EQ(NewErrors(), 1);
    // The four planted entries remain, including the two that restored nothing.
    EXPECT_EQ(Serializer::Load<LocationSaveData>("Test")->Data.size(), 4u);
}

TEST_F(LocationModelTest, TheWorldMapHidesTheScreenAndTheLightAndOffersAgainOnClose) {
    site.names = {"A", "B", "B2", "C"};
    LocationComponent& location = Create();
    auto& screen = engine::GameObject::Create("Screen");
    location._canvas = screen;
    RunFor(0.2);
    // Counted after the first delayed offer, so a later rise can only come from closing the map.
    const int offers = button.activations;
    EventManager::EmitEvent("ON_OPEN_WORLD_MAP");
    EXPECT_FALSE(screen.ActiveSelf());
    // Forced off so that the true seen below must come from the close event, with no time run in
    // between.
    button.shown = false;
    EventManager::EmitEvent("ON_CLOSE_WORLD_MAP");
    EXPECT_TRUE(screen.ActiveSelf());
    EXPECT_TRUE(button.shown);
    EXPECT_GT(button.activations, offers);
}
