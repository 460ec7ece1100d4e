#pragma once
// The start screen's way into the town: a button with its badge, shown over the start panel.
namespace content {

/// Builds the location button on a screen of its own in the current (level) scene.
void AttachLocationButton();

}  // namespace content
