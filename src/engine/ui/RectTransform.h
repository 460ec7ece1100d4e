#pragma once
// The rectangle of a UI object. It sits beside the object's Transform and drives its local position: the
// pivot lands where the anchors and the anchored position put it, and the Transform's rotation and scale
// act about the pivot. Units are canvas units (virtual screen units on a screen canvas).
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Screen.h"

namespace engine::ui {

class AspectRatioFitter;
class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class ILayoutElement;
class LayoutElement;
class LayoutGroup;
class Mask;
class RectMask;
class SafeAreaFitter;

/// The components of a rect's object that layout, routing and drawing ask for. Looked up again only when
/// the object gains or loses a component; whether each is enabled is read at use.
struct RectParts {
    struct Element {
        const ILayoutElement* element;
        const Component* component;
    };
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    SafeAreaFitter* safeArea = nullptr;
    ContentSizeFitter* sizeFitter = nullptr;
    AspectRatioFitter* aspect = nullptr;
    LayoutGroup* layoutGroup = nullptr;  ///< The first one, as layout uses.
    LayoutElement* layoutElement = nullptr;
    Mask* mask = nullptr;
    RectMask* rectMask = nullptr;
    std::vector<Graphic*> graphics;  ///< In component order.
    std::vector<Element> elements;   ///< Every component that states layout sizes, graphics included.
};

class RectTransform final : public Component {
public:
    static constexpr const char* kTypeName = "RectTransform";

    Vec2 anchorMin{0.5f};      ///< Share of the parent's rect, 0..1, where the lower left corner is anchored.
    Vec2 anchorMax{0.5f};      ///< Share of the parent's rect where the upper right corner is anchored.
    Vec2 pivot{0.5f};          ///< Share of the own rect about which it is placed, rotated and scaled.
    Vec2 anchoredPosition{0};  ///< Pivot offset from the anchors' reference point, canvas units.
    Vec2 sizeDelta{100};       ///< Size beyond the anchors' span, canvas units.

    /// Stretches over the whole parent rect with the given insets (left, bottom, right, top).
    void Stretch(Vec4 insets = Vec4{0});
    /// Fixed-size rect anchored at one point of the parent (anchor and pivot alike).
    void Place(Vec2 anchor, Vec2 position, Vec2 size);
    /// Sets the size along one axis (0 x, 1 y) whatever the anchors.
    void SetSize(int axis, float size, float parentSize);

    /// The rect relative to the pivot, in the object's own units: (-pivot * size, size). Valid after layout.
    Rect LocalRect() const { return _rect; }
    /// The rect's size; during layout it is current for each axis as soon as that axis is solved.
    Vec2 Size() const { return _rectSize; }
    /// Object to canvas space (origin at the canvas rect's lower left corner). Valid after layout.
    const Mat4& CanvasMatrix() const { return _canvasMatrix; }
    /// The four corners in canvas space: lower left, upper left, upper right, lower right.
    void CanvasCorners(Vec2 out[4]) const;
    /// Axis-aligned bounds of the corners in canvas space.
    Rect CanvasBounds() const;
    /// Whether a canvas-space point lies inside the rect (rotation and scale included).
    bool ContainsCanvasPoint(Vec2 p) const;
    /// A canvas-space point in the object's own units (relative to the pivot).
    Vec2 CanvasToLocal(Vec2 p) const;
    /// The canvas this rect belongs to (nearest above, itself included), or null.
    Canvas* GetCanvas() const;
    /// The object's components as layout and routing use them.
    const RectParts& Parts() const;

    // Layout writes these.
    void SetComputed(int axis, float min, float size) {
        _rectMin[axis] = min;
        _rectSize[axis] = size;
    }
    void SetCanvasMatrix(const Mat4& m);

private:
    Vec2 _rectMin{0}, _rectSize{0};
    Vec2 _pivotPosition{0};  ///< In the parent's pivot-relative units.
    Rect _rect;
    Mat4 _canvasMatrix{1};
    mutable Mat4 _inverse{1};
    mutable bool _inverseValid = true;  ///< The inverse is worked out when a point is first mapped back.
    mutable RectParts _parts;
    mutable uint32_t _partsVersion = 0;
    mutable bool _partsValid = false;

    void FindParts() const;

    friend class LayoutSolver;
    void FinishRect() { _rect = {_rectMin.x, _rectMin.y, _rectSize.x, _rectSize.y}; }
};

/// Rect maths of one axis: from the parent's extent (min, size) to the child's pivot offset and size.
struct AxisRect {
    float pivotPosition;  ///< Where the pivot lands, relative to the parent's minimum.
    float size;
};
AxisRect SolveAxis(float parentSize, float anchorMin, float anchorMax, float pivot, float anchoredPosition,
                   float sizeDelta);

}  // namespace engine::ui
