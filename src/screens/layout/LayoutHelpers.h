#pragma once
// Small components the designers put on screen objects: safe-area offsets, a spinning decoration,
// localised formats, objects shown by progress or hidden beside another, a gradient title, an invisible
// touch target, a picture kept at its sprite's aspect, the store's preview character and a nine-sliced
// fill. Each acts alone on its own object.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "foundation/events/Payload.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine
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

/// A localised text used as a composite format, filled with the given values; it follows a change of
/// language while it is enabled.
class TranslateFormat : public engine::Component {
public:
    static constexpr const char* kTypeName = "TranslateFormat";
    std::string _textFormat;  ///< A localisation term.
    std::vector<std::string> _fillValues;
    engine::Ref<engine::ui::Text> _textComponent;

    /// {0}, {1}, ... replaced by the values in order; other text unchanged.
    static std::string Format(const std::string& format, const std::vector<std::string>& values);
    /// The term in the current language, formatted with the values.
    static std::string Translated(const std::string& term, const std::vector<std::string>& values);

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void Show();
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

/// Keeps the aspect-ratio fitter of a picture at the shape of whatever sprite the picture shows now.
class AspectRatioSize : public engine::Component {
public:
    static constexpr const char* kTypeName = "AspectRatioSize";
    engine::Ref<engine::ui::Image> _bestAwardContent;
    engine::ui::Sprite _spriteLast;  ///< The sprite last fitted; none (no texture) at first.

private:
    void OnFrame() override;
};

/// The store's preview character: idles from a random phase of one of three idle states, and flashes
/// the global "Blink2FX" value along its curve when a skin or colour is unlocked.
class ShopCharacter : public engine::Component {
public:
    static constexpr const char* kTypeName = "ShopCharacter";
    engine::Ref<engine::Animator> anim;
    engine::Curve curveBlink = engine::Curve::Linear(0, 1, 1, 0);  ///< Blink strength by its progress 0..1.
    float blinkTime = 1000;     ///< Seconds into the blink; at or past blinkTimeMax: no blink.
    float blinkTimeMax = 0.3f;  ///< Seconds a blink lasts.

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void OnBlink(const Payload&);
};

/// A nine-sliced sprite filled along one direction: the corners keep their size, edges and centre
/// stretch, and the slices are clipped where the fill ends, so a rounded bar stays rounded at any fill.
class SlicedFilledImage final : public engine::ui::Graphic {
public:
    static constexpr const char* kTypeName = "SlicedFilledImage";
    enum class FillDirection { Right = 0, Left = 1, Up = 2, Down = 3 };

    engine::ui::Sprite m_Sprite;
    engine::ui::Sprite m_OverrideSprite;  ///< Shown instead of m_Sprite when it has a texture.
    FillDirection m_FillDirection = FillDirection::Right;
    float m_FillAmount = 1;  ///< 0..1; values outside are clamped.
    bool m_FillCenter = true;
    float m_PixelsPerUnitMultiplier = 1;     ///< Borders shrink as it grows.
    float alphaHitTestMinimumThreshold = 0;  ///< Touches land only where the sprite's alpha reaches it.

    const engine::ui::Sprite& ActiveSprite() const;
    void Build(engine::ui::MeshBuilder& out, const engine::Rect& rect) override;
    float LayoutPreferred(int axis) const override;
    bool HitLocal(engine::Vec2 point) const override;

private:
    /// Borders in rect units, shrunk alike when the rect is smaller than two of them (l, b, r, t).
    engine::Vec4 Borders(const engine::Rect& rect) const;
};

}  // namespace swarmline
