#pragma once
// Counts every C++ heap allocation of a benchmark executable: include it in
// exactly one source file of the executable (it replaces operator new).
// Kept out of line: inlined, the malloc and free inside make GCC take the
// pairs for mismatched ones.
#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<long> g_allocs{0};

// The heap allocations made while `fn` runs.
template <class Fn>
long AllocationsOf(Fn&& fn) {
  const long before = g_allocs.load(std::memory_order_relaxed);
  fn();
  return g_allocs.load(std::memory_order_relaxed) - before;
}
}  // namespace bench

[[gnu::noinline]] void* operator new(size_t n) {
  bench::g_allocs.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, size_t) noexcept { std::free(p); }
