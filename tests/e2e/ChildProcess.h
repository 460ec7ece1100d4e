#pragma once
// Runs a part of an end-to-end test in a child process, as every fresh game must run (the game keeps
// process-wide state), and brings its result back through a pipe.
#include <sys/wait.h>
#include <unistd.h>

#include <type_traits>

namespace e2e {

/// fn() in a child process; a value-initialised Result when the child could not run or report.
template <class Result, class Fn>
Result InChildProcess(Fn&& fn) {
    static_assert(std::is_trivially_copyable_v<Result>);
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        const Result r = fn();
        ::_exit(::write(fds[1], &r, sizeof r) == sizeof r ? 0 : 1);
    }
    ::close(fds[1]);
    Result r{};
    if (child < 0 || ::read(fds[0], &r, sizeof r) != sizeof r) r = {};
    ::close(fds[0]);
    int status = 0;
    if (child > 0) ::waitpid(child, &status, 0);
    return r;
}

}  // namespace e2e
