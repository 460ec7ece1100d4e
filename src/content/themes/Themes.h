#pragma once
// The four worlds a level runs through, which differ in scenery as well as colour: a sunny canyon,
// twilight peaks, a lagoon and ice floes. The generator places the environment at the finish; it builds
// the scenery along the whole level and sets the sky and fog of its theme.
#include "engine/core/Component.h"

namespace engine {
class Template;
}

namespace content::themes {

enum class Theme { Canyon = 0, TwilightPeaks = 1, Lagoon = 2, IceFloes = 3 };
inline constexpr int kThemeCount = 4;

/// The theme of a level: the next one every `changeEach` completed levels.
Theme ThemeForLevel(int completedLevels, int changeEach);
const char* ThemeName(Theme theme);

/// Sets the sky, fog and ground of the theme.
void ApplySky(Theme theme);

/// Holds the scenery's theme and applies its sky when enabled.
class Environment : public engine::Component {
public:
    static constexpr const char* kTypeName = "Environment";
    Theme theme = Theme::Canyon;

private:
    void OnEnabled() override { ApplySky(theme); }
};

/// The palettes' key of a theme's scenery template.
inline constexpr const char* kSceneryKey = "scenery";

/// The scenery along a level, for the stored level count (from 650 units behind its origin to 150 past it).
extern const engine::Template kEnvironment;
/// Builds one theme's scenery under a new object (for pictures and tests).
engine::GameObject& BuildScenery(Theme theme, engine::Transform* parent = nullptr);

}  // namespace content::themes
