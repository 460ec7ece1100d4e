#pragma once
// A keyframed animation made by code: curves bound to transform channels of named child objects and to
// float channels with a setter, plus events at clip times. Clips are shared, immutable assets; an
// Animator (engine/animation/Animator.h) samples and blends them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Curve.h"

namespace engine {

class GameObject;

/// The transform value a curve drives. Rotation channels are local Euler angles in degrees.
enum class TransformChannel {
    PositionX,
    PositionY,
    PositionZ,
    RotationX,
    RotationY,
    RotationZ,
    ScaleX,
    ScaleY,
    ScaleZ
};

/// What an animation event hands to its handler.
struct AnimationEvent {
    float time = 0;        ///< Seconds into the clip.
    std::string function;  ///< Handler name, looked up in the receivers' name tables.
    float floatParameter = 0;
    int intParameter = 0;
    std::string stringParameter;
};

class AnimationClip {
public:
    /// Writes an animated float onto the object at the binding's path.
    using FloatSetter = std::function<void(GameObject& object, float value)>;

    struct TransformBinding {
        std::string path;  ///< Relative to the animator's object, '/' between names; "" is the object itself.
        TransformChannel channel;
        Curve curve;
    };
    struct FloatBinding {
        std::string path;
        std::string name;  ///< Identifies the channel across clips, so that blends meet on it.
        Curve curve;
        FloatSetter setter;
        float restValue = 0;  ///< Blended against while another clip does not animate the channel.
    };

    explicit AnimationClip(std::string name, bool loop = false) : _name(std::move(name)), _loop(loop) {}

    const std::string& Name() const { return _name; }
    /// Looping clips wrap their time; clamped ones hold the last pose.
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    /// Seconds; the latest key or event unless set explicitly. Never below 1/1000 s.
    float Length() const;
    void SetLength(float seconds) { _length = seconds; }

    AnimationClip& Bind(std::string path, TransformChannel channel, Curve curve);
    /// Three curves at once for the x, y and z of position, rotation or scale; an empty curve is skipped.
    AnimationClip& BindPosition(std::string path, Curve x, Curve y, Curve z);
    AnimationClip& BindRotation(std::string path, Curve x, Curve y, Curve z);
    AnimationClip& BindScale(std::string path, Curve x, Curve y, Curve z);
    AnimationClip& BindFloat(std::string path, std::string name, Curve curve, FloatSetter setter, float restValue = 0);
    AnimationClip& AddEvent(AnimationEvent event);  ///< Kept sorted by time.
    AnimationClip& AddEvent(float time, std::string function) {
        return AddEvent({.time = time, .function = std::move(function)});
    }

    const std::vector<TransformBinding>& TransformBindings() const { return _transforms; }
    const std::vector<FloatBinding>& FloatBindings() const { return _floats; }
    const std::vector<AnimationEvent>& Events() const { return _events; }

    /// The clip's local time for a state's elapsed seconds: wrapped for looping clips, clamped otherwise.
    float LocalTime(float seconds) const;

private:
    std::string _name;
    bool _loop;
    float _length = -1;
    std::vector<TransformBinding> _transforms;
    std::vector<FloatBinding> _floats;
    std::vector<AnimationEvent> _events;
};

}  // namespace engine
