#pragma once
// A level's worth of world to look at: a crowd of runners on a raised causeway with kerbs and stripes
// through a sunny canyon, a gate ahead, sky and fog. Built only from the mesh kit, like the game's art.

namespace showcase {

struct Built {
    int figures = 0;
    int renderers = 0;
};

/// Builds the scene into the active scene: camera, sun, settings, track, scenery, a gate and the crowd.
Built Build(int figures);

}  // namespace showcase
