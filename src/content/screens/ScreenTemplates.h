#pragma once
// The panels around a level (start strip, settings, win, boss win, both lose panels, message popup) as
// templates the level scene's panel manager makes on demand, and the screen objects placed in the level
// scene itself: the bonus gate's wheel, the time-scale manager and the banner loader.
#include "engine/ui/kit/Kit.h"

namespace engine {
class Template;
class Transform;
}  // namespace engine
namespace swarmline {
class BonusGateWin;
}

namespace content::screens {

extern const engine::Template kPanelStart;
extern const engine::Template kPanelSettings;
extern const engine::Template kPanelWin;
extern const engine::Template kPanelWinBoss;
extern const engine::Template kPanelLose;
extern const engine::Template kPanelLoseBoss;
extern const engine::Template kPanelPopupMessage;

/// The reward multiplier wheel (x2, x5, x3 under a swinging needle) of the boss win screen and of the
/// attack's win popup; its face is faceSize units across, faceY below the middle of box.
swarmline::BonusGateWin& MakeMultiplierWheel(engine::Transform& parent, engine::ui::kit::Box box, float faceSize,
                                             float faceY);

/// Places the level scene's own screen objects; called while the level scene is built.
void PlaceLevelScreens();

}  // namespace content::screens
