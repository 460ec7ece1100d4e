#pragma once
// A plain stretch of the level's road with the player's crowd, two enemy crowds and the camera rig: where
// the crowd, its steering, fights and camera are looked at and measured apart from the level generator.
namespace content::run {

struct PreviewOptions {
    int figures = 60;           ///< The player's crowd at the start.
    int enemies[2] = {12, 30};  ///< The two enemy crowds ahead.
    float trackLength = 260;
};

/// Builds the preview in the active scene; the crowd waits for "TAP_TO_PLAY".
void BuildRunPreview(const PreviewOptions& options = {});

}  // namespace content::run
