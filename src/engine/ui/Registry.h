#pragma once
// Internal: the live canvases in creation order, for layout, routing and drawing.
#include <vector>

namespace engine::ui {

class Canvas;

void RegisterCanvas(Canvas* canvas);
void UnregisterCanvas(Canvas* canvas);
/// Root canvases (no canvas above) that are active and enabled, by sort order then creation.
std::vector<Canvas*> RootCanvases();

}  // namespace engine::ui
