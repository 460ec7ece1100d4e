#pragma once
// The gameplay HUD (level number, progress along the track, coin counter) and the upgrade strip with its
// two buttons, built from the widget kit.
namespace engine {
class Template;
}

namespace content::hud {

/// Registers "PanelGameplay" (the GAMEPLAY panel) and "UpgradeStrip" (the shop's two buttons, for the
/// start strip) on first call.
void PanelTemplates();
const engine::Template& PanelGameplay();
const engine::Template& UpgradeStrip();

}  // namespace content::hud
