/*
 * Measures each listed segment template and appends its length to num.
 */
#include "game/run/AllLibraryNum.h"

#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/registry.h"
#include "engine/resources.h"
#include "game/run/PrefabLib.h"

namespace game {

ENGINE_REGISTER(AllLibraryNum)

void AllLibraryNum::CreateBoardCell() {
  for (const std::string& path : AllObj) {
    engine::GameObject* tpl = engine::Resources::Load(path);
    PrefabLib* lib = tpl ? tpl->GetComponent<PrefabLib>() : nullptr;
    if (!lib) engine::log::Warn("AllLibraryNum: " + path + " has no segment descriptor; its length counts 0");
    // ShowNum runs before SelfLenth is read. A failed template still adds 0, which keeps later
    // entries aligned with AllObj; a second call would append the list again.
    num.push_back(lib ? (lib->ShowNum(), lib->SelfLenth) : 0.0f);
  }
}

}  // namespace game
