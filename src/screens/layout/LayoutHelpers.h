#pragma once
// Small components the designers put on screen objects: safe-area offsets, a spinning decoration,
// localised formats, objects shown by progress or hidden beside another, a gradient title, an invisible
// touch target. Each acts alone on its own object.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Font;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace swarmline {

/// Places a screen object at a local position: its anchored position when it has a rect, else its
/// transform's local position.
void SetUiLocalPosition(engine::GameObject& object, engine::Vec3 position);

enum class ScreenSide { Top = 0, Bottom = 1 };

/// Moves a rect clear of the unsafe band of its side; the insets are computed once per run.
class SafeAreaOffset : public engine::Component {
public:
    static constexpr const char* kTypeName = "SafeAreaOffset";
    engine::Ref<engine::ui::RectTransform> rt;
    ScreenSide side = ScreenSide::Bottom;
    float compensate = 0;

    static bool InitializedSize;
    static float TopUnsafeHeight;     ///< Canvas units.
    static float BottomUnsafeHeight;  ///< Canvas units.
    /// Computes the insets from a canvas height, the screen's height and its safe area (pixels).
    static void ComputeInsets(float canvasHeight, float screenHeight, float safeY, float safeHeight);
    /// The rect's move for the side: up for the bottom, down for the top.
    static float OffsetFor(ScreenSide side, float compensate);

private:
    void OnStart() override;
    engine::Routine Apply();
};

/// Shrinks a rect away from the unsafe band of its side, once when created.
class SafeAreaSizeOffset : public engine::Component {
public:
    static constexpr const char* kTypeName = "SafeAreaSizeOffset";
    engine::Ref<engine::ui::RectTransform> _rt;
    ScreenSide _side = ScreenSide::Top;

    /// The change for a rect of the given height: anchored y by +-e/2, size delta y by -e.
    static float Band(ScreenSide side, float rectHeight, float screenHeight, float safeY, float safeHeight);

private:
    void OnCreated() override;
};

/// Moves its rect down by the top band on a phone whose safe area is shorter than its screen.
class TopOffsetSafeArea : public engine::Component {
public:
    static constexpr const char* kTypeName = "TopOffsetSafeArea";
    static constexpr float DEFAULT_SREEN_HEIGHT = 1920;

private:
    void OnStart() override;
};

/// Gives its text another font in the languages whose script the default font lacks.
class FontSwapper : public engine::Component {
public:
    static constexpr const char* kTypeName = "FontSwapper";
    static constexpr const char* Japanese = "Japanese";
    static constexpr const char* ChineseSimplified = "Chinese (Simplified)";
    static constexpr const char* Chinese = "Chinese (Traditional)";
    static constexpr const char* Korean = "Korean";
    static constexpr const char* Hindi = "Hindi";
    static constexpr const char* Thai = "Thai";
    engine::ui::Font* _font = nullptr;

    static bool NeedsSwap(const std::string& language);

private:
    void OnEnabled() override;
};

/// Two texts that show the smaller of their auto-sized sizes.
class TextSizeCopy : public engine::Component {
public:
    static constexpr const char* kTypeName = "TextSizeCopy";
    engine::Ref<engine::ui::Text> _textThis, _textLinked;
    std::vector<std::string> _wrappingLanguages;

private:
    void OnStart() override;
    engine::Routine Match();
};

/// Spins its object about z at `_speed` degrees per scaled second.
class RotateRectTransform : public engine::Component {
public:
    static constexpr const char* kTypeName = "RotateRectTransform";
    float _speed = 30;

private:
    void OnFrame() override;
};

/// A localised text used as a composite format, filled with the given values.
class TranslateFormat : public engine::Component {
public:
    static constexpr const char* kTypeName = "TranslateFormat";
    std::string _textFormat;  ///< A localisation term.
    std::vector<std::string> _fillValues;
    engine::Ref<engine::ui::Text> _textComponent;

    /// {0}, {1}, ... replaced by the values in order; other text unchanged.
    static std::string Format(const std::string& format, const std::vector<std::string>& values);

private:
    void OnEnabled() override;
};

/// Hides its own object when the watched object is active.
class CheckActiveButton : public engine::Component {
public:
    static constexpr const char* kTypeName = "CheckActiveButton";
    engine::Ref<engine::GameObject> _watchedObject;

private:
    void OnEnabled() override;
};

/// Shows its object only from the given number of completed levels on.
class ProgressLevelDisabler : public engine::Component {
public:
    static constexpr const char* kTypeName = "ProgressLevelDisabler";
    int _numLevelEnable = 0;

private:
    void OnStart() override;
    void OnDestroyed() override;
    void OnCountChanged(int count);
    bool _subscribed = false;
};

/// A four-corner gradient on a title.
class TextGradient : public engine::Component {
public:
    static constexpr const char* kTypeName = "TextGradient";
    engine::Ref<engine::ui::Text> tmp, OverlayTmp;

private:
    void OnStart() override;
};

/// A graphic that draws nothing: an invisible touch target.
class NonDrawingGraphic final : public engine::ui::Graphic {
public:
    static constexpr const char* kTypeName = "NonDrawingGraphic";
    void Build(engine::ui::MeshBuilder& out, const engine::Rect&) override { out.Clear(); }
};

}  // namespace swarmline
