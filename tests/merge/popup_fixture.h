#pragma once
// Helpers of the merge pop-ups' tests: the pop-ups' paths, the picture and
// activity of scene objects, the toast, the stored stones.
#include <string>

#include "engine/objects.h"
#include "engine/ui_widgets.h"
#include "game/core/store/DataCtrl.h"
#include "tests/merge/merge_fixture.h"

namespace merge_test {

inline const std::string kNewLevel = kBoard + "/MergeNewLevel";
inline const std::string kStore = kBoard + "/MergeStore";
inline const std::string kUFODrop = kBoard + "/MergeUFODrop";
inline const std::string kSpeedup = kBoard + "/MergeSpeedup";
inline const std::string kAuto = kBoard + "/MergeAuto";
inline const std::string kNoCoins = kBoard + "/MergeNoMoreCoins";
inline const std::string kToast = "Canvas/AllUIspecial/Msg/MsgText";

// The sprite name of the image at `path` ("" without one).
inline std::string SpriteOf(const std::string& path) {
  const engine::GameObject* go = engine::Find(path);
  const engine::Image* image = go ? go->GetComponent<engine::Image>() : nullptr;
  return image ? image->sprite.name : "";
}

// The component of type T on the object at `path` (null when absent).
template <class T>
T* Component(const std::string& path) {
  engine::GameObject* go = engine::Find(path);
  return go ? go->GetComponent<T>() : nullptr;
}

// A weapon row of the shop and a buff card, by their names.
inline std::string Row(int level) { return kStore + "/CharList/Content/Item" + std::to_string(level); }
inline std::string Card(const std::string& name) { return kStore + "/BuffList/Content/" + name; }

}  // namespace merge_test
