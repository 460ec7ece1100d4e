/*
 * Gives the game monotonic seconds, counted from the first call to Now and shared by all
 * instances.
 */
#include "app/Clocks.h"

#include <chrono>

namespace app {

double SteadyClock::Now() {
    using namespace std::chrono;
    static const auto start = steady_clock::now();
    return duration<double>(steady_clock::now() - start).count();
}

}  // namespace app
