#include "engine/ui/DrawList.h"

namespace engine::ui {

// Hands the canvases to the renderer's 2D batches.
void SubmitDrawList(const std::vector<CanvasDraw>&) {}

}  // namespace engine::ui
