#pragma once
// The pieces a generated level is built from: road, gate rows, enemy tiles, the short chunk's trigger,
// both stairs finales with the chest, and the level templates the game flow instantiates.
#include <memory>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Template;
namespace render {
class Material;
class Mesh;
struct MeshData;
}  // namespace render
namespace ui {
class Text;
}
}  // namespace engine
namespace swarmline {
class Gate;
}

namespace content::track {

inline constexpr float kTrackWidth = 7.4f;  ///< The causeway between the kerbs.
inline constexpr float kTileLenght = 10;    ///< Road and enemy tiles.
inline constexpr float kStairRise = 0.9f;   ///< One pyramid row.
inline constexpr float kStairDepth = 1.6f;
inline constexpr int kStairsPlain = 40;  ///< More than the 28 rows of 200 figures: never completed.
inline constexpr int kStairsChest = 26;  ///< Fewer than the 39 rows of 400: a good run completes it.
/// The pyramid is stacked row by row from the bottom (three physics steps a row) while the crowd runs on;
/// a row still being stacked when the crowd is on the stairs stands inside them and never touches a
/// stair. So the flight starts this far past the entry: 28 rows of the plain finale (1.68 s) and 39 rows
/// of the chest finale (2.34 s) at the top of the speed curve times the finale's 1.1, with a margin.
inline constexpr float kEntryZ = 4;
inline constexpr float kFlightStartPlain = 40;
inline constexpr float kFlightStartChest = 50;
inline constexpr float kTopFinaleSpeed = 15 * 1.1f;  ///< Units per second; the speed curve's top, checked by a test.

/// The most figures an enemy crowd's hexagon holds between the kerbs: the cap of every enemy crowd that a
/// chunk fills, however big the player's crowd has grown.
int EnemyCountWithinKerbs();
/// Adds the causeway's side walls to a piece of the given length: invisible, along the kerbs, and thick
/// enough that a big crowd's press does not squeeze a figure through them.
void AddSideWalls(engine::GameObject& root, float lenght = kTileLenght);
/// Adds the causeway deck and its side walls to a piece of the given length.
void AddRoadDeck(engine::GameObject& root, float lenght = kTileLenght);
/// Adds the kerbs and the plinth of one tile, for a piece that builds a deck of its own.
void AddRoadEdges(engine::GameObject& root);
/// Draws a white mesh in the theme's road colour: a piece's own deck.
void PaintAsRoad(engine::GameObject& o, std::shared_ptr<engine::render::Mesh> mesh);
/// A world-space label on the track, its text filled and outlined.
engine::ui::Text& WorldLabel(engine::GameObject& parent, const char* name, engine::Vec3 at, float scale, float fontSize,
                             engine::Color fill, engine::Color outline);
/// Adds a gate row of two or three sides at local z, with its Gate on the piece's root; the caller sets its length.
swarmline::Gate& AddGateRow(engine::GameObject& root, int sides, float z);

extern const engine::Template kTileRoad;
extern const engine::Template kTileTrigger;
extern const engine::Template kTileGateTwo;
extern const engine::Template kTileGateShort;
extern const engine::Template kTileBonusGate;  ///< An obstacle tile whose curtain opens the bonus wheel.
extern const engine::Template kTileEnemy[3];
extern const engine::Template kGatePopup;
extern const engine::Template kStairsFinale;
extern const engine::Template kStairsChestFinale;

/// Registers the templates the game flow and the panel manager find by name: "LevelStair",
/// "LevelStairImprovement", "LevelBoss", "LevelCannon", "PanelGameplay", "PanelCannon" and "UpgradeStrip".
/// Once per process; later calls do nothing.
void Link();
const engine::Template& LevelTemplate(bool chest);
/// The boss level: the run ends in the boss arena.
const engine::Template& BossLevelTemplate();
const engine::Template& CannonLevelTemplate();

}  // namespace content::track
