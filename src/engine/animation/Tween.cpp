/*
 * Runs time-based changes of values on engine objects, kept in one global list that is stepped
 * once per frame in the animation phase. Every kind of tween is reduced to a getter and a setter
 * on Vec4, so one stepping routine serves them all. A Tween handle holds just an id, which is
 * looked up on each call, so a handle to a finished tween does nothing. Ended tweens are first
 * marked dead and erased later, because callbacks may change the list while it is being walked.
 */
#include "engine/animation/Tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

struct TweenData {
    uint64_t id = 0;
    Ref<Component> owner;
    Handle target, targetObject;  ///< The target and, when it is a component, its game object.
    Tween::Getter get;
    Tween::Setter set;
    Vec4 from{0}, to{0};
    bool fixedFrom = false;  ///< Value tweens know their start; the others read it when they start.
    float duration = 0, delay = 0, elapsed = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool realTime = false, started = false, dead = false;
    int64_t createdFrame = 0;
    Callback<> onComplete;
};

// Live tweens in creation order (ids ascending); dead ones are dropped after each pass.
std::vector<TweenData> gTweens;
// Empties the list but leaves gNextId running, so a handle from before the reset can't match a
// newer tween.
[[maybe_unused]] static const bool reset33 =
    engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { gTweens.clear(); });
uint64_t gNextId = 1;
bool gRunning = false;

// The binary search needs ascending ids: new tweens are appended with a growing id, and erasing
// keeps the order. A dead tween counts as absent even while it is still in the list.
TweenData* Find(uint64_t id) {
    auto it =
        std::lower_bound(gTweens.begin(), gTweens.end(), id, [](const TweenData& t, uint64_t i) { return t.id < i; });
    return it != gTweens.end() && it->id == id && !it->dead ? &*it : nullptr;
}

Object* TargetOf(const TweenData& t) { return Object::Resolve(t.target); }

void Write(TweenData& t, const Vec4& v) {
    if (Object* o = TargetOf(t)) t.set(*o, v);
}

/// Where the last pass ends: the end value, or the start value after an even count of yoyo passes.
Vec4 FinalValue(const TweenData& t) {
    return t.loopType == LoopType::Yoyo && t.loops > 0 && t.loops % 2 == 0 ? t.from : t.to;
}

// Reads the start value when the delay is over, not at creation, so a tween queued behind another
// starts from where that one left the target.
void Begin(TweenData& t) {
    if (t.started) return;
    t.started = true;
    if (!t.fixedFrom)
        if (Object* o = TargetOf(t)) t.from = t.get(*o);
}

/// Lands on the end value and runs the callback (which may start or kill tweens: index i is reread).
void Complete(size_t i) {
    // A tween killed with completion may not have started yet. Its start value is needed all the
    // same when an even yoyo count, such as 2, ends there.
    Begin(gTweens[i]);
    Write(gTweens[i], FinalValue(gTweens[i]));
    // Marked before the callback runs, so inside it the tween is already inactive and killing it
    // again does nothing.
    gTweens[i].dead = true;
    // Copied out because a tween started by the callback may reallocate the list and move the
    // stored one.
    Callback<> done = gTweens[i].onComplete;
    if (done) Engine::GuardCall(gTweens[i].owner.Get(), "tween completion", [&done] { done(); });
}

// Advances one tween by a frame. When the owner is gone or inactive, or the target is gone, the
// tween ends for good without its completion callback, and enabling the owner again doesn't resume
// it.
void Step(size_t i) {
    TweenData& t = gTweens[i];
    Component* owner = t.owner.Get();
    auto* targetObject = static_cast<GameObject*>(Object::Resolve(t.targetObject));
    // Destroy is deferred, but a doomed object gets no more updates.
    if (!owner || !owner->IsActiveAndEnabled() || owner->gameObject().IsDestroyed() || !TargetOf(t) ||
        (targetObject && targetObject->IsDestroyed())) {
        t.dead = true;
        return;
    }
    // No time passes in the frame of creation, so without a delay the first update shows the start
    // value.
    float dt = t.createdFrame == Time::FrameCount() ? 0.f : (t.realTime ? Time::UnscaledDelta() : Time::Delta());
    if (t.delay > 0) {
        // Time left over from the delay goes into the tween: with 0.3 s of delay and a 0.5 s
        // frame, 0.2 s is played at once.
        const float used = std::min(t.delay, dt);
        t.delay -= used;
        dt -= used;
        if (t.delay > 0) return;
    }
    Begin(t);
    t.elapsed += dt;
    // Must come before the division. A zero duration completes even when the loop count is
    // endless.
    if (t.duration <= 0) return Complete(i);
    const float passes = t.elapsed / t.duration;
    // Endless tweens have loops at -1 and skip this test.
    if (t.loops >= 0 && passes >= static_cast<float>(std::max(t.loops, 1))) return Complete(i);
    const float pass = std::floor(passes);
    float p = passes - pass;
    // Odd passes run backwards: 2.5 s into a 2 s tween gives 1.25 passes, so pass 1 at 0.25,
    // mirrored to 0.75. Easing is applied after the mirroring, so the way back retraces the same
    // curve.
    if (t.loopType == LoopType::Yoyo && static_cast<int64_t>(pass) % 2 == 1) p = 1 - p;
    const float k = ApplyEase(t.ease, p);
    Vec4 v = t.from + (t.to - t.from) * k;
    Write(t, v);
}

void RunTweens(float) {
    gRunning = true;
    // The size is read again each round, so tweens appended by callbacks are stepped in this same
    // pass. Nothing is erased until the loop ends, which keeps the indices valid.
    for (size_t i = 0; i < gTweens.size(); ++i) {
        if (gTweens[i].dead) continue;
        Engine::GuardCall(gTweens[i].owner.Get(), "tween", [i] { Step(i); });
    }
    gRunning = false;
    std::erase_if(gTweens, [](const TweenData& t) { return t.dead; });
}

// Part of every frame from the start, so a tween made during a frame is updated in that frame.
[[maybe_unused]] const int kSystem = Engine::AddSystem(Phase::Animation, 100, RunTweens);

}  // namespace

Tween Tween::Custom(Component& owner, Object& target, Getter get, Setter set, Vec4 to, float duration) {
    TweenData t;
    t.id = gNextId++;
    t.owner = &owner;
    t.target = target.GetHandle();
    // Remembers the game object too, so KillTarget on it also finds tweens of its components.
    if (auto* c = dynamic_cast<Component*>(&target)) t.targetObject = c->gameObject().GetHandle();
    t.get = std::move(get);
    t.set = std::move(set);
    t.to = to;
    t.duration = std::max(0.f, duration);
    t.createdFrame = Time::FrameCount();
    gTweens.push_back(std::move(t));
    return Tween(gTweens.back().id);
}

Tween Tween::Move(Component& owner, Transform& target, Vec3 to, float duration) {
    return Custom(
        owner, target,
        [](Object& o) {
            return Vec4{static_cast<Transform&>(o).Position(), 0};
        },
        [](Object& o, const Vec4& v) { static_cast<Transform&>(o).SetPosition(Vec3{v}); }, Vec4{to, 0}, duration);
}

Tween Tween::MoveLocal(Component& owner, Transform& target, Vec3 to, float duration) {
    return Custom(
        owner, target,
        [](Object& o) {
            return Vec4{static_cast<Transform&>(o).LocalPosition(), 0};
        },
        [](Object& o, const Vec4& v) { static_cast<Transform&>(o).SetLocalPosition(Vec3{v}); }, Vec4{to, 0}, duration);
}

Tween Tween::Scale(Component& owner, Transform& target, Vec3 to, float duration) {
    return Custom(
        owner, target,
        [](Object& o) {
            return Vec4{static_cast<Transform&>(o).LocalScale(), 0};
        },
        [](Object& o, const Vec4& v) { static_cast<Transform&>(o).SetLocalScale(Vec3{v}); }, Vec4{to, 0}, duration);
}

Tween Tween::Value(Component& owner, float from, float to, float duration, Callback<float> onValue) {
    // The owner doubles as the target, so KillTarget on the owner or its game object ends this
    // tween as well. The getter is a placeholder that fixedFrom keeps from being called.
    Tween h = Custom(
        owner, owner, [](Object&) { return Vec4{0}; },
        [onValue = std::move(onValue)](Object&, const Vec4& v) { onValue(v.x); }, Vec4{to}, duration);
    TweenData* t = Find(h._id);
    t->from = Vec4{from};
    t->fixedFrom = true;
    return h;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenData* t = Find(_id)) t->ease = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    // Ignored once the tween has started.
    if (TweenData* t = Find(_id); t && !t->started) t->delay = std::max(0.f, seconds);
    return *this;
}
Tween& Tween::SetLoops(int count, LoopType type) {
    if (TweenData* t = Find(_id)) {
        // Any negative count means endless and is stored as -1; 0 is raised to one pass.
        t->loops = count < 0 ? -1 : std::max(count, 1);
        t->loopType = type;
    }
    return *this;
}
Tween& Tween::SetRealTime(bool real) {
    if (TweenData* t = Find(_id)) t->realTime = real;
    return *this;
}
Tween& Tween::OnComplete(Callback<> callback) {
    if (TweenData* t = Find(_id)) t->onComplete = std::move(callback);
    return *this;
}

bool Tween::IsActive() const { return Find(_id) != nullptr; }

void Tween::Kill(bool complete) {
    TweenData* t = Find(_id);
    if (!t) return;
    if (complete)
        Complete(static_cast<size_t>(t - gTweens.data()));
    else
        t->dead = true;
    // During a pass the erasing is left to RunTweens, whose loop still relies on the indices.
    if (!gRunning) std::erase_if(gTweens, [](const TweenData& d) { return d.dead; });
}

int Tween::KillTarget(const Object& target, bool complete) {
    const Handle h = target.GetHandle();
    int killed = 0;
    for (size_t i = 0; i < gTweens.size(); ++i) {
        TweenData& t = gTweens[i];
        // Dead entries can linger during a pass and must not be counted or completed twice.
        if (t.dead || (t.target != h && t.targetObject != h)) continue;
        ++killed;
        if (complete)
            Complete(i);
        else
            t.dead = true;
    }
    if (!gRunning) std::erase_if(gTweens, [](const TweenData& d) { return d.dead; });
    return killed;
}

int Tween::ActiveCount() {
    return static_cast<int>(std::count_if(gTweens.begin(), gTweens.end(), [](const TweenData& t) { return !t.dead; }));
}

}  // namespace engine
