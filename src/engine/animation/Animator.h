#pragma once
// Plays an AnimatorController on its object: each frame, in the animation phase, it advances every layer,
// takes transitions whose conditions hold, blends the playing clips into the object's transforms and
// float channels, and calls the clips' events on the object's IAnimationEventReceiver components.
//
// A state is sampled at its start time on its first update and advances from the next one, so a state
// entered at normalised time 0.5 first shows exactly its mid pose. Events fire once per pass over their
// time, also when a frame crosses a loop's end. While a cross-fade runs, its layer takes no other
// transition (a trigger set meanwhile waits). A disabled animator starts over in its default states.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class AnimationClip;
class AnimatorController;
struct AnimationEvent;
struct AnimatorCondition;

enum class AnimatorUpdateMode {
    Scaled,    ///< Game time: pauses with the time scale.
    Unscaled,  ///< Real time, for screens that animate while the game is paused.
};

enum class AnimatorCullingMode {
    AlwaysAnimate,
    CullUpdateTransforms,  ///< Off screen: time, transitions and events go on, poses are not written.
    CullCompletely,        ///< Off screen: nothing advances.
};

struct AnimatorStateInfo {
    std::string_view name;  ///< Empty when there is no such state (no controller, or no transition).
    int stateIndex = -1;
    float normalizedTime = 0;  ///< Passes counted: 2.25 is a quarter into the third pass.
    float length = 0;          ///< Seconds of one pass at speed 1.
    float speed = 1;
    bool loop = false;
    bool IsName(std::string_view n) const { return stateIndex >= 0 && name == n; }
};

class Animator final : public Component {
public:
    static constexpr const char* kTypeName = "Animator";

    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Scaled;
    AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;

    /// Replaces the controller: parameters take their defaults and every layer starts in its default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return _controller.get(); }

    // Parameters by name; an unknown name or a type mismatch logs a warning and changes nothing.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    bool GetBool(std::string_view name) const;  ///< Also reads whether a trigger is set.
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;

    /// Jumps to a state at once, from the given normalised time; a cross-fade in progress is dropped.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
    /// Fades from what plays now into a state over `seconds`, starting it at the normalised offset.
    void CrossFade(std::string_view state, float seconds, int layer = 0, float normalizedTime = 0);

    AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;
    AnimatorStateInfo GetNextStateInfo(int layer = 0) const;  ///< The state being faded into.
    bool IsInTransition(int layer = 0) const;
    /// Weight of the state being faded into, 0..1; 0 when no fade runs.
    float TransitionWeight(int layer = 0) const;
    int LayerCount() const;

    /// Resolves the clips' paths again (after the hierarchy below changed) and re-reads rest values.
    void Rebind();
    /// Advances by `seconds` now; the animation phase calls this with the frame's scaled or real delta.
    void Update(float seconds);

    /// Whether an object counts as on screen for culling. By default: a mesh renderer below it lies in the
    /// main camera's view (objects with none, and scenes without a camera, count as seen). Null: always.
    using VisibilityTest = bool (*)(const GameObject& object);
    static void SetVisibilityTest(VisibilityTest test);
    static VisibilityTest DefaultVisibilityTest();

    Animator();
    ~Animator() override;

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

    struct Slot {
        int state = -1;
        float time = 0;      ///< Clip seconds since the state began, speed applied.
        bool fresh = false;  ///< Not sampled yet: the next update samples the start time without advancing.
    };
    struct LayerRun {
        Slot current, next;
        float fadeElapsed = 0, fadeDuration = 0;
    };
    struct Channel;
    struct Target;
    struct PendingEvent {
        const AnimationEvent* event;
        const AnimationClip* clip;
    };

    bool EnsureBound();
    void ResetRuntime();
    int Param(std::string_view name, int typeMask, const char* op) const;
    const AnimationClip* ClipOf(int layer, int state) const;
    float LengthOf(int layer, int state) const;
    float SpeedOf(int layer, int state) const;
    void Enter(int layer, Slot& slot, int state, float normalizedTime);
    void Advance(int layer, Slot& slot, float seconds, float& prev);
    void Gather(const AnimationClip* clip, float from, float to, bool inclusiveFrom);
    bool ConditionsHold(const std::vector<AnimatorCondition>& conditions) const;
    bool TryTransitions(int layer, float prevTime);
    void Sample(int layer, const Slot& slot, std::vector<float>& values, std::vector<uint8_t>& set) const;
    void WritePose();
    void Dispatch();
    AnimatorStateInfo Info(int layer, const Slot& slot) const;

    std::shared_ptr<const AnimatorController> _controller;
    bool _bound = false;         ///< Channels resolved.
    bool _runtimeReady = false;  ///< Parameters and layer states initialised.
    std::vector<float> _params;
    std::vector<LayerRun> _layers;
    std::vector<Channel> _channels;
    std::vector<Target> _targets;
    /// Per layer and state, the channel of each of the clip's bindings (transforms first, then floats).
    std::vector<std::vector<std::vector<int>>> _bindingChannels;
    std::vector<float> _pose, _a, _b;
    std::vector<uint8_t> _poseSet, _aSet, _bSet, _lastSet;  ///< _lastSet: written by the last pose.
    std::vector<PendingEvent> _pending;
    std::vector<std::string> _missingHandlers;  ///< Logged once each.
    bool _updating = false;
};

}  // namespace engine
