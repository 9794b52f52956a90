// The track reset of a normal run (a member of the player controller).
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/transform.h"
#include "game/core/services/BulletManager.h"
#include "game/player/CarMove.h"
#include "game/run/LibContorl.h"
#include "game/run/PrefabLib.h"

namespace game {

void CarMove::RecycleLibs() {
  if (BulletManager* pool = BulletManager::_Instance) pool->DeleteCubeHp();
  if (!LibParents) return;
  engine::Transform* parent = LibParents->transform();
  for (int i = 0; i < parent->childCount(); ++i) {
    engine::GameObject* lib = parent->GetChild(i)->gameObject();
    // A destroyed segment is gone for the rest of the reset, though its
    // object goes at the end of the frame.
    if (lib->isPendingDestroy() || LibContorl::DestroyListed(lib)) continue;
    if (PrefabLib* desc = lib->GetComponent<PrefabLib>()) {
      const size_t n = desc->AllChilds.size();
      for (size_t k = 0; k < n; ++k) {
        engine::Transform* t = desc->AllChilds[k].get();
        if (!t) continue;
        if (k < desc->AllChildsOriginPos.size()) t->SetLocalPosition(desc->AllChildsOriginPos[k]);
        if (k < desc->AllChildsOriginRotate.size()) t->SetLocalRotation(desc->AllChildsOriginRotate[k]);
        if (k < desc->AllChildsOriginScale.size()) t->SetLocalScale(desc->AllChildsOriginScale[k]);
      }
      desc->ShowPlainMesh();
    }
    engine::Transform* t = lib->transform();
    for (int c = 0; c < t->childCount(); ++c) {
      engine::GameObject* child = t->GetChild(c)->gameObject();
      child->SetActive(true);
      if (child->CompareTag("Enemy"))
        if (auto* body = child->GetComponent<engine::Rigidbody>()) {
          body->SetIsKinematic(false);
          body->SetConstraints(engine::RigidbodyConstraints::None);
        }
    }
    if (LibContorl* streaming = lib->GetComponent<LibContorl>()) {
      streaming->isBack = false;
      streaming->ResetChild();
    }
    lib->SetActive(false);
  }
}

}  // namespace game
