/*
 * Drives the two stair finales, EndPyramid and EndPyramidEmprovement, with real scene objects. A
 * figure's contact with the entry collider goes to OnVolume, which trims the crowd and starts the
 * climb. Progress on the stairs arrives as STAIRS_STEP_COLLISION events, which Touch sends in
 * place of a physical contact, and the reward is read back from GameManager's static fields. The
 * tests run a Frame after building objects and before they read the stairs or count the crowd,
 * because neither is filled in by the helpers.
 */
#include "../level/LevelHarness.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "foundation/events/EventManager.h"
#include "foundation/saves/Saves.h"
#include "run/crowd/RunLayers.h"
#include "run/finales/Stairs.h"
#include "run/human/HumanCreator.h"

using namespace leveltest;
using namespace swarmline;

namespace {

// The least a figure needs here: the player layer, a collider to pass to OnVolume, and Human so
// that a crowd can count it. It has static lifetime because the creator holds only its address.
const engine::Template kFigure{"TestFigure", [](engine::GameObject& root) {
                                   root.SetLayer(RunLayers::kPlayer);
                                   root.Add<engine::SphereCollider>(engine::SphereShape{.radius = 0.3f});
                                   root.Add<Human>();
                               }};

/// A crowd of `count` figures under a fresh root.
Crowd& MakeCrowd(int count) {
    auto& o = engine::GameObject::Create("PlayerCrowd");
    o.SetLayer(RunLayers::kPlayer);
    auto& creator = o.Add<HumanCreator>();
    creator._prefHuman = &kFigure;
    auto& crowd = o.Add<Crowd>();
    crowd._creator = &creator;
    crowd._targetCountOnStart = count + 1;  // the crowd's own figures count as one
    crowd._formationOnStart = TypeFormationOnCreate::LINE;
    return crowd;
}

// The finale is returned before it has been through a frame, so callers run Frame() before they
// use Stairs(). The steps are children of the finale and rise 0.5 for every 2 units forward: stair
// 3 stands at y 1.5, z 6.
template <class Finale>
Finale& MakeFinale(int stairs) {
    auto& root = engine::GameObject::Create("Stairs");
    auto& finale = root.Add<Finale>();
    for (int i = 0; i < stairs; ++i) {
        auto& s = engine::GameObject::Create("Stair" + std::to_string(i), &root.transform());
        s.transform().SetPosition({0, 0.5f * i, 2.0f * i});
        s.Add<StairStep>();
    }
    return finale;
}

}  // namespace

class StairsTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        RunLayers::Define();
        // With a base of 100 the coins read as percentages: a factor of x1.4 gives 140.
        Balance().earnedStair = 100;
    }
    void Touch(EndPyramidBase& finale, int n) {
        // The payload is the stair's own object, so the finale has to work out the index from it.
        // n must be below Stairs().size(), as the vector index is not checked.
        EventManager::EmitEvent("STAIRS_STEP_COLLISION", Payload(finale.Stairs()[static_cast<size_t>(n)].Get()));
    }
};

TEST_F(StairsTest, EachNewStairPaysTheFactorOfTheStairBelowThroughTheIncomeRule) {
    auto& finale = MakeFinale<EndPyramid>(10);
    Frame();
    ASSERT_EQ(finale.Stairs().size(), 10u);
    EXPECT_EQ(GameManager::WinType, TypeWin::STAIRS);
    // These are totals, not increments: each higher stair replaces the coins of the one before.
    // After stair 6 the value is 200, not the sum of 980.
    const int expected[] = {80, 100, 120, 140, 160, 180, 200};
    for (int n = 0; n <= 6; ++n) {
        Touch(finale, n);
        EXPECT_EQ(GameManager::CashCouins, expected[n]) << n;
    }
    Touch(finale, 3);
    Touch(finale, 6);
    EXPECT_EQ(GameManager::CashCouins, 200) << "a lower or repeated stair changes nothing";
    EXPECT_EQ(finale.IndexLastStep(), 6);
    // The income level is raised only now, so the stairs above were paid without a bonus. Stair 7
    // gives 100 * (1 + 0.2 * 6) = 220 before income and 220 * 1.2 = 264 after it.
    Saves::LevelUpgradeIncome().SetValue(3);
    Touch(finale, 7);
    EXPECT_EQ(GameManager::CashCouins, 264) << "220 raised by 20 %";
}

TEST_F(StairsTest, EntryTrimsTheCrowdToTheFinalesLimitAndIgnoresASecondContact) {
    // The limit also selects the finale type: 200 builds EndPyramid, 400 builds
    // EndPyramidEmprovement. The first two cases each lose 50 figures; the third is under its
    // limit and keeps all 120.
    for (auto [count, limit, kept] : {std::tuple{250, 200, 200}, {450, 400, 400}, {120, 200, 120}}) {
        Crowd& crowd = MakeCrowd(count);
        Frame();
        ASSERT_EQ(crowd.CountHuman(), count);
        // The two finales keep their entry collider in differently named fields, so each branch
        // fills its own and the checks go on through the shared base.
        EndPyramidBase* finale = nullptr;
        engine::Collider* entry = nullptr;
        if (limit == 200) {
            auto& f = MakeFinale<EndPyramid>(5);
            entry = &engine::GameObject::Create("Entry", &f.transform()).Add<engine::BoxCollider>();
            f._coll = entry;
            finale = &f;
        } else {
            auto& f = MakeFinale<EndPyramidEmprovement>(5);
            entry = &engine::GameObject::Create("Entry", &f.transform()).Add<engine::BoxCollider>();
            f._collToFormationPyramid = entry;
            finale = &f;
        }
        Frame();
        static int entries = 0;
        // The static outlives the loop pass, so each case has to start again from zero.
        entries = 0;
        static const int tag = 0;
        EventManager::StartListening("ON_FINISH_STAIR",
                                     EventManager::Handler::Free(&tag, [](const Payload&) { ++entries; }));
        engine::Collider& figure = *crowd.Humans().back()->gameObject().GetComponent<engine::Collider>();
        finale->OnVolume(*entry, figure);
        EXPECT_EQ(crowd.CountHuman(), kept) << count;
        EXPECT_TRUE(GameManager::AllPlayerDestroyToWin);
        EXPECT_FALSE(entry->Enabled());
        EXPECT_EQ(finale->EnteredCrowd(), &crowd);
        finale->OnVolume(*entry, figure);
        EXPECT_EQ(crowd.CountHuman(), kept) << "a second contact does nothing";
        EXPECT_EQ(entries, 1);
        // The listener is identified by the address of tag, which is why a different, empty lambda
        // can be given here. If it stayed registered, it could also count the entry of the next
        // case.
        EventManager::StopListening("ON_FINISH_STAIR", EventManager::Handler::Free(&tag, [](const Payload&) {}));
        engine::GameObject::Destroy(finale->gameObject());
        engine::GameObject::Destroy(crowd.gameObject());
        Frame();
    }
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(StairsTest, AnEmptyCrowdBeforeEntryChangesNothingAndAFigureWithoutCrowdIsIgnored) {
    auto& finale = MakeFinale<EndPyramid>(5);
    auto& entry = engine::GameObject::Create("Entry", &finale.transform()).Add<engine::BoxCollider>();
    finale._coll = &entry;
    Frame();
    // No crowd has entered yet, so the news that all figures are gone must not complete a stair or
    // end the climb.
    EventManager::EmitEvent("ALL_HUMAN_IN_CROWD_PALYER_DESTROY");
    EXPECT_FALSE(finale.Stairs()[0]->IsComplete());
    auto& loose = kFigure.Instantiate();
    // The contact must leave the entry enabled, otherwise a stray figure would use up the one
    // contact that the real crowd needs.
    finale.OnVolume(entry, *loose.GetComponent<engine::Collider>());
    EXPECT_TRUE(entry.Enabled()) << "a figure outside any crowd does not start the climb";
    EXPECT_EQ(NewErrors(), 0);
}

// Follows the whole climb in order: entry, a stop that comes too early, all four stairs, the
// delayed unform event, then the stop that counts.
TEST_F(StairsTest, TheChestFlightUnformsAtTheLastStairAndTheStopReleasesEveryFigure) {
    Crowd& crowd = MakeCrowd(30);
    Frame();
    auto& finale = MakeFinale<EndPyramidEmprovement>(4);
    auto& entry = engine::GameObject::Create("Entry", &finale.transform()).Add<engine::BoxCollider>();
    auto& stop = engine::GameObject::Create("Stop", &finale.transform()).Add<engine::BoxCollider>();
    auto& chestObject = engine::GameObject::Create("Chest", &finale.transform());
    finale._collToFormationPyramid = &entry;
    finale._collStopCrowd = &stop;
    finale._chest = &chestObject.Add<ChestStair>();
    Frame();
    EXPECT_EQ(GameManager::WinType, TypeWin::STAIRS_IMPROVEMENTS);
    engine::Collider& figure = *crowd.Humans().front()->gameObject().GetComponent<engine::Collider>();
    finale.OnVolume(entry, figure);
    // The stop before the last stair does nothing and stays active.
    finale.OnVolume(stop, figure);
    EXPECT_TRUE(stop.Enabled());
    int unforms = 0;
    static int* unformCount = nullptr;
    unformCount = &unforms;
    static const int tag = 0;
    EventManager::StartListening("START_UNFORM_PYRAMID",
                                 EventManager::Handler::Free(&tag, [](const Payload&) { ++*unformCount; }));
    // Index 3 is the last of four stairs. Touching it sets the finale's own flags at once, while
    // the event for listeners is still to come.
    for (int n = 0; n < 4; ++n) Touch(finale, n);
    EXPECT_TRUE(finale.CheckLastStair());
    EXPECT_TRUE(finale.DidUnformPyramid());
    EXPECT_EQ(unforms, 0) << "one physics step later";
    // The event waits for a physics step, and the test does not assume which frame contains one.
    // It tries up to ten frames and leaves at the first event, so the count of 1 also shows that
    // it was not sent twice by then.
    for (int i = 0; i < 10 && unforms == 0; ++i) Frame();
    EXPECT_EQ(unforms, 1);
    // The same contact that was ignored before the last stair now takes effect: it empties the
    // crowd, opens the chest and disables the stop.
    finale.OnVolume(stop, figure);
    EXPECT_FALSE(stop.Enabled());
    EXPECT_EQ(crowd.CountHuman(), 0);
    EXPECT_TRUE(finale._chest->Opened());
    EXPECT_EQ(NewErrors(), 0);
}
