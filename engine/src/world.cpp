/*
 * Runs the life of a world: its frames, scene changes, shutdown and the lists of systems,
 * singletons and invokes. Step delivers posted work, runs fixed steps, Start, Update, invokes and
 * LateUpdate, with systems and routines in between, and leaves destroys and scene changes to the
 * end, when no pass is walking the behaviours. Free functions find their world through g_current,
 * so Step, Quit and LoadSceneNow set it to their own world and put the former one back. Tasks and
 * messages are queued under a mutex and wait for the next Step.
 */
#include "engine/world.h"

#include <algorithm>
#include <cstdio>

#include "engine/log.h"
#include "engine/objects.h"
#include "engine/random.h"
#include "world_impl.h"

namespace engine {

void SeedRandom(uint64_t* state, uint64_t seed);

namespace {
World* g_current = nullptr;
}

World* World::Current() { return g_current; }

// For callers that cannot work without a world: it aborts instead of returning null. Code that may
// run when no world exists uses CurrentImplOrNull.
WorldImpl& CurrentImpl() {
  if (!g_current) {
    std::fprintf(stderr, "engine: no World exists (create an engine::World first)\n");
    std::abort();
  }
  return g_current->impl();
}
WorldImpl* CurrentImplOrNull() { return g_current ? &g_current->impl() : nullptr; }

World::World(WorldOptions options) : impl_(std::make_unique<WorldImpl>()) {
  // A world created while another exists becomes the current one; the destructor brings the older
  // one back.
  previous_ = g_current;
  g_current = this;
  impl_->self = this;
  impl_->options = std::move(options);
  if (impl_->options.assetsDir.empty()) impl_->options.assetsDir = RUNNER_ASSETS_DIR;
  SeedRandom(impl_->rng, impl_->options.seed);
  if (!impl_->options.logToStderr) log::SetStderr(false);
}

World::~World() {
  World* before = g_current;
  // Code called during the teardown looks up the current world, so it must find this one even if
  // another was current.
  g_current = this;
  WorldImpl& w = *impl_;
  w.destroying = true;
  // Pending routines and invokes go first, so none is left to run on objects being torn down.
  // Routines are cleared again below, for those started while the objects were destroyed.
  w.routines.Clear();
  w.invokes.clear();
  // Objects first (their OnDisable/OnDestroy may still use systems), then the
  // game's singletons, then the systems.
  std::vector<GameObject*> roots = w.sceneRoots;
  // The loop walks a copy, so changes to the root lists during the destroys cannot disturb it.
  roots.insert(roots.end(), w.survivorRoots.begin(), w.survivorRoots.end());
  for (GameObject* r : roots) w.DestroyNow(r);
  for (auto& [path, t] : w.templates) w.DeleteTree(t);
  w.templates.clear();
  w.routines.Clear();
  while (!w.singletons.empty()) w.singletons.pop_back();
  while (!w.systems.empty()) w.systems.pop_back();
  // Goes back to the previous world only if this one was current; otherwise the current world
  // stays as it was.
  g_current = before == this ? previous_ : before;
  // Read before impl_ is reset, because the options live inside it.
  bool quietened = !impl_->options.logToStderr;
  impl_.reset();
  if (quietened) log::SetStderr(true);
}

const WorldOptions& World::options() const { return impl_->options; }

void World::PostTask(std::function<void()> task) {
  std::lock_guard<std::mutex> lock(impl_->postMutex);
  impl_->tasks.push_back(std::move(task));
}

bool World::quitRequested() const { return impl_->quit; }
void World::Quit() {
  WorldImpl& w = *impl_;
  w.quit = true;
  // The flag is set before the callbacks run, so they are delivered once even if one of them calls
  // Quit again.
  if (w.quitDelivered) return;
  w.quitDelivered = true;
  World* before = g_current;
  g_current = this;
  // Walked by index with the size read anew, because a callback may add behaviours and move the
  // vector's storage. Those added are told as well.
  for (size_t i = 0; i < w.behaviours.size(); ++i) {
    Behaviour* b = w.behaviours[i];
    if (b && b->isActiveAndEnabled()) b->OnApplicationQuit();
  }
  // After the behaviours: what they set on their way out is saved too.
  for (auto& s : w.systems) s.second->ApplicationQuit();
  g_current = before;
}

void World::SetPaused(bool paused) {
  WorldImpl& w = *impl_;
  if (w.paused == paused) return;
  w.paused = paused;
  for (size_t i = 0; i < w.behaviours.size(); ++i) {
    Behaviour* b = w.behaviours[i];
    // Tests the object, not the behaviour's own enabled flag, so disabled behaviours on active
    // objects hear of the pause too. SetFocus does the same.
    if (b && !b->isPendingDestroy() && b->gameObject()->activeInHierarchy()) b->OnApplicationPause(paused);
  }
  for (auto& s : w.systems) s.second->ApplicationPause(paused);
}

void World::SetFocus(bool focused) {
  WorldImpl& w = *impl_;
  if (w.focused == focused) return;
  w.focused = focused;
  for (size_t i = 0; i < w.behaviours.size(); ++i) {
    Behaviour* b = w.behaviours[i];
    if (b && !b->isPendingDestroy() && b->gameObject()->activeInHierarchy()) b->OnApplicationFocus(focused);
  }
}

void World::Step() { Step(impl_->options.frameTime); }

void World::Step(float dt) {
  WorldImpl& w = *impl_;
  World* before = g_current;
  g_current = this;
  TimeState& t = w.time;
  ++t.frameCount;
  t.unscaledDeltaTime = dt;
  // The limit applies before the scale: dt 0.5 with a maximum of 0.1 and a scale of 2 advances
  // game time by 0.2, while unscaled time advances by the full 0.5.
  float scaled = std::min(dt, t.maximumDeltaTime) * t.timeScale;
  t.deltaTime = scaled;
  t.time += scaled;
  t.unscaledTime += dt;

  w.DeliverPosted();
  for (size_t i = 0; i < w.systems.size(); ++i) w.systems[i].second->FrameBegin();

  // Fixed steps catch up with game time.
  while (t.fixedTime + t.fixedDeltaTime <= t.time + 1e-9) {
    // With 0.05 s of game time and a fixed step of 0.02, two steps run and 0.01 s is left for the
    // next frame. The small tolerance in the condition keeps rounding from putting off a step that
    // is just due.
    t.fixedTime += t.fixedDeltaTime;
    t.inFixedStep = true;
    // The count is taken before the pass, so behaviours added during it wait for a later one. The
    // list must not shrink meanwhile, which is why CompactBehaviours is called after the last
    // pass.
    for (size_t i = 0, n = w.behaviours.size(); i < n; ++i) {
      if (!w.behaviourLive[i]) continue;
      Behaviour* b = w.behaviours[i];
      if (b && b->started_ && b->isActiveAndEnabled()) b->FixedUpdate();
    }
    for (size_t i = 0; i < w.systems.size(); ++i) w.systems[i].second->FixedStep(t.fixedDeltaTime);
    w.routines.Resume(RoutinePhase::Fixed);
    t.inFixedStep = false;
  }

  // Start: every behaviour enabled since the last frame, in the order it was enabled.
  for (size_t i = 0; i < w.startQueue.size(); ++i) {
    // The queue's size is read on each round, so a behaviour queued by another's Start still
    // starts in this frame.
    Behaviour* b = w.startQueue[i].get();
    if (!b) continue;
    if (b->started_ || b->isPendingDestroy()) { b->startQueued_ = false; continue; }
    if (!b->isActiveAndEnabled()) { b->startQueued_ = false; continue; }  // queued again when enabled
    // Set before the call, so a behaviour queued again from its own Start is dropped and not
    // started twice. Fixed steps come earlier in the frame, so its first FixedUpdate comes in a
    // later Step, at the earliest the next.
    b->started_ = true;
    b->startQueued_ = false;
    b->Start();
  }
  w.startQueue.clear();

  // Counted after the Start pass, so behaviours started in this frame also get their first Update
  // in it. One enabled during this pass is not started yet and waits for the next frame.
  for (size_t i = 0, n = w.behaviours.size(); i < n; ++i) {
    if (!w.behaviourLive[i]) continue;
    Behaviour* b = w.behaviours[i];
    if (b && b->started_ && b->isActiveAndEnabled()) b->Update();
  }
  w.RunInvokes();
  w.routines.Resume(RoutinePhase::Update);
  for (size_t i = 0; i < w.systems.size(); ++i) w.systems[i].second->AfterUpdate();

  for (size_t i = 0, n = w.behaviours.size(); i < n; ++i) {
    if (!w.behaviourLive[i]) continue;
    Behaviour* b = w.behaviours[i];
    if (b && b->started_ && b->isActiveAndEnabled()) b->LateUpdate();
  }
  for (size_t i = 0; i < w.systems.size(); ++i) w.systems[i].second->AfterLateUpdate();

  w.AdvanceAsyncLoads();
  w.routines.Resume(RoutinePhase::EndOfFrame);

  // Delayed destroys that came due.
  if (!w.delayedDestroys.empty()) {
    for (size_t i = 0; i < w.delayedDestroys.size();) {
      auto& d = w.delayedDestroys[i];
      // Due times are in game time, so a time scale of 0 holds them back. After an erase the index
      // stays, since the next entry has moved into its place.
      if (d.at <= t.time + 1e-9) {
        if (GameObject* go = d.go.get()) Destroy(go);
        if (Component* c = d.c.get()) Destroy(c);
        w.delayedDestroys.erase(w.delayedDestroys.begin() + static_cast<long>(i));
      } else {
        ++i;
      }
    }
  }
  w.ProcessDestroys();
  w.routines.Compact();
  w.CompactBehaviours();

  // A scene load asked for during the frame replaces the scene now.
  if (w.activatingAsync) {
    // Taken out of the member before the scene is built, so a request made during ActivateScene is
    // not wiped afterwards. pendingLoad is cleared early for the same reason; if both are set, it
    // waits for the next Step.
    auto a = std::move(w.activatingAsync);
    w.activatingAsync.reset();
    if (w.ActivateScene(a->index, a->parsed.get())) {
      a->progress = 1.0f;
      a->done = true;
    } else {
      a->failed = true;
      a->error = "scene " + std::to_string(a->index) + " could not be built (see the log)";
    }
    a->parsed.reset();
  } else if (w.pendingLoad >= 0) {
    int index = w.pendingLoad;
    w.pendingLoad = -1;
    w.ActivateScene(index, nullptr);
  }
  for (size_t i = 0; i < w.systems.size(); ++i) w.systems[i].second->FrameEnd();
  g_current = before;
}

// Tests before each step and once after the last, so a condition that already holds costs no step,
// and maxFrames 0 only tests.
bool World::StepUntil(const std::function<bool()>& pred, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (pred()) return true;
    Step();
  }
  return pred();
}

void World::StepSeconds(float seconds) {
  // Rounds up to whole frames: 0.05 s at 0.02 s a frame gives 3. The small subtraction keeps a
  // quotient such as 60.000004 from becoming 61.
  int frames = static_cast<int>(std::ceil(seconds / impl_->options.frameTime - 1e-4));
  for (int i = 0; i < frames; ++i) Step();
}

bool World::LoadSceneNow(int buildIndex) {
  World* before = g_current;
  g_current = this;
  bool ok = impl_->ActivateScene(buildIndex, nullptr);
  g_current = before;
  return ok;
}

// ---- posted work ---------------------------------------------------------

void WorldImpl::DeliverPosted() {
  std::vector<std::function<void()>> t;
  std::vector<PostedMessage> m;
  {
    std::lock_guard<std::mutex> lock(postMutex);
    if (tasks.empty() && messages.empty()) return;
    // Swapped out under the lock and run without it, so a task may post more work without blocking
    // on the mutex. That work waits for the next Step. Tasks run before messages, whatever order
    // they were posted in.
    t.swap(tasks);
    m.swap(messages);
  }
  for (auto& task : t) task();
  for (auto& msg : m) {
    GameObject* go = Find(msg.object);
    if (!go) {
      log::Warn("message " + msg.method + " for a missing object: " + msg.object);
      continue;
    }
    if (!go->SendMessage(msg.method, msg.arg))
      log::Warn("message " + msg.method + " has no receiver on " + msg.object);
  }
}

void PostMessage(const std::string& objectName, const std::string& method, const std::string& arg) {
  WorldImpl& w = CurrentImpl();
  std::lock_guard<std::mutex> lock(w.postMutex);
  w.messages.push_back({objectName, method, arg});
}

// ---- systems, singletons, instances --------------------------------------

namespace detail {
System* FindSystem(std::type_index t) {
  for (auto& [type, s] : CurrentImpl().systems)
    if (type == t) return s.get();
  return nullptr;
}
System* AddSystem(std::type_index t, std::unique_ptr<System> s) {
  auto& list = CurrentImpl().systems;
  System* raw = s.get();
  // Keeps the list sorted by order(), which is the order Step calls the systems in. Equal values
  // keep their order of arrival: a new 10 in 0, 10, 20 goes just before the 20.
  auto pos = std::upper_bound(list.begin(), list.end(), raw->order(),
                              [](int o, const auto& e) { return o < e.second->order(); });
  list.insert(pos, {t, std::move(s)});
  return raw;
}
SingletonBase* FindSingleton(std::type_index t) {
  for (auto& [type, s] : CurrentImpl().singletons)
    if (type == t) return s.get();
  return nullptr;
}
// Appended in order of creation; the destructor removes from the back, so the newest singleton
// goes first.
SingletonBase* AddSingleton(std::type_index t, std::unique_ptr<SingletonBase> s) {
  SingletonBase* raw = s.get();
  CurrentImpl().singletons.emplace_back(t, std::move(s));
  return raw;
}
uint32_t NewInstanceId() {
  // One counter serves all worlds, while each world has its own slot table, so the same id can
  // stand for a different object in each.
  static uint32_t next = 0;
  return next++;
}
void SetInstanceSlot(uint32_t id, const Object* o) {
  auto& slots = CurrentImpl().instanceSlots;
  // Ids may arrive in any order: the gaps are filled with {0, 0}, which means that no object is
  // set.
  if (slots.size() <= id) slots.resize(id + 1, {0, 0});
  slots[id] = o ? std::make_pair(o->slot(), o->generation()) : std::make_pair(0u, 0u);
}
Object* GetInstanceSlot(uint32_t id) {
  WorldImpl* w = CurrentImplOrNull();
  if (!w || w->instanceSlots.size() <= id) return nullptr;
  // A slot and generation are kept instead of a pointer, and Resolve turns them into the object on
  // each call.
  auto [slot, gen] = w->instanceSlots[id];
  return slot ? Object::Resolve(slot, gen) : nullptr;
}
}  // namespace detail

// ---- invokes -------------------------------------------------------------

void Behaviour::Invoke(const std::string& name, std::function<void()> fn, float delay) {
  // A rate of -1 marks a single call. The due time is in game time, so it moves with the time
  // scale.
  CurrentImpl().invokes.push_back({Ref<Behaviour>(this), name, std::move(fn), CurrentImpl().time.time + delay, -1, false});
}
void Behaviour::InvokeRepeating(const std::string& name, std::function<void()> fn, float delay, float rate) {
  // A rate of zero or less becomes a tiny positive one, because RunInvokes takes a negative rate
  // for a single call.
  CurrentImpl().invokes.push_back(
      {Ref<Behaviour>(this), name, std::move(fn), CurrentImpl().time.time + delay, rate > 0 ? rate : 0.0001f, false});
}
// Only marks the entries: a running invoke may call this while RunInvokes walks the list, so the
// erasing is left to its end.
void Behaviour::CancelInvoke(const std::string& name) {
  for (auto& e : CurrentImpl().invokes)
    if (e.owner.get() == this && e.name == name) e.cancelled = true;
}
void Behaviour::CancelInvoke() {
  // With no world there is nothing to cancel, so this form returns quietly where the named one
  // would abort.
  WorldImpl* w = CurrentImplOrNull();
  if (!w) return;
  for (auto& e : w->invokes)
    if (e.owner.get() == this) e.cancelled = true;
}
bool Behaviour::IsInvoking(const std::string& name) const {
  for (auto& e : CurrentImpl().invokes)
    if (!e.cancelled && e.owner.get() == this && e.name == name) return true;
  return false;
}

void WorldImpl::RunInvokes() {
  if (invokes.empty()) return;
  invokesRunning = true;
  // Invokes added by a call lie beyond n and wait for the next frame.
  for (size_t i = 0, n = invokes.size(); i < n; ++i) {
    InvokeEntry& e = invokes[i];
    if (e.cancelled) continue;
    Behaviour* b = e.owner.get();
    // Only destruction ends an invoke; a disabled behaviour still gets its calls.
    if (!b || b->isPendingDestroy()) { e.cancelled = true; continue; }
    if (e.at > time.time + 1e-9) continue;
    // A single call is marked done before it runs, so IsInvoking is already false inside it and it
    // may schedule itself again. A repeat counts from its due time: due at 1.00 with rate 0.5, it
    // is next due at 1.50 even if it ran at 1.01.
    if (e.rate < 0) e.cancelled = true;
    else e.at += e.rate;
    auto fn = e.fn;  // the call may add invokes (and move this entry)
    fn();
  }
  invokesRunning = false;
  std::erase_if(invokes, [](const InvokeEntry& e) { return e.cancelled; });
}

}  // namespace engine
