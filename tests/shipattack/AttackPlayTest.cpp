// The attack played through the real game as a player would: a finger dragged from gate to gate. With
// SWARMLINE_SHOTS set, the game draws and saves pictures of the drawn path, the fight and both popups.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "content/attack/AttackScene.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/localization/Localization.h"
#include "engine/render/Camera.h"
#include "foundation/saves/Saves.h"
#include "meta/location/LocationController.h"
#include "pilot/Driver.h"
#include "run/camera/CameraManager.h"
#include "shipattack/controller/ManagerShipAttack.h"
#include "shipattack/field/Field.h"
#include "shipattack/grid/Squad.h"
#include "shipattack/screens/AttackScreens.h"

using namespace swarmline;
using namespace swarmline::shipattack;

namespace {

template <class T>
T* Find() {
    for (const auto& root : engine::SceneManager::Active().Roots())
        if (T* t = root->GetComponentInChildren<T>(true)) return t;
    return nullptr;
}

class AttackPlay : public ::testing::Test {
protected:
    std::unique_ptr<pilot::Driver> driver;
    std::filesystem::path dir;
    bool castleHitSeen = false;

    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("swarmline-attack-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::optional<std::filesystem::path> shots;
        if (const char* s = std::getenv("SWARMLINE_SHOTS"); s && *s) shots = s;
        std::string error;
        driver = pilot::Driver::Start({.dataDir = dir, .shots = shots, .seed = 3}, error);
        ASSERT_TRUE(driver) << error;
        // Past the terms window, into the level scene, as a fresh player.
        const std::string accept = engine::Localization::Translate("PRIVACY_ACCEPT");
        for (int i = 0; i < 600 && !driver->TapButton(accept); ++i) driver->Frames(1);
        driver->Frames(120);
    }
    void TearDown() override {
        driver.reset();
        std::filesystem::remove_all(dir);
    }

    /// Loads the attack scene as the world map does and waits until its first try is ready.
    ManagerShipAttack& Enter(int layout) {
        content::AttackObstacleOverride() = layout;
        // The grid is drawn from the shared random source: seeded here, it does not hang on how many
        // draws the level scene behind made.
        engine::Random::Seed(3);
        engine::SceneManager::Load(3);
        driver->Frames(90);
        EXPECT_NE(ManagerShipAttack::Instance, nullptr);
        // The first batch still spawning never counted as an empty try.
        EXPECT_EQ(ManagerShipAttack::Instance->NumTrying(), 0);
        EXPECT_EQ(ManagerShipAttack::Instance->TriesLeft(), 1);
        return *ManagerShipAttack::Instance;
    }
    engine::Vec2 ScreenOf(engine::Vec3 world) {
        engine::render::Camera* cam = engine::render::Camera::Main();
        engine::Vec3 s = cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    /// Drags a finger through one gate per line, column by column; holds at the end for a picture.
    void DrawPath(const std::array<int, 3>& columns, const char* shot = nullptr) {
        Squad& squad = *Find<Squad>();
        auto at = [&](int line) {
            return ScreenOf(squad.Places()[size_t(line)][size_t(columns[size_t(line)])]->transform().Position());
        };
        engine::Vec2 from = at(0);
        driver->Press(from);
        driver->Frames(2);
        for (int line = 1; line < 3; ++line) {
            engine::Vec2 to = at(line);
            for (int i = 1; i <= 12; ++i) {
                driver->MoveTo(from + (to - from) * (float(i) / 12));
                driver->Frames(1);
            }
            from = to;
        }
        driver->Frames(3);
        if (shot) {
            // The chosen gates pop up; a gate beside them is not on offer and rests.
            auto shows = [](const engine::Animator& a, const char* state) {
                return a.GetCurrentStateInfo().IsName(state) || a.GetNextStateInfo().IsName(state);
            };
            for (int line = 0; line < 3; ++line) {
                const PlaceGate& gate = *squad.Places()[size_t(line)][size_t(columns[size_t(line)])];
                EXPECT_TRUE(shows(*gate._anim, "Active")) << "line " << line;
                const PlaceGate& other = *squad.Places()[size_t(line)][size_t((columns[size_t(line)] + 1) % 3)];
                EXPECT_TRUE(shows(*other._anim, "Inactive")) << "line " << line;
            }
            driver->Shot(shot);
        }
        driver->Release();
        driver->Frames(1);
    }
    std::array<int, 3> BestColumns() {
        std::array<int, 3> c{};
        for (auto [line, col] : Find<Squad>()->BestPathAfterMixer()) c[size_t(line)] = col;
        return c;
    }
    /// The worst gate of each line for the crowd the line receives.
    std::array<int, 3> WorstColumns() {
        Squad& squad = *Find<Squad>();
        std::array<int, 3> c{};
        int crowd = squad.OptimaleOutHumans()[0];
        for (int line = 0; line < 3; ++line) {
            int worst = 0, value = 1 << 30;
            for (int col = 0; col < 3; ++col) {
                int out = Squad::CalculateOutput(squad.DicMatrix().at(line)[size_t(col)], crowd);
                if (out < value) value = out, worst = col;
            }
            c[size_t(line)] = worst;
            crowd = value;
        }
        return c;
    }
    /// Runs until the try ends (the referee stops or a new try begins); true when the castle fell.
    bool PlayOut(ManagerShipAttack& m, const char* fightShot = nullptr) {
        int try0 = m.NumTrying();
        bool shot = false;
        for (int f = 0; f < 60 * 60; ++f) {
            driver->Frames(1);
            FollowPoint* leader = Find<FollowPoint>();
            // The castle rocks at a hit and takes no second hit animation while one plays.
            CastleEnemy& castle = *Find<CastleEnemy>();
            if (castle._anim->GetCurrentStateInfo().IsName("Hit") && !castle._anim->IsInTransition()) {
                if (fightShot && !castleHitSeen && castle._anim->GetCurrentStateInfo().normalizedTime > 0.22f)
                    driver->Shot("attack-castle-hit");
                castleHitSeen = castleHitSeen || castle._anim->GetCurrentStateInfo().normalizedTime > 0.22f;
                castle.PlayHit();
                EXPECT_FALSE(castle._anim->GetBool(CastleEnemy::HIT_PLAY));
            }
            if (fightShot && !shot && leader && leader->CurrentSpeed() == 0 && m.GetNowCountEnemyHumans() < 60) {
                driver->Shot(fightShot);
                shot = true;
            }
            if (!m.Refereeing()) return Find<CastleEnemy>()->HP() <= 0;
            if (m.NumTrying() != try0 && !m.SpawnPending() && m.GetNowCountPlayerHumans() > 0) return false;
        }
        ADD_FAILURE() << "the try never ended";
        return false;
    }
    /// Whether the best path takes the castle within two tries over the given obstacle layout.
    bool BestPathWins(int layout) {
        ManagerShipAttack& m = Enter(layout);
        bool won = false;
        for (int t = 0; t < 2 && !won; ++t) {
            if (t > 0) WaitForInput();
            DrawPath(BestColumns());
            won = PlayOut(m);
        }
        EXPECT_EQ(driver->Errors(), 0);
        return won;
    }
    /// Waits for the next try's banner to end, so the input takes a new path.
    void WaitForInput() {
        ListenerPath* input = Find<ListenerPath>();
        for (int f = 0; f < 600 && !input->EnableHandler(); ++f) driver->Frames(1);
        driver->Frames(10);
    }
};

TEST_F(AttackPlay, TheBestPathWinsWithinTwoTriesAndTheWinLeadsToTheWonMap) {
    ManagerShipAttack& m = Enter(2);
    ASSERT_TRUE(m.EntitiesReady());
    EXPECT_EQ(m.GetNowCountPlayerHumans(), Saves::StartPlayerLevelShipAttack().Value());
    EXPECT_EQ(m.GetNowCountEnemyHumans(), Saves::StartEnemyLevelShipAttack().Value());
    driver->Shot("attack-start");
    bool won = false;
    for (int t = 0; t < 2 && !won; ++t) {
        if (t > 0) WaitForInput();
        DrawPath(BestColumns(), t == 0 ? "attack-path" : nullptr);
        EXPECT_FALSE(Find<ListenerPath>()->EnableHandler()) << "the run started";
        won = PlayOut(m, t == 0 ? "attack-fight" : nullptr);
    }
    ASSERT_TRUE(won);
    EXPECT_TRUE(castleHitSeen);
    // The win popup comes, the back button is off; the claim pays once and leads to the won map.
    driver->Seconds(2.0);
    WonPopup* popup = Find<WonPopup>();
    ASSERT_TRUE(popup && popup->gameObject().ActiveInHierarchy());
    EXPECT_FALSE(driver->SeesButton("BACK"));
    driver->Shot("attack-won");
    int diamonds = Saves::Diamond().Value();
    ASSERT_TRUE(driver->TapButton("CLAIM"));
    driver->Frames(5);
    driver->TapButton("CLAIM");
    EXPECT_EQ(Saves::Diamond().Value(), diamonds + popup->ComputeReward());
    driver->Seconds(3.0);
    EXPECT_EQ(engine::SceneManager::Active().BuildIndex(), 2);
    EXPECT_EQ(driver->Errors(), 0);
}

// A crowd packed round its leader is wide: from a side column it must still clear the obstacles.
TEST_F(AttackPlay, TheBestPathAlsoWinsPastTheStaticSaws) { EXPECT_TRUE(BestPathWins(0)); }
TEST_F(AttackPlay, TheBestPathAlsoWinsPastTheHammer) { EXPECT_TRUE(BestPathWins(1)); }

TEST_F(AttackPlay, APoorPathLosesBothTriesTheDefeatOffersTwoMoreAndRefusingLeadsBack) {
    ManagerShipAttack& m = Enter(1);
    // Left idle, the finger shows the best path; a touch ends it.
    driver->Seconds(4.0);
    TutorialSquad* tutorial = Find<TutorialSquad>();
    EXPECT_TRUE(tutorial->Showing());
    // The tutorial camera draws the finger over the field only while a showing runs.
    engine::render::Camera* tutorialCamera = Find<CameraTutorial>()->_camTutorial;
    ASSERT_TRUE(tutorialCamera);
    EXPECT_TRUE(tutorialCamera->Enabled());
    driver->Shot("attack-tutorial");
    for (int t = 0; t < 2; ++t) {
        if (t > 0) WaitForInput();
        DrawPath(WorstColumns());
        if (t == 0) { EXPECT_FALSE(tutorialCamera->Enabled()); }
        EXPECT_FALSE(PlayOut(m)) << "try " << t;
    }
    EXPECT_FALSE(m.Refereeing());
    driver->Seconds(2.8);
    EXPECT_TRUE(Find<DefeatePopup>()->gameObject().ActiveInHierarchy());
    driver->Shot("attack-defeat");
    // The rewarded video grants two more tries, announced from 0 again.
    ASSERT_TRUE(driver->TapButton("2 MORE TRIES"));
    for (int f = 0; f < 1200 && !m.Refereeing(); ++f) driver->Frames(1);
    driver->Seconds(1.0);
    EXPECT_TRUE(m.Refereeing());
    EXPECT_EQ(m.NumTrying(), 0);
    EXPECT_GT(m.GetNowCountPlayerHumans(), 0);

    // Both extra tries lost too, the popup again; refusing it leads back to the town, the land not taken.
    for (int t = 0; t < 2; ++t) {
        WaitForInput();
        DrawPath(WorstColumns());
        EXPECT_FALSE(PlayOut(m)) << "extra try " << t;
    }
    driver->Seconds(2.8);
    ASSERT_TRUE(Find<DefeatePopup>()->gameObject().ActiveInHierarchy());
    const int lands = Saves::LastSeizeLand().Value();
    for (int f = 0; f < 600 && !driver->SeesButton("No, thanks"); ++f) driver->Frames(1);
    ASSERT_TRUE(driver->TapButton("No, thanks"));
    driver->Seconds(1.5);
    EXPECT_EQ(engine::SceneManager::Active().BuildIndex(), 2);
    EXPECT_EQ(ManagerShipAttack::Instance, nullptr);
    EXPECT_FALSE(meta::LocationController::IsAttackWin);
    EXPECT_EQ(Saves::LastSeizeLand().Value(), lands);
    EXPECT_EQ(driver->Errors(), 0);
}

TEST_F(AttackPlay, LeavingByTheBackButtonCleansUpSoTheNextAttackStartsAgain) {
    ManagerShipAttack* m = &Enter(0);
    ASSERT_TRUE(driver->TapButton("BACK"));
    driver->Seconds(1.0);
    EXPECT_EQ(engine::SceneManager::Active().BuildIndex(), 2);
    EXPECT_FALSE(meta::LocationController::IsAttackWin);
    // An interface camera, as a level scene may keep one: the attack stacks it over its own view.
    engine::GameObject& gui = engine::GameObject::Create("Interface camera");
    engine::GameObject::DontDestroyOnLoad(gui);
    auto& guiCamera = gui.Add<engine::render::Camera>();
    guiCamera.clearFlags = engine::render::ClearFlags::Color;
    gui.Add<CameraGUI>();
    m = &Enter(1);
    EXPECT_TRUE(m->EntitiesReady()) << "the second visit started";
    EXPECT_GT(guiCamera.depth, Find<InstantiateInitShipAttack>()->cameraShipAttack->depth);
    EXPECT_EQ(guiCamera.clearFlags, engine::render::ClearFlags::DepthOnly);
    engine::GameObject::Destroy(gui);
    EXPECT_EQ(m->GetNowCountEnemyHumans(), Saves::StartEnemyLevelShipAttack().Value()) << "nothing left behind";
    EXPECT_EQ(driver->Errors(), 0);
}

}  // namespace
