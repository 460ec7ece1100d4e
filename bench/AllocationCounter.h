#pragma once
// Heap allocations made by the whole benchmark program so far; the counting operators live in
// allocation_counter.cpp, once for every benchmark.
long long AllocationCount();
