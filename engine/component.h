#pragma once
// Components: the pieces of behaviour and data attached to a GameObject.
#include <optional>
#include <string>

#include "engine/ref.h"

namespace engine {

class GameObject;
class Transform;
class FieldVisitor;
struct ComponentType;

// What the headless state dump shows of a component beside its type name.
struct DumpFields {
  std::optional<std::string> text;   // a text widget's shown text
  std::optional<float> fill;         // an image's fill amount
  std::optional<bool> interactable;  // a button's
};

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  // The name of the object this component is on.
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& tag) const;

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;

  // The registered type of this component (name, factory, fields, methods).
  const ComponentType* type() const { return type_; }
  const char* TypeName() const;

  // Calls a method registered by name on every component of this object
  // (the game engine's SendMessage). Returns false when nothing received it.
  bool SendMessage(const std::string& method, const std::string& arg = {}) const;

  // Adds what the state dump shows of this component (widgets override it).
  virtual void Dump(DumpFields& /*out*/) const {}

  bool isBehaviour() const { return isBehaviour_; }
  bool isPendingDestroy() const { return pendingDestroy_; }

 protected:
  bool isBehaviour_ = false;

 private:
  friend class World;
  friend struct WorldImpl;
  friend class GameObject;
  friend void Destroy(Component* c, float delay);
  GameObject* gameObject_ = nullptr;
  const ComponentType* type_ = nullptr;
  bool pendingDestroy_ = false;
};

}  // namespace engine
