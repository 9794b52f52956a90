#pragma once
// Private state of a World. Only engine sources include this.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/instance.h"
#include "engine/scene.h"
#include "engine/system.h"
#include "engine/time.h"
#include "engine/world.h"

namespace engine {

struct TimeState {
  double time = 0, unscaledTime = 0, fixedTime = 0;
  float deltaTime = 0, unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  float timeScale = 1;
  int64_t frameCount = 0;
  bool inFixedStep = false;
};

enum class RoutinePhase : uint8_t { Update = 0, Fixed = 1, EndOfFrame = 2, Other = 3 };

struct RoutineEntry {
  uint64_t id = 0;
  Ref<Behaviour> owner;
  std::string name;
  Routine root;
  std::coroutine_handle<> current;
  WaitKind wait = WaitKind::None;
  double until = 0;
  std::function<bool()> pred;
  int64_t setFrame = 0;
  RoutinePhase setPhase = RoutinePhase::Other;
  bool stopped = false;
  bool failed = false;
};

class RoutineScheduler {
 public:
  ~RoutineScheduler();
  RoutineHandle Start(Behaviour* owner, const std::string& name, Routine r);
  void Stop(Behaviour* owner, const std::string& name);
  void Stop(uint64_t id);
  void StopAll(Behaviour* owner);
  bool Running(uint64_t id) const;
  void Resume(RoutinePhase phase);
  void Compact();
  void Clear();
  size_t count() const { return entries_.size(); }

  RoutinePhase phase = RoutinePhase::Other;

 private:
  bool Ready(RoutineEntry& e, RoutinePhase phase);
  void Run(RoutineEntry& e);
  RoutineEntry* Find(uint64_t id) const;
  std::vector<std::unique_ptr<RoutineEntry>> entries_;  // in start order, so by increasing id
  // Ended entries, kept for the next starts; `dead_` holds them while their frames go.
  std::vector<std::unique_ptr<RoutineEntry>> free_, dead_;
  uint64_t nextId_ = 1;
  int depth_ = 0;
  bool dirty_ = false;
};

struct InvokeEntry {
  Ref<Behaviour> owner;
  std::string name;
  std::function<void()> fn;
  double at = 0;
  float rate = -1;  // < 0: once
  bool cancelled = false;
};

struct AsyncLoadState {
  int index = -1;
  float progress = 0;
  bool allowActivation = true;
  bool done = false;
  bool failed = false;
  std::string error;
  // Loading work: 0 = read the scene file, then one template per frame.
  int stepsDone = 0;
  int stepsTotal = 1;
  std::vector<std::string> templates;
  std::shared_ptr<void> parsed;  // the parsed scene file
};

struct PostedMessage {
  std::string object, method, arg;
};

struct WorldImpl {
  World* self = nullptr;
  WorldOptions options;
  TimeState time;
  uint64_t rng[4] = {0, 0, 0, 0};

  std::vector<GameObject*> sceneRoots;
  std::vector<GameObject*> survivorRoots;
  std::vector<Behaviour*> behaviours;  // creation order; null where removed
  // One flag per entry of `behaviours`: its OnEnable was delivered and no
  // OnDisable since, and its type has frame callbacks. The frame loops skip
  // the others without touching them (a scene's pools hold thousands of
  // switched-off behaviours; every block carries a body and a collider).
  std::vector<uint8_t> behaviourLive;
  bool behavioursDirty = false;
  std::vector<Ref<Behaviour>> startQueue;

  std::vector<GameObject*> destroyQueue;
  std::vector<Component*> destroyComponentQueue;
  struct Delayed { Ref<GameObject> go; Ref<Component> c; double at; };
  std::vector<Delayed> delayedDestroys;

  RoutineScheduler routines;
  std::vector<InvokeEntry> invokes;
  bool invokesRunning = false;

  std::vector<std::pair<std::type_index, std::unique_ptr<System>>> systems;  // sorted by order
  std::vector<std::pair<std::type_index, std::unique_ptr<SingletonBase>>> singletons;
  std::vector<std::pair<uint32_t, uint32_t>> instanceSlots;

  std::mutex postMutex;
  std::vector<std::function<void()>> tasks;
  std::vector<PostedMessage> messages;

  // Scenes.
  bool buildLoaded = false;
  std::vector<std::string> buildOrder;
  SceneInfo activeScene;
  int pendingLoad = -1;
  std::vector<std::shared_ptr<AsyncLoadState>> asyncLoads;
  std::shared_ptr<AsyncLoadState> activatingAsync;

  // Templates loaded from resources: dormant trees, one per path.
  std::unordered_map<std::string, GameObject*> templates;

  // Application.
  int targetFrameRate = -1;
  ThreadPriority loadingPriority = ThreadPriority::Normal;
  bool paused = false;
  bool focused = true;
  bool quit = false;
  bool quitDelivered = false;  // OnApplicationQuit has been delivered
  bool destroying = false;

  // Life cycle helpers (world.cpp).
  void RegisterBehaviour(Behaviour* b);
  void SetLive(Behaviour* b, bool live);
  void UnlistBehaviour(Behaviour* b);  // its entry of `behaviours` becomes null
  void ActivateTree(GameObject* go);     // Awake/OnEnable where now active
  void DeactivateTree(GameObject* go);   // OnDisable where no longer active
  // Reused lists of the objects a SetActive switches on or off, so that
  // switching a pooled copy allocates nothing; a nested call (an Awake or
  // OnDisable that switches other objects) takes a list of its own.
  struct ScratchList {
    std::vector<GameObject*> list;
    bool busy = false;
  };
  ScratchList activateScratch, deactivateScratch;
  void RecomputeActive(GameObject* go, bool parentActive, std::vector<GameObject*>* turnedOn,
                       std::vector<GameObject*>* turnedOff);
  void EnableBehaviour(Behaviour* b);
  void DisableBehaviour(Behaviour* b);
  void ProcessDestroys();
  void DestroyNow(GameObject* go);
  void DestroyComponentNow(Component* c);
  void DeleteTree(GameObject* go);
  void RemoveRoot(GameObject* go);
  void AddRoot(GameObject* go);
  std::vector<GameObject*>& RootsOf(const GameObject* go);
  void CompactBehaviours();
  void UnloadScene();
  bool LoadBuildOrder();
  bool ActivateScene(int index, const void* parsedScene);
  void AdvanceAsyncLoads();
  void DeliverPosted();
  void RunInvokes();

  // Raw building blocks for the loaders (no life cycle runs).
  static GameObject* NewObject(const std::string& name, bool isTemplate);
  static void AttachChild(GameObject* parent, GameObject* child);
  static void AttachDormant(GameObject* go, Component* c, const ComponentType* type);
  static void SetActiveSelfRaw(GameObject* go, bool active) { go->activeSelf_ = active; }
  static void SetEnabledRaw(Behaviour* b, bool on) { b->enabled_ = on; }
  static void Finish(GameObject* root);
  static void Discard(GameObject* root);
};
using WorldImplAccess = WorldImpl;

WorldImpl& CurrentImpl();  // the current world's state; aborts if there is none
WorldImpl* CurrentImplOrNull();

}  // namespace engine
