#pragma once
// Creating, copying, finding and destroying objects in the running world.
#include <string>
#include <vector>

#include "engine/gameobject.h"
#include "engine/math.h"

namespace engine {

// A new empty active object at the root of the current scene.
GameObject* CreateGameObject(const std::string& name);

// Copies an object tree (a template from Resources::Load or a live object).
// Copies are named like the original with "(Clone)" appended; references
// inside the tree point at the copies. Awake/OnEnable run at once for active
// copies. With a parent, `worldPositionStays` false keeps the original's local pose.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
template <class T>
T* Instantiate(const T* componentOfOriginal, Transform* parent = nullptr) {
  GameObject* copy = Instantiate(componentOfOriginal->gameObject(), parent);
  return copy ? copy->template GetComponent<T>() : nullptr;
}

// Destroys at the end of the frame (or after `delay` seconds of game time).
void Destroy(GameObject* go, float delay = 0);
void Destroy(Component* c, float delay = 0);
void DestroyImmediate(GameObject* go);
// Keeps a root object (and its tree) across scene loads.
void DontDestroyOnLoad(GameObject* go);

// The first active object with this name, or with this path ("A/B/C", from a root).
GameObject* Find(const std::string& nameOrPath);
GameObject* FindWithTag(const std::string& tag);
void FindGameObjectsWithTag(const std::string& tag, std::vector<GameObject*>& out);
// Every object of the loaded scenes and of the survivors (active or not), depth first.
void AllObjects(std::vector<GameObject*>& out);
// Root objects: the current scene's, then the survivors'.
void RootObjects(std::vector<GameObject*>& out);

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  std::vector<GameObject*> all;
  AllObjects(all);
  for (GameObject* go : all)
    if (includeInactive || go->activeInHierarchy())
      if (T* c = go->GetComponent<T>()) return c;
  return nullptr;
}
template <class T>
void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) {
  std::vector<GameObject*> all;
  AllObjects(all);
  for (GameObject* go : all)
    if (includeInactive || go->activeInHierarchy()) go->GetComponents<T>(out);
}

// Posts a message (a method name and one text argument) to the active object
// called `objectName`; delivered on the main thread at the start of the next
// frame. Safe to call from any thread. Warns when no such object exists then.
void PostMessage(const std::string& objectName, const std::string& method, const std::string& arg);

}  // namespace engine
