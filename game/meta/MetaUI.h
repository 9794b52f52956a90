#pragma once
// Small steps the meta screens share: switching a referenced object, writing
// a referenced text, reaching a child by its index and an element of a list
// of references, each doing nothing where the scene lacks the object.
#include <string>
#include <vector>

#include "engine/gameobject.h"
#include "engine/ref.h"
#include "engine/transform.h"
#include "engine/ui_rect.h"
#include "engine/ui_widgets.h"

namespace game::metaui {

inline void Show(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
inline void Show(const engine::Ref<engine::GameObject>& go, bool on) { Show(go.get(), on); }

inline void SetText(engine::Text* t, const std::string& value) {
  if (t && t->text != value) t->text = value;
}
inline void SetText(const engine::Ref<engine::Text>& t, const std::string& value) { SetText(t.get(), value); }

// Child `index` of `parent`; null when there is none.
inline engine::GameObject* Child(const engine::Transform* parent, int index) {
  if (!parent || index < 0 || index >= parent->childCount()) return nullptr;
  return parent->GetChild(index)->gameObject();
}
inline engine::GameObject* Child(const engine::GameObject* parent, int index) {
  return parent ? Child(parent->transform(), index) : nullptr;
}

// The component T of child `index` of `parent`; null when either is missing.
template <class T>
T* ChildComponent(const engine::GameObject* parent, int index) {
  engine::GameObject* child = Child(parent, index);
  return child ? child->GetComponent<T>() : nullptr;
}

// Element `i` of a list of references; null past its end or when empty.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, size_t i) {
  return i < list.size() ? list[i].get() : nullptr;
}

// Brings the rectangles from the canvas down to `go` into their layout, so
// that its world position is where it shows, also before its first frame.
inline void Lay(const engine::GameObject* go) {
  const engine::Transform* chain[32];
  int n = 0;
  for (const engine::Transform* t = go ? go->transform() : nullptr; t && n < 32; t = t->parent()) chain[n++] = t;
  while (n-- > 0)
    if (const auto* r = chain[n]->gameObject()->GetComponent<engine::RectTransform>()) r->Sync();
}

// Moves `go` onto the place of `target` (world position), both laid out first.
inline void PlaceAt(engine::GameObject* go, const engine::GameObject* target) {
  if (!go || !target) return;
  Lay(target);
  Lay(go);
  go->transform()->SetPosition(target->transform()->position());
}

}  // namespace game::metaui
