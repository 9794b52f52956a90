#pragma once
// Building object trees from scene and template files, and copying trees.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;
class Transform;

// Builds the objects of a JSON list (a scene's "objects", or one template
// root) under `parent` (null: roots). Objects are created inactive-in-hierarchy
// with no life cycle run; call FinishTree on each root. False with `error`
// set ("FILE: PLACE: why") on the first problem; objects built so far are deleted.
bool BuildObjects(const nlohmann::json& list, const std::string& file, const std::string& place, bool isTemplate,
                  bool isScene, std::vector<GameObject*>& roots, std::string& error);

// Copies a tree. The copy is dormant (no life cycle) until FinishTree.
GameObject* CloneTree(const GameObject* original, bool asTemplate);

// Computes active flags under the new tree's parent and runs Awake/OnEnable.
void FinishTree(GameObject* root);

// Collects the template paths a scene or template JSON refers to.
void CollectTemplates(const nlohmann::json& obj, std::vector<std::string>& out);

// Deletes a tree that never ran its life cycle (a failed build).
void DiscardTree(GameObject* root);

}  // namespace engine
