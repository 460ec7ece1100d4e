#pragma once
// The level scene's colour theme. The theme changes every few completed levels and cycles through the
// list: it sets the sky and the global shadow colour, and serves the materials, sprites, text styles,
// colours and decoration templates that scene objects ask for by key, each looked up once per theme.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "foundation/palitra/PalitraAsset.h"

namespace engine {
class Template;
}
namespace engine::render {
class MeshRenderer;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace swarmline {
class Payload;
}

namespace swarmline::palitra {

class Coloring;
class ColoringEnv;
class ColoringImg;
class ColoringTMP;
class ColoringTMPColorFont;

/// Where a level stands in the theme cycle.
struct PalitraSelection {
    int index = 0;  ///< The palette, in 0..count-1.
    int step = 0;   ///< The level's place within the theme's period.
};

class PalitraManager : public engine::Component {
public:
    static constexpr const char* kTypeName = "PalitraManager";

    std::vector<std::shared_ptr<PalitraAsset>> _palitras;  ///< The themes in order; at least one.
    std::vector<engine::ui::Sprite> _levelSprites;         ///< One per theme, for the start strip.
    int _changePalitraEachLevels = 5;  ///< Levels per theme when the scene has no balance configuration.

    static PalitraManager* Instance();
    static int SelectIndexPalitra();
    static int StepBeforeChangePalitra();

    /// The cycle for L completed levels, n levels per theme and c themes: the floor modulo of L / n
    /// (truncated) by c, and L's place within the period. n = 0 keeps the first theme; n < 0 runs backwards.
    static PalitraSelection Select(int levelsCompleted, int changeEachLevels, int paletteCount);
    /// Selects the theme of the stored completed-level count and applies its sky and shadow colour.
    void SelectPalitra();
    const PalitraAsset* Current() const { return _selectPalitra.get(); }

    MaterialArray AddColoring(Coloring& component);
    const engine::Template* AddColoring(ColoringEnv& component);
    engine::ui::Sprite AddColoring(ColoringImg& component);
    std::pair<TextStyle, MaterialArray> AddColoring(ColoringTMP& component);
    engine::Color AddColoring(ColoringTMPColorFont& component);
    /// The key's template through the template cache (the bows' arrows).
    const engine::Template* AddColoring(const std::string& key);

    engine::ui::Sprite GetCurrentSprite() const;
    engine::ui::Sprite GetNextSprite() const;

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void OnTapToNext(const Payload&);
    MaterialArray Materials(const std::string& key);

    std::shared_ptr<PalitraAsset> _selectPalitra;
    std::map<std::string, std::optional<MaterialArray>> _cashMaterials;
    std::map<std::string, std::optional<engine::ui::Sprite>> _cashSprite;
    std::map<std::string, std::optional<TextStyle>> _cashTMP;
    std::map<std::string, const engine::Template*> _cashGO;
    std::map<std::string, engine::Color> _cashColor;
};

/// Applies the key's material to a renderer when it starts.
class Coloring : public engine::Component {
public:
    static constexpr const char* kTypeName = "Coloring";
    std::string _key;
    engine::Ref<engine::render::MeshRenderer> _render;  ///< Its own when unset.
    const std::string& Key() const { return _key; }
    void InitRenderer();
    void InitRenderer(std::string key);

private:
    void OnStart() override;
};

/// Places the key's decoration template at its position, as its child.
class ColoringEnv : public engine::Component {
public:
    static constexpr const char* kTypeName = "ColoringEnv";
    std::string _key;
    const std::string& Key() const { return _key; }

private:
    void OnStart() override;
};

/// Applies the key's sprite to an image when it starts and on every "LEVEL_DID_LOAD".
class ColoringImg : public engine::Component {
public:
    static constexpr const char* kTypeName = "ColoringImg";
    std::string _key;
    engine::Ref<engine::ui::Image> _img;
    const std::string& Key() const { return _key; }

private:
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnLevelDidLoad(const Payload&) { Apply(); }
    void Apply();
};

/// Applies the key's text style, and the colour of the key's first material, to a text.
class ColoringTMP : public engine::Component {
public:
    static constexpr const char* kTypeName = "ColoringTMP";
    std::string _key;
    engine::Ref<engine::ui::Text> _tmp;
    const std::string& Key() const { return _key; }

private:
    void OnStart() override;
};

/// Applies the key's colour to a text (white when the theme lacks it).
class ColoringTMPColorFont : public engine::Component {
public:
    static constexpr const char* kTypeName = "ColoringTMPColorFont";
    std::string _key;
    engine::Ref<engine::ui::Text> _tmp;
    const std::string& Key() const { return _key; }

private:
    void OnStart() override;
};

/// The level scene's theme manager over the shipped themes.
PalitraManager& CreatePalitraManager();

}  // namespace swarmline::palitra
