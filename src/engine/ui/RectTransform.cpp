/*
 * Turns anchors, pivot and size delta into a rect on one axis at a time, and maps points between
 * canvas space and the rect's own units. Layout supplies the solved rect and the canvas matrix,
 * and the corner, bounds and hit tests read them, so their answers are as old as the last layout.
 * Two results are cached behind const methods: the inverse matrix, dropped when the matrix
 * changes, and the component lookups, renewed when the object's component version moves.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Lookup.h"

namespace engine::ui {

// With a parent of 200, anchors 0.25 and 0.75, pivot 0.5, position 10 and size delta -20, the
// anchors span 50 to 150, the size is 80 and the pivot lands at 110, so the rect covers 70 to 150.
AxisRect SolveAxis(float parentSize, float anchorMin, float anchorMax, float pivot, float anchoredPosition,
                   float sizeDelta) {
    const float lo = anchorMin * parentSize;
    const float hi = anchorMax * parentSize;
    const float size = hi - lo + sizeDelta;
    // The reference point between the anchors sits where the pivot would with a zero size delta.
    return {lo + (hi - lo) * pivot + anchoredPosition, size};
}

void RectTransform::Stretch(Vec4 insets) {
    anchorMin = Vec2{0};
    anchorMax = Vec2{1};
    sizeDelta = -Vec2{insets.x + insets.z, insets.y + insets.w};
    // Pivot offset: the rect runs from left inset to (width - right inset), so the pivot sits at
    // left + pivot * (width - left - right), versus pivot * width with no insets.
    anchoredPosition = Vec2{insets.x - pivot.x * (insets.x + insets.z), insets.y - pivot.y * (insets.y + insets.w)};
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

// Solves SolveAxis's size equation for the size delta, so parentSize must be the size the rect
// will be solved against.
void RectTransform::SetSize(int axis, float size, float parentSize) {
    sizeDelta[axis] = size - (anchorMax[axis] - anchorMin[axis]) * parentSize;
}

void RectTransform::SetCanvasMatrix(const Mat4& m) {
    // An unchanged matrix keeps the inverse already worked out.
    if (m == _canvasMatrix) return;
    _canvasMatrix = m;
    _inverseValid = false;
}

void RectTransform::CanvasCorners(Vec2 out[4]) const {
    const Vec2 lo = _rect.Min(), hi = _rect.Max();
    const Vec2 local[4] = {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};
    for (int i = 0; i < 4; ++i) out[i] = Vec2(_canvasMatrix * Vec4(local[i], 0, 1));
}

Rect RectTransform::CanvasBounds() const {
    Vec2 c[4];
    CanvasCorners(c);
    Vec2 lo = c[0], hi = c[0];
    for (const Vec2& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::ContainsCanvasPoint(Vec2 p) const { return _rect.Contains(CanvasToLocal(p)); }

Vec2 RectTransform::CanvasToLocal(Vec2 p) const {
    if (!_inverseValid) {
        _inverse = glm::inverse(_canvasMatrix);
        _inverseValid = true;
    }
    return Vec2(_inverse * Vec4(p, 0, 1));
}

const RectParts& RectTransform::Parts() const {
    // Pointers in the cache are usable only while the version matches, so callers should ask again
    // rather than keep them.
    if (!_partsValid || _partsVersion != gameObject().ComponentsVersion()) FindParts();
    return _parts;
}

void RectTransform::FindParts() const {
    RectParts p;
    for (const auto& c : gameObject().Components()) {
        Component* raw = c.get();
        if (raw->IsDestroyed()) continue;
        const std::type_info& type = typeid(*raw);
        auto take = [&]<class T>(T*& slot) {
            // The first live component of exactly type T wins; a class derived from T is not
            // matched.
            if (!slot && type == typeid(T)) slot = static_cast<T*>(raw);
        };
        take(p.canvas);
        take(p.group);
        take(p.safeArea);
        take(p.sizeFitter);
        take(p.aspect);
        take(p.layoutElement);
        take(p.mask);
        take(p.rectMask);
        if (auto* g = dynamic_cast<LayoutGroup*>(raw); g && !p.layoutGroup) p.layoutGroup = g;
        if (auto* g = dynamic_cast<Graphic*>(raw)) p.graphics.push_back(g);
        if (auto* e = dynamic_cast<const ILayoutElement*>(raw)) p.elements.push_back({e, raw});
    }
    _parts = std::move(p);
    _partsVersion = gameObject().ComponentsVersion();
    _partsValid = true;
}

Canvas* RectTransform::GetCanvas() const { return gameObject().GetComponentInParent<Canvas>(true); }

}  // namespace engine::ui
