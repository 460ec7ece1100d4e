#pragma once
// The game's scenes by build index.
namespace content {

/// Registers every scene's builder with the engine's scene manager.
void RegisterScenes();

}  // namespace content
