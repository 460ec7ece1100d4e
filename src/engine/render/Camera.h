#pragma once
// A view into the scene. Cameras draw in order of depth (lower first) into their viewport rectangle of
// the virtual screen; a camera that clears nothing or only depth draws over the ones before it.
// Screen points are in virtual units (1080 x 1920, origin bottom left), whatever the window's size.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Screen.h"

namespace engine::render {

/// A half-line from origin along a unit direction.
struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class ClearFlags {
    Sky,        ///< The render settings' sky gradient.
    Color,      ///< The background colour.
    DepthOnly,  ///< Keep the colour of the cameras before; draw over it.
    Nothing,
};

class Camera : public Component {
public:
    static constexpr const char* kTypeName = "Camera";

    bool orthographic = false;
    float fieldOfView = 60;      ///< Vertical, degrees.
    float nearClipPlane = 0.3f;  ///< World units.
    float farClipPlane = 1000;
    float orthographicSize = 5;  ///< Half the view's height, world units.
    ClearFlags clearFlags = ClearFlags::Sky;
    Color backgroundColor = Color::Hex(0x30384a);
    uint32_t cullingMask = 0xffffffffu;  ///< Layers drawn.
    float depth = 0;
    Rect rect{0, 0, 1, 1};  ///< Viewport in 0..1 of the virtual screen.

    /// The enabled camera tagged "MainCamera" (lowest depth first), else the enabled camera of lowest
    /// depth; null when none.
    static Camera* Main();
    /// Enabled cameras in drawing order: by depth, then by when they were created.
    static std::vector<Camera*> AllByDepth();

    /// Width over height of the viewport.
    float Aspect() const;
    /// The viewport in virtual units.
    Rect ScreenRect() const;
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;

    /// x, y in virtual units; z the distance in front of the camera along its view axis (negative
    /// behind it).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// The inverse: screen x, y in virtual units at z world units in front of the camera.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    /// From the camera through a screen point (virtual units), starting on the near plane.
    Ray ScreenPointToRay(Vec2 screen) const;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
};

}  // namespace engine::render
