#pragma once
// The pieces a generated level is built from: road, gate rows, enemy tiles, the short chunk's trigger,
// both stairs finales with the chest, and the level templates the game flow instantiates.
namespace engine {
class GameObject;
class Template;
}  // namespace engine

namespace content::track {

inline constexpr float kTrackWidth = 7.4f;  ///< The causeway between the kerbs.
inline constexpr float kTileLenght = 10;    ///< Road and enemy tiles.
inline constexpr float kStairRise = 0.9f;   ///< One pyramid row.
inline constexpr float kStairDepth = 1.6f;
inline constexpr int kStairsPlain = 40;  ///< More than the 28 rows of 200 figures: never completed.
inline constexpr int kStairsChest = 26;  ///< Fewer than the 39 rows of 400: a good run completes it.

/// Adds the causeway deck and its side walls to a piece of the given length.
void AddRoadDeck(engine::GameObject& root, float lenght = kTileLenght);

extern const engine::Template kTileRoad;
extern const engine::Template kTileTrigger;
extern const engine::Template kTileGateTwo;
extern const engine::Template kTileGateShort;
extern const engine::Template kTileEnemy[3];
extern const engine::Template kGatePopup;
extern const engine::Template kStairsFinale;
extern const engine::Template kStairsChestFinale;

/// Registers the templates the game flow and the panel manager find by name: "LevelStair",
/// "LevelStairImprovement", "LevelCannon", "PanelGameplay", "PanelCannon" and "UpgradeStrip". Once per
/// process; later calls do nothing.
void Link();
const engine::Template& LevelTemplate(bool chest);
const engine::Template& CannonLevelTemplate();

}  // namespace content::track
