#pragma once
// The ears of the scene, usually on the camera: spatial sources are heard from its position and facing.
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    /// The listener that hears the scene: the most recently enabled one still enabled, or null.
    static AudioListener* Current();
    ~AudioListener() override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace engine
