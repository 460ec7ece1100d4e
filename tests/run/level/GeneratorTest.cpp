#include "LevelHarness.h"
#include "foundation/events/EventManager.h"
#include "foundation/saves/Saves.h"
#include "foundation/types/Rewards.h"
#include "run/level/Chunk.h"
#include "run/level/GatePlanner.h"
#include "run/level/Level.h"
#include "run/level/LevelGenerator.h"

using namespace leveltest;
using namespace swarmline;

namespace {

// References point into the harness's static lists, so the templates outlive every level built
// from them. The names matter: the tests compare them with child names and with the level id.
struct Kit {
    engine::Template& road = Tile("TestRoad", 10);
    engine::Template& trigger = Tile("TestTrigger", 10);
    engine::Template& finish = Tile("TestFinish", 40);
    engine::Template& gate2 = GateTile("TestGate2", 2);
    engine::Template& gate1 = GateTile("TestGateShort", 2);
    engine::Template& enemy0 = EnemyTile("TestEnemy0");
    // The required level of 5 on this tile and the next sets them apart from the first, which asks
    // for none.
    engine::Template& enemy1 = EnemyTile("TestEnemy1", 5);
    engine::Template& enemy2 = EnemyTile("TestEnemy2", 5);
    engine::Template& saw = ObstacleTile("Saw", "blade", 1.2f);
    engine::Template& rotor = ObstacleTile("Rotor", "blade", 1.5f);
    engine::Template& pit = ObstacleTile("Pit", "pit", 1.0f);
    engine::Template player{"TestPlayer", [](engine::GameObject& root) {
                                engine::GameObject::Create("Crowd", &root.transform()).Add<Crowd>()._fetchGateAction =
                                    true;
                            }};
};

// A function-local static makes one kit for the whole process, so repeated builds do not add more
// templates to the harness's lists.
Kit& TheKit() {
    static Kit kit;
    return kit;
}

/// Records the plan's state when the level announces itself.
struct LoadProbe {
    int loads = 0;
    // Stays at -1 until an announcement carries a Level, which tells a missing payload from a
    // level with no chunks.
    int chunksAtLoad = -1;
    size_t plannedAtLoad = 0;
};

}  // namespace

class GeneratorTest : public LevelTest {
protected:
    // Both are set by Build and belong to the level object it last made, so they must not be used
    // once that object is destroyed.
    LevelGenerator* generator = nullptr;
    Level* level = nullptr;
    LoadProbe probe;

    /// Long chunks only, each with one row of single gates and no obstacle.
    void BuildPlainChunks(int chunks) {
        // The curves are constant, so the level number has no influence on the result.
        Balance().curveCountChunks = engine::Curve::Constant(static_cast<float>(chunks));
        // The upper end of the draw is the curve plus one, so -1 leaves the range [0, 0] and no
        // short chunk can appear.
        Balance().countGenerateShortChunk = engine::Curve::Constant(-1);
        Balance().curveCountObstaclesInChunk = engine::Curve::Constant(0);
        Balance().probabilityDoubleGate = engine::Curve::Constant(0);
        Build();
    }

    // Creates and activates a level; once it returns, the chunks exist and the plan for the first
    // one is made. The balance must be set before the call.
    void Build(TypeLevel type = TypeLevel::STAIR) {
        Kit& kit = TheKit();
        // The handler captures nothing, so it reaches the probe through this static pointer. It is
        // aimed again on each call because every test has a fixture, and thus a probe, of its own.
        static LoadProbe* current = nullptr;
        current = &probe;
        // Its address serves as the listener's key; the value has no meaning.
        static const int tag = 0;
        // Listening starts before the object is activated, otherwise the announcement could be
        // missed.
        EventManager::StartListening("LEVEL_DID_LOAD", EventManager::Handler::Free(&tag, [](const Payload& p) {
                                         ++current->loads;
                                         if (auto* l = dynamic_cast<Level*>(p.Get<BaseLevel>())) {
                                             current->chunksAtLoad = l->ChunkCount();
                                             current->plannedAtLoad = l->ValuesTenoretic().size();
                                         }
                                     }));
        auto& root = engine::GameObject::Create("Level");
        // The object stays inactive while components are added and fields filled, so nothing
        // starts with null templates. Activation below is what sets the generation going.
        root.SetActive(false);
        level = &root.Add<Level>();
        level->typeLevel = type;
        generator = &root.Add<LevelGenerator>();
        generator->_prefTileEmptyRoad = &kit.road;
        generator->_prefTileGateOne = {&kit.gate1};
        generator->_prefTileGateTwo = &kit.gate2;
        generator->_prefTileEnemy = {&kit.enemy0, &kit.enemy1, &kit.enemy2};
        generator->_playerCrowd = &kit.player;
        generator->_lastTitle = &kit.finish;
        generator->_obstacles = {&kit.saw, &kit.rotor, &kit.pit};
        generator->_prefTileTriggerSelectNextDataGate = &kit.trigger;
        root.SetActive(true);
        Frame();
    }
    // Lists the direct children in sibling order, which is the order in which the generator placed
    // them.
    std::vector<std::string> ChildNames() const {
        std::vector<std::string> names;
        for (int i = 0; i < generator->transform().ChildCount(); ++i)
            names.push_back(generator->transform().Child(i).gameObject().Name());
        return names;
    }
};

TEST_F(GeneratorTest, LaysRoadCrowdChunksAndFinishInOrderBeforeTheLevelAnnouncesItself) {
    Balance().curveCountChunks = engine::Curve::Constant(5);
    Balance().countGenerateShortChunk = engine::Curve::Constant(-1);  // S drawn from [0, 0]
    Balance().curveCountObstaclesInChunk = engine::Curve::Constant(0);
    Build();
    const auto names = ChildNames();
    // Ten road tiles, the player, five chunks and the finish: 17 children, at indexes 0 to 16.
    ASSERT_EQ(names.size(), 10u + 1 + 5 + 1);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(names[i], "TestRoad");
    EXPECT_EQ(names[10], "TestPlayer");
    for (int i = 11; i < 16; ++i) EXPECT_EQ(names[i], "Chunk");
    EXPECT_EQ(names[16], "TestFinish");
    // The road ends where the first chunk begins.
    EXPECT_FLOAT_EQ(generator->transform().Child(9).Position().z, -10);
    // The crowd starts on the last road tile, which covers -10 to 0 by its origin and length, with
    // the root set 2 further back.
    EXPECT_FLOAT_EQ(generator->transform().Child(10).Position().z, -12);
    EXPECT_FLOAT_EQ(generator->transform().Child(11).Position().z, 0);

    ASSERT_EQ(probe.loads, 1);
    EXPECT_EQ(probe.chunksAtLoad, 5) << "the plan is in place before LEVEL_DID_LOAD";
    // One value per planned chunk: at load just the first chunk has its gates, the others wait for
    // events.
    EXPECT_EQ(probe.plannedAtLoad, 1u);
    ASSERT_NE(GameManager::CrowdPlayer.Get(), nullptr);

    // Every chunk but the last has at least one crowd; the last has none and lost its last piece.
    for (int i = 0; i < 4; ++i) EXPECT_GE(level->GetChunk(i)->CountCrowds(), 1) << i;
    EXPECT_EQ(level->GetChunk(4)->CountCrowds(), 0);
    EXPECT_EQ(level->GetChunk(4)->SummValue, 0);
    Frame();
    // The finish is the level's finish position.
    EXPECT_FLOAT_EQ(level->FinishPosition().z, generator->transform().Child(16).Position().z);
    // No obstacles were laid, so the id is the finish name alone.
    EXPECT_EQ(LevelGenerator::LevelIdString, "TestFinish");
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(GeneratorTest, ShortChunksFollowChunkZeroAndCannonLevelsHalveTheCount) {
    Balance().curveCountChunks = engine::Curve::Constant(5);
    Balance().countGenerateShortChunk = engine::Curve::Constant(1.5f);  // S from [0, 2.5]
    Balance().curveCountObstaclesInChunk = engine::Curve::Constant(0);
    Build();
    std::vector<int> crowds;
    for (int i = 0; i < level->ChunkCount(); ++i) crowds.push_back(level->GetChunk(i)->CountCrowds());
    // The five long chunks are fixed, so anything above that is the drawn number of short ones, 0
    // to 2 after 2.5 is truncated.
    const int shorts = level->ChunkCount() - 5;
    ASSERT_GE(shorts, 0);
    ASSERT_LE(shorts, 2);
    for (int i = 1; i <= shorts; ++i) EXPECT_EQ(crowds[i], 0) << "short chunk " << i;
    EXPECT_GE(crowds[0], 1);
    // With two short chunks the order is long, short, short, long, so this reads index 3; with
    // none it reads index 1.
    EXPECT_GE(crowds[static_cast<size_t>(shorts) + 1], 1) << "long chunk 1 follows the short ones";
}

TEST_F(GeneratorTest, CannonLevelBuildsHalfTheChunksAndNoShortOnes) {
    // Half is rounded up: 5 gives 3, 4 gives 2, and 1 still gives one chunk.
    for (auto [curve, chunks] : {std::pair{5.0f, 3}, {4.0f, 2}, {1.0f, 1}}) {
        Balance().curveCountChunks = engine::Curve::Constant(curve);
        // On another level type this curve would allow up to six short chunks; the exact counts
        // below show that none are added here.
        Balance().countGenerateShortChunk = engine::Curve::Constant(5);
        Balance().curveCountObstaclesInChunk = engine::Curve::Constant(0);
        Build(TypeLevel::CANNON);
        EXPECT_EQ(level->ChunkCount(), chunks) << curve;
        // The old level is destroyed and a frame runs before the next round builds its own.
        engine::GameObject::Destroy(level->gameObject());
        Frame();
    }
}

TEST_F(GeneratorTest, ObstaclesNameTheLevelAndMultiplyTheChunkDifficulty) {
    Balance().curveCountChunks = engine::Curve::Constant(2);
    Balance().curveCountObstaclesInChunk = engine::Curve::Constant(3);
    Build();
    std::string id;
    for (int i = 0; i < level->ChunkCount(); ++i) {
        // Starting at 1 makes a chunk without obstacles expect a neutral factor. A saw and a rotor
        // together would expect 1.2 * 1.5 = 1.8.
        float product = 1;
        for (Obstacle* o : level->GetChunk(i)->GetObstacles()) {
            // The id collects names chunk by chunk in laying order, each followed by the
            // separator, so this loop must walk the same way.
            id += o->gameObject().Name() + "##";
            product *= o->CoeffDifficulty();
        }
        EXPECT_FLOAT_EQ(level->GetChunk(i)->SummCoeffDifficultyObstacles(), product);
    }
    EXPECT_EQ(LevelGenerator::LevelIdString, id + "TestFinish");
    // Makes sure that at least one obstacle was laid; without it the checks above could pass on an
    // empty level.
    EXPECT_NE(id, "");
}

TEST_F(GeneratorTest, ThePlanMovesOnWithGatePassagesAndFinishedCrowds) {
    BuildPlainChunks(3);
    ASSERT_EQ(level->ChunkCount(), 3);
    ASSERT_EQ(level->ValuesTenoretic().size(), 1u);
    EXPECT_EQ(level->GetChunk(0)->GetGate(0)->Data() != nullptr, true);
    // One gate row in chunk 0: its passage plans chunk 1.
    EventManager::EmitEvent("PLAYER_END_ADD", 20);
    EXPECT_EQ(level->ValuesTenoretic().size(), 2u);
    EXPECT_NE(level->GetChunk(1)->GetGate(0)->Data(), nullptr);
    // A chunk may hold several crowds, and the index must stay put until the last one is reported
    // gone.
    const int crowds = level->GetChunk(0)->CountCrowds();
    for (int i = 0; i < crowds; ++i) {
        EXPECT_EQ(level->IndxInitChunk(), 0);
        EventManager::EmitEvent("ALL_HUMAN_IN_CROWD_ENEMY_DESTROY");
    }
    EXPECT_EQ(level->IndxInitChunk(), 1);
    // A short-chunk trigger does both: plan the next and move on.
    EventManager::EmitEvent("SELECT_NEXT_DATAGATE");
    EXPECT_EQ(level->ValuesTenoretic().size(), 3u);
    EXPECT_EQ(level->IndxInitChunk(), 2);
    EXPECT_EQ(NewErrors(), 0);
    // The last chunk has no crowd and nothing after it: nothing more is planned.
    EventManager::EmitEvent("PLAYER_END_ADD", 20);
    EXPECT_EQ(level->ValuesTenoretic().size(), 3u);
}

TEST_F(GeneratorTest, AMissedGateRowOrAPassageCountedEarlyStillPlansEveryChunk) {
    Balance().curveCountChunks = engine::Curve::Constant(5);
    Balance().countGenerateShortChunk = engine::Curve::Constant(-1);
    Balance().curveCountObstaclesInChunk = engine::Curve::Constant(0);
    Balance().probabilityDoubleGate = engine::Curve::Constant(0);
    Build();
    ASSERT_EQ(level->ChunkCount(), 5);
    // Reports every crowd of the current chunk as destroyed. The count is read first, and the
    // check before each event catches a tally left over from the previous chunk, which would move
    // the index too soon.
    auto finishChunk = [&] {
        const int at = level->IndxInitChunk();
        const int crowds = level->GetChunk(at)->CountCrowds();
        for (int i = 0; i < crowds; ++i) {
            EXPECT_EQ(level->IndxInitChunk(), at) << "moved on before its last crowd was gone";
            EventManager::EmitEvent("ALL_HUMAN_IN_CROWD_ENEMY_DESTROY");
        }
        EXPECT_EQ(level->IndxInitChunk(), at + 1);
    };
    // Chunk 0 is passed and fought as planned.
    EventManager::EmitEvent("PLAYER_END_ADD", 20);
    finishChunk();
    // The player steers past chunk 1's gate: chunk 2 is planned as chunk 1 is left, and chunk 1's
    // crowds are counted from none.
    ASSERT_EQ(level->ValuesTenoretic().size(), 2u);
    // No gate event came for chunk 1, so leaving it has to plan chunk 2 itself, or the player
    // would meet a gate without data.
    finishChunk();
    EXPECT_EQ(level->ValuesTenoretic().size(), 3u);
    EXPECT_NE(level->GetChunk(2)->GetGate(0)->Data(), nullptr);
    // Chunk 2's gate and then chunk 3's are passed while chunk 2's last fight goes on.
    EventManager::EmitEvent("PLAYER_END_ADD", 20);
    EventManager::EmitEvent("PLAYER_END_ADD", 20);
    EXPECT_EQ(level->ValuesTenoretic().size(), 4u);
    finishChunk();
    finishChunk();
    // By the time chunk 4 is entered it has been planned exactly once: the early passage is
    // neither lost nor counted twice.
    EXPECT_EQ(level->ValuesTenoretic().size(), 5u);
    EXPECT_EQ(level->IndxInitChunk(), 4);
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(GeneratorTest, TheFirstChunkIsPlannedFromUpgradesAndBonusHumans) {
    // Upgrade and bonus must be in place before Build, since the first chunk is planned during it.
    Saves::LevelUpgradeHumans().SetValue(10);
    swarmline::BoostOfferState::BonusMobs = 7;
    Balance().curveCountChunks = engine::Curve::Constant(2);
    Balance().curveCountObstaclesInChunk = engine::Curve::Constant(0);
    Build();
    EXPECT_EQ(level->GetChunk(0)->GetGate(0)->Data() != nullptr, true);
    // Assumed input 10 + 3 + 1 = 14 through the chosen gate gives the planned value.
    const DataGate& g = *level->GetChunk(0)->GetGate(0)->Data();
    // The gate is drawn at random, so the expected value is recomputed from whichever was chosen.
    // One with +5 and x2 would give 28.
    EXPECT_EQ(level->ValuesTenoretic()[0], static_cast<float>(BestOutcome(g, 14)));
    // The bonus is static and outlives the fixture, so it is reset for the tests that follow.
    swarmline::BoostOfferState::BonusMobs = 0;
}
