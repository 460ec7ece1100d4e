/*
 * Runs single frames on the fake clock and checks what happens in them: the order of the parts,
 * the number of physics steps, the time values, work posted from another thread, application
 * events and heap use. Components, systems and routines write lines into the shared trace or bump
 * counters, and a test compares these after the frame. The global new and delete are replaced for
 * the whole test program, but count only while a flag is set, which the last test does once its
 * objects have warmed up.
 */
#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

#include "Harness.h"
#include "engine/core/Callback.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

using namespace engine;
using namespace enginetest;

// Counts heap allocations while armed, for the steady-state test below.
namespace {
// Both are atomic because operator new may run on any thread, such as the worker that posts work
// below.
std::atomic<bool> g_countAllocations{false};
std::atomic<int> g_allocations{0};
}  // namespace

// The replacements pair malloc with free on purpose; GCC cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    if (g_countAllocations) ++g_allocations;
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The nothrow form reports failure by returning null instead of throwing. It counts as well, so
// that such allocations do not slip past the test.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (g_countAllocations) ++g_allocations;
    return std::malloc(size ? size : 1);
}
// Memory from both forms of new comes from malloc, so both forms of delete must hand it to free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Writes its line when the object is really torn down, not when Destroy is called on it.
class Victim : public Component {
public:
    void OnDestroyed() override { Trace().push_back("deferred destruction"); }
};

// Puts a line in the trace for each kind of callback and routine, so that one frame shows where
// each has its place.
class Everything : public Component {
public:
    Ref<GameObject> victim;
    void OnStart() override { Trace().push_back("start"); }
    void OnPhysicsStep() override { Trace().push_back("step callbacks"); }
    void OnFrame() override { Trace().push_back("frame callbacks"); }
    // Both requests are made here, in the middle of the frame, yet their lines are expected at its
    // very end. That shows that destruction and scene switch are deferred.
    void OnLateFrame() override {
        Trace().push_back("late callbacks");
        GameObject::Destroy(*victim);
        SceneManager::Load(1);
    }
    // Waits exactly once, on the point that kind selects, then writes its line. Kind 1, for
    // example, skips the first and third waits and writes "frame routines" when NextFrame resumes
    // it.
    Routine Wait(int kind) {
        if (kind == 0) co_await NextPhysicsStep{};
        if (kind == 1) co_await NextFrame{};
        if (kind == 2) co_await EndOfFrame{};
        Trace().push_back(kind == 0 ? "physics routines" : kind == 1 ? "frame routines" : "end-of-frame routines");
    }
};

}  // namespace

TEST_F(CoreTest, OneFrameRunsItsPartsInOrder) {
    SceneManager::Register(1, "Next", [] {});
    // The phases are registered in the reverse of the order they run in, so a right result cannot
    // come from registration order.
    for (auto [phase, name] : {std::pair{Phase::Presentation, "presentation"},
                               {Phase::Entities, "entities"},
                               {Phase::Animation, "animation"},
                               {Phase::PhysicsContacts, "contacts"},
                               {Phase::PhysicsSimulate, "simulation"},
                               {Phase::Input, "input"}})
        Engine::AddSystem(phase, 0, [name = name](float) { Trace().push_back(name); });
    // The keeper owns the scene callback and is kept across the load, so the owner is still alive
    // when the switch is announced.
    GameObject& keeper = GameObject::Create("Keeper");
    GameObject::DontDestroyOnLoad(keeper);
    static const int kTag = 0;
    SceneManager::Loaded().Add(Callback<int>::Owned(&keeper, &kTag, [](int) { Trace().push_back("scene switch"); }));

    auto& e = GameObject::Create("O").Add<Everything>();
    e.victim = GameObject::Create("Victim");
    e.victim->Add<Victim>();
    for (int kind : {0, 1, 2}) e.StartRoutine(e.Wait(kind));
    Engine::Post([] { Trace().push_back("posted"); });
    // At scale 1 a frame of 0.02 s holds exactly one physics step, so the step lines appear once.
    Frame(0.02);
    EXPECT_EQ(Take(), (Lines{"posted", "input", "start", "step callbacks", "simulation", "contacts", "physics routines",
                             "frame callbacks", "frame routines", "animation", "entities", "late callbacks",
                             "presentation", "end-of-frame routines", "deferred destruction", "scene switch"}));
}

TEST_F(CoreTest, SystemsRunByOrderWithinAPhaseAndCanBeRemoved) {
    // a and c share order 5 and so keep the order in which they were added, while b goes first
    // with -5 although it was added between them.
    int a = Engine::AddSystem(Phase::Animation, 5, [](float) { Trace().push_back("a"); });
    Engine::AddSystem(Phase::Animation, -5, [](float) { Trace().push_back("b"); });
    Engine::AddSystem(Phase::Animation, 5, [](float) { Trace().push_back("c"); });
    Frame(0);
    EXPECT_EQ(Take(), (Lines{"b", "a", "c"}));
    Engine::RemoveSystem(a);
    Frame(0);
    EXPECT_EQ(Take(), (Lines{"b", "c"}));
    // A system may remove itself while it runs.
    static int self = 0;
    // The id is static, so the lambda can read it without a capture. It is assigned before the
    // first frame that could run the system.
    self = Engine::AddSystem(Phase::Animation, 0, [tag = std::string("self")](float) {
        Trace().push_back(tag);
        Engine::RemoveSystem(self);
    });
    Frames(2, 0);
    // Order 0 puts self between b and c. Its removal in the middle of the first pass must not make
    // that pass skip c, and the second frame runs without it.
    EXPECT_EQ(Take(), (Lines{"b", "self", "c", "b", "c"}));
}

TEST_F(CoreTest, PhysicsStepsFollowScaledTimeAndAreBoundedPerFrame) {
    struct Counter : Component {
        int steps = 0;
        float delta = 0;
        // Keeps the delta seen inside a step, which must be the fixed 0.02 s whatever the frame's
        // length or the time scale.
        void OnPhysicsStep() override {
            ++steps;
            delta = Time::Delta();
        }
    };
    struct Case {
        double frame;
        float scale;
        int frames;
        int steps;
    };
    // The expected count is frames x min(frame, 0.1) x scale / 0.02. The second case gives 60 x
    // 1/60 x 0.5 / 0.02 = 25. The fifth asks for 0.1 x 3 / 0.02 = 15 steps per frame and is held
    // to kMaxPhysicsSteps, and scale 0 gives no steps at all.
    for (Case c : {Case{1.0 / 60, 1, 60, 50}, Case{1.0 / 60, 0.5f, 60, 25}, Case{1.0 / 30, 2, 30, 100},
                   Case{1.0, 1, 4, 20},  // each frame is cut to 0.1 s
                   Case{0.1, 3, 2, 2 * Time::kMaxPhysicsSteps}, Case{0.05, 0, 10, 0}}) {
        SCOPED_TRACE(testing::Message() << c.frame << " s x " << c.scale);
        // Every case covers whole steps, so none leaves part of a step to the next.
        auto& counter = GameObject::Create("C").Add<Counter>();
        // A frame of zero length adds no time, so the new counter has no steps before the scale of
        // this case is set.
        Frame(0);
        Time::SetScale(c.scale);
        Frames(c.frames, c.frame);
        EXPECT_EQ(counter.steps, c.steps);
        // With no steps the delta was never written, so there is nothing to compare.
        if (c.steps) { EXPECT_FLOAT_EQ(counter.delta, 0.02f); }
        GameObject::Destroy(counter.gameObject());
    }
}

TEST_F(CoreTest, GameTimeIsCappedAndScaledRealTimeIsNeitherAndNoneResets) {
    Time::SetScale(0.5f);
    // Time runs on from test to test in one process, so the checks use differences from these
    // starting values.
    double now = Time::Now(), real = Time::RealNow();
    int64_t frames = Time::FrameCount();
    Frame(0.5);
    EXPECT_FLOAT_EQ(Time::UnscaledDelta(), 0.5f);
    // The cap comes before the scale: 0.5 s is cut to 0.1 s and then halved to 0.05 s. Scaling
    // first would give 0.25 s, cut to 0.1 s.
    EXPECT_FLOAT_EQ(Time::Delta(), 0.05f);
    EXPECT_NEAR(Time::Now() - now, 0.05, 1e-6);
    EXPECT_NEAR(Time::RealNow() - real, 0.5, 1e-6);
    EXPECT_EQ(Time::FrameCount(), frames + 1);
    // A negative scale is clamped to 0, so game time can stop but not run backwards.
    Time::SetScale(-2);
    EXPECT_EQ(Time::Scale(), 0.f);
    clock.now -= 5;  // a clock that steps back gives an empty frame, not negative time
    // Calls the engine directly, because the fixture's Frame would move the clock forward again.
    Engine::Frame();
    EXPECT_EQ(Time::UnscaledDelta(), 0.f);
}

TEST_F(CoreTest, PostedWorkRunsOnTheMainThreadAtTheStartOfTheNextFrame) {
    std::vector<int> ran;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) Engine::Post([&ran, i] { ran.push_back(i); });
    });
    // After the join all 100 items are queued, and the worker no longer runs while this thread
    // reads the vector. The closures that fill it run inside Frame, on this thread, so it needs no
    // lock.
    worker.join();
    EXPECT_TRUE(ran.empty());
    Frame(0);
    ASSERT_EQ(ran.size(), 100u);
    // Items from one thread must run in the order they were posted.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(ran[i], i);
}

TEST_F(CoreTest, PauseFocusAndQuitReachComponentsAndQuitRunsOnce) {
    struct App : Component {
        std::vector<std::string> got;
        void OnApplicationPause(bool p) override { got.push_back(p ? "paused" : "resumed"); }
        void OnApplicationFocus(bool f) override { got.push_back(f ? "focused" : "unfocused"); }
        void OnApplicationQuit() override { got.push_back("quit"); }
    };
    auto& a = GameObject::Create("A").Add<App>();
    // Application events must also reach an object that is kept across scene loads.
    GameObject& kept = GameObject::Create("K");
    auto& k = kept.Add<App>();
    GameObject::DontDestroyOnLoad(kept);
    auto& off = GameObject::Create("Off").Add<App>();
    // A disabled component misses pause and focus but still hears quit.
    off.SetEnabled(false);
    Engine::SendPause(true);
    Engine::SendFocus(false);
    Engine::SendQuit();
    Engine::SendQuit();
    EXPECT_EQ(a.got, (Lines{"paused", "unfocused", "quit"}));
    EXPECT_EQ(k.got, a.got);
    EXPECT_EQ(off.got, (Lines{"quit"}));
}

TEST_F(CoreTest, ASteadyFrameDoesNotAllocate) {
    // Keeps event calls, callbacks and six kinds of waiting routine going in every frame, so that
    // an allocation in any of these paths shows up.
    struct Busy : Component {
        Event<int> changed;
        int heard = 0;
        int ticks = 0;
        void Hear(int v) { heard += v; }
        void OnCreated() override { changed.Add(this, &Busy::Hear); }
        void OnPhysicsStep() override { ++ticks; }
        void OnFrame() override { changed.Invoke(1); }
        void OnLateFrame() override { ++ticks; }
        Routine Loop(int kind) {
            // The routine never ends, so after the warm-up only waiting and resuming are measured,
            // not the creation of routines.
            for (;;) {
                if (kind == 0) co_await NextFrame{};
                if (kind == 1) co_await NextPhysicsStep{};
                if (kind == 2) co_await EndOfFrame{};
                if (kind == 3) co_await Seconds{0.05};
                if (kind == 4) co_await RealSeconds{0.05};
                if (kind == 5) co_await Until{[this] { return ticks % 2 == 0; }};
                ++ticks;
            }
        }
    };
    for (int i = 0; i < 20; ++i) {
        auto& b = GameObject::Create(fmt::format("B{}", i)).Add<Busy>();
        // Twenty objects with six routines each keep 120 routines waiting at once.
        for (int kind = 0; kind < 6; ++kind) b.StartRoutine(b.Loop(kind));
    }
    for (Phase p : {Phase::Input, Phase::PhysicsSimulate, Phase::PhysicsContacts, Phase::Animation, Phase::Entities,
                    Phase::Presentation})
        Engine::AddSystem(p, 0, [](float) {});
    Frames(30);  // warm up: lists and buffers reach their working size
    g_allocations = 0;
    // The flag is set only around the measured frames, which keeps the warm-up and the test
    // framework's own allocations out of the count.
    g_countAllocations = true;
    // 120 frames make 2 s, so the waits of 0.05 s run out and are renewed many times.
    Frames(120);
    g_countAllocations = false;
    EXPECT_EQ(g_allocations.load(), 0);
}
