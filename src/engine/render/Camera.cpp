/*
 * Keeps a list of enabled cameras and converts between world space and the virtual screen. The
 * enable, disable and destroy hooks maintain the list, which AllByDepth copies and sorts and Main
 * searches. The point conversions all build on ScreenRect, ViewMatrix and ProjectionMatrix,
 * computed afresh on each call, so field changes apply at once.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine::render {
namespace {
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> all;
    return all;
}
}  // namespace

std::vector<Camera*> Camera::AllByDepth() {
    std::vector<Camera*> out = Cameras();
    // Equal depths fall back to the id, so the order does not depend on when cameras were enabled.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->Id() < b->Id();
    });
    return out;
}

Camera* Camera::Main() {
    Camera* tagged = nullptr;
    Camera* any = nullptr;
    for (Camera* c : AllByDepth()) {
        if (!tagged && c->gameObject().CompareTag("MainCamera")) tagged = c;
        if (!any) any = c;
    }
    return tagged ? tagged : any;
}

void Camera::OnEnabled() {
    // The search keeps a camera from being listed, and so drawn, twice.
    if (std::find(Cameras().begin(), Cameras().end(), this) == Cameras().end()) Cameras().push_back(this);
}
void Camera::OnDisabled() { std::erase(Cameras(), this); }
void Camera::OnDestroyed() { std::erase(Cameras(), this); }

Rect Camera::ScreenRect() const {
    // Clamps both edges, not the size: x -0.25 with width 0.75 spans 0 to 0.5, so the width
    // becomes 0.5.
    Rect r{std::clamp(rect.x, 0.f, 1.f), std::clamp(rect.y, 0.f, 1.f), 0, 0};
    r.width = std::clamp(rect.x + rect.width, 0.f, 1.f) - r.x;
    r.height = std::clamp(rect.y + rect.height, 0.f, 1.f) - r.y;
    return {r.x * Screen::kWidth, r.y * Screen::kHeight, r.width * Screen::kWidth, r.height * Screen::kHeight};
}

float Camera::Aspect() const {
    Rect r = ScreenRect();
    return r.height > 0 ? r.width / r.height : Screen::kWidth / Screen::kHeight;
}

Mat4 Camera::ViewMatrix() const {
    // The camera looks along its forward (+z) with +x to the right: a left-handed view, so view-space z is
    // the distance in front.
    const Transform& t = transform();
    // Scale is left out, so scaling the object does not distort the view.
    Mat4 world = glm::translate(Mat4(1), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::inverse(world);
}

Mat4 Camera::ProjectionMatrix() const {
    float aspect = Aspect();
    // Keeps near above zero and far beyond near, since the projection divides by their difference.
    float nearZ = std::max(nearClipPlane, 1e-4f), farZ = std::max(farClipPlane, nearZ + 1e-3f);
    if (orthographic) {
        float h = orthographicSize, w = h * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, nearZ, farZ);
    }
    return glm::perspectiveLH_NO(glm::radians(std::clamp(fieldOfView, 1e-2f, 179.f)), aspect, nearZ, farZ);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec4 view = ViewMatrix() * Vec4(world, 1);
    Vec4 clip = ProjectionMatrix() * view;
    Rect r = ScreenRect();
    // In perspective, w is the view depth, so a point level with the camera would divide by zero.
    // It gets the viewport's centre instead.
    if (std::abs(clip.w) < 1e-7f) return {r.Center(), view.z};
    Vec2 ndc = Vec2(clip) / clip.w;
    return {r.x + (ndc.x * 0.5f + 0.5f) * r.width, r.y + (ndc.y * 0.5f + 0.5f) * r.height, view.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Rect r = ScreenRect();
    Vec2 ndc{r.width > 0 ? (screen.x - r.x) / r.width * 2 - 1 : 0,
             r.height > 0 ? (screen.y - r.y) / r.height * 2 - 1 : 0};
    Mat4 invProjection = glm::inverse(ProjectionMatrix());
    // A view-space point on the ray through ndc, then scaled to view depth screen.z.
    Vec3 view;
    if (orthographic) {
        Vec4 p = invProjection * Vec4(ndc, -1, 1);
        view = {p.x / p.w, p.y / p.w, screen.z};
    } else {
        Vec4 p = invProjection * Vec4(ndc, 1, 1);
        Vec3 dir = Vec3(p) / p.w;
        // Stretches the ray to the wanted depth: a far-plane point at z 1000 and screen.z 10 give
        // a factor of 0.01.
        view = dir * (screen.z / dir.z);
    }
    return Vec3(glm::inverse(ViewMatrix()) * Vec4(view, 1));
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    float nearZ = std::max(nearClipPlane, 1e-4f);
    // Two points one unit apart in depth give the direction for both projections, parallel rays in
    // the orthographic one included.
    Vec3 a = ScreenToWorldPoint({screen, nearZ});
    Vec3 b = ScreenToWorldPoint({screen, nearZ + 1});
    return {a, glm::normalize(b - a)};
}

}  // namespace engine::render
