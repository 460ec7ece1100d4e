#pragma once
// One colour theme (a palette): keyed materials, sprites, text styles, decoration templates and colours,
// with the theme's sky and shadow colour. Scene objects ask for a value by key; the first entry of that
// key wins. Palettes are designer data, read from JSON files and validated on load.
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Texture.h"

namespace engine::render {
class Material;
}

namespace swarmline::palitra {

using MaterialArray = std::vector<std::shared_ptr<engine::render::Material>>;

/// How a theme draws text: the outline around the glyphs (the face colour comes from a material).
struct TextStyle {
    engine::Color outlineColor{0, 0, 0, 1};
    float outlineWidth = 0;  ///< Pixels.
};

/// The theme's sky gradient and fog.
struct SkyBox {
    engine::Color top;
    engine::Color horizon;
    engine::Color bottom;
    engine::Color fog;
};

struct PalitraMaterial {
    std::string _key;
    MaterialArray _materials;
    const std::string& Key() const { return _key; }
    const MaterialArray& Materials() const { return _materials; }
};
struct PalitraImage {
    std::string _key;
    engine::ui::Sprite _sprite;
    const std::string& Key() const { return _key; }
    const engine::ui::Sprite& Sprite() const { return _sprite; }
};
struct PalitraTMP {
    std::string _key;
    TextStyle _materialTMP;
    const std::string& Key() const { return _key; }
    const TextStyle& MaterialTMP() const { return _materialTMP; }
};
struct PalitraEnv {
    std::string _key;
    std::string _pref;  ///< Name of an object template.
    const std::string& Key() const { return _key; }
    const std::string& Template() const { return _pref; }
};
struct PalitraColor {
    std::string _key;
    engine::Color _color;
    const std::string& Key() const { return _key; }
    engine::Color Color() const { return _color; }
};

class PalitraAsset {
public:
    std::string name;
    std::vector<PalitraMaterial> _palitras;
    std::vector<PalitraImage> _palitrasSprite;
    std::vector<PalitraTMP> _palitrasTMP;
    std::vector<PalitraEnv> _envirovments;
    std::vector<PalitraColor> _palitrasColor;
    SkyBox _skyBox;
    engine::Color colorShadow{0, 0, 0, 0.4f};
    engine::ui::Sprite levelSprite;  ///< The theme's picture on the start strip.

    const MaterialArray* GetMaterial(std::string_view key) const;
    const engine::ui::Sprite* GetSprite(std::string_view key) const;
    const std::string* GetEnvirovments(std::string_view key) const;
    const TextStyle* GetMaterialTMP(std::string_view key) const;
    /// White when the key is absent.
    engine::Color GetColor(std::string_view key) const;
};

/// A palette file that is missing or malformed; the message names the file and the field.
class PaletteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Parses one palette; `file` names it in errors.
PalitraAsset ParsePalette(std::string_view json, std::string_view file);
/// The themes listed in <folder>/palettes.json, in order, each from <folder>/<name>.json. Throws
/// PaletteError; at least one theme is required.
std::vector<std::shared_ptr<PalitraAsset>> LoadPalettes(const std::filesystem::path& folder);
/// Loads the shipped themes (<assets>/palettes) for the process; false with a one-line reason.
bool LoadShippedPalettes(const std::filesystem::path& assetFolder, std::string& error);
/// The shipped themes; loaded from the asset folder on first use when LoadShippedPalettes has not run
/// (a broken file then throws PaletteError).
const std::vector<std::shared_ptr<PalitraAsset>>& ShippedPalettes();

}  // namespace swarmline::palitra
