#pragma once
// A viewport over a larger content rect, dragged with inertia and elastic bounds. Drags that start on
// buttons inside it belong to the scroll view (a button takes no drag, so the drag bubbles up to here).
#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

class RectTransform;

class ScrollView final : public Component {
public:
    static constexpr const char* kTypeName = "ScrollView";
    enum class Movement { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  ///< Null: its own rect. Clipped with a RectMask unless it has a mask.
    bool horizontal = true, vertical = true;
    Movement movementType = Movement::Elastic;
    float elasticity = 0.1f;  ///< Seconds to spring back, roughly.
    bool inertia = true;
    float decelerationRate = 0.135f;  ///< Share of the speed kept after one second.
    Event<Vec2> onValueChanged;       ///< With the normalised position.

    /// 0..1 per axis: x 0 shows the content's left end, y 0 its bottom end.
    Vec2 NormalizedPosition();
    void SetNormalizedPosition(Vec2 position);
    Vec2 Velocity() const { return _velocity; }
    void SetVelocity(Vec2 v) { _velocity = v; }
    void StopMovement() { _velocity = Vec2{0}; }
    bool Dragging() const { return _dragging; }

    bool WantsPointer() const override { return true; }
    void OnBeginDrag(PointerEvent& e) override;
    void OnDrag(PointerEvent& e) override;
    void OnEndDrag(PointerEvent& e) override;
    void OnStart() override;
    void OnLateFrame() override;
    void OnDisabled() override;

private:
    RectTransform& View() const;
    /// How far the content lies outside the bounds (content to pull back), per axis.
    Vec2 Offset(Vec2 delta);
    void SetContentPosition(Vec2 p);
    static float Rubber(float overStretch, float viewSize);

    bool _dragging = false;
    Vec2 _pointerStart{0}, _contentStart{0};
    Vec2 _velocity{0};
    Vec2 _prevPosition{0};
    Vec2 _lastNormalized{-1};
};

}  // namespace engine::ui
