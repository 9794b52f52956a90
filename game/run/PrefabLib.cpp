/*
 * Measures a segment from its cells and switches it from the plain mesh to the detailed ones as
 * the player comes near. The length is taken in Awake, for LibContorl::Start to read. Update also
 * handles the boss flight, and OnDisable ends it so that a pooled copy starts afresh.
 */
#include "game/run/PrefabLib.h"

#include <algorithm>
#include <string>

#include "engine/objects.h"
#include "engine/registry.h"
#include "game/core/store/DataCtrl.h"
#include "game/player/CarMove.h"

namespace game {

ENGINE_REGISTER(PrefabLib)

namespace {
const std::string kPlayerName = "PLayerNow(Clone)";
}  // namespace

void PrefabLib::Awake() { ShowNum(); }

float PrefabLib::ShowNum() {
  if (Chileds.empty()) return 0;
  Cells.clear();
  for (const auto& cell : Chileds)
    if (cell) Cells.push_back(cell);
  // If every entry is empty, Cells ends up empty but the corners and SelfLenth keep their earlier
  // values.
  if (Cells.empty()) return 0;
  // Both orders are descending, so front() is the largest coordinate and back() the smallest.
  auto byX = [](const engine::Ref<engine::GameObject>& a, const engine::Ref<engine::GameObject>& b) {
    return a->transform()->position().x > b->transform()->position().x;
  };
  auto byZ = [](const engine::Ref<engine::GameObject>& a, const engine::Ref<engine::GameObject>& b) {
    return a->transform()->position().z > b->transform()->position().z;
  };
  std::stable_sort(Cells.begin(), Cells.end(), byX);
  leftDownPos.x = Cells.back()->transform()->position().x;
  RightUpPos.x = Cells.front()->transform()->position().x;
  std::stable_sort(Cells.begin(), Cells.end(), byZ);
  leftDownPos.z = Cells.back()->transform()->position().z;
  RightUpPos.z = Cells.front()->transform()->position().z;
  // Measured between cell origins: cells at z 10, 14 and 18 give 8, without the cells' own size.
  SelfLenth = RightUpPos.z - leftDownPos.z;
  return SelfLenth;
}

void PrefabLib::Start() {
  PLayer = engine::Find(kPlayerName);
  if (auto* own = GetComponent<engine::Renderer>()) {
    metialNormal = engine::MaterialRef(kNormalMaterial);
    own->SetSharedMaterial(metialNormal.shared());
  }
}

void PrefabLib::Update() {
  // Once the YuJing boss is there, the road flies to it and hides: one move
  // per placement.
  CarMove* car = CarMove::_instance;
  // An active tween blocks a second one, which would otherwise be started every frame.
  if (car && car->isBossBired && DataCtrl::Instance().BossTypeNum == car->YuJingBossNum && !flyToMan_.IsActive()) {
    engine::Ref<engine::GameObject> self(gameObject());
    flyToMan_ = engine::Tween::Move(transform(), NowManPos, kFlyToManSeconds).OnComplete([self] {
      if (self) self->SetActive(false);
    });
  }
  if (!PLayer) {
    PLayer = engine::Find(kPlayerName);
    return;
  }
  WithPLayerDic = engine::Distance(transform()->position(), PLayer->transform()->position());
  // isFit makes the switch happen once; it stays until ShowPlainMesh clears it, even if the player
  // moves away again.
  if (WithPLayerDic < kFitDistance && !isFit) ShowDetailedMeshes();
}

void PrefabLib::OnDisable() {
  // A copy taken from the pool again starts a move of its own.
  flyToMan_.Kill();
  // The empty handle lets Update start a new flight at the next placement.
  flyToMan_ = {};
}

void PrefabLib::ShowDetailedMeshes() {
  if (auto* own = GetComponent<engine::MeshRenderer>()) own->SetEnabled(false);
  for (const auto& mesh : childMeshRenderArray)
    if (mesh) mesh->SetEnabled(true);
  isFit = true;
}

void PrefabLib::ShowPlainMesh() {
  for (const auto& mesh : childMeshRenderArray)
    if (mesh) mesh->SetEnabled(false);
  isFit = false;
  if (auto* own = GetComponent<engine::MeshRenderer>()) own->SetEnabled(true);
}

}  // namespace game
