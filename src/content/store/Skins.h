#pragma once
// The character skins of the store as figures: each skin id has its own look and outline, and the crowd
// wears the selected colour on its body. The default skin's set is built in; the others are baked on demand,
// one per skin and colour, and a few are kept; the provider hands them to every figure of the crowd.
#include <memory>
#include <string>

#include "content/figures/Figures.h"
#include "engine/ui/Texture.h"
#include "foundation/store/CharacterMeshes.h"

namespace swarmline {
class IStoreMaterial;
}

namespace content::store {

/// The look of a skin id, or none for an id the store does not know.
const figures::FigureStyle* SkinStyle(const std::string& skinId);
/// The look of a skin in a body colour: legs a shade darker than the body.
figures::FigureStyle Tinted(const figures::FigureStyle& style, engine::Color body);
/// The body colour of the selected colour item (the default colour when none is stored).
engine::Color SelectedBodyColor();

/// The provider the level scene's configuration holds.
std::shared_ptr<swarmline::ICharacterMeshesProvider> SkinMeshes();

/// How a figure's picture is inked: lit in its colours with an ink outline; only its dark shape with a
/// light rim (the locked look); or its shape in plain white (the unlock flash laid over a picture).
enum class Ink { Colour, Silhouette, Flash };
/// A picture of a figure, drawn from its idle mesh in three-quarter view, in a material skin's preview
/// material when one is given.
engine::ui::Sprite FigurePortrait(const figures::FigureStyle& style, Ink ink, const std::string& name,
                                  const swarmline::IStoreMaterial* material = nullptr);
/// The store's pictures by icon name: "skin_<id>", "skin_<id>_flash", "color_<id>", "gift_<id>",
/// "gift_<id>_outline", "skin_locked", "chest_coins", "chest_diamonds". Unknown names give an empty sprite.
engine::ui::Sprite StoreSprite(const std::string& name);

}  // namespace content::store
