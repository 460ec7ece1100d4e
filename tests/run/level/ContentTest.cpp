// What the track's data must respect, or the level's plan falls out of step.
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>
#include "LevelHarness.h"

#include "content/bows/Bows.h"
#include "content/run/RunTemplates.h"
#include "content/themes/Themes.h"
#include "content/track/Track.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "foundation/events/EventManager.h"
#include "foundation/saves/Saves.h"
#include "foundation/sound/SoundRecipes.h"
#include "foundation/sound/SoundSystem.h"
#include "run/bonus/BonusWheels.h"
#include "run/camera/CameraManager.h"
#include "run/crowd/RunLayers.h"
#include "run/fight/Fight.h"
#include "run/finales/Stairs.h"
#include "run/human/HumanCreator.h"
#include "run/level/Chunk.h"
#include "run/level/GatePlanner.h"
#include "run/level/Level.h"
#include "run/level/LevelGenerator.h"

using namespace leveltest;
using namespace swarmline;
namespace track = content::track;

class ContentTest : public LevelTest {
protected:
    /// A real player crowd of `count` figures runs into a stairs finale and climbs it, with no steering.
    /// Returns the highest stair number reached; `emptied` tells whether the crowd was used up.
    int Climb(const engine::Template& finale, int count, bool& emptied, double seconds,
              const std::function<void(EndPyramidBase&)>& eachFrame = nullptr) {
        RunLayers::Define();
        content::run::kPointFight.Instantiate();
        engine::GameObject& stairs = finale.Instantiate();
        stairs.transform().SetPosition({0, 0, 6});
        track::AddRoadDeck(engine::GameObject::Create("Road"), 10);
        engine::GameObject& crowdObject = content::run::kCrowdPlayer.Instantiate();
        crowdObject.GetComponent<Crowd>()->_targetCountOnStart = count;
        Frame(0.02);
        EventManager::EmitEvent("TAP_TO_PLAY");
        static int ends = 0;
        ends = 0;
        static const int tag = 0;
        const auto onEnd = EventManager::Handler::Free(&tag, [](const Payload&) { ++ends; });
        EventManager::StartListening("ON_COLLIDE_END_STAIR_IMPROVEMENT", onEnd);
        engine::Ref<engine::GameObject> alive = &crowdObject;
        auto& end = *stairs.GetComponent<EndPyramidBase>();
        for (double t = 0; t < seconds && alive && ends == 0; t += 0.02) {
            Frame(0.02);
            if (eachFrame) eachFrame(end);
        }
        EventManager::StopListening("ON_COLLIDE_END_STAIR_IMPROVEMENT", onEnd);
        // At the stop every figure leaves the crowd to dance: the emptied crowd then ends the level.
        for (int i = 0; i < 10 && alive && ends > 0; ++i) Frame(0.02);
        emptied = !alive || alive->GetComponent<Crowd>()->CountHuman() == 0;
        endsOfFlight = ends;
        return stairs.GetComponent<EndPyramidBase>()->IndexLastStep();
    }
    int endsOfFlight = 0;
};

TEST_F(ContentTest, RoadAndEnemyTilesAreTenLong) {
    EXPECT_FLOAT_EQ(track::kTileRoad.Prototype().GetComponent<ITile>()->Lenght(), 10);
    EXPECT_FLOAT_EQ(track::kTileTrigger.Prototype().GetComponent<ITile>()->Lenght(), 10);
    for (const engine::Template& t : track::kTileEnemy) {
        const Crowd* crowd = t.Prototype().GetComponentInChildren<Crowd>(true);
        ASSERT_NE(crowd, nullptr) << t.Name();
        ASSERT_NE(crowd->gameObject().GetComponent<ITile>(), nullptr) << t.Name();
        EXPECT_FLOAT_EQ(crowd->gameObject().GetComponent<ITile>()->Lenght(), 10) << t.Name();
    }
}

TEST_F(ContentTest, AGateRowSpansTheTrackSoThatItCannotBeAvoided) {
    for (const engine::Template* t : {&track::kTileGateTwo, &track::kTileGateShort}) {
        float covered = 0;
        for (const GateSide* side : t->Prototype().GetComponentsInChildren<GateSide>(true)) {
            const auto* box = dynamic_cast<const engine::BoxCollider*>(side->_coll.Get());
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->IsTrigger());
            covered += box->Size().x;
        }
        EXPECT_GE(covered, track::kTrackWidth) << t->Name();
    }
}

TEST_F(ContentTest, AnEnemyHexagonStandsBetweenTheKerbsHoweverBigThePlayersCrowd) {
    EXPECT_EQ(HumanCreator::HexagonCountWithin(0.4f), 0);
    EXPECT_EQ(HumanCreator::HexagonCountWithin(0.5f), 6);
    EXPECT_EQ(HumanCreator::HexagonCountWithin(1.2f), 18);
    const float edge = track::kTrackWidth / 2 - content::run::kFigureRadius;
    std::vector<const engine::Template*> packs = {&content::bows::kTileArchers};
    for (const engine::Template& t : track::kTileEnemy) packs.push_back(&t);
    for (const engine::Template* p : packs)
        for (int total : {40, 475, 2000}) {
            const engine::Template& t = *p;
            engine::GameObject& tile = t.Instantiate();
            Crowd* crowd = tile.GetComponentInChildren<Crowd>();
            ASSERT_NE(crowd, nullptr);
            auto& chunk = engine::GameObject::Create("Chunk").Add<Chunk>();
            chunk.Store({}, {crowd}, {});
            chunk.InitDataCrowds(total);
            Frame();
            ASSERT_GE(crowd->CountHuman(), 2) << t.Name();
            for (const Human* h : crowd->Humans())
                EXPECT_LE(std::abs(h->transform().Position().x), edge + 1e-3f) << t.Name() << " " << total;
            engine::GameObject::Destroy(tile);
            engine::GameObject::Destroy(chunk.gameObject());
            Frame();
        }
}

TEST_F(ContentTest, ThePlainFlightOutlastsTwoHundredAndTheChestFlightIsCompletableWithFourHundred) {
    const auto rows200 = HumanCreator::PyramidRows(200, 1, 2).size();
    const auto rows400 = HumanCreator::PyramidRows(400, 1, 2).size();
    EXPECT_EQ(rows200, 28u);
    EXPECT_EQ(rows400, 39u);
    const auto plain = track::kStairsFinale.Prototype().GetComponentsInChildren<StairStep>(true).size();
    const auto chest = track::kStairsChestFinale.Prototype().GetComponentsInChildren<StairStep>(true).size();
    EXPECT_GT(plain, rows200) << "a crowd of 200 never completes the plain flight";
    EXPECT_LT(chest, rows400) << "400 figures reach the chest's last stair with figures left";
    EXPECT_EQ(EndPyramid::MAX_PLAYER_HUMANS, 200);
    EXPECT_EQ(EndPyramidEmprovement::MAX_PLAYER_HUMANS, 400);
    // The whole pyramid stands before the first stair, even at the top speed of the balance.
    EXPECT_GE(track::kTopFinaleSpeed, GameConfig::SpeedZ().Evaluate(1e6f) * 1.1f - 1e-3f);
    const float rowSeconds = 3 * engine::Time::kPhysicsStep;
    EXPECT_GT(track::kFlightStartPlain - track::kEntryZ, rows200 * rowSeconds * track::kTopFinaleSpeed);
    EXPECT_GT(track::kFlightStartChest - track::kEntryZ, rows400 * rowSeconds * track::kTopFinaleSpeed);
}

TEST_F(ContentTest, ABatchAddFinishesBeforeTheNextGateOrFightAtTheTopSpeed) {
    // The plan keeps the best path under 240, but a boost, the bonus wheel and a plan with no fitting
    // draw take a crowd past that: play has reached about 475, so every gate is checked from 500.
    constexpr int kLargestCrowd = 500;
    const auto& creator = *content::run::kCrowdPlayer.Prototype().GetComponent<HumanCreator>();
    const int perBatch = creator._countBatchInstantiate;
    int largestAdd = 0;
    for (const GatePool* pool :
         {&GameConfig::DataGatesFirstChunk(), &GameConfig::DataGatesOne(), &GameConfig::DataGatesTwo(),
          &GameConfig::DataGatesThree(), &GameConfig::DataGatesDoubleTwo()})
        for (const auto& gate : *pool)
            largestAdd = std::max(largestAdd, BestOutcome(*gate, kLargestCrowd) - kLargestCrowd);
    ASSERT_GT(largestAdd, 0);
    // Batches 0.02 s apart, then the end report one step after the last; a gate row's next gate row or
    // enemy crowd is at least a tile further on.
    const float seconds =
        static_cast<float>((largestAdd + perBatch - 1) / perBatch + 1) * HumanCreator::DELAY_SPAWN_BATCH;
    EXPECT_LT(seconds * track::kTopFinaleSpeed, track::kTileLenght) << largestAdd << " figures";
}

TEST_F(ContentTest, APlayerMeetsOneBonusGateInTheFourthLevelAndEveryThirdAfterIt) {
    track::Link();
    auto bonusGates = [&](int completed) {
        Saves::LevelCompleteSum().SetValue(completed);
        engine::GameObject& root = track::LevelTemplate(false).Instantiate();
        Frame();
        const auto n = root.GetComponentsInChildren<TriggerBonusGate>(true).size();
        engine::GameObject::Destroy(root);
        Frame();
        return n;
    };
    // A second wheel in a level grew the crowd past what the gates and the fights are made for.
    for (int completed = 3; completed < 30; ++completed)
        EXPECT_EQ(bonusGates(completed), completed % 3 == 0 ? 1u : 0u) << "level " << completed + 1;
    for (int completed = 30; completed < 40; ++completed) EXPECT_EQ(bonusGates(completed), 0u) << completed;
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(ContentTest, ChunkZeroOfARealLevelNeverHasThreeSides) {
    track::Link();
    for (bool chest : {false, true})
        for (int completed : {0, 5, 20, 60}) {
            Saves::LevelCompleteSum().SetValue(completed);
            engine::GameObject& root = track::LevelTemplate(chest).Instantiate();
            Frame();
            auto* level = root.GetComponent<Level>();
            ASSERT_NE(level, nullptr);
            ASSERT_GE(level->ChunkCount(), 1);
            Chunk* first = level->GetChunk(0);
            for (int g = 0; g < first->CountGates(); ++g) EXPECT_EQ(first->CountGateSide(g), 2) << completed;
            EXPECT_EQ(level->GetChunk(level->ChunkCount() - 1)->CountCrowds(), 0);
            engine::GameObject::Destroy(root);
            Frame();
        }
    EXPECT_EQ(NewErrors(), 0);
}

TEST(Themes, EveryThirdLevelBringsTheNextTheme) {
    using content::themes::Theme;
    using content::themes::ThemeForLevel;
    EXPECT_EQ(ThemeForLevel(0, 3), Theme::Canyon);
    EXPECT_EQ(ThemeForLevel(3, 3), Theme::TwilightPeaks);
    EXPECT_EQ(ThemeForLevel(7, 3), Theme::Lagoon);
    EXPECT_EQ(ThemeForLevel(9, 3), Theme::IceFloes);
    EXPECT_EQ(ThemeForLevel(12, 3), Theme::Canyon);
    EXPECT_EQ(ThemeForLevel(5, 0), Theme::TwilightPeaks) << "an unset period falls back to 3";
}

TEST_F(ContentTest, TwoHundredFiguresClimbARowAStairAndRunOutBeforeTheLastPlainStair) {
    Saves::MoveSpeedZ().SetValue(GameConfig::SpeedZ().Evaluate(1e6f));  // the fastest a crowd runs
    bool emptied = false;
    const int highest = Climb(track::kStairsFinale, 260, emptied, 60);
    EXPECT_TRUE(emptied) << "the pyramid is used up on the flight";
    EXPECT_EQ(highest, 27) << "each of the 28 rows stays on a stair of its own";
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(ContentTest, ThePlainFlightIsHeardFromItsOwnSources) {
    sound::CreateSoundService();
    Saves::MoveSpeedZ().SetValue(GameConfig::SpeedZ().Evaluate(1e6f));
    // What each of the finale's three sources sounded, in order, and the rising pitch of the steps.
    std::map<std::string, std::vector<std::string>> heard;
    std::vector<float> stepPitches;
    auto listen = [&](const char* who, engine::AudioSource* source) {
        if (!source || !source->IsPlaying() || !source->Clip()) return;
        auto& list = heard[who];
        const std::string& clip = source->Clip()->Name();
        const bool again = clip == "STAIR_RUN_UP" && (stepPitches.empty() || source->Pitch() != stepPitches.back());
        if (again) stepPitches.push_back(source->Pitch());
        if (list.empty() || list.back() != clip || again) list.push_back(clip);
    };
    bool emptied = false;
    Climb(track::kStairsFinale, 120, emptied, 60, [&](EndPyramidBase& end) {
        auto* common = end.GetComponent<sound::IAudioSource>();
        listen("common", common ? common->AudioSource() : nullptr);
        listen("stairs", end._audioSource.Get());
        listen("salute", end._audioSourceConfetty.Get());
    });
    for (int i = 0; i < 50; ++i) Frame(0.02);  // the crowd's last moments, after the loop has stopped
    ASSERT_TRUE(emptied);
    EXPECT_EQ(heard["common"], (std::vector<std::string>{"CONSTRUCT_PYRAMID", "WIN_SOUND"}));
    ASSERT_GE(stepPitches.size(), 5u);
    for (size_t i = 1; i < stepPitches.size(); ++i) EXPECT_GT(stepPitches[i], stepPitches[i - 1]) << i;
    EXPECT_EQ(heard["salute"], (std::vector<std::string>{"STAIR_SALUTE"}));
    EXPECT_EQ(heard["stairs"].back(), "STAIR_RUN_UP_LAST") << "the last step rings out when the crowd is gone";
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(ContentTest, FourHundredFiguresCompleteTheChestFlightAndReachTheChest) {
    Saves::MoveSpeedZ().SetValue(GameConfig::SpeedZ().Evaluate(1e6f));  // the fastest a crowd runs
    bool emptied = false;
    const int highest = Climb(track::kStairsChestFinale, 475, emptied, 60);
    EXPECT_EQ(highest, track::kStairsChest - 1);
    EXPECT_EQ(endsOfFlight, 1) << "the crowd runs on to the stop and the chest opens";
    EXPECT_TRUE(emptied);
    EXPECT_TRUE(GameManager::AllPlayerDestroyToWin) << "so the game flow wins when the crowd is gone";
    EXPECT_EQ(NewErrors(), 0);
}

// A big crowd on the road: it must neither spill over the kerbs as it runs and is steered to a side, nor
// squeeze figures through the walls as it presses into a fight, where they would be out of reach for good.
TEST_F(ContentTest, ABigCrowdKeepsBetweenTheWallsAsItRunsSteersAndFights) {
    RunLayers::Define();
    const float kerb = track::kTrackWidth / 2 - content::run::kFigureRadius;  // touching the wall
    struct Case {
        int count;
        float drag;   ///< Pixels a frame the finger moves to the right; 0: it is held still.
        float x = 0;  ///< Where the crowd starts across the road: a side corridor's gap leaves it there.
    };
    for (const Case c : {Case{130, 0, 1.81f}, Case{250, 0}, Case{250, 12}, Case{630, 0}, Case{630, 12}}) {
        engine::GameObject& fightPoint = content::run::kPointFight.Instantiate();
        engine::GameObject& road = engine::GameObject::Create("Road");
        track::AddRoadDeck(road, 100);
        engine::GameObject& tile = track::kTileEnemy[0].Instantiate();
        tile.transform().SetPosition({0, 0, 40});
        engine::Ref<Crowd> enemy = tile.GetComponentInChildren<Crowd>();
        auto& chunk = engine::GameObject::Create("Chunk").Add<Chunk>();
        chunk.Store({}, {enemy.Get()}, {});
        chunk.InitDataCrowds(c.count);
        engine::GameObject& crowdObject = content::run::kCrowdPlayer.Instantiate();
        crowdObject.transform().SetPosition({c.x, 0, 5});
        engine::Ref<Crowd> crowd = crowdObject.GetComponent<Crowd>();
        Frame(0.02);
        crowd->AddHumanBatch(c.count - 1);
        for (int i = 0; i < 100; ++i) Frame(0.02);
        ASSERT_EQ(crowd->CountHuman(), c.count);
        float x = 200;
        auto feed = [&](bool down) {
            engine::Input::BeginFrame();
            engine::Input::FeedPointer(0, {x, 500}, down);
        };
        feed(true);
        EventManager::EmitEvent("TAP_TO_PLAY");
        float running = 0, fighting = 0;
        for (int frame = 0; frame < 1500 && crowd && enemy && enemy->CountHuman() > 0; ++frame) {
            x += c.drag;
            feed(true);
            Frame(0.02);
            if (!crowd || !enemy) break;
            for (Human* h : crowd->Humans()) {
                float& widest = h->stateFight ? fighting : running;
                widest = std::max(widest, std::abs(h->transform().Position().x));
            }
            for (Human* h : enemy->Humans()) fighting = std::max(fighting, std::abs(h->transform().Position().x));
        }
        feed(false);
        const std::string what = std::to_string(c.count) + (c.drag > 0 ? " steered" : " straight");
        EXPECT_TRUE(!crowd || !enemy || enemy->CountHuman() == 0) << what << ": the fight did not end";
        EXPECT_LE(running, kerb + 0.02f) << what << ": figures ran over the kerb";
        EXPECT_LE(fighting, track::kTrackWidth / 2) << what << ": figures were pressed into the wall";
        if (crowd) engine::GameObject::Destroy(crowdObject);
        for (engine::GameObject* o : {&road, &tile, &chunk.gameObject(), &fightPoint}) engine::GameObject::Destroy(*o);
        Frame(0.02);
    }
}

// The bonus wheel bursts the crowd apart with a push of 1000: its edge figures hit the walls at some twenty
// units a second, fast enough to pass through them in one step and run on beside the road.
TEST_F(ContentTest, TheBonusWheelsBurstLeavesEveryFigureBetweenTheWalls) {
    RunLayers::Define();
    for (const float x : {0.f, 1.2f})
        for (const int count : {130, 600}) {
            engine::GameObject& road = engine::GameObject::Create("Road");
            track::AddRoadDeck(road, 60);
            engine::GameObject& crowdObject = content::run::kCrowdPlayer.Instantiate();
            crowdObject.transform().SetPosition({x, 0, 20});
            engine::Ref<Crowd> crowd = crowdObject.GetComponent<Crowd>();
            Frame(0.02);
            crowd->AddHumanBatch(count - 1);
            for (int i = 0; i < 150; ++i) Frame(0.02);
            ASSERT_EQ(crowd->CountHuman(), count);
            crowd->PushFromNormalize(crowdObject.transform().Position(), BonusGate::PUSH_FROM_CROWD);
            float widest = 0;
            for (int i = 0; i < 100; ++i) {
                Frame(0.02);
                for (Human* h : crowd->Humans()) widest = std::max(widest, std::abs(h->transform().Position().x));
            }
            EXPECT_LT(widest, track::kTrackWidth / 2) << count << " figures at x " << x;
            engine::GameObject::Destroy(crowdObject);
            engine::GameObject::Destroy(road);
            Frame(0.02);
        }
}

// Something big landing jolts the run camera itself, and the camera settles back where its rig holds it.
TEST_F(ContentTest, ACameraShakeJoltsTheRunCameraAndLetsItSettle) {
    engine::GameObject& rig = content::run::kCameraRig.Instantiate();
    Frame(0.02);
    engine::Transform* cam = rig.transform().Find("Pivot/Main Camera");
    ASSERT_NE(cam, nullptr);
    engine::GameObject& jolt = engine::GameObject::Create("Jolt");
    jolt.Add<CameraShake>();
    float most = 0;
    for (int i = 0; i < 15; ++i) {
        Frame(0.02);
        most = std::max(most, glm::length(cam->LocalPosition()));
    }
    EXPECT_GT(most, 0.05f) << "the camera shook";
    for (int i = 0; i < 30; ++i) Frame(0.02);
    EXPECT_NEAR(glm::length(cam->LocalPosition()), 0, 1e-4f) << "and came to rest";
}
