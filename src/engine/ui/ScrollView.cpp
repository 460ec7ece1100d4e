/*
 * Moves a content rect under a view by writing its anchored position, from drags, from a
 * normalised position or from leftover velocity. Offset is the shared bounds test: it gives the
 * shift that would bring the content back inside, which dragging softens, the elastic spring aims
 * for and clamping applies in full. Drag events only place the content; the late frame measures
 * the drag's speed, and after release uses it for inertia or the spring, then reports a changed
 * normalised position.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

/// Critically damped approach to a target (after the usual closed form); returns the new value.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // True when a rising value ends above the target or a falling one ends at or below it; the
    // leftover velocity is dropped so that it can't carry the value past later.
    if ((target - current > 0) == (out > target)) {  // Never overshoot.
        out = target;
        velocity = 0;
    }
    return out;
}

}  // namespace

RectTransform& ScrollView::View() const {
    if (RectTransform* v = viewport.Get()) return *v;
    return *Ref<RectTransform>(GetComponent<RectTransform>());  // Throws, as a dead reference does, without one.
}

// Maps an overstretch to a visible one of the same sign that grows ever more slowly and stays
// below the view size. In a view of 200, a stretch of 100 shows as about 43.
float ScrollView::Rubber(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::abs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.f : 1.f);
}

namespace {
/// Content extent along an axis in the view's own units, for an anchored position.
void ContentExtent(const RectTransform& view, const RectTransform& content, int axis, float anchored, float& min,
                   float& size) {
    const Rect v = view.LocalRect();
    const float viewMin = axis == 0 ? v.x : v.y, viewSize = axis == 0 ? v.width : v.height;
    const AxisRect r = SolveAxis(viewSize, content.anchorMin[axis], content.anchorMax[axis], content.pivot[axis],
                                 anchored, content.sizeDelta[axis]);
    size = r.size;
    min = viewMin + r.pivotPosition - content.pivot[axis] * r.size;
}
}  // namespace

// Tests the content as if moved by delta, without moving it, and returns what to add to that
// position. With a view from 0 to 100 and content of 300 starting at 20, the result is -20. Axes
// that don't scroll, and unrestricted movement, give 0.
Vec2 ScrollView::Offset(Vec2 delta) {
    Vec2 out{0};
    RectTransform* c = content.Get();
    if (!c) return out;
    const RectTransform& view = View();
    const Rect v = view.LocalRect();
    for (int axis = 0; axis < 2; ++axis) {
        if (movementType == Movement::Unrestricted || !(axis == 0 ? horizontal : vertical)) continue;
        float cMin, cSize;
        ContentExtent(view, *c, axis, c->anchoredPosition[axis] + delta[axis], cMin, cSize);
        const float vMin = axis == 0 ? v.x : v.y, vSize = axis == 0 ? v.width : v.height;
        const float cMax = cMin + cSize, vMax = vMin + vSize;
        if (cSize <= vSize) {
            out[axis] = axis == 0 ? vMin - cMin : vMax - cMax;  // Short content rests at the left or top.
        } else if (cMin > vMin) {
            out[axis] = vMin - cMin;
        } else if (cMax < vMax) {
            out[axis] = vMax - cMax;
        }
    }
    return out;
}

void ScrollView::SetContentPosition(Vec2 p) {
    RectTransform* c = content.Get();
    if (!c) return;
    if (!horizontal) p.x = c->anchoredPosition.x;
    if (!vertical) p.y = c->anchoredPosition.y;
    c->anchoredPosition = p;
}

Vec2 ScrollView::NormalizedPosition() {
    Vec2 out{0};
    RectTransform* c = content.Get();
    if (!c) return out;
    const RectTransform& view = View();
    const Rect v = view.LocalRect();
    for (int axis = 0; axis < 2; ++axis) {
        float cMin, cSize;
        ContentExtent(view, *c, axis, c->anchoredPosition[axis], cMin, cSize);
        const float vMin = axis == 0 ? v.x : v.y, vSize = axis == 0 ? v.width : v.height;
        const float hidden = cSize - vSize;
        // A view of 100 over content of 300 hides 200; content starting 50 before the view's edge
        // gives 0.25. Content that fits reads 0, which also avoids dividing by zero.
        out[axis] = hidden > 0 ? (vMin - cMin) / hidden : 0;
    }
    return out;
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    const RectTransform& view = View();
    const Rect v = view.LocalRect();
    Vec2 p = c->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
        float cMin, cSize;
        ContentExtent(view, *c, axis, p[axis], cMin, cSize);
        const float vMin = axis == 0 ? v.x : v.y, vSize = axis == 0 ? v.width : v.height;
        const float hidden = std::max(0.f, cSize - vSize);
        const float wantedMin = vMin - position[axis] * hidden;
        // Moving the anchored position shifts the content's edge by the same amount, so the
        // difference between the edges is the whole correction.
        p[axis] += wantedMin - cMin;
    }
    SetContentPosition(p);
    StopMovement();
}

void ScrollView::OnBeginDrag(PointerEvent& e) {
    e.used = true;
    if (!content) return;
    _dragging = true;
    _velocity = Vec2{0};
    // Measured in the view's units, which stay put while the content moves under the pointer.
    _pointerStart = View().CanvasToLocal(e.position);
    _contentStart = content->anchoredPosition;
}

void ScrollView::OnDrag(PointerEvent& e) {
    e.used = true;
    if (!_dragging || !content) return;
    const Vec2 pointer = View().CanvasToLocal(e.position);
    // Worked out from the drag's start rather than added up per event, so clamping or rubber
    // banding in one event doesn't build up in the next.
    Vec2 position = _contentStart + (pointer - _pointerStart);
    // Offset adds its argument to the current position, hence the difference.
    const Vec2 offset = Offset(position - content->anchoredPosition);
    position += offset;
    if (movementType == Movement::Elastic) {
        const Rect v = View().LocalRect();
        // The position is now at the bound, so taking away the softened stretch, which has the
        // offset's sign, puts part of the overshoot back.
        if (offset.x != 0) position.x -= Rubber(offset.x, v.width);
        if (offset.y != 0) position.y -= Rubber(offset.y, v.height);
    }
    SetContentPosition(position);
}

void ScrollView::OnEndDrag(PointerEvent& e) {
    e.used = true;
    _dragging = false;
}

void ScrollView::OnStart() {
    GameObject& view = View().gameObject();
    if (!view.GetComponent<RectMask>() && !view.GetComponent<Mask>()) view.Add<RectMask>();
}

void ScrollView::OnDisabled() {
    // Later drag events are ignored until a new drag begins.
    _dragging = false;
    StopMovement();
}

void ScrollView::OnLateFrame() {
    RectTransform* c = content.Get();
    if (!c) return;
    const float dt = Time::UnscaledDelta();
    Vec2 position = c->anchoredPosition;
    if (!_dragging && dt > 0) {
        const Vec2 offset = Offset(Vec2{0});
        for (int axis = 0; axis < 2; ++axis) {
            // Out of bounds the spring replaces inertia on that axis, but starts from the same
            // velocity, so a fling runs on past the edge before it returns.
            if (movementType == Movement::Elastic && offset[axis] != 0) {
                float v = _velocity[axis];
                position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], v, elasticity, dt);
                _velocity[axis] = std::abs(v) < 1 ? 0 : v;
            } else if (inertia) {
                // Raising the rate to dt makes the decay independent of frame rate: at 0.135, a
                // speed of 1000 falls to about 367 after half a second however many frames that
                // took.
                _velocity[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(_velocity[axis]) < 1) _velocity[axis] = 0;
                position[axis] += _velocity[axis] * dt;
            } else {
                _velocity[axis] = 0;
            }
        }
        if (movementType == Movement::Clamped) position += Offset(position - c->anchoredPosition);
        SetContentPosition(position);
    } else if (_dragging && inertia && dt > 0) {
        const Vec2 v = (position - _prevPosition) / dt;
        // Blending evens out jumps between frames; a frame of 0.02 s gives the newest speed a
        // weight of 0.2.
        _velocity = glm::mix(_velocity, v, std::min(1.f, dt * 10));
    }
    _prevPosition = c->anchoredPosition;
    const Vec2 n = NormalizedPosition();
    // Compared each frame, so a resize of the content or view that changes the value is reported
    // as well as a scroll.
    if (n != _lastNormalized) {
        _lastNormalized = n;
        onValueChanged.Invoke(n);
    }
}

}  // namespace engine::ui
