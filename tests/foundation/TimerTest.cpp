/*
 * Drives function timers and updaters frame by frame and checks when they fire, how they are
 * cancelled and what is left in their lists. Each test binds them to a scene, lets simulated time
 * pass, and then reads the names noted in a shared vector, whose order is the order of firing.
 * Timers end by firing, by being cancelled by name or by the unloading of their scene; updaters
 * end when their function returns true or when they are stopped by name.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "Harness.h"
#include "foundation/timers/FunctionTimer.h"

using namespace swarmline;
using foundationtest::FoundationTest;

namespace {
void EmptyScene() {}
}  // namespace

class TimerTest : public FoundationTest {
protected:
    std::vector<std::string> fired;
    void SetUp() override {
        FoundationTest::SetUp();
        engine::SceneManager::Register(0, "A", EmptyScene);
        engine::SceneManager::Register(1, "B", EmptyScene);
        engine::SceneManager::Load(0);
        Frame();
    }
    // The text is captured by value, since the action runs long after the argument has gone.
    std::function<void()> Note(std::string what) {
        return [this, what] { fired.push_back(what); };
    }
    engine::Scene& Active() { return engine::SceneManager::Active(); }
};

TEST_F(TimerTest, ScaledTimersWaitWhileTheGameIsPausedAndRealOnesDoNot) {
    FunctionTimer::Create(Active(), Note("scaled"), 2.5f);
    // The first flag puts the timer on real time; the second, when true, cancels timers of the
    // same name first.
    FunctionTimer::Create(Active(), Note("real"), 2.5f, "", true, false);
    engine::Time::SetScale(0);
    RunFor(3);
    EXPECT_EQ(fired, std::vector<std::string>{"real"});
    engine::Time::SetScale(1);
    // The three paused seconds gave the scaled timer nothing. After 2.4 seconds it is still short
    // of 2.5, and the next 0.2 take it to 2.6.
    RunFor(2.4);
    EXPECT_EQ(fired.size(), 1u);
    RunFor(0.2);
    EXPECT_EQ(fired, (std::vector<std::string>{"real", "scaled"}));
    EXPECT_EQ(FunctionTimer::PendingCount(), 0);
}

TEST_F(TimerTest, AZeroTimerFiresAtItsFirstStep) {
    FunctionTimer::Create(Active(), Note("now"), 0);
    // Even with no delay the action never runs inside Create, so a caller can finish its own work
    // first.
    EXPECT_TRUE(fired.empty());
    Frame();
    EXPECT_EQ(fired, std::vector<std::string>{"now"});
}

TEST_F(TimerTest, CancellingByName) {
    FunctionTimer::Create(Active(), Note("win1"), 1, "CloseWin");
    FunctionTimer::Create(Active(), Note("meta"), 1, "CloseMeta");
    FunctionTimer::Create(Active(), Note("win2"), 1, "CloseWin");
    FunctionTimer::Create(Active(), Note("win3"), 1, "CloseWin", false, true);  // cancels win1 and win2
    FunctionTimer::Create(Active(), Note("win4"), 1, "CloseWin");
    FunctionTimer::StopFirstTimerWithName("CloseWin");  // the older one, win3
    FunctionTimer::StopAllTimersWithName("NotThere");
    RunFor(1.1);
    // win3 removed win1 and win2 as it was created, and was then stopped itself. That leaves win4,
    // while meta has another name and is untouched.
    EXPECT_EQ(fired, (std::vector<std::string>{"meta", "win4"}));
}

TEST_F(TimerTest, ACancelledTimerNeverFiresEvenInTheSameFrame) {
    std::shared_ptr<FunctionTimer> second;
    // The first timer cancels the second in the frame in which both are due.
    FunctionTimer::Create(
        Active(), [&] { FunctionTimer::StopAllTimersWithName("ShipAttack"); }, 0.5f, "First");
    // Created after First with the same delay, so First runs earlier in the shared frame. Its
    // cancellation has to count at once; a list of due actions fixed at the start of the frame
    // would still fire this one.
    second = FunctionTimer::Create(Active(), Note("ship"), 0.5f, "ShipAttack");
    RunFor(1);
    EXPECT_TRUE(fired.empty());
    EXPECT_FALSE(second->Pending());
}

TEST_F(TimerTest, AFailingActionStillEndsTheTimer) {
    // The returned pointer keeps the timer object alive, so its state can be asked after it has
    // ended.
    auto t = FunctionTimer::Create(
        Active(), [] { throw std::runtime_error("broken"); }, 0.1f, "Broken");
    RunFor(0.5);
    EXPECT_FALSE(t->Pending());
    EXPECT_EQ(FunctionTimer::PendingCount(), 0);
    EXPECT_EQ(NewErrors(), 0);  // logged as a warning
}

TEST_F(TimerTest, UnloadingTheSceneCancelsItsTimersAndDropsTheList) {
    FunctionTimer::Create(Active(), Note("bell"), 1, "SoudBell");
    engine::SceneManager::Load(1);
    RunFor(2);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(FunctionTimer::PendingCount(), 0);  // the holder went with scene A: a new, empty list
    // A timer bound to the keep-alive scene survives the next load.
    FunctionTimer::Create(engine::SceneManager::Persistent(), Note("kept"), 0.5f, "Kept");
    engine::SceneManager::Load(0);
    RunFor(1);
    EXPECT_EQ(fired, std::vector<std::string>{"kept"});
}

TEST_F(TimerTest, UpdatersRunUntilTheyReportDone) {
    int calls = 0;
    // The function returns true on its third call, which ends the updater; the two remaining
    // frames do not call it again.
    auto u = FunctionUpdater::Create(Active(), [&] { return ++calls == 3; });
    auto idle = FunctionUpdater::Create(
        Active(), [&] { return true; }, "Idle", false, false);
    Frames(5);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(u->Live());
    // Its function would report done on the first call, so being live after five frames shows that
    // it was created idle and has not been called.
    EXPECT_TRUE(idle->Live());
    FunctionUpdater::StopAllUpdatersWithName("Idle");
    EXPECT_FALSE(idle->Live());
    EXPECT_EQ(FunctionUpdater::LiveCount(), 0);
}
