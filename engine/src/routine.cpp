/*
 * Runs coroutines as routines that belong to behaviours. Start gives a routine an entry and runs
 * it up to its first wait; SetWait notes in that entry what it waits for, and Resume checks the
 * note in each phase and lets Run carry on. A routine that awaits another shares its entry, where
 * current names the innermost frame. Stopping only marks an entry: Compact removes it once no
 * routine is running, so no frame is destroyed under its own feet.
 */
#include "engine/routine.h"

#include <algorithm>

#include "engine/log.h"
#include "free_lists.h"
#include "world_impl.h"

namespace engine {

namespace {

// Coroutine frames by size class (64-byte steps up to 2 KiB), kept on
// intrusive free lists per thread; bigger frames go to the heap each time.
constexpr size_t kFrameGrain = 64;
// Class 0 means too big for the lists, so classes 1 to 32 cover 64 to 2048 bytes.
constexpr size_t kFrameClasses = 33;

void FreeFrame(void* p) { ::operator delete(p); }
thread_local detail::FreeLists<kFrameClasses, FreeFrame> t_frames;

// Rounds up: 100 bytes give (100 + 63) / 64 = 2, a 128-byte block; 2049 bytes give 33, which is
// out of range and becomes 0.
size_t FrameClass(size_t size) {
  const size_t cls = (size + kFrameGrain - 1) / kFrameGrain;
  return cls < kFrameClasses ? cls : 0;
}

}  // namespace

void* Routine::promise_type::operator new(size_t size) {
  const size_t cls = FrameClass(size);
  if (!cls) return ::operator new(size);
  if (void* p = t_frames.Take(cls)) return p;
  // Takes the full class size, not the size asked for, because the block may later serve any frame
  // of this class.
  return ::operator new(cls * kFrameGrain);
}

void Routine::promise_type::operator delete(void* p, size_t size) noexcept {
  const size_t cls = FrameClass(size);
  if (!cls || !t_frames.Keep(cls, p)) ::operator delete(p);
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    // Emptying the source keeps the frame from being destroyed twice.
    o.h_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

// The child takes over the parent's entry, so its waits are recorded there. Returning its handle
// starts it in place of the parent.
std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  RoutineEntry* e = parent.promise().entry;
  h_.promise().entry = e;
  h_.promise().continuation = parent;
  if (e) e->current = h_;
  return h_;
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  // A finished child hands control back to its parent. After an exception the parent is not
  // resumed: control returns to Run, which sees failed and stops the whole routine.
  if (p.continuation && !(p.entry && p.entry->failed)) {
    if (p.entry) p.entry->current = p.continuation;
    return p.continuation;
  }
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  std::string what = "unknown exception";
  try {
    throw;
  } catch (const std::exception& ex) {
    what = ex.what();
  } catch (...) {
  }
  if (entry) {
    entry->failed = true;
    log::Error("routine " + entry->name + " stopped by an exception: " + what);
  } else {
    log::Error("routine stopped by an exception: " + what);
  }
}

namespace detail {
void SetWait(Routine::Handle h, WaitKind kind, double seconds, std::function<bool()> pred) {
  RoutineEntry* e = h.promise().entry;
  if (!e) return;
  WorldImpl& w = CurrentImpl();
  e->current = h;
  e->wait = kind;
  e->pred = std::move(pred);
  // Frame and phase of the wait let Ready tell a new wait from one that has lasted long enough.
  e->setFrame = w.time.frameCount;
  e->setPhase = w.routines.phase;
  if (kind == WaitKind::Seconds) e->until = w.time.time + seconds;
  else if (kind == WaitKind::Realtime) e->until = w.time.unscaledTime + seconds;
}
}  // namespace detail

bool RoutineHandle::running() const {
  WorldImpl* w = CurrentImplOrNull();
  return id_ && w && w->routines.Running(id_);
}

void RoutineHandle::await_suspend(Routine::Handle h) const {
  uint64_t id = id_;
  // Captures the id, not this, since the handle object may be gone when the predicate is called.
  detail::SetWait(h, WaitKind::Until, 0, [id] { return !RoutineHandle(id).running(); });
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Behaviour* owner, const std::string& name, Routine r) {
  if (!r.valid() || r.done()) return {};
  std::unique_ptr<RoutineEntry> entry;
  if (free_.empty()) {
    entry = std::make_unique<RoutineEntry>();
  } else {
    entry = std::move(free_.back());
    free_.pop_back();
  }
  RoutineEntry* e = entry.get();
  // Ids only grow and entries are appended, so entries_ stays sorted by id, as Find's binary
  // search needs.
  e->id = nextId_++;
  e->owner = owner;
  e->name = name;
  e->root = std::move(r);
  e->root.handle().promise().entry = e;
  e->current = e->root.handle();
  entries_.push_back(std::move(entry));
  uint64_t id = e->id;
  Run(*e);
  return RoutineHandle(id);
}

void RoutineScheduler::Run(RoutineEntry& e) {
  // With None left in place Ready answers false, so a routine that suspends without SetWait is not
  // resumed.
  e.wait = WaitKind::None;
  e.pred = nullptr;
  ++depth_;
  e.current.resume();
  --depth_;
  if (e.root.done() || e.failed) {
    e.stopped = true;
    dirty_ = true;
  }
}

void RoutineScheduler::Stop(Behaviour* owner, const std::string& name) {
  for (auto& e : entries_)
    if (!e->stopped && e->name == name && e->owner.get() == owner) {
      e->stopped = true;
      dirty_ = true;
    }
}

RoutineEntry* RoutineScheduler::Find(uint64_t id) const {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                             [](const std::unique_ptr<RoutineEntry>& e, uint64_t v) { return e->id < v; });
  return it != entries_.end() && (*it)->id == id ? it->get() : nullptr;
}

void RoutineScheduler::Stop(uint64_t id) {
  RoutineEntry* e = Find(id);
  if (!e || e->stopped) return;
  e->stopped = true;
  dirty_ = true;
}

void RoutineScheduler::StopAll(Behaviour* owner) {
  for (auto& e : entries_)
    if (!e->stopped && (e->owner.get() == owner || !e->owner)) {
      e->stopped = true;
      dirty_ = true;
    }
}

bool RoutineScheduler::Running(uint64_t id) const {
  const RoutineEntry* e = Find(id);
  return e && !e->stopped;
}

bool RoutineScheduler::Ready(RoutineEntry& e, RoutinePhase ph) {
  const TimeState& t = CurrentImpl().time;
  // Timed and predicate waits need a later frame, so even a wait of 0 seconds lasts until the next
  // one.
  bool later = t.frameCount > e.setFrame;
  switch (e.wait) {
    case WaitKind::None: return false;
    case WaitKind::Frame: return ph == RoutinePhase::Update && later;
    // The small slack absorbs rounding: with until at 1.5, a time of 1.4999995 counts as reached.
    case WaitKind::Seconds: return ph == RoutinePhase::Update && later && t.time + 1e-6 >= e.until;
    case WaitKind::Realtime: return ph == RoutinePhase::Update && later && t.unscaledTime + 1e-6 >= e.until;
    case WaitKind::Until: return ph == RoutinePhase::Update && later && e.pred && e.pred();
    case WaitKind::While: return ph == RoutinePhase::Update && later && e.pred && !e.pred();
    case WaitKind::EndOfFrame:
      // Set during Update of frame 7, this ends in frame 7; set in the EndOfFrame phase itself, it
      // ends in frame 8.
      return ph == RoutinePhase::EndOfFrame && (later || e.setPhase != RoutinePhase::EndOfFrame);
    case WaitKind::Fixed:
      return ph == RoutinePhase::Fixed && (later || e.setPhase != RoutinePhase::Fixed);
  }
  return false;
}

void RoutineScheduler::Resume(RoutinePhase ph) {
  RoutinePhase before = phase;
  phase = ph;
  // n is fixed first: routines started during the loop have already had their first run.
  for (size_t i = 0, n = entries_.size(); i < n; ++i) {
    RoutineEntry& e = *entries_[i];
    if (e.stopped) continue;
    Behaviour* owner = e.owner.get();
    // An inactive object ends its routines for good; they are not paused.
    if (!owner || owner->isPendingDestroy() || !owner->gameObject()->activeInHierarchy()) {
      e.stopped = true;
      dirty_ = true;
      continue;
    }
    if (!Ready(e, ph)) continue;
    Run(e);
  }
  phase = before;
  if (depth_ == 0) Compact();
}

void RoutineScheduler::Compact() {
  if (!dirty_ || depth_ > 0) return;
  dirty_ = false;
  // Destroying a frame may run destructors that stop other routines: collect
  // first (the kept ones stay in start order).
  size_t kept = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i]->stopped) dead_.push_back(std::move(entries_[i]));
    else if (kept++ != i) entries_[kept - 1] = std::move(entries_[i]);
  }
  entries_.resize(kept);
  // Keeps a Compact called from a destructor out of dead_; entries stopped meanwhile set dirty_
  // for the next call.
  ++depth_;
  for (std::unique_ptr<RoutineEntry>& e : dead_) {
    *e = RoutineEntry{};  // its frame goes now
    free_.push_back(std::move(e));
  }
  dead_.clear();
  --depth_;
}

void RoutineScheduler::Clear() {
  for (auto& e : entries_) e->stopped = true;
  dirty_ = true;
  // Compact does nothing while depth_ is above zero.
  depth_ = 0;
  Compact();
}

}  // namespace engine
