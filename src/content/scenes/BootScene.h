#pragma once
// The boot scene (build index 0): the splash, the process-wide fade, the save migration, and the loader
// that waits for the SDK before it loads the level scene.
namespace content {

void BuildBootScene();

}  // namespace content
