/*
 * Turns ids into art: a lookup in a scene-filled list, then a load and a copy placed in the scene.
 * The lookups go through At, which warns and gives null for an index outside the list, and Copy
 * passes that null on, so a bad id ends as a null object or an empty sprite. Models are then
 * animated either by a bool from the ModelAnimations table or by a controller chosen through the
 * character's row. Awake makes one instance the shared registry and fills the segment pool.
 */
#include "game/core/services/UIRewads.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "engine/animator.h"
#include "engine/log.h"
#include "engine/objects.h"
#include "engine/registry.h"
#include "engine/resources.h"
#include "game/core/store/DataCtrl.h"
#include "game/run/LibsManager.h"

namespace game {

engine::Instance<UIRewads> UIRewads::Instance;

ENGINE_REGISTER(UIRewads)

namespace {

// Marks a table row that leaves the height alone. NaN compares unequal even to itself, so it has
// to be tested with std::isnan.
constexpr float kKeepHeight = std::numeric_limits<float>::quiet_NaN();

// Takes the pointer At returns, so an index outside the list arrives here as null and gives null.
engine::GameObject* Copy(const std::string* path) {
  if (!path) return nullptr;
  engine::GameObject* tpl = engine::Resources::Load(*path);
  return tpl ? engine::Instantiate(tpl) : nullptr;
}

}  // namespace

void UIRewads::WarnOutside(const char* listName, int index, size_t size) {
  engine::log::Warn(std::string("UIRewads: ") + listName + " has no element " + std::to_string(index) + " (it holds " +
                    std::to_string(size) + ")");
}

// Built once, on the first call. The parameter can't be derived from the model number: body_mod_12
// uses "Fenwo", and body_mod_38 has none and is the one row that sets "MoTuo" to true.
const std::vector<UIRewads::ModelAnimation>& UIRewads::ModelAnimations() {
  static const std::vector<ModelAnimation> rows = {
      {"body_mod_10", "Show10", kKeepHeight, false}, {"body_mod_16", "Show16", 1.0f, false},
      {"body_mod_11", "Show11", kKeepHeight, false}, {"body_mod_32", "Show32", kKeepHeight, false},
      {"body_mod_38", nullptr, kKeepHeight, true},   {"body_mod_33", "Show33", kKeepHeight, false},
      {"body_mod_31", "Show31", kKeepHeight, false}, {"body_mod_05", "Show05", kKeepHeight, false},
      {"body_mod_12", "Fenwo", kKeepHeight, false},  {"body_mod_08", "Show08", kKeepHeight, false},
      {"body_mod_36", "Show36", kKeepHeight, false}, {"body_mod_28", "Show28", kKeepHeight, false},
      {"body_mod_13", "Show13", kKeepHeight, false}, {"body_mod_04", "Show04", kKeepHeight, false},
      {"body_mod_39", "Show39", 3.0f, false},        {"body_mod_19", "Show19", kKeepHeight, false},
      {"body_mod_40", "Show40", kKeepHeight, false}, {"body_mod_20", "Show20", kKeepHeight, false},
      {"body_mod_26", "Show26", kKeepHeight, false}, {"body_mod_06", "Show06", kKeepHeight, false},
      {"body_mod_07", "Show07", kKeepHeight, false}, {"body_mod_17", "Show17", kKeepHeight, false},
  };
  return rows;
}

void UIRewads::Awake() {
  if (Instance) return;  // the live registry stays
  Instance = this;
  // Every segment gets one parked copy before a level is built. The loading
  // scene's registry (there for the level-editor grids) has no pool beside it.
  LibsManager* pool = LibsManager::_instance;
  if (!pool) {
    if (!Libs.empty()) engine::log::Info("UIRewads: no segment pool in this scene; segments are not pre-made here");
    return;
  }
  // Segment ids count from 1 and are passed as text, so three entries in Libs ask the pool for
  // "1", "2" and "3".
  for (size_t i = 1; i <= Libs.size(); ++i) pool->GetGameObjectInDic(std::to_string(i));
}

engine::Sprite UIRewads::GetCharacterSprite(int id) const {
  const engine::Sprite* s = At(characterSprites, id - 1, "characterSprites");
  return s ? *s : engine::Sprite();
}

// Unlike the character lists, coins is indexed by id directly, so id 0 is the first pile.
engine::GameObject* UIRewads::GetCoins(int id) const { return Copy(At(coins, id, "coins")); }

engine::GameObject* UIRewads::GetCharacter(int id) const {
  engine::GameObject* copy = Copy(At(characters, id - 1, "characters"));
  // This model is returned as loaded, with no showcase animation. The name is compared whole, with
  // the suffix a copy carries.
  if (!copy || copy->name == "QVR(Clone)") return copy;
  // The model's row: the character of secondId `id`; row 0 when no row holds it.
  const int index = DataCtrl::Instance().GetCharacterID(id);
  ChangeAnimation(copy, index >= 0 ? index : 0);
  return copy;
}

// The list lookup comes first, so a bad motion is warned about even when go is null. Motion 1 is
// element 0.
bool UIRewads::SetController(engine::GameObject* go, int motion) const {
  const std::string* path = At(runtimeAnimatorControllers, motion - 1, "runtimeAnimatorControllers");
  if (!go || !path) return false;
  auto* animator = go->GetComponent<engine::Animator>();
  if (!animator) {
    engine::log::Warn("UIRewads: " + go->name + " has no animator");
    return false;
  }
  auto controller = engine::AnimatorController::Load(*path);
  if (!controller) {
    engine::log::Warn("UIRewads: runtimeAnimatorControllers[" + std::to_string(motion - 1) + "] \"" + *path +
                      "\" is no controller; " + go->name + " keeps its own");
    return false;
  }
  animator->SetRuntimeAnimatorController(std::move(controller));
  return true;
}

// The table is tried first, and id matters only when no row's name part occurs in the model's
// name. The caller must pass a row index of CharacterLists here, not a secondId.
void UIRewads::ChangeAnimation(engine::GameObject* go, int id) const {
  if (!go) return;
  for (const ModelAnimation& row : ModelAnimations()) {
    if (go->name.find(row.namePart) == std::string::npos) continue;
    auto* animator = go->GetComponent<engine::Animator>();
    if (!animator) {
      engine::log::Warn("UIRewads: " + go->name + " has no animator");
      return;
    }
    if (!std::isnan(row.height)) {
      engine::Vector3 p = go->transform()->localPosition();
      p.y = row.height;
      go->transform()->SetLocalPosition(p);
    }
    if (row.parameter) animator->SetBool(row.parameter, true);
    // Written for each matched model, so one that doesn't ride has the bool cleared explicitly.
    animator->SetBool("MoTuo", row.riding);
    return;
  }
  // Models with "run" in their name keep the controller they came with.
  if (go->name.find("run") != std::string::npos) return;
  const auto& rows = DataCtrl::Instance().CharacterLists;
  if (const CharacterList* row = At(rows, id, "CharacterLists")) SetController(go, row->motion_bangding);
}

// Here id is a motion number; the character is the selected one. A selected row with secondId 5
// takes characters[4] and materials[4].
engine::GameObject* UIRewads::GetMotion(int id) const {
  const DataCtrl& data = DataCtrl::Instance();
  const CharacterList* row = At(data.CharacterLists, data.SelectedCharacter, "CharacterLists");
  if (!row) return nullptr;
  const int k = row->secondId;
  engine::GameObject* model = Copy(At(characters, k - 1, "characters"));
  if (!model) return nullptr;
  if (model->transform()->childCount() > 0) {
    auto* renderer = model->transform()->GetChild(0)->gameObject()->GetComponent<engine::Renderer>();
    const engine::MaterialRef* mat = At(materials, k - 1, "materials");
    if (renderer && mat && *mat) renderer->SetMaterial(mat->shared());
  }
  // The result is ignored: without a matching controller the model is still returned, with its
  // own.
  SetController(model, id);
  return model;
}

}  // namespace game
