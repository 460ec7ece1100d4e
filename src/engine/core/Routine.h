#pragma once
// Routines: stepwise behaviour as C++20 coroutines. Starting one runs it to its first wait. A routine
// belongs to the component that started it and ends when that component is destroyed or its object
// deactivated, even from inside itself. Pass arguments by value; never write a capturing coroutine lambda.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class Component;

/// Identifies a started routine; reads as not running once it has ended or been stopped.
struct RoutineHandle {
    uint64_t id = 0;
    bool Running() const;
    explicit operator bool() const { return Running(); }
};

class Routine {
public:
    struct promise_type {
        uint64_t id = 0;  ///< Assigned when started.
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _h(h) {}
    Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() { Reset(); }

    /// Hands the coroutine frame to the scheduler (used by Component::StartRoutine).
    Handle Release() { return std::exchange(_h, {}); }
    explicit operator bool() const { return static_cast<bool>(_h); }

    /// Awaiting a routine starts it under the same owner and resumes when it has ended (at once when it
    /// ends without waiting).
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle awaiting);
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (_h) {
            _h.destroy();
            _h = {};
        }
    }
    Handle _h;
};

namespace detail {
enum class WaitKind { NextFrame, EndOfFrame, PhysicsStep, ScaledSeconds, RealSeconds, Condition, Routine };
/// Parks the routine until the wait is over. value: seconds; condition: for Condition; other: for Routine.
void Park(Routine::Handle h, WaitKind kind, double value, std::function<bool()> condition, uint64_t other);

template <WaitKind K>
struct SimpleWait {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { Park(h, K, 0, {}, 0); }
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Resumes in the next frame's routine pass.
struct NextFrame : detail::SimpleWait<detail::WaitKind::NextFrame> {};
/// Resumes after this frame has been drawn.
struct EndOfFrame : detail::SimpleWait<detail::WaitKind::EndOfFrame> {};
/// Resumes after the next physics step's simulation and contacts.
struct NextPhysicsStep : detail::SimpleWait<detail::WaitKind::PhysicsStep> {};

/// Waits this many scaled seconds (0 or less: the next frame).
struct Seconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::Park(h, detail::WaitKind::ScaledSeconds, seconds, {}, 0); }
    void await_resume() const noexcept {}
};
/// Waits this many real seconds, unaffected by the time scale.
struct RealSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::Park(h, detail::WaitKind::RealSeconds, seconds, {}, 0); }
    void await_resume() const noexcept {}
};
/// Waits until the condition holds, testing once per frame (not at once: a true condition still waits
/// for the next frame's pass).
struct Until {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::Park(h, detail::WaitKind::Condition, 0, std::move(condition), 0); }
    void await_resume() const noexcept {}
};
/// Waits until a started routine has ended (at once when it already has).
struct WaitFor {
    RoutineHandle routine;
    bool await_ready() const noexcept { return !routine.Running(); }
    void await_suspend(Routine::Handle h) const { detail::Park(h, detail::WaitKind::Routine, 0, {}, routine.id); }
    void await_resume() const noexcept {}
};

}  // namespace engine
