// What the track's data must respect, or the level's plan falls out of step.
#include "LevelHarness.h"
#include "content/themes/Themes.h"
#include "content/track/Track.h"
#include "engine/physics/Collider.h"
#include "foundation/saves/Saves.h"
#include "run/finales/Stairs.h"
#include "run/human/HumanCreator.h"
#include "run/level/Chunk.h"
#include "run/level/Level.h"
#include "run/level/LevelGenerator.h"

using namespace leveltest;
using namespace swarmline;
namespace track = content::track;

class ContentTest : public LevelTest {};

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
