#pragma once
// The state machine an Animator runs, made by code and shared between animators: parameters, layers of
// states that play clips, and transitions between them. Read-only once an animator uses it.
//
//     auto c = std::make_shared<AnimatorController>();
//     c->AddParameter("Run", AnimatorParameterType::Trigger);
//     auto& base = c->AddLayer("Base");
//     base.AddState("Idle", idleClip);
//     base.AddState("Run", runClip);
//     base.AddTransition("Idle", "Run").When("Run").CrossFade(0.1f);
//
// The references the Add functions return stay valid until the next Add to the same list.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationClip;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultValue = 0;  ///< Floats as they are; ints and bools as 0 or 1 and so on.
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

/// One test of a parameter. Triggers and bools use If / IfNot; ints use all but If / IfNot; floats use
/// Greater and Less.
struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;

    int from = kAnyState;  ///< State index in its layer, or kAnyState.
    int to = 0;
    std::vector<AnimatorCondition> conditions;  ///< All must hold.
    /// When set, the transition waits for the source state's normalised time to pass exitTime (in each
    /// pass of a looping state when exitTime < 1). A transition with neither exit time nor conditions
    /// never fires.
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0;                ///< Cross-fade, seconds.
    float offset = 0;                  ///< Normalised time the target state starts at.
    bool canTransitionToSelf = false;  ///< Any-state transitions only: may restart the playing state.

    AnimatorTransition& When(std::string parameter, ConditionMode mode = ConditionMode::If, float threshold = 0);
    AnimatorTransition& ExitTime(float normalizedTime);
    AnimatorTransition& CrossFade(float seconds);
    AnimatorTransition& Offset(float normalizedTime);
    AnimatorTransition& ToSelf(bool allowed = true);
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  ///< May be empty: the state only holds time.
    float speed = 1;                            ///< Multiplies the clip's playback rate.
    std::vector<int> transitions;               ///< Indices into the layer's transitions, in priority order.
};

struct AnimatorLayer {
    std::string name;
    float weight = 1;  ///< Layers above the first override the ones below by this much.
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  ///< Of all states, any-state ones included.
    std::vector<int> anyStateTransitions;         ///< Checked before the current state's own.

    AnimatorState& AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1);
    /// The first state added is the default unless this names another.
    void SetDefaultState(std::string_view name);
    int FindState(std::string_view name) const;  ///< -1 when absent.
    /// Adds a transition; names must be states of this layer (an unknown name logs an error and yields
    /// a transition that never fires).
    AnimatorTransition& AddTransition(std::string_view from, std::string_view to);
    AnimatorTransition& AddAnyStateTransition(std::string_view to);

private:
    AnimatorTransition& Push(int from, int to);
};

class AnimatorController {
public:
    explicit AnimatorController(std::string name = "Controller") : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    AnimatorParameter& AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0);
    AnimatorLayer& AddLayer(std::string name, float weight = 1);

    const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }
    int FindParameter(std::string_view name) const;  ///< -1 when absent.
    const std::vector<AnimatorLayer>& Layers() const { return _layers; }
    AnimatorLayer& Layer(int index) { return _layers.at(index); }
    int FindLayer(std::string_view name) const;

private:
    std::string _name;
    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimatorLayer> _layers;
};

}  // namespace engine
