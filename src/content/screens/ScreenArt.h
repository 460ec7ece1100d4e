#pragma once
// The pictures of the screens around a level, painted by code: level marks of the start strip, the boss
// skull, the gear, the video mark, the wheels' sectors and arrow, and the gift skins' pictures.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Texture.h"

namespace swarmline::palitra {
class PalitraAsset;
}

namespace content::screens {

enum class Art {
    LevelToCome,
    LevelPlayed,
    LevelMarker,
    Skull,
    Gear,
    Video,
    Arrow,
    Ring,
    Spinner,
    Glow,
    Check,
    Cross,
    Lock,
    Next,
    Previous,
    Restart,
    Eye
};

const engine::ui::Sprite& ArtSprite(Art art);
/// A sprite of w by h pixels painted by shade (pixel centre in, colour out; y up), smoothed at its edges.
engine::ui::Sprite PaintedSprite(int w, int h, const std::function<engine::Color(engine::Vec2)>& shade,
                                 const char* name);
/// A wedge of a wheel in a colour: the slice between two angles (degrees, 0 up, clockwise positive),
/// painted in a square of size pixels (about the size it is drawn at: 1 MB at 512).
engine::ui::Sprite SectorSprite(engine::Color color, float fromDegrees, float toDegrees, int size = 512);
/// The same wedge as a white frame over a faint wash, laid over a sector to light it (white) or mark it
/// (black) by its tint.
engine::ui::Sprite SectorLightSprite(float fromDegrees, float toDegrees);
/// A gift skin's picture ("gift_<skin>") or its outline ("gift_<skin>_outline").
engine::ui::Sprite GiftSprite(const std::string& name);
/// A colour theme's badge: its sky over its land in the theme's own colours (mesas, peaks, an island or
/// floes, by the theme's name; rolling hills for any other).
engine::ui::Sprite ThemeSprite(const swarmline::palitra::PalitraAsset& theme);
/// Gives every shipped theme's pictures (its start-strip picture and its named sprites) their badge; a
/// picture that already has a texture is kept. Runs before the theme manager copies the pictures.
void PaintThemePictures();

}  // namespace content::screens
