#pragma once

// Counts the heap allocations of a benchmark executable: the including source (one per executable) replaces the
// global operator new and delete, and every operator new adds one to g_allocations while g_countAllocations is on.
// It starts off: a benchmark counts the steps it measures through bench::CountAllocations (or switches it itself).
// The count is process-wide: allocations on worker threads count too.
//
// Finding where they come from: run the benchmark with SALON_ALLOC_TRACE=N in the environment and the first N
// counted allocations each print their call stack to stderr (backtrace_symbols_fd, one "module(+offset)" a line;
// scripts/alloc_trace.py turns them into function names and lines with addr2line, best on a build with -g).

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long> g_allocations{0};
inline std::atomic<bool> g_countAllocations{false};

namespace bench::detail {

inline long TraceBudget() {
    static const long budget = [] {
        const char* value = std::getenv("SALON_ALLOC_TRACE");
        return value ? std::atol(value) : 0L;
    }();
    return budget;
}

inline std::atomic<long> g_traced{0};

// Writes the caller's stack without allocating (a thread already tracing does not trace its own allocations).
inline void TraceAllocation(std::size_t size) {
    thread_local bool inside = false;
    if (inside || TraceBudget() <= 0 || g_traced.fetch_add(1, std::memory_order_relaxed) >= TraceBudget()) return;
    inside = true;
    char line[64];
    int n = 0;
    const char prefix[] = "--- allocation of ";
    for (char c : prefix)
        if (c) line[n++] = c;
    char digits[24];
    int d = 0;
    do {
        digits[d++] = static_cast<char>('0' + size % 10);
        size /= 10;
    } while (size && d < 24);
    while (d) line[n++] = digits[--d];
    line[n++] = '\n';
    if (write(STDERR_FILENO, line, static_cast<std::size_t>(n)) < 0) {
        inside = false;
        return;
    }
    void* frames[40];
    const int depth = backtrace(frames, 40);
    backtrace_symbols_fd(frames, depth, STDERR_FILENO);
    inside = false;
}

inline void Count(std::size_t size) {
    if (!g_countAllocations.load(std::memory_order_relaxed)) return;
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    TraceAllocation(size);
}

}  // namespace bench::detail

namespace bench {

/// The allocations `step` makes, counted with the switch on only while it runs (the switch is left off).
template <typename Step>
long CountAllocations(Step&& step) {
    const long before = g_allocations.load();
    g_countAllocations.store(true);
    step();
    g_countAllocations.store(false);
    return g_allocations.load() - before;
}

}  // namespace bench

// GCC pairs these replacements with its built-in new and delete and warns; they are a matched pair here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    bench::detail::Count(size);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, std::align_val_t align) {
    bench::detail::Count(size);
    const auto a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a + (size == 0 ? a : 0))) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) { return operator new(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
