#pragma once
// The main loop. One frame: input and the main-thread queue; pending starts; physics steps of 0.02 scaled
// seconds (step callbacks, simulation, queued contacts, waiting routines); frame callbacks; waiting
// routines; animators and their events; entity systems; late callbacks; particles, layout, drawing;
// end-of-frame routines; deferred destruction; a requested scene switch.
#include <cstdint>
#include <functional>

namespace engine {

class IClock;
class Component;

namespace detail {
/// Logs the exception being handled as the failure of `what` on c (which may be null).
void ReportFailure(const char* what, const Component* c);
}  // namespace detail

/// Where a subsystem (physics, animation, drawing...) plugs into the frame.
enum class Phase {
    Input,            ///< After input is fed, before starts.
    PhysicsSimulate,  ///< Each step, after step callbacks: advance the simulation by the step.
    PhysicsContacts,  ///< Each step, after simulation: deliver queued contacts.
    Animation,        ///< After frame routines.
    Entities,         ///< After animation.
    Presentation,     ///< After late callbacks: particles, layout, drawing, by order.
};

struct EngineSettings {
    IClock* clock = nullptr;  ///< Real time; required.
    uint64_t seed = 1;
};

namespace Engine {
void Init(const EngineSettings& settings);
/// Runs one frame; its real delta comes from the clock, capped at 0.1 s.
void Frame();
/// Registers a subsystem's step; lower order runs first within a phase (then the earlier added). One added
/// during a frame runs from the next. Returns an id for RemoveSystem.
int AddSystem(Phase phase, int order, std::function<void(float dt)> run);
void RemoveSystem(int id);

/// Runs fn on the main thread at the start of the next frame. Safe from any thread.
void Post(std::function<void()> fn);

void SendPause(bool paused);
void SendFocus(bool focused);
/// Runs every component's quit callback once.
void SendQuit();

/// Runs fn, catching a dead reference or other exception and logging it as an error with context.
/// Every callback the engine makes passes through this.
void Guard(const char* what, const std::function<void()>& fn);

/// As Guard, for a callback of a component: the error line names its path and type. Takes any function
/// object without wrapping it, so a per-frame caller (contacts, pointer routing) does not allocate.
template <class F>
void GuardCall(const Component* c, const char* what, F&& f) {
    try {
        f();
    } catch (...) { detail::ReportFailure(what, c); }
}

/// Destroys all scenes, routines and the systems added since the engine first started (the subsystems'
/// own, added as the program loaded, stay): the process is about to end or a test is over.
void Shutdown();
}  // namespace Engine

}  // namespace engine
