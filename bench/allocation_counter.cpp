// Counting replacements of the global allocation operators, shared by every benchmark of the program.
#include <atomic>
#include <cstdlib>
#include <new>

#include "AllocationCounter.h"

namespace {
std::atomic<long long> gAllocations{0};
}  // namespace

long long AllocationCount() { return gAllocations.load(std::memory_order_relaxed); }

// The counting allocator forwards to malloc and free; GCC takes the pair for a mismatch once inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
