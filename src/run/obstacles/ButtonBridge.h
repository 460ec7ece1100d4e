#pragma once
// A bridge over a gap in the track that a button lowers: the button starts the action, which sends the
// bridge's commands to the moving parts wired to it, plays its sound and turns each leaf along a curve of
// angles; when a leaf has come to rest, the trigger that held the gap deadly is switched off.
#include <vector>

#include "engine/core/Curve.h"
#include "engine/core/Object.h"
#include "foundation/flow/LevelBases.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace swarmline {

namespace sound {
class AudioSourceComponent;
}
class SendGameCommand;

/// One leaf of a bridge and how long it waits after the button before it turns.
struct AnchorBridge {
    engine::Ref<engine::Transform> Anchor;
    float Delay = 0;  ///< Scaled seconds.
};

class SwatterButtonBridge : public ObstacleAction {
public:
    static constexpr const char* kTypeName = "SwatterButtonBridge";
    std::vector<AnchorBridge> _anchors;
    engine::Curve _curveRotate;  ///< Degrees over seconds; a leaf's local z angle is minus its value.
    engine::Ref<engine::Collider> _holdTrigger;
    std::vector<engine::Ref<SendGameCommand>> _sendGameCommand;
    engine::Ref<sound::AudioSourceComponent> _audioSourceComponent;  ///< Optional.

    /// The curve's length, taken when the action starts.
    float MaxValue() const { return _maxValue; }

protected:
    engine::Routine StartAction() override;

private:
    engine::Routine Raise(size_t index);
    float _maxValue = 0;
};

}  // namespace swarmline
