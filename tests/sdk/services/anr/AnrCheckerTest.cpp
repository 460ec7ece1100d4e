/*
 * Exercises the ANR checker from settings file to analytics hub, mostly with a scripted watchdog
 * whose two callbacks the tests call by hand, and once with the real desktop watchdog thread. A
 * report travels as JSON text from the watchdog into the checker, is parsed, and comes out as an
 * event to subscribers or as a health analytics call. The watchdog maker, the checker's active
 * state and the service locator are process-wide, so the fixture resets them around the tests. A
 * maker has to be installed before the checker is built, because building the checker is what
 * makes the watchdog.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "../../SdkHarness.h"
#include "platform/AnrWatchdog.h"
#include "platform/Memory.h"
#include "platform/desktop/anr/WatchdogThread.h"
#include "sdk/analytics/AnalyticsModule.h"
#include "sdk/analytics/Categories.h"
#include "sdk/core/Velkora.h"
#include "sdk/services/anr/AndroidCallback.h"
#include "sdk/services/anr/AnrChecker.h"

using namespace velkora;
namespace fs = std::filesystem;

namespace {

/// A watchdog that records how it was made and raises reports when the test says.
struct ScriptedWatchdog final : platform::IAnrWatchdog {
    // Static, so that settings and count can be read through the type even when no watchdog was
    // made or it is already gone. The count runs on across tests, so compare it with an earlier
    // reading and not with zero.
    static inline platform::AnrWatchdogSettings made;
    static inline int makes = 0;
    platform::AnrReportCallback possible, falseAlarm;
    std::optional<std::string> cached;
    int cachedAsks = 0;
    void Start() override {}
    void Stop() override {}
    void GenerateTestAnr() override {}
    // Counting the asks lets a test tell a remembered answer from one fetched again.
    std::optional<std::string> GetCachedReport() override {
        ++cachedAsks;
        return cached;
    }
    void SetStackTraceMaxLinesNumber(int) override {}
    void SetLogAllThreads(bool) override {}
};
// Points at the watchdog made last without owning it. The unique_ptr goes to whoever called the
// maker, so this is valid just as long as that owner keeps the object.
ScriptedWatchdog* gScripted = nullptr;

void UseScriptedWatchdog() {
    // Replaces the global maker, which the fixture's TearDown takes out again with a null maker.
    platform::SetAnrWatchdogMaker([](const platform::AnrWatchdogSettings& s, platform::AnrReportCallback p,
                                     platform::AnrReportCallback f) -> std::unique_ptr<platform::IAnrWatchdog> {
        ScriptedWatchdog::made = s;
        ++ScriptedWatchdog::makes;
        auto w = std::make_unique<ScriptedWatchdog>();
        // Keeping both callbacks in the watchdog lets a test raise a report at a chosen moment, on
        // its own thread and without waiting.
        w->possible = std::move(p);
        w->falseAlarm = std::move(f);
        // Taken before the return, since ownership leaves this function with w.
        gScripted = w.get();
        return w;
    });
}

// Stands in for the analytics hub and keeps the event calls in order of arrival, with a copy of
// their parameters.
struct HealthRecorder final : IApplicationHealthAnalyticsService {
    std::vector<std::pair<std::string, Dictionary>> calls;
    std::vector<std::thread::id> threads;
    // Both vectors grow together, so threads[i] is the thread on which calls[i] arrived.
    void Note(std::string what, const Dictionary& p) {
        calls.emplace_back(std::move(what), p);
        threads.push_back(std::this_thread::get_id());
    }
    // Starts at None, so a later All proves that the setter was called.
    AnrCheckerAnalyticsVerbosityLevel level = AnrCheckerAnalyticsVerbosityLevel::None;
    void SetAnrCheckerEventVerbosityLevel(AnrCheckerAnalyticsVerbosityLevel l) override { level = l; }
    void LogLowMemoryEvent(const Dictionary& p) override { Note("low_memory", p); }
    void LogAnrDetected(const Dictionary& p) override { Note("anr", p); }
    void LogAnrFalsePositive(const Dictionary& p) override { Note("false", p); }
    void LogAnrPreviousSession(const Dictionary& p) override { Note("previous", p); }
};

// Holds one supervised, blocked thread with two frames and one waiting thread with no "stack" key
// at all. The report's own title is "t", yet the tests expect GetTitle to answer "main", the
// supervised thread's name.
const char* kReport =
    R"({"title":"t","device":"Pixel","name":"n","callstacks":[{"name":"main","state":"BLOCKED","supervised":true,)"
    R"("stack":[{"func":"Run","file":"a.cpp","line":7},{"func":"Wait","file":"b.cpp","line":9}]},)"
    R"({"name":"io","state":"WAITING","supervised":false}]})";

class Anr : public sdktest::SdkTest {
protected:
    // The process id keeps test processes that run at the same time out of one another's folder.
    fs::path dir = fs::path(::testing::TempDir()) / ("anr-" + std::to_string(::getpid()));
    // Starts without a settings file: the folder is wiped and the resources are pointed at a path
    // that exists only after WriteSettings. The active checker is reset because a second one is
    // turned away while another is active, and gScripted is cleared because it may point at a
    // watchdog of an earlier test.
    void SetUp() override {
        SdkTest::SetUp();
        fs::remove_all(dir);
        velkora::Resources::SetFolder(dir / "settings");
        AnrChecker::ResetForTests();
        gScripted = nullptr;
    }
    void TearDown() override {
        Velkora::ServiceLocator().Dispose();
        platform::SetAnrWatchdogMaker(nullptr);
        SdkTest::TearDown();
        fs::remove_all(dir);
    }
    // Call this before the initializer runs, or the checker is built without the text. The
    // directories come first because ofstream does not create them, and the temporary stream
    // closes the file at the end of its statement.
    void WriteSettings(std::string_view json) {
        fs::create_directories(dir / "settings" / "AnrChecker");
        std::ofstream(dir / "settings" / "AnrChecker" / "AnrCheckerSettings.json") << json;
    }
};

}  // namespace

TEST_F(Anr, WithoutSettingsTheWatchdogGetsTheDefaultsAndANegativeLineCountReadsAsThree) {
    UseScriptedWatchdog();
    AnrCheckerInitializer::BeforeSceneLoaded();
    ASSERT_TRUE(Velkora::ServiceLocator().Resolve<IAnrChecker>());
    const auto& s = ScriptedWatchdog::made;
    // Comparing tuples shows all seven values in one failure message.
    EXPECT_EQ(std::tuple(s.checkInterval, s.checkTimeout, s.healthCheckTimeout, s.autoKilling, s.autoRestart,
                         s.logAllThreads, s.maxStackLines),
              std::tuple(1500, 2000, 800, true, true, false, 3));
    EXPECT_EQ(Velkora::ServiceLocator().Resolve<IAnrChecker>()->GetEventSettings(),
              AnrCheckerAnalyticsVerbosityLevel::Minimal);

    // The initializer's checker is still active, so this one must come up inactive and log why.
    AnrChecker second(CheckerSettings{});
    EXPECT_FALSE(second.IsActive());
    EXPECT_TRUE(Has("One Anr Checker is already active"));

    // The first checker is still bound in the locator, so the state that turned the second away is
    // cleared by hand before another is built.
    AnrChecker::ResetForTests();
    AnrChecker third(CheckerSettings(100, 200, 50, false, false, true, -1, AnrCheckerAnalyticsVerbosityLevel::All));
    EXPECT_EQ(ScriptedWatchdog::made.maxStackLines, 3);
}

TEST_F(Anr, ADisabledWatchdogIsNeitherMadeNorWiredYetLowMemoryIsStillReported) {
    WriteSettings(R"({"_isEnabled": false})");
    UseScriptedWatchdog();
    auto health = std::make_shared<HealthRecorder>();
    Velkora::ServiceLocator().Bind<IApplicationHealthAnalyticsService>().FromInstance(health);
    // The counter is shared by the whole run, so the proof that nothing was made is an unchanged
    // value.
    int before = ScriptedWatchdog::makes;
    AnrCheckerInitializer::BeforeSceneLoaded();
    EXPECT_EQ(ScriptedWatchdog::makes, before);
    EXPECT_FALSE(Velkora::ServiceLocator().IsBound<IAnrChecker>());
    Frames(3);
    platform::LowMemory().Invoke();
    ASSERT_EQ(health->calls.size(), 1u);
    EXPECT_EQ(health->calls[0].first, "low_memory");
    const Value* since = health->calls[0].second.Find("time_since_startup");
    ASSERT_TRUE(since);
    // The -1 lies outside the accepted range, so getting it back as a fallback would fail the
    // check.
    EXPECT_GE(since->AsFloat(-1), 0.0);
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(Anr, BadReportsAreLoggedOrDroppedNeverACrash) {
    UseScriptedWatchdog();
    AnrChecker checker(CheckerSettings{});
    int raised = 0;
    std::string title;
    // The handler also builds the stack trace, so that oddly typed fields are walked and not
    // merely parsed.
    checker.OnPossibleAnrDetected().Add(this, [&](const IAnrCheckerData& d) {
        ++raised;
        title = d.GetTitle();
        (void)d.GetStackTrace();
    });
    // Three kinds of bad text follow: no JSON at all, JSON cut off in the middle, and valid JSON
    // whose root is a list. None of them may reach the subscriber.
    gScripted->possible(std::string("not json {"));
    EXPECT_TRUE(Has("Error parsing received ANR: "));
    gScripted->possible(std::string(R"({"title":"t","callstacks":[{"name":)"));
    gScripted->possible(std::string(R"([1,2])"));
    EXPECT_EQ(raised, 0);
    // Taken after the first three reports, so that the missing and the empty text can be shown to
    // add exactly two errors.
    const int parseErrors = Count("Error parsing received ANR: ");
    gScripted->possible(std::nullopt);  // a call without a text parses as an empty one
    gScripted->possible(std::string());
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(Count("Error parsing received ANR: "), parseErrors + 2);
    EXPECT_TRUE(Has("[Anr Checker] PossibleAnrDetected. StackTrace: "));
    // An object with no threads is still a report; with no thread to name, its title falls back to
    // a fixed text.
    gScripted->possible(std::string(R"({"device":"d","callstacks":[]})"));
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(title, "Unknown thread");
    // Wrong types inside a well-formed report do not drop it: a number as name, a number as stack
    // frame and a text as line number still raise the event.
    gScripted->possible(std::string(R"({"callstacks":[{"name":5,"stack":[7,{"line":"x"}]}]})"));
    EXPECT_EQ(raised, 2);
}

TEST_F(Anr, TraceTextAndTheOrderOfProvokedEvents) {
    UseScriptedWatchdog();
    AnrChecker checker(CheckerSettings{});
    std::vector<std::string> order;
    checker.OnPossibleAnrDetected().Add(this,
                                        [&](const IAnrCheckerData& d) { order.push_back("possible " + d.GetTitle()); });
    checker.OnFalseAnrDetected().Add(this, [&](const IAnrCheckerData& d) { order.push_back("false " + d.GetTitle()); });
    // Both events have been raised by the time this returns, possible first and false second, so
    // the order can be checked without running frames.
    checker.GenerateFalsePositiveEvents(kReport);
    EXPECT_EQ(order, (std::vector<std::string>{"possible main", "false main"}));

    std::string error;
    // A thread becomes one line of text, with its frames as "func file:line; ". The first gives
    // "Run a.cpp:7; Wait b.cpp:9; ", while "io", having no stack, ends right after "StackTrace: ".
    auto data = AnrCheckerData::Parse(kReport, &error);
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(data->GetDevice(), "Pixel");
    EXPECT_EQ(data->GetStackTrace(),
              "main:BLOCKED; isSupervised:True; StackTrace: Run a.cpp:7; Wait b.cpp:9; \n"
              "io:WAITING; isSupervised:False; StackTrace: \n");
}

// Pins down when the checker stops asking the watchdog. Two asks without an answer leave the count
// at 2, the empty text makes it 3, and from then on the answer is kept, so the real report set
// afterwards goes unseen.
TEST_F(Anr, PreviousSessionIsAskedUntilATextArrives) {
    UseScriptedWatchdog();
    AnrChecker checker(CheckerSettings{});
    std::optional<AnrCheckerData> data;
    EXPECT_FALSE(checker.WasAnrInPreviousSession(data));
    EXPECT_FALSE(checker.WasAnrInPreviousSession(data));
    EXPECT_EQ(gScripted->cachedAsks, 2) << "none is asked again";
    gScripted->cached = "";
    EXPECT_FALSE(checker.WasAnrInPreviousSession(data));
    gScripted->cached = kReport;
    EXPECT_FALSE(checker.WasAnrInPreviousSession(data)) << "an empty text is remembered";
    EXPECT_EQ(gScripted->cachedAsks, 3);

    AnrChecker::ResetForTests();
    // Building this checker makes a new watchdog, so gScripted now points at that one and its
    // cached text starts out unset.
    AnrChecker other(CheckerSettings{});
    gScripted->cached = kReport;
    EXPECT_TRUE(other.WasAnrInPreviousSession(data));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetTitle(), "main");
}

TEST_F(Anr, AProvokedStallIsReportedToTheHubOnTheMainThreadAndKeptForTheNextStart) {
    // Short times keep the test quick. The verbosity 2 is read as All, which is checked further
    // down.
    WriteSettings(R"({"_checkerSettings": {"_checkInterval": 30, "_checkTimeout": 250, "_healthCheckTimeout": 60,
                      "_analyticsVerbosityLevel": 2}})");
    // Lies inside the fixture's folder, so TearDown removes it even if an assertion ends the test
    // early.
    const fs::path reportFile = dir / "anr" / "last_report.json";
    platform::SetAnrWatchdogMaker([reportFile](const platform::AnrWatchdogSettings& s, platform::AnrReportCallback p,
                                               platform::AnrReportCallback f) {
        return std::make_unique<platform::desktop::WatchdogThread>(s, std::move(p), std::move(f), reportFile);
    });
    auto health = std::make_shared<HealthRecorder>();
    Velkora::ServiceLocator().Bind<IApplicationHealthAnalyticsService>().FromInstance(health);
    AnrCheckerInitializer::BeforeSceneLoaded();
    auto checker = Velkora::ServiceLocator().Resolve<IAnrChecker>();
    ASSERT_TRUE(checker);
    // Atomic, so that the count holds whichever thread raises the event.
    std::atomic<int> possible{0};
    checker->OnPossibleAnrDetected().Add(this, [&](const IAnrCheckerData&) { ++possible; });

    // A healthy main thread: no report.
    for (int i = 0; i < 20; ++i) {
        // Twenty frames about 10 ms apart keep the main thread visibly alive.
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(possible.load(), 0);

    // A stall of the main thread, as the test command provokes it.
    checker->GenerateTestAnr();
    Frame();  // runs the stall
    // The hub is told on the main thread, so frames have to keep running until the report arrives.
    // The loop ends at the first call and gives up after 60 rounds, at least 600 ms.
    for (int i = 0; i < 60 && health->calls.empty(); ++i) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // No frames run after this point, so checking ends before the results are read.
    checker->StopChecking();
    EXPECT_GE(possible.load(), 1);
    ASSERT_FALSE(health->calls.empty());
    EXPECT_EQ(health->calls.front().first, "anr");
    EXPECT_EQ(health->level, AnrCheckerAnalyticsVerbosityLevel::All) << "the watchdog's verbosity goes along";
    EXPECT_EQ(health->calls.front().second.Find("title")->AsString(), "main");
    for (auto id : health->threads) EXPECT_EQ(id, std::this_thread::get_id()) << "the hub hears it on the main thread";
    ASSERT_TRUE(fs::exists(reportFile)) << "kept for the next start";

    // The next start reports it once, from the file.
    platform::desktop::WatchdogThread next({}, nullptr, nullptr, reportFile);
    // The report is asked for here and again below, and both calls must give the text, so the
    // object keeps it apart from the file.
    ASSERT_TRUE(next.GetCachedReport());
    std::string error;
    EXPECT_TRUE(AnrCheckerData::Parse(*next.GetCachedReport(), &error)) << error;
    // With the file gone, a further start finds no report there to repeat.
    EXPECT_FALSE(fs::exists(reportFile));
}

TEST_F(Anr, TheCallbackBridgeKnowsTheMainThreadOnceItsDispatcherWakes) {
    std::vector<std::optional<std::string>> got;
    AndroidProxyCallback proxy(
        std::make_shared<AndroidCallback>([&](std::optional<std::string> t) { got.push_back(t); }));
    // A call with a text and one without arrive as a value and as nullopt, so the receiver can
    // tell a missing text from an empty one.
    proxy.call("report");
    proxy.call();
    EXPECT_EQ(got, (std::vector<std::optional<std::string>>{"report", std::nullopt}));

    // Asks from a short-lived thread. The join comes before the return, which makes writing to the
    // captured local sound.
    auto fromAnotherThread = [] {
        bool main = true;
        std::thread([&] { main = AndroidCallbackDispatcher::IsMainThread(std::this_thread::get_id()); }).join();
        return main;
    };
    // Has to come before Initialize, after which other threads are told apart from the main one.
    EXPECT_TRUE(fromAnotherThread()) << "without a dispatcher every thread counts as the main one";
    AndroidCallbackDispatcher::Initialize();
    // A repeated call must be harmless and leave the same thread as the main one.
    AndroidCallbackDispatcher::Initialize();
    EXPECT_TRUE(AndroidCallbackDispatcher::IsMainThread(std::this_thread::get_id()));
    EXPECT_FALSE(fromAnotherThread());
    int made = 0;
    // Starting from 0, the 7 shows that the callable ran on the other thread and that its result
    // was handed back.
    std::thread([&] { made = AndroidCallbackDispatcher::CheckThreadAttach([] { return 7; }); }).join();
    EXPECT_EQ(made, 7) << "made off the main thread too";
}

TEST_F(Anr, APreviousRunsHangIsReportedOnceTheModulesHaveStarted) {
    UseScriptedWatchdog();
    AnrCheckerInitializer::BeforeSceneLoaded();
    ASSERT_TRUE(gScripted);
    // Set after the watchdog exists but before PostInitialize, the step in which the checker's
    // previous report is passed on.
    gScripted->cached = kReport;
    IServiceLocator& l = Velkora::ServiceLocator();
    auto module = std::make_shared<AnalyticsModuleInstaller>();
    l.AddInstaller(module);
    l.ProcessInstallers();
    auto health = std::make_shared<HealthRecorder>();
    // Bound once the installers have run and before PostInitialize, so the recorder is in place
    // when the report goes out. The empty call list just below shows that nothing was sent
    // earlier.
    l.Bind<IApplicationHealthAnalyticsService>().FromInstance(health);
    EXPECT_TRUE(health->calls.empty());
    module->PostInitialize();
    ASSERT_EQ(health->calls.size(), 1u);
    EXPECT_EQ(health->calls[0].first, "previous");
    EXPECT_EQ(health->calls[0].second.Find("title")->AsString(), "main");
}
