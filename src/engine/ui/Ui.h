#pragma once
// The UI layer's frame work: pointer routing at the start of the frame, layout and drawing in the
// presentation phase. Pointer events go to the top-most raycast target under the pointer (canvas sort
// order, then hierarchy draw order), skipping inactive objects, masked-out parts and canvas groups that
// block no raycasts, and bubble to parents until a handler marks them used.
#include <functional>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Graphic;

/// Distance in canvas units a press must travel before it turns into a drag (and no longer clicks).
inline constexpr float kDragThreshold = 24;

/// Order of layout and the UI's drawing submissions in the Presentation phase: before the renderer draws.
inline constexpr int kLayoutOrder = 50;

/// Hooks the routing and the layout and drawing steps into the engine's frame. Call after Engine::Init.
void Init();
void Shutdown();

/// True when the pointer lies over a UI raycast target, or its current press began on one, so that the
/// game's steering can ignore it.
bool IsPointerOverUI(int pointerId = 0);

/// The top-most raycast target at a virtual screen point, or null, by the last layout: what was drawn.
Graphic* Raycast(Vec2 screenPoint);

/// Routes this frame's pointers (Init does this each frame; tests may call it after feeding input).
/// Before each touch it lays out again when anything layout reads has changed since the last layout,
/// so a touch always meets the rects as they are now.
void RoutePointers();

/// The object a pointer's press landed on and that took it, or null.
GameObject* PressedObject(int pointerId = 0);

}  // namespace engine::ui
