/*
 * Ties components to a node of the scene tree and finds them again by C++ type. The component list
 * of one object is the base of each search: the child and parent searches walk the Transform links
 * and repeat the single-object lookup at each node. Component's own lookups forward to the object
 * it is attached to, so they need that link set first. Template bodies that use Transform come
 * after its header is included, because the class itself only has a forward declaration.
 */
#pragma once
// GameObjects: named nodes of the scene tree that carry components.
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/registry.h"

namespace engine {

class Transform;

class GameObject final : public Object {
 public:
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform* transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool CompareTag(const std::string& t) const { return tag == t; }

  // True for the dormant object trees of loaded templates (never updated).
  bool isTemplate() const { return isTemplate_; }
  bool isPendingDestroy() const { return pendingDestroy_; }

  // Components, in the order they were added; the Transform is first.
  const std::vector<Component*>& components() const { return components_; }
  // Matches by dynamic_cast, so asking for a base class returns the first component derived from
  // it, in list order. Components awaiting destruction are skipped, so a replacement added
  // meanwhile is found instead.
  template <class T> T* GetComponent() const {
    for (Component* c : components_)
      if (!c->isPendingDestroy())
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  // Appends without clearing out, which the recursive child search relies on to gather one list.
  template <class T> void GetComponents(std::vector<T*>& out) const {
    for (Component* c : components_)
      if (!c->isPendingDestroy())
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
  }
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;

  template <class T> T* AddComponent() {
    TypeOf<T>();
    T* c = new T();
    AttachComponent(c);
    return c;
  }
  // By registered type name; null (with an error logged) for an unknown type.
  Component* AddComponent(const std::string& typeName);

  // Calls the method registered under `method` on every component (see registry.h).
  bool SendMessage(const std::string& method, const std::string& arg = {}) const;

  // Internal: hands a freshly constructed component to this object.
  void AttachComponent(Component* c);

 private:
  friend class World;
  friend struct WorldImpl;
  friend class Transform;
  friend GameObject* CreateGameObject(const std::string& name);
  friend void Destroy(GameObject* go, float delay);
  friend void DontDestroyOnLoad(GameObject* go);
  // Private, so only members and friends such as CreateGameObject can construct an object.
  GameObject() = default;
  Transform* transform_ = nullptr;
  std::vector<Component*> components_;
  bool activeSelf_ = true;
  // Starts false although activeSelf_ starts true, so until it is set, child searches without
  // includeInactive find nothing here unless isTemplate_ is set.
  bool activeInHierarchy_ = false;
  bool isTemplate_ = false;
  bool pendingDestroy_ = false;
  bool surviveLoad_ = false;
  int sceneHandle_ = 0;  // which loaded scene the root belongs to
};

}  // namespace engine

#include "engine/transform.h"

namespace engine {

// Depth first, this object included: with children A and B, a match anywhere under A wins over one
// on B itself.
template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (int i = 0; i < transform_->childCount(); ++i) {
    GameObject* child = transform_->GetChild(i)->gameObject();
    // The object's own flag is enough here, since the walk only descends from nodes that passed;
    // an inactive child hides its whole subtree.
    if (!includeInactive && !child->activeSelf()) continue;
    if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}
template <class T> void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return;
  GetComponents<T>(out);
  for (int i = 0; i < transform_->childCount(); ++i) {
    GameObject* child = transform_->GetChild(i)->gameObject();
    if (!includeInactive && !child->activeSelf()) continue;
    child->GetComponentsInChildren<T>(out, includeInactive);
  }
}
// Starts at this object and ignores active state, so a match on an inactive ancestor is returned
// too.
template <class T> T* GameObject::GetComponentInParent() const {
  for (Transform* t = transform_; t; t = t->parent())
    if (T* c = t->gameObject()->GetComponent<T>()) return c;
  return nullptr;
}

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const { return gameObject_->GetComponentInChildren<T>(inc); }
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }

namespace detail {
template <class T> bool AcceptsComponent(Component* c) { return dynamic_cast<T*>(c) != nullptr; }
// GameObject is not a Component, so the discarded branch keeps that case compiling.
template <class T> Component* FindComponent(GameObject* go) {
  if constexpr (std::is_same_v<T, GameObject>) return nullptr;
  else return go->GetComponent<T>();
}
}  // namespace detail

}  // namespace engine
