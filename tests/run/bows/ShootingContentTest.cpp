// The shooting pieces as the level generator lays them out over the first levels, and what their data
// must respect.
#include <set>
#include <string>

#include "../level/LevelHarness.h"
#include "content/bows/Bows.h"
#include "content/track/Track.h"
#include "engine/physics/Collider.h"
#include "foundation/saves/Saves.h"
#include "run/archers/Archers.h"
#include "run/bows/Bows.h"
#include "run/level/Chunk.h"
#include "run/level/Level.h"

using namespace leveltest;
using namespace swarmline;
namespace track = content::track;
namespace bows = content::bows;

class ShootingContentTest : public LevelTest {};

// Reads the templates' prototypes without placing them in a scene. Every search passes true to
// include inactive objects, since the lanes are inactive until their locks open.
TEST_F(ShootingContentTest, EveryLockedRowBarsEachSideBehindALaneThatSpansTheTrack) {
    for (const engine::Template* t : {&bows::kTileGateLockedTwo, &bows::kTileGateLockedThree,
                                      &bows::kTileGateLockedDouble[0], &bows::kTileGateLockedDouble[1]}) {
        const engine::GameObject& p = t->Prototype();
        const auto* dispenser = p.GetComponentInChildren<BowsDispenserTrigger>(true);
        ASSERT_NE(dispenser, nullptr) << t->Name();
        EXPECT_EQ(dispenser->_locks.size(), dispenser->_gates.size()) << t->Name();
        // Adds up the full widths of the lanes, twice _halfWidth each. A sum below the track's
        // width would leave a strip that no lane covers; the 0.01 allows for rounding.
        float lanes = 0;
        for (const LockedLane* lane : p.GetComponentsInChildren<LockedLane>(true)) {
            EXPECT_FALSE(lane->gameObject().ActiveSelf()) << "a lane opens with its lock";
            lanes += 2 * lane->_halfWidth;
        }
        EXPECT_GE(lanes, track::kTrackWidth - 0.01f) << t->Name();
        for (const GateSide* side : p.GetComponentsInChildren<GateSide>(true))
            EXPECT_FALSE(side->_coll->Enabled()) << "a side is taken only through its lane";
        const auto* gate = p.GetComponent<ITile>();
        ASSERT_NE(gate, nullptr);
        // The lock must lie within the tile's own length, or it would stand on the piece that
        // follows.
        EXPECT_GT(gate->Lenght(), dispenser->_locks.front()->transform().LocalPosition().z) << t->Name();
    }
    // Only the row that ends the bows' stretch takes them away.
    EXPECT_EQ(bows::kTileGateLockedDouble[0].Prototype().GetComponentInChildren<BowsRemoverTrigger>(true), nullptr);
    EXPECT_NE(bows::kTileGateLockedDouble[1].Prototype().GetComponentInChildren<BowsRemoverTrigger>(true), nullptr);
}

// Plays no level; it builds each of the first thirty from the stored count of completed levels and
// notes what lies in its chunks. The count starts at 0, so `completed` is one less than the
// level's ordinal: 3 is the fourth level.
TEST_F(ShootingContentTest, TheFirstThirtyLevelsMeetEveryLockedRowArchersAndTowers) {
    track::Link();
    std::set<std::string> met;
    // -1 means not met yet. The lower bounds at the end therefore also fail when a piece never
    // appears.
    int firstLocked = -1, firstArchers = -1, firstTower = -1;
    for (int completed = 0; completed < 30; ++completed) {
        Saves::LevelCompleteSum().SetValue(completed);
        // Passes true for completed = 2, 5, 8 and so on, which is every third level.
        engine::GameObject& root = track::LevelTemplate(completed % 3 == 2).Instantiate();
        Frame();
        auto* level = root.GetComponent<Level>();
        ASSERT_NE(level, nullptr);
        for (int c = 0; c < level->ChunkCount(); ++c) {
            const Chunk* chunk = level->GetChunk(c);
            const auto dispensers = chunk->gameObject().GetComponentsInChildren<BowsDispenserTrigger>(true);
            if (!dispensers.empty()) {
                if (firstLocked < 0) firstLocked = completed;
                // Two dispensers in one chunk can only be the double row; with a single one, the
                // number of locks tells "three" from "two".
                if (dispensers.size() == 2)
                    met.insert("double");
                else
                    met.insert(dispensers[0]->_locks.size() == 3 ? "three" : "two");
                EXPECT_NE(c, 0) << "chunk 0 has a plain row";
            }
            // Records only the first level with archers, as later finds no longer see a negative
            // value. The towers below work the same way.
            if (chunk->gameObject().GetComponentInChildren<HumanEnemyArcher>(true) && firstArchers < 0)
                firstArchers = completed;
            if (chunk->gameObject().GetComponentInChildren<HumanEnemyTower>(true) && firstTower < 0)
                firstTower = completed;
        }
        // The Frame after Destroy clears the old level away before the next count is stored and
        // the next level built.
        engine::GameObject::Destroy(root);
        Frame();
    }
    EXPECT_EQ(met, (std::set<std::string>{"double", "three", "two"}));
    EXPECT_EQ(firstLocked, 3) << "the fourth level brings the first locked row";
    EXPECT_GE(firstArchers, 3);
    EXPECT_LT(firstArchers, 12);
    EXPECT_GE(firstTower, 5);
    EXPECT_LT(firstTower, 15);
    EXPECT_EQ(NewErrors(), 0);
}
