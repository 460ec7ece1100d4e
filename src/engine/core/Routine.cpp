#include "engine/core/Routine.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/CoreInternal.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

using detail::WaitKind;

struct Record {
    Routine::Handle frame;
    Component* owner = nullptr;
    Handle ownerHandle;
    uint64_t parent = 0;  ///< The routine that awaits this one as its child, if any.
    int children = 0;     ///< Routines not yet freed whose parent this one is.
    bool stopped = false;
    bool parked = false;
    WaitKind kind = WaitKind::NextFrame;
    int64_t parkFrame = 0;
    double wake = 0;
    std::function<bool()> condition;
    uint64_t waitingOn = 0;
};

struct Scheduler {
    std::map<uint64_t, Record> records;  ///< By id, which is start order.
    uint64_t nextId = 1;
    std::vector<uint64_t> running;  ///< Routines whose code is on the stack, innermost last.
    std::vector<uint64_t> framePass, endOfFrame, physics, routineWaits, ready;
    std::vector<uint64_t> scratch;
};

Scheduler& sched() {
    static Scheduler& s = *[] {
        auto* x = new Scheduler;  // never freed, like the object table
        for (auto* v :
             {&x->running, &x->framePass, &x->endOfFrame, &x->physics, &x->routineWaits, &x->ready, &x->scratch})
            v->reserve(256);
        return x;
    }();
    return s;
}

Record* Find(uint64_t id) {
    auto& r = sched().records;
    auto it = r.find(id);
    return it == r.end() ? nullptr : &it->second;
}

bool IsRunning(uint64_t id) {
    const auto& run = sched().running;
    return std::find(run.begin(), run.end(), id) != run.end();
}

void Resume(uint64_t id);
void Stop(uint64_t id);

// Frees an ended or stopped routine that is not on the stack, and readies whatever waited for it.
void Finish(uint64_t id) {
    Scheduler& s = sched();
    auto it = s.records.find(id);
    if (it == s.records.end()) return;
    Routine::Handle frame = it->second.frame;
    Component* owner = it->second.owner;
    Handle ownerHandle = it->second.ownerHandle;
    const uint64_t parent = it->second.parent;
    s.records.erase(it);
    if (Record* p = parent ? Find(parent) : nullptr) --p->children;
    if (Object::Resolve(ownerHandle) == owner) --ComponentAccess::Routines(*owner);
    for (uint64_t w : s.routineWaits) {
        Record* r = Find(w);
        if (r && r->parked && r->kind == WaitKind::Routine && r->waitingOn == id) {
            r->parked = false;
            s.ready.push_back(w);
        }
    }
    std::erase_if(s.routineWaits, [](uint64_t w) {
        Record* r = Find(w);
        return !r || !r->parked;
    });
    // Destroying the frame runs its locals' destructors, which may call back into the scheduler.
    if (frame) frame.destroy();
}

void DrainReady() {
    Scheduler& s = sched();
    while (!s.ready.empty()) {
        uint64_t id = s.ready.front();
        s.ready.erase(s.ready.begin());
        Record* r = Find(id);
        if (r && !r->stopped && !r->parked) Resume(id);
    }
}

void Resume(uint64_t id) {
    Scheduler& s = sched();
    Record* r = Find(id);
    if (!r || r->stopped) return;
    s.running.push_back(id);
    r->frame.resume();
    s.running.pop_back();
    r = Find(id);  // records are stable in a map, but re-find: the routine may have been erased
    // Ended, or stopped while it ran (it did not park): free it now that it is off the stack.
    if (r && (r->frame.done() || !r->parked)) Finish(id);
    if (s.running.empty()) DrainReady();
}

void Stop(uint64_t id) {
    Scheduler& s = sched();
    Record* r = Find(id);
    if (!r || r->stopped) return;
    r->stopped = true;
    r->parked = false;
    // A child started by awaiting ends with its parent. Most have none: a crowd stopping hundreds of
    // routines at once would otherwise walk every record for each.
    if (r->children > 0) {
        std::vector<uint64_t> children;
        for (auto& [cid, rec] : s.records)
            if (rec.parent == id && !rec.stopped) children.push_back(cid);
        for (uint64_t c : children) Stop(c);
    }
    // A frame on the stack ends at its next suspension (Resume finishes it then).
    if (!IsRunning(id)) Finish(id);
}

uint64_t Start(Routine::Handle frame, Component* owner, uint64_t parent) {
    Scheduler& s = sched();
    uint64_t id = s.nextId++;
    frame.promise().id = id;
    Record& r = s.records[id];
    r.frame = frame;
    r.owner = owner;
    r.ownerHandle = owner ? owner->GetHandle() : Handle{};
    r.parent = parent;
    if (Record* p = parent ? Find(parent) : nullptr) ++p->children;
    if (owner) ++ComponentAccess::Routines(*owner);
    Resume(id);
    return id;
}

bool Due(uint64_t id, const Record& r) {
    int64_t frame = Time::FrameCount();
    switch (r.kind) {
        case WaitKind::NextFrame:
            return r.parkFrame < frame;
        case WaitKind::ScaledSeconds:
            return Time::Now() >= r.wake;
        case WaitKind::RealSeconds:
            return Time::RealNow() >= r.wake;
        case WaitKind::Condition: {
            if (r.parkFrame >= frame) return false;
            bool met = false, failed = true;
            detail::Call(r.owner, "routine condition", [&] {
                met = r.condition();
                failed = false;
            });
            if (failed) Stop(id);
            return met;
        }
        default:
            return true;
    }
}

}  // namespace

bool RoutineHandle::Running() const {
    const Record* r = Find(id);
    return r && !r->stopped;
}

void Routine::promise_type::unhandled_exception() {
    const Record* r = Find(id);
    const Component* owner = r && Object::Resolve(r->ownerHandle) == r->owner ? r->owner : nullptr;
    detail::ReportFailure("routine", owner);
}

bool Routine::await_suspend(Handle awaiting) {
    Handle child = Release();
    if (!child) return false;
    uint64_t parentId = awaiting.promise().id;
    Record* parent = Find(parentId);
    if (!parent || parent->stopped) {
        child.destroy();
        return true;  // the parent is ending: suspend so that the scheduler frees it
    }
    Component* owner = parent->owner;
    uint64_t childId = Start(child, owner, parentId);
    parent = Find(parentId);
    if (!parent || parent->stopped) return true;
    if (!Find(childId)) return false;  // the child ended without waiting: go on at once
    parent->parked = true;
    parent->kind = WaitKind::Routine;
    parent->waitingOn = childId;
    parent->parkFrame = Time::FrameCount();
    sched().routineWaits.push_back(parentId);
    return true;
}

namespace detail {

void Park(Routine::Handle h, WaitKind kind, double value, std::function<bool()> condition, uint64_t other) {
    Scheduler& s = sched();
    uint64_t id = h.promise().id;
    Record* r = Find(id);
    if (!r) {
        Log::Error("a routine waited without having been started");
        return;
    }
    if (r->stopped) return;  // not parked: Resume frees it when control comes back
    if (kind == WaitKind::ScaledSeconds && value <= 0) kind = WaitKind::NextFrame;
    r->kind = kind;
    r->parked = true;
    r->parkFrame = Time::FrameCount();
    switch (kind) {
        case WaitKind::ScaledSeconds:
            r->wake = Time::Now() + value;
            break;
        case WaitKind::RealSeconds:
            r->wake = Time::RealNow() + value;
            break;
        case WaitKind::Condition:
            r->condition = std::move(condition);
            break;
        case WaitKind::Routine:
            r->waitingOn = other;
            break;
        default:
            break;
    }
    switch (kind) {
        case WaitKind::EndOfFrame:
            s.endOfFrame.push_back(id);
            break;
        case WaitKind::PhysicsStep:
            s.physics.push_back(id);
            break;
        case WaitKind::Routine:
            if (Find(other))
                s.routineWaits.push_back(id);
            else {
                r->parked = false;  // already over: ready at once
                s.ready.push_back(id);
            }
            break;
        default:
            s.framePass.push_back(id);
            break;
    }
}

void RunRoutines(RoutinePass pass) {
    Scheduler& s = sched();
    std::vector<uint64_t>& list = pass == RoutinePass::Physics ? s.physics
                                  : pass == RoutinePass::Frame ? s.framePass
                                                               : s.endOfFrame;
    // Routines that park again during this pass go to the emptied list and wait for the next one.
    s.scratch.clear();
    s.scratch.swap(list);
    for (size_t i = 0; i < s.scratch.size(); ++i) {
        uint64_t id = s.scratch[i];
        Record* r = Find(id);
        if (!r || r->stopped || !r->parked) continue;
        if (pass == RoutinePass::Frame && !Due(id, *r)) {
            list.push_back(id);
            continue;
        }
        r = Find(id);
        if (!r || r->stopped || !r->parked) continue;
        r->parked = false;
        r->condition = nullptr;
        Resume(id);
    }
    s.scratch.clear();
    DrainReady();
}

void StopRoutinesOf(Component& c) {
    Scheduler& s = sched();
    if (!ComponentAccess::Routines(c)) return;
    std::vector<uint64_t> ids;
    for (auto& [id, r] : s.records)
        if (r.owner == &c && r.ownerHandle == c.GetHandle() && !r.stopped) ids.push_back(id);
    for (uint64_t id : ids) Stop(id);
}

void ShutdownRoutines() {
    Scheduler& s = sched();
    std::vector<uint64_t> ids;
    for (auto& [id, r] : s.records) ids.push_back(id);
    for (uint64_t id : ids) Stop(id);
    for (auto* v : {&s.framePass, &s.endOfFrame, &s.physics, &s.routineWaits, &s.ready}) v->clear();
}

size_t RoutineCount() { return sched().records.size(); }

}  // namespace detail

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!routine) return {};
    if (_destroyed || !_owner || _owner->IsDestroyed() || !_owner->ActiveInHierarchy()) {
        Log::Error("{}: a routine cannot start while the object is inactive or destroyed", DebugName());
        return {};
    }
    return {Start(routine.Release(), this, 0)};
}

void Component::StopRoutine(RoutineHandle& handle) {
    const Record* r = Find(handle.id);
    if (r && r->owner == this) Stop(handle.id);
    handle.id = 0;
}

void Component::StopAllRoutines() { detail::StopRoutinesOf(*this); }

}  // namespace engine
