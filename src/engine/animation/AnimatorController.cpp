/*
 * Builds the data that animators play: states, transitions and parameters are stored in vectors,
 * and transitions refer to states by index. Each transition is stored once in its layer, while the
 * index lists of the states and of the layer decide where it is considered and in what order.
 * Names are looked up at the moment of the call, so states must be added before the transitions or
 * the default that name them. The transition setters return the transition itself, so calls can be
 * chained.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/animation/AnimationClip.h"
#include "engine/core/Log.h"

namespace engine {

AnimatorTransition& AnimatorTransition::When(std::string parameter, ConditionMode mode, float threshold) {
    // Calls add up, so two When calls give two conditions. The parameter name is stored unchecked
    // and may be added to the controller later.
    conditions.push_back({std::move(parameter), mode, threshold});
    return *this;
}
AnimatorTransition& AnimatorTransition::ExitTime(float normalizedTime) {
    hasExitTime = true;
    exitTime = normalizedTime;
    return *this;
}
AnimatorTransition& AnimatorTransition::CrossFade(float seconds) {
    duration = seconds;
    return *this;
}
AnimatorTransition& AnimatorTransition::Offset(float normalizedTime) {
    offset = normalizedTime;
    return *this;
}
AnimatorTransition& AnimatorTransition::ToSelf(bool allowed) {
    canTransitionToSelf = allowed;
    return *this;
}

AnimatorState& AnimatorLayer::AddState(std::string stateName, std::shared_ptr<const AnimationClip> clip, float speed) {
    states.push_back({std::move(stateName), std::move(clip), speed, {}});
    return states.back();
}

void AnimatorLayer::SetDefaultState(std::string_view stateName) {
    int i = FindState(stateName);
    // An unknown name leaves the earlier default in place.
    if (i < 0)
        Log::Error("Animator layer '{}' has no state '{}' to start in", name, stateName);
    else
        defaultState = i;
}

int AnimatorLayer::FindState(std::string_view stateName) const {
    // Searches in the order of adding, so the first of two states with the same name wins.
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

AnimatorTransition& AnimatorLayer::Push(int from, int to) {
    transitions.push_back({});
    AnimatorTransition& t = transitions.back();
    t.from = from;
    t.to = to;
    // Registered by index, as growth of the vector would invalidate pointers. The first transition
    // of a layer gets 0, the next 1, and this order becomes the priority.
    const int index = static_cast<int>(transitions.size()) - 1;
    if (to < 0) return t;  // dangling: never registered, so it never fires
    if (from == AnimatorTransition::kAnyState)
        anyStateTransitions.push_back(index);
    else
        states[from].transitions.push_back(index);
    return t;
}

AnimatorTransition& AnimatorLayer::AddTransition(std::string_view from, std::string_view to) {
    int f = FindState(from), t = FindState(to);
    if (f < 0 || t < 0) {
        Log::Error("Animator layer '{}': transition {} -> {} names a missing state", name, from, to);
        // Still returns a real element, so chained setters have something to write to. The 0 is
        // never used as a state index, because a negative target returns first.
        return Push(0, -1);
    }
    return Push(f, t);
}

AnimatorTransition& AnimatorLayer::AddAnyStateTransition(std::string_view to) {
    int t = FindState(to);
    if (t < 0) Log::Error("Animator layer '{}': any-state transition to missing state '{}'", name, to);
    return Push(AnimatorTransition::kAnyState, t);
}

AnimatorParameter& AnimatorController::AddParameter(std::string paramName, AnimatorParameterType type,
                                                    float defaultValue) {
    _parameters.push_back({std::move(paramName), type, defaultValue});
    return _parameters.back();
}

AnimatorLayer& AnimatorController::AddLayer(std::string layerName, float weight) {
    _layers.push_back({});
    _layers.back().name = std::move(layerName);
    _layers.back().weight = weight;
    return _layers.back();
}

int AnimatorController::FindParameter(std::string_view paramName) const {
    for (size_t i = 0; i < _parameters.size(); ++i)
        if (_parameters[i].name == paramName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindLayer(std::string_view layerName) const {
    for (size_t i = 0; i < _layers.size(); ++i)
        if (_layers[i].name == layerName) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
