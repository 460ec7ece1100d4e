/*
 * Watches the main thread from a second one by posting numbered tickets to the engine and waiting
 * for their answers. A ticket that stays unanswered too long produces a JSON report, which is kept
 * on disk and passed to the first callback. An answer within the health-check window then deletes
 * the file and calls the second callback; otherwise the file stays for the next start, whose
 * constructor loads and removes it. Shared holds everything both threads use, and its mutex guards
 * the tickets, the stop flag and the settings that can change.
 */
#include "platform/desktop/anr/WatchdogThread.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/Files.h"

namespace platform::desktop {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A file that cannot be opened yields an empty string. ThreadEntry relies on this, since a thread
// may end between being listed and being read.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Device() {
    utsname u{};
    if (uname(&u) != 0) return "desktop";
    return std::string(u.sysname) + " " + u.release + " " + u.machine;
}

/// One thread of this process as the kernel shows it: its name and scheduling state.
nlohmann::ordered_json ThreadEntry(const std::string& tid, bool supervised) {
    std::string name = ReadFile("/proc/self/task/" + tid + "/comm");
    while (!name.empty() && (name.back() == '\n' || name.back() == ' ')) name.pop_back();
    std::string stat = ReadFile("/proc/self/task/" + tid + "/stat");
    std::string state = "UNKNOWN";
    // The state letter follows the name in parentheses, and the name may itself contain spaces or
    // parentheses, so the last ')' is the one to find. In "12 (a) b) S 1" it leads to S, two
    // characters further on.
    if (size_t close = stat.rfind(')'); close != std::string::npos && close + 2 < stat.size()) {
        switch (stat[close + 2]) {
            case 'R':
                state = "RUNNABLE";
                break;
            case 'S':
                state = "WAITING";
                break;
            case 'D':
                state = "BLOCKED";
                break;
            case 'T':
            case 't':
                state = "STOPPED";
                break;
            default:
                state = std::string(1, stat[close + 2]);
        }
    }
    nlohmann::ordered_json t;
    t["name"] = supervised ? "main" : (name.empty() ? tid : name);
    t["state"] = state;
    t["supervised"] = supervised;
    // A thread's own frames are out of reach from outside it without stopping it; the kernel's wait
    // channel says where it sleeps.
    nlohmann::ordered_json stack = nlohmann::ordered_json::array();
    std::string wchan = ReadFile("/proc/self/task/" + tid + "/wchan");
    // The kernel shows "0" when there is no wait channel to name; the stack then stays empty.
    if (!wchan.empty() && wchan != "0") stack.push_back({{"func", wchan}, {"file", "kernel"}, {"line", 0}});
    t["stack"] = stack;
    return t;
}

}  // namespace

// Held by shared_ptr because a posted ticket may still sit in the engine's queue after the
// watchdog is destroyed. Each ticket keeps its own reference, so a late answer finds a live mutex.
struct WatchdogThread::Shared {
    AnrWatchdogSettings settings;
    AnrReportCallback onPossible, onFalse;
    std::filesystem::path reportFile;

    std::mutex m;
    std::condition_variable cv;
    uint64_t sent = 0, answered = 0;
    bool stop = false;
    std::thread thread;

    std::string Report(long blockedMs) {
        nlohmann::ordered_json r;
        r["title"] = "Application Not Responding";
        r["device"] = Device();
        r["name"] = "The main thread did not answer for " + std::to_string(blockedMs) + " ms";
        nlohmann::ordered_json threads = nlohmann::ordered_json::array();
        // On Linux the main thread's id equals the process id, so this picks its entry under
        // /proc/self/task.
        std::string main = std::to_string(getpid());
        threads.push_back(ThreadEntry(main, true));
        bool all;
        {
            std::lock_guard lock(m);
            all = settings.logAllThreads;
        }
        if (all) {
            std::error_code ec;
            std::vector<std::string> tids;
            for (const auto& e : std::filesystem::directory_iterator("/proc/self/task", ec))
                if (e.path().filename() != main) tids.push_back(e.path().filename().string());
            // Sorted as text, so "1000" comes before "999".
            std::sort(tids.begin(), tids.end());
            for (const auto& tid : tids) threads.push_back(ThreadEntry(tid, false));
        }
        r["callstacks"] = threads;
        return r.dump();
    }

    /// The report cut to the configured number of stack lines, written for the next start.
    void Keep(const std::string& report) {
        int lines;
        {
            std::lock_guard lock(m);
            // A negative setting means 3, the same rule as in the constructor and the setter. 0 is
            // valid and empties every stack.
            lines = settings.maxStackLines < 0 ? 3 : settings.maxStackLines;
        }
        auto j = nlohmann::ordered_json::parse(report, nullptr, false);
        if (j.is_object() && j.contains("callstacks"))
            for (auto& t : j["callstacks"])
                if (t.contains("stack") && t["stack"].is_array() && t["stack"].size() > static_cast<size_t>(lines))
                    t["stack"].erase(t["stack"].begin() + lines, t["stack"].end());
        std::error_code ec;
        std::filesystem::create_directories(reportFile.parent_path(), ec);
        // Written beside the target and then renamed over it, so the report file is not open for
        // writing under its final name. The inner scope closes the stream, and so flushes it,
        // before the rename.
        std::filesystem::path tmp = reportFile;
        tmp += ".tmp";
        {
            std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
            out << (j.is_object() ? j.dump() : report);
            if (!out) return;
        }
        std::filesystem::rename(tmp, reportFile, ec);
    }

    void Run(std::shared_ptr<Shared> self) {
        std::unique_lock lock(m);
        while (!stop) {
            uint64_t ticket = ++sent;
            // Released before posting, because the task takes the same mutex to answer.
            lock.unlock();
            engine::Engine::Post([self, ticket] {
                std::lock_guard l(self->m);
                // The maximum keeps the count from going back, so an answer to a newer ticket also
                // settles older ones.
                self->answered = std::max(self->answered, ticket);
                self->cv.notify_all();
            });
            lock.lock();
            Clock::time_point posted = Clock::now();
            auto answeredOrStop = [&] { return stop || answered >= ticket; };
            // False means that the time ran out with no answer and no stop request.
            if (!cv.wait_for(lock, milliseconds(settings.checkTimeout), answeredOrStop)) {
                long blocked =
                    static_cast<long>(std::chrono::duration_cast<milliseconds>(Clock::now() - posted).count());
                // Report and Keep lock the mutex themselves, and it is not recursive. The
                // callbacks also run unlocked and on this thread, so they must not call Stop,
                // which would make the thread join itself.
                lock.unlock();
                std::string report = Report(blocked);
                Keep(report);
                if (onPossible) onPossible(report);
                lock.lock();
                if (cv.wait_for(lock, milliseconds(settings.healthCheckTimeout), answeredOrStop) && !stop) {
                    // The thread answered soon after: a false alarm, and nothing to keep for the next start.
                    lock.unlock();
                    std::error_code ec;
                    std::filesystem::remove(reportFile, ec);
                    if (onFalse) onFalse(report);
                    lock.lock();
                } else {
                    // One report per hang: wait for the thread to answer before checking again.
                    cv.wait(lock, answeredOrStop);
                }
            }
            // Answers wake this wait too, but only stop ends it early, so shutting down does not
            // have to sit out the interval.
            cv.wait_for(lock, milliseconds(settings.checkInterval), [&] { return stop; });
        }
    }
};

WatchdogThread::WatchdogThread(const AnrWatchdogSettings& settings, AnrReportCallback onPossibleAnr,
                               AnrReportCallback onFalseAnr, std::filesystem::path reportFile)
    : _shared(std::make_shared<Shared>()) {
    _shared->settings = settings;
    if (_shared->settings.maxStackLines < 0) _shared->settings.maxStackLines = 3;
    _shared->onPossible = std::move(onPossibleAnr);
    _shared->onFalse = std::move(onFalseAnr);
    _shared->reportFile = std::move(reportFile);
    std::error_code ec;
    // Done before Start, because Run writes to the same path. Removing the file hands each report
    // to one start only.
    if (std::filesystem::exists(_shared->reportFile, ec)) {
        _cachedReport = ReadFile(_shared->reportFile);
        std::filesystem::remove(_shared->reportFile, ec);
    }
    if (settings.autoKilling || settings.autoRestart)
        engine::Log::Info("ANR watchdog: records hangs; it never kills or restarts the app");
}

WatchdogThread::~WatchdogThread() { Stop(); }

void WatchdogThread::Start() {
    std::lock_guard lock(_shared->m);
    // A joinable thread means that the watchdog is already running. The ticket numbers are not
    // reset on a restart: if ticket 7 was left unanswered, the new run begins with 8, and a late
    // answer to 7 cannot pass for it.
    if (_shared->thread.joinable()) return;
    _shared->stop = false;
    _shared->thread = std::thread([s = _shared] { s->Run(s); });
}

void WatchdogThread::Stop() {
    std::thread t;
    {
        std::lock_guard lock(_shared->m);
        _shared->stop = true;
        _shared->cv.notify_all();
        // The thread is moved out and joined after the lock is released, since Run needs the mutex
        // to see stop and leave. A second Stop finds an empty thread and returns.
        t = std::move(_shared->thread);
    }
    if (t.joinable()) t.join();
}

void WatchdogThread::GenerateTestAnr() {
    int ms;
    {
        std::lock_guard lock(_shared->m);
        // Long enough to be caught by the next check and to outlast the false-alarm window after it.
        ms = _shared->settings.checkTimeout + _shared->settings.checkInterval +
             2 * _shared->settings.healthCheckTimeout + 500;
    }
    engine::Log::Warn("ANR watchdog: blocking the main thread for {} ms as a test", ms);
    engine::Engine::Post([ms] { std::this_thread::sleep_for(milliseconds(ms)); });
}

void WatchdogThread::SetStackTraceMaxLinesNumber(int number) {
    std::lock_guard lock(_shared->m);
    _shared->settings.maxStackLines = number < 0 ? 3 : number;
}

void WatchdogThread::SetLogAllThreads(bool flag) {
    std::lock_guard lock(_shared->m);
    _shared->settings.logAllThreads = flag;
}

std::unique_ptr<IAnrWatchdog> WatchdogThread::Make(const AnrWatchdogSettings& settings, AnrReportCallback onPossibleAnr,
                                                   AnrReportCallback onFalseAnr) {
    return std::make_unique<WatchdogThread>(settings, std::move(onPossibleAnr), std::move(onFalseAnr),
                                            DataFolder() / "anr" / "last_report.json");
}

}  // namespace platform::desktop
