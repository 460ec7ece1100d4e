#pragma once
// Things that draw in a canvas: a Graphic fills a mesh in its rect's own units; the canvas pass places it,
// tints it with the groups' alpha and clips it to the masks above.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Screen.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Texture.h"

namespace engine::ui {

class RectTransform;

struct UIVertex {
    Vec2 position;  ///< Rect-local units.
    Vec2 uv;
    Color color;
};

/// Triangles of one texture (null: plain colour).
struct MeshPart {
    const Texture* texture = nullptr;
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;
};

class MeshBuilder {
public:
    /// Starts (or continues) a run of triangles on this texture (null: plain colour).
    MeshBuilder& Use(const Texture* texture);
    void Quad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color color);
    /// Four corners, counter-clockwise from the lower left, each with its own uv and colour.
    void Quad(const UIVertex (&v)[4]);
    /// A convex fan around the first vertex.
    void Fan(const std::vector<UIVertex>& v);
    std::vector<MeshPart>& Parts() { return _parts; }
    void Clear() { _parts.clear(); }

private:
    MeshPart& Current();
    std::vector<MeshPart> _parts;
};

class Graphic : public Component, public ILayoutElement {
public:
    Color color;                ///< Tint, multiplied into the texture.
    bool raycastTarget = true;  ///< Whether the pointer can land on it.
    Color stateTint;            ///< Set by controls for their pressed or disabled look; multiplies color.

    /// Fills the mesh in rect-local units.
    virtual void Build(MeshBuilder& out, const Rect& rect) = 0;
    /// Whether a rect-local point counts as a hit (the rect test has already passed).
    virtual bool HitLocal(Vec2) const { return true; }
    RectTransform* GetRect() const;
};

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
/// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
using FillOrigin = int;

/// A sprite or a plain colour.
class Image : public Graphic {
public:
    static constexpr const char* kTypeName = "Image";

    Sprite sprite;  ///< No texture: a plain colour.
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = 0;
    float fillAmount = 1;  ///< 0..1; values outside are clamped.
    bool fillClockwise = true;
    bool fillCenter = true;       ///< Sliced: whether the centre is drawn.
    bool preserveAspect = false;  ///< Simple and filled: fit the sprite's aspect inside the rect.

    void Build(MeshBuilder& out, const engine::Rect& rect) override;
    float LayoutPreferred(int axis) const override;

    /// The rect the sprite occupies once the aspect is preserved.
    engine::Rect DrawRect(const engine::Rect& rect) const;
};

/// Clips its subtree to its rect (axis-aligned bounds on the canvas). A Mask may also hide its own graphic.
class RectMask final : public Component {
public:
    static constexpr const char* kTypeName = "RectMask";
};
class Mask final : public Component {
public:
    static constexpr const char* kTypeName = "Mask";
    bool showMaskGraphic = true;
};

}  // namespace engine::ui
