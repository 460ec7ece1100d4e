#pragma once
// The location screen's world map panel and the squad's reward panel.
#include "engine/core/Math.h"
#include "engine/ui/Texture.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Image;
}
namespace swarmline::meta {
class SquadWonPanel;
class WorldMapManager;
}  // namespace swarmline::meta

namespace content {

/// A picture over the whole screen, reaching past its edges.
engine::GameObject& FullScreenImage(engine::Transform& parent, const char* name, engine::Color color);
/// Makes bar a progress bar (a dark rounded face) and gives it its fill, empty, in a colour.
engine::ui::Image& BarFill(engine::GameObject& bar, const char* name, engine::Color color);
/// A picture that takes no taps, of a size, at a place in its parent.
engine::ui::Image& IconImage(engine::Transform& parent, const char* name, engine::Vec2 size, engine::Vec2 at,
                             const engine::ui::Sprite& sprite = {});
/// The pin of the land to attack next.
const engine::ui::Sprite& PinSprite();
/// Panel WORLD_MAP under the screen: the island and its sectors of lands, the sector bar with its chest, the modes.
swarmline::meta::WorldMapManager& MakeWorldMap(engine::Transform& screen);
/// The crystals of a won attack, a video for more, and the claim; hidden until shown.
swarmline::meta::SquadWonPanel& MakeSquadWonPanel(engine::Transform& hud);

}  // namespace content
