#pragma once
// Canvases are the roots of UI: a screen canvas covers the virtual 1080 x 1920 screen (letterboxed with it),
// a world canvas hangs its rect in the scene for labels over figures. Root canvases draw and take the
// pointer by sort order, then by creation; a canvas inside another draws as part of it.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

class RectTransform;

enum class RenderMode {
    ScreenOverlay,  ///< Over everything, in virtual screen units.
    ScreenCamera,   ///< In virtual screen units, over the cameras' picture but under every overlay.
    World,  ///< The rect lies in the object's plane, one canvas unit per world unit before scale; takes no pointer.
};

class Canvas final : public Component {
public:
    static constexpr const char* kTypeName = "Canvas";

    RenderMode renderMode = RenderMode::ScreenOverlay;
    int sortOrder = 0;  ///< Higher draws later and takes the pointer first.

    void OnCreated() override;
    void OnDestroyed() override;

    RectTransform& GetRect() const;
    bool IsScreenSpace() const { return renderMode != RenderMode::World; }
    /// Canvas space to world space (world canvases); identity for screen canvases.
    Mat4 CanvasToWorld() const;
};

/// Fades and switches a subtree: alpha multiplies down the hierarchy, and a false interactable or
/// blocksRaycasts in any group above wins.
class CanvasGroup final : public Component {
public:
    static constexpr const char* kTypeName = "CanvasGroup";

    float alpha = 1;                  ///< 0..1, multiplied into every graphic below.
    bool interactable = true;         ///< False: controls below ignore the pointer and show their disabled look.
    bool blocksRaycasts = true;       ///< False: the subtree is transparent to the pointer.
    bool ignoreParentGroups = false;  ///< Stops the inheritance from groups above.
};

/// The state the groups above an object give it.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState GroupStateOf(const GameObject& object);

/// Keeps its rect on the screen's safe area (engine::Screen::SafeArea), for a child of a screen canvas
/// that stretches over the canvas: the anchors follow the safe area every layout.
class SafeAreaFitter final : public Component {
public:
    static constexpr const char* kTypeName = "SafeAreaFitter";
    bool top = true, bottom = true, left = true, right = true;  ///< Which edges keep clear of the unsafe bands.
};

}  // namespace engine::ui
