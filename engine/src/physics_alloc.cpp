// Bullet's allocator and process-wide hooks: heap blocks counted, small
// blocks recycled, Bullet's profiler switched off.
#include <LinearMath/btQuickprof.h>

#include <atomic>
#include <cstdlib>

#include "free_lists.h"
#include "physics_world.h"

namespace engine::detail {

namespace {

// Bullet's allocator: small blocks (tree nodes, pair records) are kept on
// per-thread free lists and handed out again, so a warmed-up world steps
// without touching the heap; `g_allocations` counts the heap allocations.
std::atomic<uint64_t> g_allocations{0};
constexpr size_t kHeader = 16;  // keeps the malloc alignment; holds the size class
constexpr size_t kGrain = 16;
constexpr size_t kClasses = 129;  // blocks up to 2 KiB are recycled

void FreeBlock(void* p) { std::free(static_cast<char*>(p) - kHeader); }
thread_local FreeLists<kClasses, FreeBlock> t_free;

void* CountingAlloc(size_t size) {
  size_t cls = (size + kGrain - 1) / kGrain;  // 0: not recycled
  if (cls >= kClasses) cls = 0;
  if (cls)
    if (void* p = t_free.Take(cls)) return p;
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  auto* raw = static_cast<char*>(std::malloc(kHeader + (cls ? cls * kGrain : size)));
  if (!raw) return nullptr;
  *reinterpret_cast<size_t*>(raw) = cls;
  return raw + kHeader;
}

void CountingFree(void* p) {
  if (!p) return;
  char* raw = static_cast<char*>(p) - kHeader;
  size_t cls = *reinterpret_cast<size_t*>(raw);
  if (cls && t_free.Keep(cls, p)) return;
  std::free(raw);
}
void NoProfileEnter(const char*) {}
void NoProfileLeave() {}

}  // namespace

void InstallBulletHooks() {
  static const bool installed = [] {
    btAlignedAllocSetCustom(CountingAlloc, CountingFree);
    gDeactivationTime = kSleepAfter;  // process-wide; the engine is Bullet's only user
    btSetCustomEnterProfileZoneFunc(NoProfileEnter);
    btSetCustomLeaveProfileZoneFunc(NoProfileLeave);
    return true;
  }();
  (void)installed;
}

uint64_t BulletAllocations() { return g_allocations.load(std::memory_order_relaxed); }

}  // namespace engine::detail
