#pragma once
// The panels around a level (start strip, settings, win, boss win, both lose panels, message popup) as
// templates the level scene's panel manager makes on demand, and the screen objects placed in the level
// scene itself: the bonus gate's wheel, the time-scale manager and the banner loader.
namespace engine {
class Template;
}

namespace content::screens {

extern const engine::Template kPanelStart;
extern const engine::Template kPanelSettings;
extern const engine::Template kPanelWin;
extern const engine::Template kPanelWinBoss;
extern const engine::Template kPanelLose;
extern const engine::Template kPanelLoseBoss;
extern const engine::Template kPanelPopupMessage;

/// Places the level scene's own screen objects; called while the level scene is built.
void PlaceLevelScreens();

}  // namespace content::screens
