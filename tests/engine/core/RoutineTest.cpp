/*
 * Checks when routines, coroutines owned by a component, start, resume, end and free their frames.
 * Host supplies the bodies, which write the frame number to the shared trace at points of
 * interest, and the tests step the engine with Frame or Frames and compare the lines that Take
 * returns. A body runs inside StartRoutine up to its first wait, so some lines are expected before
 * any frame has passed. The Sentinel lines show the moment at which a routine's locals are
 * destroyed, whether it finished or was cut short.
 */
#include <algorithm>

#include "Harness.h"
#include "engine/core/Routine.h"

using namespace engine;
using namespace enginetest;

namespace {

/// Notes where in the frame a routine resumed.
std::string Where() { return std::to_string(FrameNumber()) + (Time::InPhysicsStep() ? " step" : ""); }

/// Destructor runs only when the routine's frame is freed.
struct Sentinel {
    std::string name;
    // A body that reaches its end destroys its locals on the way out; one that is suspended keeps
    // them until its frame is destroyed. The line therefore marks both kinds of ending.
    ~Sentinel() { Trace().push_back(name + " freed"); }
};

class Host : public Component {
public:
    Routine Waits() {
        Trace().push_back("begin " + Where());
        co_await NextFrame{};
        Trace().push_back("next frame " + Where());
        co_await NextPhysicsStep{};
        Trace().push_back("physics " + Where());
        co_await EndOfFrame{};
        Trace().push_back("end of frame " + Where());
    }
    // The waits run one after the other: the real-time wait starts counting in the frame where the
    // scaled one ends.
    Routine Timed(double scaled, double real) {
        co_await Seconds{scaled};
        Trace().push_back("scaled " + std::to_string(FrameNumber()));
        co_await RealSeconds{real};
        Trace().push_back("real " + std::to_string(FrameNumber()));
    }
    Routine Wait(double seconds, bool real) {
        if (real)
            co_await RealSeconds{seconds};
        else
            co_await Seconds{seconds};
        Trace().push_back((real ? "real " : "scaled ") + std::to_string(FrameNumber()));
    }
    // Takes a pointer so that a test can change the flag while the routine waits. The flag must
    // outlive the wait.
    Routine WaitUntil(const bool* flag) {
        co_await Until{[flag] { return *flag; }};
        Trace().push_back("until " + std::to_string(FrameNumber()));
    }
    // With 0 frames the loop is skipped and the body ends without ever suspending, which is the
    // case of a child that finishes at once.
    Routine Child(int frames) {
        Sentinel s{"child"};
        for (int i = 0; i < frames; ++i) co_await NextFrame{};
        Trace().push_back("child done " + std::to_string(FrameNumber()));
    }
    // The two Sentinels record the order of release: the child's locals go before the parent goes
    // on, or before the parent's own when both are cut short.
    Routine Parent(int childFrames) {
        Sentinel s{"parent"};
        co_await Child(childFrames);
        Trace().push_back("parent resumed " + std::to_string(FrameNumber()));
        co_await NextFrame{};
        Trace().push_back("parent done");
    }
    Routine Waiter(RoutineHandle other) {
        co_await WaitFor{other};
        Trace().push_back("waited " + std::to_string(FrameNumber()));
    }
    // The name is taken by value because a coroutine keeps its parameters in its frame. A
    // reference to the caller's temporary would dangle after the first wait.
    Routine Forever(std::string name) {
        Sentinel s{name};
        for (;;) {
            co_await NextFrame{};
            Trace().push_back(name + " tick");
        }
    }
    Routine DeactivatesItself() {
        Sentinel s{"self"};
        co_await NextFrame{};
        // Deactivation ends the object's routines, but this one is executing and cannot be freed
        // under its own feet. It runs on to the next co_await, where it is dropped, so the last
        // line is not reached.
        gameObject().SetActive(false);
        Trace().push_back("still runs to its wait");
        co_await NextFrame{};
        Trace().push_back("never");
    }
    Routine DestroysItself() {
        Sentinel s{"self"};
        co_await NextFrame{};
        GameObject::Destroy(gameObject());
        co_await NextFrame{};
        Trace().push_back("never");
    }
    Routine Throws(Ref<GameObject> gone) {
        co_await NextFrame{};
        // The dead reference throws here, after a wait, so the exception arises while the engine
        // resumes the routine and not inside StartRoutine.
        Trace().push_back(gone->Name());
    }
};

}  // namespace

TEST_F(CoreTest, AStartedRoutineRunsToItsFirstWaitThenResumesWhereEachWaitSays) {
    auto& h = GameObject::Create("H").Add<Host>();
    RoutineHandle r = h.StartRoutine(h.Waits());
    // No frame has run yet, hence frame number 0.
    EXPECT_EQ(Take(), (Lines{"begin 0"}));
    EXPECT_TRUE(r.Running());
    Frame(0.01);  // no physics step yet
    EXPECT_EQ(Take(), (Lines{"next frame 1"}));
    Frame(0.01);  // the first step completes in frame 2; the end-of-frame wait is then frame 2's
    EXPECT_EQ(Take(), (Lines{"physics 2 step", "end of frame 2"}));
    EXPECT_FALSE(r.Running());
}

TEST_F(CoreTest, NextFrameWaitsForTheNextFrameEvenWhenStartedMidFrame) {
    struct Starter : Host {
        void OnFrame() override {
            // Started from OnFrame, the routine begins while frame 1 is still in progress. Its
            // NextFrame wait must not be satisfied by the rest of that same frame, so the expected
            // resume is in frame 2.
            if (!started) StartRoutine(Waits());
            started = true;
        }
        bool started = false;
    };
    GameObject::Create("S").Add<Starter>();
    Frame();
    EXPECT_EQ(Take(), (Lines{"begin 1"}));
    Frame();
    EXPECT_EQ(Take(), (Lines{"next frame 2"}));
}

TEST_F(CoreTest, ScaledSecondsFollowTheTimeScaleAndRealSecondsDoNot) {
    auto& h = GameObject::Create("H").Add<Host>();
    Time::SetScale(0.5f);
    h.StartRoutine(h.Timed(0.25, 0.25));
    Frames(9, 0.1);  // 0.05 scaled seconds a frame: the scaled wait ends in frame 5
    Lines t = Take();
    // The scaled wait needs 0.25 / 0.05 = 5 frames. The real wait starts there and ignores the
    // scale: two more frames give 0.2 s, too little, and the third gives 0.3 s, so it ends in
    // frame 8.
    EXPECT_EQ(t, (Lines{"scaled 5", "real 8"}));
}

// Frames of 0.25 s, as a slow device makes them: game time follows 0.1 s of each, real time all of it.
TEST_F(CoreTest, RealSecondsEndOnTheRealClockWhenFramesAreLong) {
    auto& h = GameObject::Create("H").Add<Host>();
    h.StartRoutine(h.Wait(1.0, true));
    h.StartRoutine(h.Wait(1.0, false));
    const double real = Time::RealNow();
    double unscaled = 0;
    for (int i = 0; i < 10; ++i) {
        Frame(0.25);
        unscaled += Time::UnscaledDelta();
    }
    // Real time reaches 1.0 s after 4 frames of 0.25 s. Game time gains 0.1 s a frame and needs
    // 10. Both routines start together, so the two numbers compare directly.
    EXPECT_EQ(Take(), (Lines{"real 4", "scaled 10"}));
    EXPECT_NEAR(Time::RealNow() - real, 2.5, 1e-6);
    EXPECT_NEAR(unscaled, 2.5, 1e-6);  // what an ease in real seconds adds up
}

TEST_F(CoreTest, UntilTestsOncePerFrameNotAtOnce) {
    auto& h = GameObject::Create("H").Add<Host>();
    bool flag = true;
    h.StartRoutine(h.WaitUntil(&flag));
    // The flag is already true, yet nothing is traced: the condition is first tested in the next
    // frame.
    EXPECT_EQ(Take(), Lines{});
    Frame();
    EXPECT_EQ(Take(), (Lines{"until 1"}));
    flag = false;
    h.StartRoutine(h.WaitUntil(&flag));
    Frames(3);
    EXPECT_EQ(Take(), Lines{});
    flag = true;
    Frame();
    // Frame 1 ended the first wait and frames 2 to 4 found the flag false, so frame 5 is the first
    // to see it true.
    EXPECT_EQ(Take(), (Lines{"until 5"}));
}

TEST_F(CoreTest, AwaitingARoutineRunsItAsAChildAndWaitForSeesItEnd) {
    auto& h = GameObject::Create("H").Add<Host>();
    RoutineHandle p = h.StartRoutine(h.Parent(2));
    RoutineHandle w = h.StartRoutine(h.Waiter(p));
    Frames(2);
    // The child uses up frames 1 and 2. The parent goes on in the very frame in which the child
    // ends, without losing one.
    EXPECT_EQ(Take(), (Lines{"child done 2", "child freed", "parent resumed 2"}));
    Frame();
    // The parent's own NextFrame ends in frame 3, and the waiter sees the end in that same frame.
    EXPECT_EQ(Take(), (Lines{"parent done", "parent freed", "waited 3"}));
    EXPECT_FALSE(w.Running());

    // A child that never waits lets its parent go on at once.
    h.StartRoutine(h.Parent(0));
    EXPECT_EQ(Take(), (Lines{"child done 3", "child freed", "parent resumed 3"}));
    // Waiting for a routine that has already ended does not wait.
    h.StartRoutine(h.Waiter(p));
    EXPECT_EQ(Take(), (Lines{"waited 3"}));
}

TEST_F(CoreTest, RoutinesEndWithTheirOwnersDestructionOrDeactivation) {
    struct Case {
        const char* name;
        void (*end)(GameObject&);
    };
    // The four ways to end a routine share one set of expectations. The lambdas capture nothing,
    // so they convert to the plain function pointer in Case.
    for (Case c : {Case{"destroyed", [](GameObject& o) { GameObject::Destroy(o); }},
                   Case{"deactivated", [](GameObject& o) { o.SetActive(false); }},
                   Case{"component destroyed", [](GameObject& o) { GameObject::Destroy(*o.GetComponent<Host>()); }},
                   Case{"stopped", [](GameObject& o) { o.GetComponent<Host>()->StopAllRoutines(); }}}) {
        SCOPED_TRACE(c.name);
        GameObject& o = GameObject::Create("O");
        auto& h = o.Add<Host>();
        RoutineHandle r = h.StartRoutine(h.Forever("f"));
        // 100 frames is far more than the test runs, so both the parent and its child are
        // suspended when the end comes.
        h.StartRoutine(h.Parent(100));
        Frame();
        EXPECT_EQ(Take(), (Lines{"f tick"}));
        c.end(o);
        // Suspended frames are freed at once, a child with its parent.
        EXPECT_EQ(Take(), (Lines{"f freed", "child freed", "parent freed"}));
        EXPECT_FALSE(r.Running());
        // Further frames must not resume anything that was freed.
        Frames(2);
        EXPECT_EQ(Take(), Lines{});
    }
}

TEST_F(CoreTest, ARoutineThatEndsItsOwnerStopsAtItsNextWait) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroys" : "deactivates");
        auto& h = GameObject::Create("O").Add<Host>();
        RoutineHandle r = h.StartRoutine(destroy ? h.DestroysItself() : h.DeactivatesItself());
        Frame();
        // The destroying routine traces nothing between Destroy and its next wait, so its release
        // is the only line.
        Lines expected = destroy ? Lines{"self freed"} : Lines{"still runs to its wait", "self freed"};
        EXPECT_EQ(Take(), expected);
        EXPECT_FALSE(r.Running());
        Frames(2);
        EXPECT_EQ(Take(), Lines{});
    }
}

TEST_F(CoreTest, ARoutineCannotStartOnAnInactiveObject) {
    GameObject& o = GameObject::Create("O");
    auto& h = o.Add<Host>();
    o.SetActive(false);
    // Calling Forever only creates the coroutine, suspended before its body. That is what lets
    // StartRoutine refuse it with an error and a handle that is not running.
    RoutineHandle r = h.StartRoutine(h.Forever("f"));
    EXPECT_FALSE(r.Running());
    EXPECT_EQ(NewErrors(), 1);
    EXPECT_EQ(Take(), Lines{});  // never started, so its body's locals never existed
}

TEST_F(CoreTest, AFailingRoutineIsLoggedWithItsOwnerAndEnds) {
    std::string logged;
    Log::SetSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) logged = text;
    });
    Ref<GameObject> target = GameObject::Create("Target");
    GameObject& o = GameObject::Create("Owner");
    auto& h = o.Add<Host>();
    GameObject::Destroy(*target);
    // Lets the destruction take effect, so the reference is dead before the routine starts.
    Frame();
    RoutineHandle r = h.StartRoutine(h.Throws(target));
    // The first frame raises the exception; the second shows that the ended routine is not resumed
    // and logs nothing more.
    Frames(2);
    Log::SetSink({});
    EXPECT_EQ(NewErrors(), 1);
    EXPECT_NE(logged.find("Owner"), std::string::npos) << logged;
    EXPECT_NE(logged.find("Host"), std::string::npos) << logged;
    EXPECT_NE(logged.find("dead reference"), std::string::npos) << logged;
    EXPECT_FALSE(r.Running());
}
