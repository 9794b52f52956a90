// Object life cycle: activation, enabling, destroying, roots.
#include <algorithm>

#include "engine/log.h"
#include "engine/objects.h"
#include "world_impl.h"

namespace engine {

// ---- Component -------------------------------------------------------------

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
// Unlike transform(), this and the accessors below that read gameObject_ need a component that is
// already attached.
const std::string& Component::name() const { return gameObject_->name; }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(const std::string& t) const { return gameObject_->tag == t; }
// Falls back to a fixed name for a component whose class is not in the registry.
const char* Component::TypeName() const { return type_ ? type_->name.c_str() : "Component"; }
bool Component::SendMessage(const std::string& method, const std::string& arg) const {
  return gameObject_->SendMessage(method, arg);
}

// ---- Behaviour -------------------------------------------------------------

Behaviour::~Behaviour() = default;

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && !isPendingDestroy() && gameObject() && gameObject()->activeInHierarchy();
}

// The flag changes even without a world, on a template or on an inactive object; the callbacks
// then wait, because EnableBehaviour checks the hierarchy and ActivateTree picks the flag up
// later.
void Behaviour::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  WorldImpl* w = CurrentImplOrNull();
  if (!w || !gameObject() || gameObject()->isTemplate()) return;
  if (on) w->EnableBehaviour(this);
  else w->DisableBehaviour(this);
}

// Needs an active object but does not look at enabled_, so a disabled behaviour can still start a
// routine. A refusal gives back an empty handle.
RoutineHandle Behaviour::StartRoutine(const std::string& name, Routine routine) {
  if (!gameObject() || !gameObject()->activeInHierarchy() || isPendingDestroy()) {
    log::Warn("routine " + name + " not started: " + (gameObject() ? gameObject()->name : std::string("?")) +
              " is inactive");
    return {};
  }
  return CurrentImpl().routines.Start(this, name, std::move(routine));
}
void Behaviour::StopRoutine(const std::string& name) { CurrentImpl().routines.Stop(this, name); }
void Behaviour::StopRoutine(const RoutineHandle& h) { CurrentImpl().routines.Stop(h.id()); }
void Behaviour::StopAllRoutines() {
  // Does nothing when no world is current, whereas the StopRoutine functions go through
  // CurrentImpl.
  if (WorldImpl* w = CurrentImplOrNull()) w->routines.StopAll(this);
}

// ---- GameObject ------------------------------------------------------------

GameObject::~GameObject() = default;

// The links are set before any callback, so Awake can already reach its object. On an active
// object Awake and OnEnable run inside this call; on an inactive one they wait for ActivateTree.
void GameObject::AttachComponent(Component* c) {
  c->gameObject_ = this;
  // typeid on the dereferenced pointer gives the class actually created, which is what the
  // registry is searched by. AddComponent has already set the type.
  if (!c->type_) c->type_ = ComponentRegistry::Get().Find(std::type_index(typeid(*c)));
  if (auto* t = dynamic_cast<Transform*>(c)) transform_ = t;
  components_.push_back(c);
  if (isTemplate_ || !c->isBehaviour()) return;
  WorldImpl& w = CurrentImpl();
  auto* b = static_cast<Behaviour*>(c);
  w.RegisterBehaviour(b);
  if (activeInHierarchy_) {
    b->awoken_ = true;
    b->Awake();
    // Checked again because Awake may have disabled the behaviour, destroyed it or switched its
    // object off.
    if (b->enabled_ && !b->isPendingDestroy() && activeInHierarchy_) w.EnableBehaviour(b);
  }
}

Component* GameObject::AddComponent(const std::string& typeName) {
  const ComponentType* t = ComponentRegistry::Get().Find(typeName);
  if (!t || !t->create) {
    log::Error("unknown component type: " + typeName);
    return nullptr;
  }
  Component* c = t->create();
  c->type_ = t;
  AttachComponent(c);
  return c;
}

bool GameObject::SendMessage(const std::string& method, const std::string& arg) const {
  bool any = false;
  // Copy: a receiver may add or remove components. An object's usual handful
  // of components is copied onto the stack (animation events send messages
  // every few frames), a longer list to the heap.
  constexpr size_t kOnStack = 16;
  // Refs rather than plain pointers: a component deleted by an earlier receiver then reads as null
  // and is skipped.
  Ref<Component> onStack[kOnStack];
  std::vector<Ref<Component>> onHeap;
  Ref<Component>* list = onStack;
  const size_t n = components_.size();
  if (n > kOnStack) {
    onHeap.assign(components_.begin(), components_.end());
    list = onHeap.data();
  } else {
    std::copy(components_.begin(), components_.end(), onStack);
  }
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i].get();
    if (!c || c->isPendingDestroy() || !c->type()) continue;
    // Every component that has the method gets the message, not just the first; the result tells
    // whether at least one did.
    if (const MethodFn* fn = c->type()->FindMethod(method)) {
      (*fn)(c, arg);
      any = true;
    }
  }
  return any;
}

// The object's own flag is stored even under an inactive parent. It then takes effect when the
// parent is activated, as RecomputeActive combines the two.
void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (isTemplate_) return;
  WorldImpl& w = CurrentImpl();
  Transform* p = transform_->parent();
  bool parentActive = p ? p->gameObject()->activeInHierarchy() : true;
  if (p == nullptr && !transform_) parentActive = true;
  if (active) {
    if (!parentActive) return;
    w.ActivateTree(this);
  } else {
    // Already off through a parent, so its behaviours have had their OnDisable.
    if (!activeInHierarchy_) return;
    w.DeactivateTree(this);
  }
}

// ---- World internals ---------------------------------------------------------

void WorldImpl::RegisterBehaviour(Behaviour* b) {
  // The index is the behaviour's slot in both behaviours and behaviourLive, so the two vectors
  // must grow, shrink and move together.
  b->worldIndex_ = behaviours.size();
  behaviours.push_back(b);
  // A behaviour is live once its OnEnable has been called and its type has frame callbacks; one
  // without a registered type is assumed to have them.
  behaviourLive.push_back(b->enabledCalled_ && (!b->type() || b->type()->frameCallbacks) ? 1 : 0);
}

void WorldImpl::SetLive(Behaviour* b, bool live) {
  // The slot must still hold this behaviour: after UnlistBehaviour it is null and the call does
  // nothing.
  if (b->worldIndex_ < behaviours.size() && behaviours[b->worldIndex_] == b)
    behaviourLive[b->worldIndex_] = live && (!b->type() || b->type()->frameCallbacks);
}

void WorldImpl::UnlistBehaviour(Behaviour* b) {
  if (b->worldIndex_ < behaviours.size() && behaviours[b->worldIndex_] == b) {
    // The slot is emptied, not erased, so the indices of the other behaviours stay right until
    // CompactBehaviours closes the gaps.
    behaviours[b->worldIndex_] = nullptr;
    behaviourLive[b->worldIndex_] = 0;
    behavioursDirty = true;
  }
}

// enabledCalled_ pairs each OnEnable with one OnDisable. It is set before the callback, so a
// nested call from inside OnEnable returns at the first line.
void WorldImpl::EnableBehaviour(Behaviour* b) {
  if (!b->awoken_ || b->enabledCalled_ || !b->enabled_ || !b->gameObject()->activeInHierarchy()) return;
  b->enabledCalled_ = true;
  SetLive(b, true);
  b->OnEnable();
  // The two flags keep a behaviour from being queued again while it waits for Start or after it
  // has started.
  if (!b->started_ && !b->startQueued_) {
    b->startQueued_ = true;
    startQueue.emplace_back(b);
  }
}

void WorldImpl::DisableBehaviour(Behaviour* b) {
  if (!b->enabledCalled_) return;
  // Cleared before OnDisable runs, so disabling again from inside the callback does not call it
  // twice.
  b->enabledCalled_ = false;
  SetLive(b, false);
  b->OnDisable();
}

// Settles the active flags of the whole subtree and lists only the objects that changed, parents
// before children. It runs no callbacks, so the first Awake or OnDisable already sees every flag
// in its new state. A child whose own flag is off stays off, with everything below it, when its
// parent is switched on.
void WorldImpl::RecomputeActive(GameObject* go, bool parentActive, std::vector<GameObject*>* on,
                                std::vector<GameObject*>* off) {
  bool now = parentActive && go->activeSelf_;
  if (now != go->activeInHierarchy_) {
    go->activeInHierarchy_ = now;
    if (now && on) on->push_back(go);
    if (!now && off) off->push_back(go);
  }
  for (Transform* c : go->transform_->children_) RecomputeActive(c->gameObject(), now, on, off);
}

namespace {

// The world's scratch list while no other call holds it, else `own`; cleared.
class ScratchUse {
 public:
  // An Awake may activate another tree while the outer list is still being walked. The inner call
  // then finds the scratch busy and uses its own vector. scratch_ must be declared before list_,
  // whose initializer reads it.
  ScratchUse(WorldImpl::ScratchList& scratch, std::vector<GameObject*>& own)
      : scratch_(scratch.busy ? nullptr : &scratch), list_(scratch_ ? scratch.list : own) {
    if (scratch_) scratch_->busy = true;
    list_.clear();
  }
  ~ScratchUse() {
    // Clearing keeps the vector's capacity, so later uses can avoid allocating.
    list_.clear();
    if (scratch_) scratch_->busy = false;
  }
  ScratchUse(const ScratchUse&) = delete;
  ScratchUse& operator=(const ScratchUse&) = delete;
  std::vector<GameObject*>& list() { return list_; }

 private:
  WorldImpl::ScratchList* scratch_;
  std::vector<GameObject*>& list_;
};

}  // namespace

// Expects the object's own flag to be set already, since RecomputeActive reads it.
void WorldImpl::ActivateTree(GameObject* go) {
  Transform* p = go->transform_->parent();
  bool parentActive = p ? p->gameObject()->activeInHierarchy() : true;
  std::vector<GameObject*> own;
  ScratchUse use(activateScratch, own);
  std::vector<GameObject*>& on = use.list();
  RecomputeActive(go, parentActive, &on, nullptr);
  // Awake then OnEnable, component by component, object by object (depth first).
  for (GameObject* o : on) {
    // By index: an Awake may add components (removals wait for the end of the frame).
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i];
      if (!c->isBehaviour() || c->isPendingDestroy()) continue;
      if (!o->activeInHierarchy_) break;  // an earlier Awake switched the object off again
      auto* b = static_cast<Behaviour*>(c);
      // Awake runs once in a behaviour's life; when its object is switched off and on again, only
      // OnEnable is called.
      if (!b->awoken_) {
        b->awoken_ = true;
        b->Awake();
      }
      if (o->activeInHierarchy_ && !b->isPendingDestroy()) EnableBehaviour(b);
    }
  }
}

// Passing false for the parent turns the whole subtree off whatever the objects' own flags say;
// those are left as they are, so a later activation restores the same pattern.
void WorldImpl::DeactivateTree(GameObject* go) {
  std::vector<GameObject*> own;
  ScratchUse use(deactivateScratch, own);
  std::vector<GameObject*>& off = use.list();
  RecomputeActive(go, false, nullptr, &off);
  for (GameObject* o : off) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i];
      if (!c->isBehaviour()) continue;
      auto* b = static_cast<Behaviour*>(c);
      // Deactivating an object ends its routines, while SetEnabled(false) only goes through
      // DisableBehaviour.
      routines.StopAll(b);
      DisableBehaviour(b);
    }
  }
}

// The list is chosen by surviveLoad_, so that flag and the list holding the object must change
// together, as in DontDestroyOnLoad.
std::vector<GameObject*>& WorldImpl::RootsOf(const GameObject* go) {
  return go->surviveLoad_ ? survivorRoots : sceneRoots;
}

void WorldImpl::AddRoot(GameObject* go) {
  if (go->isTemplate_) return;
  auto& roots = RootsOf(go);
  if (std::find(roots.begin(), roots.end(), go) == roots.end()) roots.push_back(go);
}

void WorldImpl::RemoveRoot(GameObject* go) {
  // Looks in both lists, so it works whatever surviveLoad_ says, and does nothing for an object
  // that is not a root.
  for (auto* list : {&sceneRoots, &survivorRoots}) {
    auto it = std::find(list->begin(), list->end(), go);
    if (it != list->end()) list->erase(it);
  }
}

// Closes the gaps in order: behaviours a, null, b become a, b, and b's index goes from 2 to 1.
// Since slots move, it must not run while the list is being walked by index.
void WorldImpl::CompactBehaviours() {
  if (!behavioursDirty) return;
  size_t kept = 0;
  for (size_t i = 0; i < behaviours.size(); ++i) {
    if (!behaviours[i]) continue;
    behaviours[kept] = behaviours[i];
    behaviourLive[kept] = behaviourLive[i];
    behaviours[kept]->worldIndex_ = kept;
    ++kept;
  }
  behaviours.resize(kept);
  behaviourLive.resize(kept);
  behavioursDirty = false;
}

// Runs OnDisable/OnDestroy over a tree and deletes it, now.
void WorldImpl::DestroyNow(GameObject* go) {
  if (!go) return;
  // Mark the whole tree first so that callbacks see it as going.
  std::vector<GameObject*> tree;
  std::vector<GameObject*> stack{go};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    tree.push_back(o);
    o->pendingDestroy_ = true;
    // Pushed in reverse so the first child is popped first: tree ends up depth first in child
    // order, each parent before its children.
    for (auto it = o->transform_->children_.rbegin(); it != o->transform_->children_.rend(); ++it)
      stack.push_back((*it)->gameObject());
  }
  // The whole tree gets its OnDisable calls before the first OnDestroy, and nothing is deleted
  // until both passes are over.
  for (GameObject* o : tree) {
    for (Component* c : o->components_) {
      if (!c->isBehaviour()) continue;
      auto* b = static_cast<Behaviour*>(c);
      routines.StopAll(b);
      if (!destroying || b->enabledCalled_) DisableBehaviour(b);
    }
  }
  for (GameObject* o : tree) {
    o->activeInHierarchy_ = false;
    for (Component* c : o->components_) {
      c->pendingDestroy_ = true;
      if (!c->isBehaviour()) continue;
      auto* b = static_cast<Behaviour*>(c);
      // Only a behaviour that had its Awake gets an OnDestroy. The flag is cleared first, so the
      // callback cannot be run a second time.
      if (b->awoken_) {
        b->awoken_ = false;
        b->OnDestroy();
      }
    }
  }
  DeleteTree(go);
}

// Frees the memory only; OnDisable and OnDestroy must have run already, as DestroyNow sees to.
// Children are deleted before their parent.
void WorldImpl::DeleteTree(GameObject* go) {
  Transform* t = go->transform_;
  if (Transform* p = t->parent_) {
    auto& sib = p->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), t), sib.end());
    t->parent_ = nullptr;
  } else {
    RemoveRoot(go);
  }
  // Walks a copy and cuts each child's parent link first, so the recursive call does not edit this
  // object's child list.
  std::vector<Transform*> kids = t->children_;
  for (Transform* k : kids) {
    k->parent_ = nullptr;
    DeleteTree(k->gameObject());
  }
  t->children_.clear();
  for (Component* c : go->components_) {
    if (c->isBehaviour()) {
      auto* b = static_cast<Behaviour*>(c);
      // Entries are marked, not erased, so the list keeps its shape if this happens while it is
      // being walked.
      for (auto& e : invokes)
        if (e.owner.get() == b) e.cancelled = true;
      UnlistBehaviour(b);
    }
  }
  // Last added goes first; the Transform that CreateGameObject attaches before anything else is
  // deleted last.
  for (auto it = go->components_.rbegin(); it != go->components_.rend(); ++it) delete *it;
  go->components_.clear();
  delete go;
}

// The steps of DestroyNow and DeleteTree for a single component; its object and the other
// components stay.
void WorldImpl::DestroyComponentNow(Component* c) {
  GameObject* go = c->gameObject();
  c->pendingDestroy_ = true;
  if (c->isBehaviour()) {
    auto* b = static_cast<Behaviour*>(c);
    routines.StopAll(b);
    DisableBehaviour(b);
    if (b->awoken_) {
      b->awoken_ = false;
      b->OnDestroy();
    }
    for (auto& e : invokes)
      if (e.owner.get() == b) e.cancelled = true;
    UnlistBehaviour(b);
  }
  auto& list = go->components_;
  list.erase(std::remove(list.begin(), list.end(), c), list.end());
  delete c;
}

void WorldImpl::ProcessDestroys() {
  // Callbacks may destroy more; run until nothing is left.
  while (!destroyQueue.empty() || !destroyComponentQueue.empty()) {
    // The queue is copied and cleared before any callback, so new requests land in an empty queue
    // and are handled in the next round. The Refs read as null for components that an earlier
    // callback deleted.
    std::vector<Ref<Component>> comps(destroyComponentQueue.begin(), destroyComponentQueue.end());
    destroyComponentQueue.clear();
    for (auto& r : comps)
      if (Component* c = r.get()) DestroyComponentNow(c);
    // Objects come after components and are held by Ref too, because destroying one tree may
    // delete another entry of the same batch.
    std::vector<Ref<GameObject>> gos(destroyQueue.begin(), destroyQueue.end());
    destroyQueue.clear();
    for (auto& r : gos) {
      GameObject* go = r.get();
      if (!go) continue;
      // A child of an object destroyed in the same frame goes with its parent.
      bool ancestorGoing = false;
      for (Transform* p = go->transform()->parent(); p; p = p->parent())
        if (p->gameObject()->pendingDestroy_) ancestorGoing = true;
      if (ancestorGoing) {
        // Skipped only if an ancestor is in this batch: with a parent and its child both queued,
        // destroying the parent deletes the child. If the marked ancestor is not in the batch, the
        // child is destroyed on its own.
        bool parentQueued = false;
        for (auto& o : gos)
          if (o.get() && o.get() != go && go->transform()->IsChildOf(o.get()->transform())) parentQueued = true;
        if (parentQueued) continue;
      }
      DestroyNow(go);
    }
  }
}

// ---- public object functions -------------------------------------------------

GameObject* CreateGameObject(const std::string& name) {
  WorldImpl& w = CurrentImpl();
  GameObject* go = new GameObject();
  go->name = name;
  // Attached at once because the functions here follow transform_ without checking it for null.
  go->AttachComponent(new Transform());
  go->activeInHierarchy_ = true;
  w.sceneRoots.push_back(go);
  return go;
}

void Destroy(GameObject* go, float delay) {
  if (!go || go->isTemplate()) {
    if (go) log::Error("a template cannot be destroyed: " + go->name);
    return;
  }
  WorldImpl& w = CurrentImpl();
  // A delayed object is not marked yet, so it counts as alive until its time: a delay of 0.5 asked
  // for at time 10 is due at 10.5.
  if (delay > 0) {
    w.delayedDestroys.push_back({Ref<GameObject>(go), {}, w.time.time + delay});
    return;
  }
  // The mark keeps an object from being queued twice. The object itself stays in memory until
  // ProcessDestroys, so the caller's pointer still works after this returns.
  if (go->pendingDestroy_) return;
  go->pendingDestroy_ = true;
  w.destroyQueue.push_back(go);
}

void Destroy(Component* c, float delay) {
  if (!c) return;
  if (dynamic_cast<Transform*>(c)) {
    log::Error("a Transform cannot be destroyed; destroy its object");
    return;
  }
  WorldImpl& w = CurrentImpl();
  if (delay > 0) {
    w.delayedDestroys.push_back({{}, Ref<Component>(c), w.time.time + delay});
    return;
  }
  if (c->pendingDestroy_) return;
  c->pendingDestroy_ = true;
  if (c->isBehaviour()) {
    auto* b = static_cast<Behaviour*>(c);
    // Routines end right away, while OnDisable and OnDestroy wait for DestroyComponentNow.
    w.routines.StopAll(b);
  }
  w.destroyComponentQueue.push_back(c);
}

void DestroyImmediate(GameObject* go) {
  if (!go || go->isTemplate()) return;
  // The whole tree is deleted before this returns, so pointers to the object, its children and
  // their components are dead afterwards.
  CurrentImpl().DestroyNow(go);
}

void DontDestroyOnLoad(GameObject* go) {
  if (!go || go->isTemplate()) return;
  Transform* root = go->transform()->root();
  // Children are refused because they are reached through their root and have no entry of their
  // own in the root lists.
  if (root != go->transform()) {
    log::Warn("DontDestroyOnLoad only works for root objects: " + go->name);
    return;
  }
  if (go->surviveLoad_) return;
  WorldImpl& w = CurrentImpl();
  w.RemoveRoot(go);
  go->surviveLoad_ = true;
  w.survivorRoots.push_back(go);
}

namespace {
// Each object comes before its children, and inactive ones are included; callers filter the list
// themselves.
void Collect(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (Transform* c : go->transform()->children()) Collect(c->gameObject(), out);
}
// Depth first; an inactive object hides its whole subtree.
template <class Match>
GameObject* FindActive(GameObject* go, const Match& match) {
  if (!go->activeInHierarchy()) return nullptr;
  // An object waiting to be destroyed is not returned, but the search still goes on into its
  // children.
  if (match(go) && !go->isPendingDestroy()) return go;
  for (Transform* c : go->transform()->children())
    if (GameObject* f = FindActive(c->gameObject(), match)) return f;
  return nullptr;
}
GameObject* FindByName(GameObject* go, const std::string& name) {
  return FindActive(go, [&name](const GameObject* o) { return o->name == name; });
}
GameObject* FindByTag(GameObject* go, const std::string& tag) {
  return FindActive(go, [&tag](const GameObject* o) { return o->tag == tag; });
}
}  // namespace

void RootObjects(std::vector<GameObject*>& out) {
  WorldImpl& w = CurrentImpl();
  // Appends without clearing out, scene roots before the ones that survive a load.
  out.insert(out.end(), w.sceneRoots.begin(), w.sceneRoots.end());
  out.insert(out.end(), w.survivorRoots.begin(), w.survivorRoots.end());
}

void AllObjects(std::vector<GameObject*>& out) {
  std::vector<GameObject*> roots;
  RootObjects(roots);
  for (GameObject* r : roots) Collect(r, out);
}

GameObject* Find(const std::string& nameOrPath) {
  WorldImpl& w = CurrentImpl();
  // A name with a slash is a path from a root: "Road/Car/Wheel" picks the root "Road" and asks its
  // Transform for "Car/Wheel".
  if (nameOrPath.find('/') != std::string::npos) {
    std::string path = nameOrPath[0] == '/' ? nameOrPath.substr(1) : nameOrPath;
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (const auto* roots : {&w.sceneRoots, &w.survivorRoots})
      for (GameObject* r : *roots) {
        // Several roots may share a name, so the search moves on to the next one when this root
        // has no active match.
        if (r->name != first || !r->activeInHierarchy() || r->isPendingDestroy()) continue;
        Transform* t = r->transform()->Find(path.substr(slash + 1));
        if (t && t->gameObject()->activeInHierarchy() && !t->gameObject()->isPendingDestroy()) return t->gameObject();
      }
    return nullptr;
  }
  // By name: walks the active part of the tree only, without allocating (the
  // road's pieces look the player up every frame).
  for (const auto* roots : {&w.sceneRoots, &w.survivorRoots})
    for (GameObject* r : *roots)
      if (GameObject* f = FindByName(r, nameOrPath)) return f;
  return nullptr;
}

// Returns the first active match, depth first, with scene roots searched before survivors; null if
// there is none.
GameObject* FindWithTag(const std::string& tag) {
  WorldImpl& w = CurrentImpl();
  for (const auto* roots : {&w.sceneRoots, &w.survivorRoots})
    for (GameObject* r : *roots)
      if (GameObject* f = FindByTag(r, tag)) return f;
  return nullptr;
}

void FindGameObjectsWithTag(const std::string& tag, std::vector<GameObject*>& out) {
  std::vector<GameObject*> all;
  AllObjects(all);
  // AllObjects also lists inactive and pending objects, so both are filtered out here. Matches are
  // appended to whatever out already holds.
  for (GameObject* go : all)
    if (go->activeInHierarchy() && go->tag == tag && !go->isPendingDestroy()) out.push_back(go);
}

}  // namespace engine
