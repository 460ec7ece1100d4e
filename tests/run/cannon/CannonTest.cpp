// The cannon finale with real bodies: the finish piece of the game, a crowd of real figures walked into
// the cannon, and shots fired at the block tower.
#include <cmath>
#include <set>

#include "../level/LevelHarness.h"
#include "content/cannon/CannonFinale.h"
#include "content/run/RunTemplates.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventManager.h"
#include "foundation/flow/GameManager.h"
#include "foundation/saves/Saves.h"
#include "run/cannon/BlockTower.h"
#include "run/cannon/Cannon.h"
#include "run/cannon/CannonPanels.h"
#include "run/crowd/Crowd.h"
#include "run/crowd/RunLayers.h"
#include "run/human/Human.h"
#include "run/human/HumanCreator.h"
#include "screens/layout/LayoutHelpers.h"

using namespace leveltest;
using namespace swarmline;

namespace {

// Goes through the roots of the active scene in order and returns the first match under any of
// them, or null when no root holds a T.
template <class T>
T* Find() {
    for (const auto& root : engine::SceneManager::Active().Roots())
        if (T* t = root->GetComponentInChildren<T>(true)) return t;
    return nullptr;
}

/// Every bus event of a name, counted, with the game time of the last one.
struct Heard {
    int count = 0;
    // A negative time stands for not heard yet. The record for the last shot uses only this field;
    // its count stays 0.
    double at = -1;
};

}  // namespace

// Drives the finale frame by frame with a simulated pointer and records when the cannon is
// charged, when its last shot leaves and when the level is won. Place builds the piece and its
// crowd, Enter also walks the crowd in until the charge event, and FireAndWait then plays on to
// the win. The address of each Heard record is also the key under which its handler is registered.
class CannonTest : public LevelTest {
protected:
    using ChargeHandler = engine::Callback<LaunchCannon&, const OnCountProjectileEventArgs&>;
    Heard win, charge, lastShot;
    bool held = false;

    // The base fixture comes first, then the layers, so that both are ready before a test creates
    // any object.
    void SetUp() override {
        LevelTest::SetUp();
        RunLayers::Define();
        Listen("WIN", win);
        Listen("ON_CANON_CHARGE", charge);
        LaunchCannon::OnChargeCannon().Add(
            ChargeHandler::Free(&lastShot, [this](LaunchCannon&, const OnCountProjectileEventArgs& e) {
                // The event also comes while figures are loaded, with IsUp set. Only a count that
                // has gone down to 0 marks the last shot, so the time of loading is not taken for
                // it.
                if (e.CountProjectile == 0 && !e.IsUp) lastShot.at = engine::Time::Now();
            }));
    }
    // The handlers hold pointers into this fixture while the events outlive it, so they have to
    // come off before the next test. The empty lambdas only fill the signature: the handler is
    // found by the record's address, which must be the one used in SetUp.
    void TearDown() override {
        LaunchCannon::OnChargeCannon().Remove(
            ChargeHandler::Free(&lastShot, [](LaunchCannon&, const OnCountProjectileEventArgs&) {}));
        for (auto [name, h] : {std::pair{"WIN", &win}, {"ON_CANON_CHARGE", &charge}})
            EventManager::StopListening(name, EventManager::Handler::Free(h, [](const Payload&) {}));
        LevelTest::TearDown();
    }
    void Listen(const char* name, Heard& h) {
        EventManager::StartListening(name, EventManager::Handler::Free(&h, [&h](const Payload&) {
                                         ++h.count;
                                         h.at = engine::Time::Now();
                                     }));
    }
    // Feeds the pointer's state anew before every frame, always at the same spot, so a press lasts
    // as long as held stays true across calls.
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            engine::Input::BeginFrame();
            engine::Input::FeedPointer(0, {540, 900}, held);
            Frame();
        }
    }
    // Two frames pressed and one released, so the game sees both the press and the release. Three
    // frames of game time pass in all.
    void Tap() {
        held = true;
        Tick(2);
        held = false;
        Tick();
    }

    /// The finish piece with the given castle, and a crowd of real figures before it.
    Crowd& Place(int castle, int humans) {
        // Saved before the piece is made, so that the finale finds this number when it picks its
        // castle.
        Saves::CastleCount().SetValue(castle);
        content::cannon::kCannonFinale.Instantiate();
        auto& o = engine::GameObject::Create("CrowdPlayer");
        o.transform().SetPosition({0, 0, content::cannon::kCannonLeadIn});  // just before the entry
        o.SetLayer(RunLayers::kPlayer);
        auto& creator = o.Add<HumanCreator>();
        creator._prefHuman = &content::run::kHumanPlayer;
        creator._setTargetMoveOnStart = true;
        auto& crowd = o.Add<Crowd>();
        crowd._creator = &creator;
        // The start count is one more than the figures that appear: for 30 figures 31 is set, and
        // CountHuman then gives 30.
        crowd._targetCountOnStart = humans + 1;
        Tick(2);
        return crowd;
    }
    // Returns quietly if the cannon is not charged within 600 frames, so a test has to check
    // charge.count itself before it relies on a full cannon.
    Crowd& Enter(int castle, int humans) {
        Crowd& crowd = Place(castle, humans);
        // Run at the crowd's doubled finale speed until the cannon is full.
        for (int i = 0; i < 600 && charge.count == 0; ++i) {
            engine::Transform& t = crowd.transform();
            // The crowd's own object stops about 6 units past the cannon, while the frames go on
            // so that stragglers can still walk in.
            if (t.Position().z < content::cannon::kCannonZ + 6) t.SetPosition(t.Position() + engine::Vec3(0, 0, 0.25f));
            Tick();
        }
        return crowd;
    }
    /// Walks the crowd on until a few of its figures are in the cannon, and gives those still outside.
    void WalkPartlyIn(Crowd& crowd, const LaunchCannon& cannon, std::vector<Human*>& outside) {
        // Stops at the fifth loaded figure, well before the whole crowd is in. One frame may load
        // several, so the count can end above 5.
        for (int i = 0; i < 600 && cannon.CountProjectile() < 5; ++i) {
            engine::Transform& t = crowd.transform();
            t.SetPosition(t.Position() + engine::Vec3(0, 0, 0.25f));
            Tick();
        }
        // A failed ASSERT leaves only this helper, not the test that called it, so callers look at
        // HasFatalFailure before they go on.
        ASSERT_GE(cannon.CountProjectile(), 5);
        ASSERT_LT(cannon.CountProjectile(), crowd.CountHuman()) << "some figures are still outside";
        // Loaded figures stay in the crowd's list but are inactive, so the active ones are those
        // still outside.
        for (Human* h : crowd.Humans())
            if (h->gameObject().ActiveSelf()) outside.push_back(h);
    }
    // The aim is static and keeps its value until it is set again, so one call before firing
    // serves all the shots of a test.
    void AimAt(engine::Vec3 p) { AimCannonController::RayAim = p; }
    /// Sweeps the aim over the tower's face, as a player drags the reticle from block to block.
    void Sweep() {
        const float t = static_cast<float>(engine::Time::Now());
        // The aim stays within 1.8 units to either side and between heights 3.4 and 5.8. The two
        // sines run at different rates, so it wanders over the face instead of following one line;
        // at t = 0 it is at x 0, height 4.6.
        AimAt({1.8f * std::sin(t * 2.3f), 3.4f + 1.2f * (1 + std::sin(t * 0.9f)),
               content::cannon::kCannonZ + content::cannon::kTowerDistance});
    }
    /// Taps to fire, then plays on until the level is won (or a time limit passes).
    void FireAndWait(double seconds = 40, bool sweep = false) {
        Tap();
        const double end = engine::Time::Now() + seconds;
        while (win.count == 0 && engine::Time::Now() < end) {
            if (sweep) Sweep();
            Tick();
        }
    }
};

TEST_F(CannonTest, TheCrowdWalksIntoTheCannonAndTheLastFigureChargesIt) {
    Crowd& crowd = Enter(0, 30);
    auto* cannon = Find<LaunchCannon>();
    ASSERT_NE(cannon, nullptr);
    EXPECT_EQ(charge.count, 1);
    EXPECT_EQ(cannon->State(), CannonState::Start);
    EXPECT_EQ(cannon->CountProjectile(), 30);
    EXPECT_EQ(crowd.CountHuman(), 30) << "loaded figures stay in the crowd, hidden";
    for (Human* h : crowd.Humans()) EXPECT_FALSE(h->gameObject().ActiveSelf());
    // The test started with castle 0, so filling the cannon has already moved the stored number
    // on, before any shot.
    EXPECT_EQ(Saves::CastleCount().Value(), 1) << "the next cannon level shows the next castle";
    EXPECT_EQ(GameManager::WinType, TypeWin::GUN);
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(CannonTest, AFewShotsThatLeaveTheTowerStandingWinOneAndAHalfSecondsAfterTheLast) {
    Enter(2, 6);
    auto* tower = Find<BlockTowerController>();
    ASSERT_NE(tower, nullptr);
    ASSERT_EQ(charge.count, 1);
    // A fixed aim without a sweep: all six shots go for one spot, which leaves most of the tower
    // alone.
    AimAt({0, 4.5f, content::cannon::kCannonZ + content::cannon::kTowerDistance});
    auto* cannon = Find<LaunchCannon>();
    FireAndWait();
    ASSERT_EQ(win.count, 1);
    EXPECT_TRUE(LaunchCannon::IsComplete);
    EXPECT_EQ(cannon->State(), CannonState::Stop);
    // Both times are taken from events on the game clock; the tolerance leaves room for the win
    // falling on a frame a little after the exact moment.
    EXPECT_NEAR(win.at - lastShot.at, 1.5, 0.05);
    EXPECT_EQ(tower->State(), StateBlock::Update) << "the figures reached the tower";
    EXPECT_EQ(tower->FinalBlock(), nullptr);
    // A tower left standing keeps its progress in the saves, unlike a finished one, which sets it
    // back to 0.
    EXPECT_GT(Saves::CannonProgress().Value(), 0.3f);
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(CannonTest, ABigLoadBreaksTheTowerAndTheGoldBlockPaysForTheRest) {
    Enter(0, 70);
    auto* tower = Find<BlockTowerController>();
    ASSERT_NE(tower, nullptr);
    ASSERT_EQ(charge.count, 1);
    AimAt({0, 4, content::cannon::kCannonZ + content::cannon::kTowerDistance});
    // Seventy shots need more time than the default limit, and the sweep spreads them over the
    // tower so that it breaks as a whole.
    FireAndWait(60, true);
    ASSERT_EQ(win.count, 1);
    EXPECT_EQ(tower->State(), StateBlock::Bonus);
    EXPECT_TRUE(tower->IsCompleteTower());
    ASSERT_NE(tower->FinalBlock(), nullptr);
    auto* gold = tower->FinalBlock()->GetComponent<CrashFinalyBlock>();
    ASSERT_NE(gold, nullptr);
    EXPECT_TRUE(gold->Exploded());
    EXPECT_GE(gold->GoldHit(), 10.0f) << "the explosion pays at least its own 10";
    // The amount won: both texts read it, the front one in the hot gradient over its plain shadow.
    ASSERT_NE(gold->TextEffect(), nullptr);
    auto* gradient = gold->TextEffect()->GetComponent<swarmline::TextGradient>();
    // A fatal check, as the lines below read through all three pointers.
    ASSERT_TRUE(gradient && gradient->tmp && gradient->OverlayTmp);
    EXPECT_TRUE(gradient->tmp->gradient);
    EXPECT_FALSE(gradient->OverlayTmp->gradient);
    EXPECT_EQ(gradient->tmp->text, "+" + std::to_string(swarmline::GameManager::CashCouins));
    EXPECT_EQ(gradient->OverlayTmp->text, gradient->tmp->text);
    EXPECT_EQ(Saves::CoinComplete().Value(), 1);
    // The finished castle is counted once and its progress starts again from 0 for the next one.
    EXPECT_EQ(Saves::CannonProgress().Value(), 0);
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(CannonTest, TheLastFigureDyingOutsideChargesTheCannonWithTheFiguresAlreadyIn) {
    // Place rather than Enter, because Enter would walk on until the cannon is charged, and here
    // some figures must still be outside.
    Crowd& crowd = Place(0, 20);
    auto* cannon = Find<LaunchCannon>();
    ASSERT_NE(cannon, nullptr);
    std::vector<Human*> outside;
    WalkPartlyIn(crowd, *cannon, outside);
    if (HasFatalFailure()) return;
    const int loaded = cannon->CountProjectile();
    // Goes over the copied list, since Kill takes figures out of the crowd's own list, which must
    // not change while it is being walked through.
    for (Human* h : outside) h->Kill();
    Tick();
    EXPECT_EQ(crowd.CountHuman(), loaded);
    EXPECT_EQ(charge.count, 1) << "no figure is left to walk in: the cannon is full";
    EXPECT_EQ(cannon->State(), CannonState::Start);
    EXPECT_EQ(NewErrors(), 0);
}

// The counterpart of the test above: KillCastle hides a figure but leaves it in the crowd, so the
// crowd still counts 20 while fewer are loaded. The cannon must therefore not wait for its count
// to reach the crowd's.
TEST_F(CannonTest, FiguresHiddenByTheCastleBeforeTheyWalkedInStillLetTheCannonFill) {
    Crowd& crowd = Place(0, 20);
    auto* cannon = Find<LaunchCannon>();
    ASSERT_NE(cannon, nullptr);
    std::vector<Human*> outside;
    WalkPartlyIn(crowd, *cannon, outside);
    if (HasFatalFailure()) return;
    const int loaded = cannon->CountProjectile();
    // The figures outside run past the cannon and meet the castle, which hides them in the crowd's list.
    for (Human* h : outside) h->KillCastle();
    Tick();
    EXPECT_EQ(crowd.CountHuman(), 20);
    EXPECT_EQ(cannon->CountProjectile(), loaded);
    EXPECT_EQ(charge.count, 1) << "no figure is left to walk in: the cannon is full";
    EXPECT_EQ(cannon->State(), CannonState::Start);
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(CannonTest, NoProjectilePassesThroughAThinBlock) {
    Enter(2, 40);
    ASSERT_EQ(charge.count, 1);
    // A plank as thin as the thinnest block, well before the tower: at 68 m/s a shot covers 1.4 units a step.
    const float plankZ = content::cannon::kCannonZ + 8;
    auto& plank = engine::GameObject::Create("Plank");
    plank.SetLayer(RunLayers::kBlock);
    plank.transform().SetPosition({0, 4, plankZ});
    // Centred at height 4, the plank covers heights 0 to 8 and 15 units to either side, far more
    // than the sweep's aim, so shots cannot miss it by going around.
    plank.Add<engine::BoxCollider>(engine::BoxShape{.size = {30, 8, 0.3f}});
    auto* cannon = Find<LaunchCannon>();
    float farthest = 0;
    int seen = 0;
    Tap();
    for (int i = 0; i < 900 && win.count == 0; ++i) {
        Sweep();
        Tick();
        // The pool holds references that may be empty, and inactive entries are not in flight, so
        // both are passed over.
        for (const auto& r : cannon->Pool())
            if (engine::GameObject* g = r.Get(); g && g->ActiveSelf()) {
                farthest = std::max(farthest, g->transform().Position().z);
                ++seen;
            }
    }
    // Without this the limits below would also hold if no shot had ever been seen, as farthest
    // would still be 0.
    EXPECT_GT(seen, 0);
    EXPECT_EQ(cannon->CountPool(), cannon->_maxPoolHuman) << "the pool filled and was reused";
    // A shot may sink into the plank by less than its radius before it is pushed back; none comes out behind.
    const float radius = content::run::kFigureRadius * cannon->_scaleProjectile;
    // The 0.15 is half the plank's depth, so the limit is its far face plus one scaled radius,
    // held against the centres of the shots over the whole flight.
    EXPECT_LT(farthest, plankZ + 0.15f + radius);
    for (const auto& r : cannon->Pool())
        if (engine::GameObject* g = r.Get(); g && g->ActiveSelf()) { EXPECT_LT(g->transform().Position().z, plankZ); }
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(CannonTest, AStoredCastleOutOfRangeStartsTheCastlesOver) {
    // Only 0 to 2 are valid. A number outside goes to 0 and not to the nearest end, so 3 gives
    // castle 0 rather than 2, and the corrected number is written back to the saves.
    for (auto [stored, shown] : {std::pair{3, 0}, {-2, 0}, {2, 2}, {1, 1}}) {
        Saves::CastleCount().SetValue(stored);
        engine::GameObject& finale = content::cannon::kCannonFinale.Instantiate();
        Tick();
        auto* end = finale.GetComponentInChildren<EndCannon>();
        ASSERT_NE(end, nullptr);
        ASSERT_NE(end->Castle(), nullptr);
        EXPECT_EQ(end->Castle()->Name(), content::cannon::kCastles[shown].Name()) << stored;
        EXPECT_EQ(Saves::CastleCount().Value(), shown) << stored;
        std::set<std::string> names;
        int blocks = 0;
        for (auto* b : end->Castle()->GetComponentsInChildren<BlockTower>(true)) {
            names.insert(b->gameObject().Name());
            ++blocks;
        }
        EXPECT_GE(blocks, 15);
        // The set drops repeated names: 16 blocks of which two share a name would leave 15 and
        // fail.
        EXPECT_EQ(static_cast<int>(names.size()), blocks) << "every block has its own name";
        engine::GameObject::Destroy(finale);
        Tick();
    }
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(CannonTest, ATowerOfNoBlocksReportsNothingAndStillWinsAfterTheLastShot) {
    auto& o = engine::GameObject::Create("Tower");
    auto& tower = o.Add<BlockTowerController>();
    Tick();
    static int reports = 0;
    // A static keeps its value when the test is repeated in the same process, so it is set back by
    // hand.
    reports = 0;
    using ProgressHandler = engine::Callback<BlockTowerController&, const OnLevelProgressEventArgs&>;
    BlockTowerController::OnLevelProgress().Add(
        ProgressHandler::Free(&reports, [](BlockTowerController&, const OnLevelProgressEventArgs&) { ++reports; }));
    // Called directly, as no figure is fired here to set the tower going.
    tower.StateUpdate();
    Tick(10);
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(Saves::CannonProgress().Value(), 0);
    auto& cannonObject = engine::GameObject::Create("Cannon");
    auto& cannon = cannonObject.Add<LaunchCannon>();
    Tick();
    // Imitates the last shot: a count of 0 that is not going up, the same pair that SetUp listens
    // for.
    LaunchCannon::OnChargeCannon().Invoke(cannon, {0, false});
    // Enough frames to outlast the second and a half between the last shot and the win.
    Tick(95);
    EXPECT_EQ(win.count, 1);
    BlockTowerController::OnLevelProgress().Remove(
        ProgressHandler::Free(&reports, [](BlockTowerController&, const OnLevelProgressEventArgs&) {}));
    EXPECT_EQ(NewErrors(), 0);
}
