#pragma once
// The level scene (build index 1): the balance configuration, the screen canvas with its panel manager,
// and the game flow that instantiates the level of the stored kind.
namespace content {

void BuildLevelScene();
/// Names of the panel templates the level scene's manager makes on demand; those not registered are skipped.
const char* const* LevelPanelTemplates(int& count);

}  // namespace content
