/*
 * Plays a controller's layered states on an object and its children. Once a frame the Animation
 * phase updates each enabled animator: every layer moves its time on, may start a transition,
 * samples its clips into flat per-channel arrays and blends them into one pose, which is then
 * written out before the collected events run. Binding comes first and is lazy: it gives each
 * animated value one channel index that all clips share, and the arrays, the targets and the
 * per-state maps rely on those indices. Parameters and states are a separate runtime part that can
 * be reset without binding again.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationEvents.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

// One animated value, shared by every clip that drives it. A transform channel uses target, while
// a float channel uses object and setter.
struct Animator::Channel {
    bool isFloat = false;
    int target = -1;  ///< Index into _targets for a transform channel.
    Ref<GameObject> object;
    const AnimationClip::FloatSetter* setter = nullptr;  ///< Owned by a clip the controller keeps.
    float rest = 0;
};

// Gathers the channels of one transform so that WritePose sets its position, rotation and scale at
// most once each per update.
struct Animator::Target {
    Ref<Transform> transform;
    int channels[9] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};  ///< By TransformChannel.
    Vec3 restEuler{0};
};

namespace {

// Enabled animators in the order they were enabled; null while one is removed during a pass.
std::vector<Animator*> gLive;
// While this is set, OnDisabled blanks its entry in gLive instead of erasing it, so the indices of
// the running loop stay valid.
bool gRunning = false;

/// Whether a box lies at least partly inside the view: not wholly beyond any one clip plane.
bool InView(const Mat4& viewProjection, const render::Bounds& b) {
    // The eight corners come from the bits of i: 5 is binary 101, which gives the signs +1, -1,
    // +1.
    Vec4 corners[8];
    for (int i = 0; i < 8; ++i) {
        const Vec3 sign{i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f};
        corners[i] = viewProjection * Vec4(b.center + b.extents * sign, 1);
    }
    // In clip space a point is inside when each axis lies between -w and w. The box is rejected
    // only if all eight corners are beyond the same plane, so a box outside near a corner of the
    // view may still pass; the test errs towards animating.
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.f, 1.f}) {
            bool allOut = true;
            for (const Vec4& c : corners) allOut = allOut && side * c[axis] > c.w;
            if (allOut) return false;
        }
    return true;
}

/// On screen: a mesh below the object is in the main camera's view. An object with nothing drawn below
/// it, or a scene without a camera, counts as seen.
bool SeenByMainCamera(const GameObject& object) {
    const render::Camera* camera = render::Camera::Main();
    if (!camera) return true;
    const Mat4 viewProjection = camera->ProjectionMatrix() * camera->ViewMatrix();
    bool drawn = false, seen = false;
    object.Visit(
        [&](const GameObject& o) {
            if (seen || !o.ActiveSelf()) return false;
            // Meshes on layers the camera does not draw set neither flag, so an object that has
            // only such meshes counts as seen.
            if (!((camera->cullingMask >> (o.Layer() & 31)) & 1u)) return true;
            for (const auto& c : o.Components()) {
                const auto* r = dynamic_cast<const render::MeshRenderer*>(c.get());
                if (!r || !r->mesh || !r->Enabled()) continue;
                drawn = true;
                if (InView(viewProjection, r->WorldBounds())) seen = true;
            }
            return !seen;
        },
        false);
    return seen || !drawn;
}

// One test serves all animators. Update checks it for null, and a null test turns culling off.
Animator::VisibilityTest gVisible = SeenByMainCamera;

constexpr int kMaxPassesPerUpdate = 1000;  ///< Bounds event scanning for absurd speeds.

// Loops by index and reads the size again each time, because an update may enable another animator
// and make gLive reallocate. One added this way is still updated in the same pass. Blanked entries
// are erased only after the loop.
void RunAnimators(float) {
    gRunning = true;
    for (size_t i = 0; i < gLive.size(); ++i) {
        Animator* a = gLive[i];
        if (!a || a->gameObject().IsDestroyed()) continue;  // doomed: no more callbacks
        const float dt = a->updateMode == AnimatorUpdateMode::Unscaled ? Time::UnscaledDelta() : Time::Delta();
        Engine::GuardCall(a, "Animator", [a, dt] { a->Update(dt); });
    }
    gRunning = false;
    std::erase(gLive, nullptr);
}

// Part of every frame from the start, so an animator enabled during a frame never waits for its system.
[[maybe_unused]] const int kSystem = Engine::AddSystem(Phase::Animation, 0, RunAnimators);

int TypeBit(AnimatorParameterType t) { return 1 << static_cast<int>(t); }
// These masks must equal TypeBit of the matching AnimatorParameterType, so they depend on the
// order of that enum: the type with value 2 gives 1 << 2 = 4, which is kBoolBit.
constexpr int kFloatBit = 1, kIntBit = 2, kBoolBit = 4, kTriggerBit = 8;

// Relies on the enum running through position, rotation and scale in threes: RotationY is 4, so it
// reads element 4 - 3 = 1 of the Euler angles.
float RestValue(const Transform& t, TransformChannel c) {
    const int i = static_cast<int>(c);
    if (i < 3) return t.LocalPosition()[i];
    if (i < 6) return t.LocalEuler()[i - 3];
    return t.LocalScale()[i - 6];
}

}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::SetVisibilityTest(VisibilityTest test) { gVisible = test; }
Animator::VisibilityTest Animator::DefaultVisibilityTest() { return SeenByMainCamera; }

// With a controller already set, the rest values are taken here, before this animator has written
// any pose. Otherwise the first EnsureBound after SetController takes them.
void Animator::OnCreated() { EnsureBound(); }

void Animator::OnEnabled() { gLive.push_back(this); }

void Animator::OnDisabled() {
    auto it = std::find(gLive.begin(), gLive.end(), this);
    if (it != gLive.end()) {
        if (gRunning)
            *it = nullptr;
        else
            gLive.erase(it);
    }
    // _bound stays as it is, so channels and rest values outlive a disable; only parameters,
    // states and fades are lost.
    _runtimeReady = false;  // a re-enabled animator starts over in its default states
}

// Only marks the work as due; the next EnsureBound does it. Rest values are then read from the
// transforms as they stand, so a pose left by the previous controller becomes the new rest pose.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    _bound = false;
    _runtimeReady = false;
}

// Binds before resetting the runtime, and does each only when it is due, so it is cheap to call
// ahead of every operation. Returns false only without a controller.
bool Animator::EnsureBound() {
    if (!_controller) return false;
    if (!_bound) Rebind();
    if (!_runtimeReady) ResetRuntime();
    return true;
}

// Turns the paths in all clips of all layers into channel indices. _bindingChannels[layer][state]
// gets exactly one entry per binding, transform bindings first and float bindings after them,
// because Sample walks the clip in that same order.
void Animator::Rebind() {
    _bound = true;
    _channels.clear();
    _targets.clear();
    _bindingChannels.clear();
    if (!_controller) return;
    std::map<std::string, int> channelByKey;
    std::map<std::string, int> targetByPath;
    const auto& layers = _controller->Layers();
    _bindingChannels.resize(layers.size());
    for (size_t l = 0; l < layers.size(); ++l) {
        _bindingChannels[l].resize(layers[l].states.size());
        for (size_t s = 0; s < layers[l].states.size(); ++s) {
            const AnimationClip* clip = layers[l].states[s].clip.get();
            if (!clip) continue;
            std::vector<int>& map = _bindingChannels[l][s];
            for (const auto& b : clip->TransformBindings()) {
                // The key is the path, a separator and one digit, so PositionY of "arm" ends in
                // '1'. Float keys use another separator, which keeps a float name from meeting a
                // transform channel.
                std::string key = b.path + '\x01' + static_cast<char>('0' + static_cast<int>(b.channel));
                if (auto it = channelByKey.find(key); it != channelByKey.end()) {
                    map.push_back(it->second);
                    continue;
                }
                Transform* t = b.path.empty() ? &transform() : transform().Find(b.path);
                if (!t) {
                    Log::Warn("Animator on {}: clip '{}' animates missing child '{}'", gameObject().Path(),
                              clip->Name(), b.path);
                    // Remembering -1 limits the warning to one per missing channel, however many
                    // clips animate it. The -1 is also pushed to the map, since a skipped entry
                    // would shift every later binding of the clip.
                    channelByKey.emplace(key, -1);
                    map.push_back(-1);
                    continue;
                }
                // The index is the size before the push, so it names the target added just below.
                // A path already known keeps its index and its stored rest angles.
                auto [tt, added] = targetByPath.emplace(b.path, static_cast<int>(_targets.size()));
                if (added) {
                    _targets.push_back({});
                    _targets.back().transform = t;
                    _targets.back().restEuler = t->LocalEuler();
                }
                Channel c;
                c.target = tt->second;
                c.rest = RestValue(*t, b.channel);
                const int index = static_cast<int>(_channels.size());
                _targets[c.target].channels[static_cast<int>(b.channel)] = index;
                _channels.push_back(std::move(c));
                channelByKey.emplace(std::move(key), index);
                map.push_back(index);
            }
            for (const auto& b : clip->FloatBindings()) {
                std::string key = b.path + '\x02' + b.name;
                if (auto it = channelByKey.find(key); it != channelByKey.end()) {
                    map.push_back(it->second);
                    continue;
                }
                Transform* t = b.path.empty() ? &transform() : transform().Find(b.path);
                if (!t || !b.setter) {
                    Log::Warn("Animator on {}: clip '{}' channel '{}' at '{}' has no object or setter",
                              gameObject().Path(), clip->Name(), b.name, b.path);
                    channelByKey.emplace(key, -1);
                    map.push_back(-1);
                    continue;
                }
                Channel c;
                c.isFloat = true;
                c.object = &t->gameObject();
                // Points into the clip's own binding, so the clip must stay alive and its float
                // bindings unchanged while bound. When several clips share a channel, the first
                // one met supplies both the setter and the rest value.
                c.setter = &b.setter;
                c.rest = b.restValue;
                const int index = static_cast<int>(_channels.size());
                _channels.push_back(std::move(c));
                channelByKey.emplace(std::move(key), index);
                map.push_back(index);
            }
        }
    }
    // All value and flag arrays run parallel to _channels. Clearing _lastSet as well keeps
    // WritePose from resetting channels on the strength of flags from an earlier binding.
    const size_t n = _channels.size();
    for (auto* v : {&_pose, &_a, &_b}) v->assign(n, 0.f);
    for (auto* v : {&_poseSet, &_aSet, &_bSet, &_lastSet}) v->assign(n, uint8_t{0});
}

void Animator::ResetRuntime() {
    _runtimeReady = true;
    _params.clear();
    _layers.clear();
    if (!_controller) return;
    // _params follows the order of the controller's parameters, so an index from FindParameter
    // fits both lists. Every type is stored as a float.
    for (const auto& p : _controller->Parameters()) _params.push_back(p.defaultValue);
    _layers.resize(_controller->Layers().size());
    for (size_t l = 0; l < _layers.size(); ++l) {
        const auto& def = _controller->Layers()[l];
        if (def.states.empty()) continue;
        Slot& s = _layers[l].current;
        s.state = std::clamp(def.defaultState, 0, static_cast<int>(def.states.size()) - 1);
        s.time = 0;
        // A fresh slot stays at its start time for its first Advance, so events at exactly that
        // time are not skipped.
        s.fresh = true;
    }
}

int Animator::LayerCount() const { return _controller ? static_cast<int>(_controller->Layers().size()) : 0; }

// ---- parameters ----

int Animator::Param(std::string_view name, int typeMask, const char* op) const {
    // Returns the index into _params, or -1 after a warning when the controller, the name or the
    // type does not fit. The mask lets one caller accept several types.
    if (!_controller) {
        Log::Warn("Animator on {}: {}('{}') without a controller", gameObject().Path(), op, name);
        return -1;
    }
    const int i = _controller->FindParameter(name);
    if (i < 0) {
        Log::Warn("Animator on {}: {}('{}'): no such parameter", gameObject().Path(), op, name);
        return -1;
    }
    if (!(TypeBit(_controller->Parameters()[i].type) & typeMask)) {
        Log::Warn("Animator on {}: {}('{}'): parameter has another type", gameObject().Path(), op, name);
        return -1;
    }
    return i;
}

// Binds first because _params is empty until ResetRuntime has run. The trigger then stays set
// until a transition that tests it fires, ResetTrigger clears it or the runtime is reset.
void Animator::SetTrigger(std::string_view name) {
    EnsureBound();
    if (int i = Param(name, kTriggerBit, "SetTrigger"); i >= 0) _params[i] = 1;
}
void Animator::ResetTrigger(std::string_view name) {
    EnsureBound();
    if (int i = Param(name, kTriggerBit, "ResetTrigger"); i >= 0) _params[i] = 0;
}
void Animator::SetBool(std::string_view name, bool value) {
    EnsureBound();
    if (int i = Param(name, kBoolBit, "SetBool"); i >= 0) _params[i] = value ? 1.f : 0.f;
}
void Animator::SetInteger(std::string_view name, int value) {
    EnsureBound();
    // Integers are kept as floats, which hold whole numbers exactly up to 16,777,216.
    if (int i = Param(name, kIntBit, "SetInteger"); i >= 0) _params[i] = static_cast<float>(value);
}
void Animator::SetFloat(std::string_view name, float value) {
    EnsureBound();
    if (int i = Param(name, kFloatBit, "SetFloat"); i >= 0) _params[i] = value;
}
bool Animator::GetBool(std::string_view name) const {
    // The getters are const and cannot bind, so before the runtime exists they return false or
    // zero without a warning. A trigger still waiting to be used reads as true here.
    const int i = _runtimeReady ? Param(name, kBoolBit | kTriggerBit, "GetBool") : -1;
    return i >= 0 && _params[i] != 0;
}
int Animator::GetInteger(std::string_view name) const {
    const int i = _runtimeReady ? Param(name, kIntBit, "GetInteger") : -1;
    return i >= 0 ? static_cast<int>(_params[i]) : 0;
}
float Animator::GetFloat(std::string_view name) const {
    const int i = _runtimeReady ? Param(name, kFloatBit, "GetFloat") : -1;
    return i >= 0 ? _params[i] : 0.f;
}

// ---- states ----

const AnimationClip* Animator::ClipOf(int layer, int state) const {
    // Only the state is checked for being unset; callers must make sure that a controller is set
    // and the layer is in range.
    if (state < 0) return nullptr;
    return _controller->Layers()[layer].states[state].clip.get();
}
float Animator::LengthOf(int layer, int state) const {
    const AnimationClip* clip = ClipOf(layer, state);
    // A state without a clip counts as one second long, so its normalized time equals its elapsed
    // seconds.
    return clip ? clip->Length() : 1.f;
}
float Animator::SpeedOf(int layer, int state) const {
    // A negative speed becomes 0: slot time never runs backwards, and Gather can rely on a window
    // that does not end before it starts.
    return std::max(0.f, _controller->Layers()[layer].states[state].speed);
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (!EnsureBound() || layer < 0 || layer >= LayerCount()) {
        Log::Warn("Animator on {}: Play('{}') on a missing layer {}", gameObject().Path(), state, layer);
        return;
    }
    const int s = _controller->Layers()[layer].FindState(state);
    if (s < 0) {
        Log::Warn("Animator on {}: Play('{}'): no such state", gameObject().Path(), state);
        return;
    }
    LayerRun& L = _layers[layer];
    // Drops any fade in progress, so the new state shows alone from the next update. Its start
    // time is in seconds: 0.5 of a 2 s clip starts at 1 s.
    L.next = {};
    L.fadeElapsed = L.fadeDuration = 0;
    L.current = {s, normalizedTime * LengthOf(layer, s), true};
}

void Animator::CrossFade(std::string_view state, float seconds, int layer, float normalizedTime) {
    // A fade must have a positive duration, because the blend weight is divided by it.
    if (seconds <= 0) return Play(state, layer, normalizedTime);
    if (!EnsureBound() || layer < 0 || layer >= LayerCount()) {
        Log::Warn("Animator on {}: CrossFade('{}') on a missing layer {}", gameObject().Path(), state, layer);
        return;
    }
    const int s = _controller->Layers()[layer].FindState(state);
    if (s < 0) {
        Log::Warn("Animator on {}: CrossFade('{}'): no such state", gameObject().Path(), state);
        return;
    }
    // With a fade 0.25 s into 0.4 s, 0.5 >= 0.4, so the incoming state becomes the one to fade
    // from. At 0.1 s it would be dropped and the current state kept. The blended mix itself is not
    // stored.
    LayerRun& L = _layers[layer];
    // Fading from a fade: keep whichever side shows more.
    if (L.next.state >= 0 && L.fadeElapsed * 2 >= L.fadeDuration) L.current = L.next;
    L.next = {s, normalizedTime * LengthOf(layer, s), true};
    L.fadeElapsed = 0;
    L.fadeDuration = seconds;
}

AnimatorStateInfo Animator::Info(int layer, const Slot& slot) const {
    AnimatorStateInfo info;
    if (!_controller || layer < 0 || layer >= LayerCount() || slot.state < 0) return info;
    const AnimatorState& st = _controller->Layers()[layer].states[slot.state];
    info.name = st.name;
    info.stateIndex = slot.state;
    info.length = LengthOf(layer, slot.state);
    // Not wrapped, so it also counts passes: 3 s into a looping 2 s clip gives 1.5.
    info.normalizedTime = slot.time / info.length;
    info.speed = st.speed;
    info.loop = st.clip && st.clip->Loop();
    return info;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    if (!_runtimeReady || layer < 0 || layer >= static_cast<int>(_layers.size())) return {};
    return Info(layer, _layers[layer].current);
}
AnimatorStateInfo Animator::GetNextStateInfo(int layer) const {
    if (!_runtimeReady || layer < 0 || layer >= static_cast<int>(_layers.size())) return {};
    return Info(layer, _layers[layer].next);
}
bool Animator::IsInTransition(int layer) const {
    return _runtimeReady && layer >= 0 && layer < static_cast<int>(_layers.size()) && _layers[layer].next.state >= 0;
}
float Animator::TransitionWeight(int layer) const {
    if (!IsInTransition(layer)) return 0;
    const LayerRun& L = _layers[layer];
    // The duration is above zero here, since both places that fill the next slot for a fade set a
    // positive one.
    return std::clamp(L.fadeElapsed / L.fadeDuration, 0.f, 1.f);
}

// ---- the update ----

void Animator::Gather(const AnimationClip* clip, float from, float to, bool inclusiveFrom) {
    if (!clip || clip->Events().empty()) return;
    // The window leaves out its start and includes its end, so an event exactly on the border of
    // two updates fires once. The inclusive form serves a state just entered, whose window is a
    // single point in time.
    auto inWindow = [&](float at) { return (inclusiveFrom ? at >= from : at > from) && at <= to; };
    if (!clip->Loop()) {
        for (const auto& e : clip->Events())
            if (inWindow(e.time)) _pending.push_back({&e, clip});
        return;
    }
    const float length = clip->Length();
    // Starts one pass early and ends one late to allow for rounding; inWindow does the exact
    // choice. With length 2, an event at 0.5 and a window from 3.9 to 4.6, passes 0 to 3 give 0.5,
    // 2.5, 4.5 and 6.5, and only 4.5 fires. Events later than a set length never fire in a looping
    // clip.
    const int k0 = std::max(0, static_cast<int>(std::floor(from / length)) - 1);
    const int k1 = std::min(k0 + kMaxPassesPerUpdate, static_cast<int>(std::floor(to / length)) + 1);
    for (int k = k0; k <= k1; ++k)
        for (const auto& e : clip->Events())
            if (e.time <= length && inWindow(static_cast<float>(k) * length + e.time)) _pending.push_back({&e, clip});
}

// Hands back the time before the step through prev, which TryTransitions needs to see whether an
// exit time was crossed. Slot time is never wrapped here; sampling wraps it.
void Animator::Advance(int layer, Slot& slot, float seconds, float& prev) {
    prev = slot.time;
    if (slot.state < 0) return;
    const AnimationClip* clip = ClipOf(layer, slot.state);
    if (slot.fresh) {
        slot.fresh = false;
        Gather(clip, slot.time, slot.time, true);
        return;
    }
    slot.time += seconds * SpeedOf(layer, slot.state);
    Gather(clip, prev, slot.time, false);
}

// Unlike Play, this collects the events at the start time at once and leaves the slot not fresh,
// so the next update already moves it on.
void Animator::Enter(int layer, Slot& slot, int state, float normalizedTime) {
    slot = {state, normalizedTime * LengthOf(layer, state), false};
    Gather(ClipOf(layer, state), slot.time, slot.time, true);
}

// All conditions must hold and an empty list holds, which is how a transition with only an exit
// time passes. An unknown parameter makes the test fail.
bool Animator::ConditionsHold(const std::vector<AnimatorCondition>& conditions) const {
    for (const auto& c : conditions) {
        const int i = _controller->FindParameter(c.parameter);
        if (i < 0) return false;
        const float v = _params[i];
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If:
                ok = v != 0;
                break;
            case ConditionMode::IfNot:
                ok = v == 0;
                break;
            case ConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case ConditionMode::Less:
                ok = v < c.threshold;
                break;
            case ConditionMode::Equals:
                ok = v == c.threshold;
                break;
            case ConditionMode::NotEqual:
                ok = v != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Starts at most one transition. Update calls it only when no fade was running on the layer, so
// transitions from the controller do not interrupt one another.
bool Animator::TryTransitions(int layer, float prevTime) {
    const AnimatorLayer& def = _controller->Layers()[layer];
    LayerRun& L = _layers[layer];
    if (L.current.state < 0) return false;
    const float length = LengthOf(layer, L.current.state);
    const AnimationClip* clip = ClipOf(layer, L.current.state);
    const float prevN = prevTime / length, curN = L.current.time / length;

    auto exitReached = [&](float exit) {
        if (!clip || !clip->Loop() || exit >= 1) return curN >= exit;
        // In a looping clip the exit time comes round once per pass. With exit 0.75 and a step
        // from 1.7 to 1.8, k is 1 and 1.75 <= 1.8 fires. From 1.8 to 1.9, k is 2 and 2.75 is not
        // reached, so conditions met too late wait for the next pass.
        const float k = std::max(0.f, std::floor(prevN - exit) + 1);  // first pass whose exit lies after prevN
        return k + exit <= curN;
    };
    auto fires = [&](const AnimatorTransition& t) {
        // A transition with neither an exit time nor a condition never fires; otherwise it would
        // leave its state at once.
        if (t.to < 0 || (!t.hasExitTime && t.conditions.empty())) return false;
        if (t.from == AnimatorTransition::kAnyState && t.to == L.current.state && !t.canTransitionToSelf) return false;
        if (t.from == AnimatorTransition::kAnyState && t.to == L.next.state) return false;
        if (t.hasExitTime && !exitReached(t.exitTime)) return false;
        return ConditionsHold(t.conditions);
    };

    const AnimatorTransition* chosen = nullptr;
    // Any-state transitions go before the state's own, and within each list the first that fires
    // wins, so list order is priority.
    for (int i : def.anyStateTransitions)
        if (fires(def.transitions[i])) {
            chosen = &def.transitions[i];
            break;
        }
    if (!chosen)
        for (int i : def.states[L.current.state].transitions)
            if (fires(def.transitions[i])) {
                chosen = &def.transitions[i];
                break;
            }
    if (!chosen) return false;

    // Clears only the triggers the chosen transition tests. Parameters are shared by the layers,
    // so a trigger used up on layer 0 is already off when layer 1 is tried in the same update.
    for (const auto& c : chosen->conditions) {
        const int i = _controller->FindParameter(c.parameter);
        if (i >= 0 && _controller->Parameters()[i].type == AnimatorParameterType::Trigger) _params[i] = 0;
    }
    if (chosen->duration <= 0) {
        Enter(layer, L.current, chosen->to, chosen->offset);
    } else {
        Enter(layer, L.next, chosen->to, chosen->offset);
        L.fadeElapsed = 0;
        L.fadeDuration = chosen->duration;
    }
    return true;
}

void Animator::Sample(int layer, const Slot& slot, std::vector<float>& values, std::vector<uint8_t>& set) const {
    const AnimationClip* clip = ClipOf(layer, slot.state);
    if (!clip) return;
    // Entry i of the map belongs to the i-th binding, so i must advance even for a channel of -1.
    // Channels this clip does not animate keep their cleared flag, which tells the blend to use
    // something else.
    const std::vector<int>& map = _bindingChannels[layer][slot.state];
    const float t = clip->LocalTime(slot.time);
    size_t i = 0;
    for (const auto& b : clip->TransformBindings()) {
        if (int c = map[i++]; c >= 0) values[c] = b.curve.Evaluate(t), set[c] = 1;
    }
    for (const auto& b : clip->FloatBindings()) {
        if (int c = map[i++]; c >= 0) values[c] = b.curve.Evaluate(t), set[c] = 1;
    }
}

void Animator::Update(float seconds) {
    // The flag turns away a nested call, such as an event handler updating its own animator, which
    // would overwrite the pose and event lists in use.
    if (_updating || !EnsureBound()) return;
    const bool culled = cullingMode != AnimatorCullingMode::AlwaysAnimate && gVisible && !gVisible(gameObject());
    // CullCompletely freezes time and events as well. Any other culling mode goes on below with
    // time, transitions and events, and skips only sampling and writing.
    if (culled && cullingMode == AnimatorCullingMode::CullCompletely) return;
    const std::shared_ptr<const AnimatorController> keep = _controller;  // handlers may swap it
    _updating = true;
    std::fill(_poseSet.begin(), _poseSet.end(), uint8_t{0});
    const size_t n = _channels.size();

    for (int l = 0; l < static_cast<int>(_layers.size()); ++l) {
        LayerRun& L = _layers[l];
        float prev = 0, prevNext = 0;
        Advance(l, L.current, seconds, prev);
        // During a fade both states move on and no transition is tried, not even in the update
        // that ends the fade. The incoming state keeps its time when it becomes current, so its
        // clip does not restart.
        if (L.next.state >= 0) {
            Advance(l, L.next, seconds, prevNext);
            L.fadeElapsed += seconds;
            if (L.fadeElapsed >= L.fadeDuration) {
                L.current = L.next;
                L.next = {};
                L.fadeElapsed = L.fadeDuration = 0;
            }
        } else {
            TryTransitions(l, prev);
        }
        if (culled || L.current.state < 0) continue;

        std::fill(_aSet.begin(), _aSet.end(), uint8_t{0});
        Sample(l, L.current, _a, _aSet);
        if (L.next.state >= 0) {
            std::fill(_bSet.begin(), _bSet.end(), uint8_t{0});
            Sample(l, L.next, _b, _bSet);
            const float w = std::clamp(L.fadeElapsed / L.fadeDuration, 0.f, 1.f);
            // A channel that only one side animates blends against its rest value: from 4 towards
            // a rest of 2 at weight 0.25 gives 3.5.
            for (size_t c = 0; c < n; ++c) {
                if (!_aSet[c] && !_bSet[c]) continue;
                const float a = _aSet[c] ? _a[c] : _channels[c].rest;
                const float b = _bSet[c] ? _b[c] : _channels[c].rest;
                _a[c] = a + (b - a) * w;
                _aSet[c] = 1;
            }
        }
        // Layer 0 always counts in full, whatever weight it has. A higher layer is laid over the
        // result so far, only on channels it animates: 20 over 10 at weight 0.5 gives 15.
        const float weight = l == 0 ? 1.f : std::clamp(keep->Layers()[l].weight, 0.f, 1.f);
        for (size_t c = 0; c < n; ++c) {
            if (!_aSet[c]) continue;
            const float base = _poseSet[c] ? _pose[c] : _channels[c].rest;
            _pose[c] = weight >= 1 ? _a[c] : base + (_a[c] - base) * weight;
            _poseSet[c] = 1;
        }
    }
    // No layer was sampled while culled, so writing now would take every channel for abandoned and
    // put it back to rest.
    if (!culled) WritePose();
    // Events come last, so handlers find the new pose in place and may call Play or SetController
    // without changing _layers under the loop above.
    Dispatch();
    _updating = false;
}

void Animator::WritePose() {
    // A channel that no playing state animates any more goes back to its rest value, once.
    for (size_t c = 0; c < _channels.size(); ++c) {
        const uint8_t animated = _poseSet[c];
        if (!animated && _lastSet[c]) _pose[c] = _channels[c].rest, _poseSet[c] = 1;
        // Stores the flag from before the rest value was added. The next update therefore finds
        // the channel idle and leaves it alone, and other code can then change it.
        _lastSet[c] = animated;
    }
    for (size_t c = 0; c < _channels.size(); ++c) {
        const Channel& ch = _channels[c];
        if (!ch.isFloat || !_poseSet[c]) continue;
        if (GameObject* o = ch.object.Get()) (*ch.setter)(*o, _pose[c]);
    }
    for (const Target& t : _targets) {
        Transform* tr = t.transform.Get();
        if (!tr) continue;
        // Axes without a curve keep their current position and scale, but take their rotation from
        // the angles stored at binding. While one rotation axis is animated, turns made by other
        // code on the remaining axes are overwritten.
        Vec3 p = tr->LocalPosition(), e = t.restEuler, s = tr->LocalScale();
        bool pos = false, rot = false, scale = false;
        for (int i = 0; i < 9; ++i) {
            const int c = t.channels[i];
            if (c < 0 || !_poseSet[c]) continue;
            if (i < 3)
                p[i] = _pose[c], pos = true;
            else if (i < 6)
                e[i - 3] = _pose[c], rot = true;
            else
                s[i - 6] = _pose[c], scale = true;
        }
        // A property with no animated axis is not written at all, which leaves it to other code.
        if (pos) tr->SetLocalPosition(p);
        if (rot) tr->SetLocalEuler(e);
        if (scale) tr->SetLocalScale(s);
    }
}

void Animator::Dispatch() {
    if (_pending.empty()) return;
    const std::vector<IAnimationEventReceiver*> receivers = gameObject().GetComponents<IAnimationEventReceiver>();
    for (size_t i = 0; i < _pending.size(); ++i) {
        if (gameObject().IsDestroyed()) break;  // a handler destroyed the object: no more callbacks
        const AnimationEvent& e = *_pending[i].event;
        bool handled = false;
        // Every receiver is offered the event, even after one has handled it, so several
        // components can react to the same name.
        for (IAnimationEventReceiver* r : receivers)
            Engine::GuardCall(dynamic_cast<const Component*>(r), "animation event",
                              [&] { handled |= r->OnAnimationEvent(e); });
        if (!handled &&
            std::find(_missingHandlers.begin(), _missingHandlers.end(), e.function) == _missingHandlers.end()) {
            // Remembering the name limits the error to one per handler name on this animator,
            // instead of one on every pass of a loop.
            _missingHandlers.push_back(e.function);
            Log::Error("Animator on {}: clip '{}' calls '{}', which no component here handles", gameObject().Path(),
                       _pending[i].clip->Name(), e.function);
        }
    }
    // Also drops the events left over when the loop stopped early. The entries point into clips,
    // so they must not outlast the update that keeps the controller alive.
    _pending.clear();
}

}  // namespace engine
