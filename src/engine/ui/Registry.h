#pragma once
// Internal: the live canvases in creation order, for layout, routing and drawing.
#include <cstdint>
#include <vector>

namespace engine::ui {

class Canvas;

void RegisterCanvas(Canvas* canvas);
void UnregisterCanvas(Canvas* canvas);
/// Root canvases (no canvas above) that are active and enabled, by sort order then creation. The list is
/// kept in a buffer of the registry's own: it stays valid until the next call.
const std::vector<Canvas*>& RootCanvases();
/// Bumped whenever a canvas comes or goes.
uint64_t CanvasEpoch();

}  // namespace engine::ui
