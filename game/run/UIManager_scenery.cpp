// The scenery of a normal run: the landscape ring beside the road, chosen by
// the level's scene look, the scenery the camera carries, and the ring moves
// that keep the landscape and the coin level's road boards ahead of the
// player; the road of the plane-boss finale.
#include <algorithm>
#include <string>

#include "engine/camera.h"
#include "engine/log.h"
#include "engine/objects.h"
#include "engine/render.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "game/core/store/DataCtrl.h"
#include "game/player/CarMove.h"
#include "game/player/CommonEndManager.h"
#include "game/run/GameDefaultDataManager.h"
#include "game/run/GameManager.h"
#include "game/run/InitData.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

const char* const kGroundFolder = "Prefabs/AllPLayerPrefabs/AllGround/Scenario_";
const char* const kVisionFolder = "Prefabs/AllPLayerPrefabs/AllVision/lv0";

engine::Vector3* NoUpPosition(UIManager& ui, int i) {
  engine::Vector3* slots[] = {&ui.NoUpLandScapes1, &ui.NoUpLandScapes2, &ui.NoUpLandScapes3};
  return i < 3 ? slots[i] : nullptr;
}

engine::Vector3* NoUpScale(UIManager& ui, int i) {
  engine::Vector3* slots[] = {&ui.NoUpLandScapesScale1, &ui.NoUpLandScapesScale2, &ui.NoUpLandScapesScale3};
  return i < 3 ? slots[i] : nullptr;
}

// Moves the rearmost copy of a ring to `z` (its x to 0, its height kept) and
// makes it the foremost; false when the ring is moving already or has a gap.
bool AdvanceRing(std::vector<engine::Ref<engine::GameObject>>& ring, int& first, int& last, bool& lock, float length,
                 engine::GameObject** moved, engine::GameObject** front) {
  if (lock || ring.empty() || first < 0 || last < 0 || first >= static_cast<int>(ring.size()) ||
      last >= static_cast<int>(ring.size()))
    return false;
  engine::GameObject* f = ring[static_cast<size_t>(first)].get();
  engine::GameObject* l = ring[static_cast<size_t>(last)].get();
  if (!f || !l) return false;
  lock = true;
  const int a = first;
  f->transform()->SetPosition({0, f->transform()->position().y, l->transform()->position().z + length});
  first = a == static_cast<int>(ring.size()) - 1 ? 0 : first + 1;
  last = a;
  lock = false;
  if (moved) *moved = f;
  if (front) *front = l;
  return true;
}

float RearZ(const std::vector<engine::Ref<engine::GameObject>>& ring, int first, bool& ok) {
  ok = first >= 0 && first < static_cast<int>(ring.size()) && ring[static_cast<size_t>(first)];
  return ok ? ring[static_cast<size_t>(first)]->transform()->position().z : 0.0f;
}

}  // namespace

void UIManager::InitLandScape() {
  const SceneEnvironment& e = GameDefaultDataManager::Instance().SceneEnvData[static_cast<size_t>(
      std::clamp(ReadLevelNum, 0, GameDefaultDataManager::kPresetCount - 1))];
  const std::string path = kGroundFolder + std::to_string(e.ID);
  engine::GameObject* tpl = engine::Resources::Load(path);
  if (!tpl) {
    engine::log::Warn("scenery: no landscape template \"" + path + "\"; the look has no landscape");
    return;
  }
  if (e.visionID != -1 && e.visionID >= 1) {
    const std::string vision = kVisionFolder + std::to_string(e.visionID) + "_sf_body";
    engine::Camera* camera = engine::Camera::main();
    engine::GameObject* vtpl = engine::Resources::Load(vision);
    if (camera && vtpl) vision_ = engine::Instantiate(vtpl, camera->transform(), /*worldPositionStays=*/false);
    else engine::log::Warn("scenery: no camera or no camera scenery \"" + vision + "\"");
  }
  const engine::Renderer* shape = tpl->GetComponentInChildren<engine::Renderer>(true);
  LandScapeLength = shape ? shape->bounds().size().z : 0.0f;
  LandScapeHalfLength = LandScapeLength / 2;
  landScapes.assign(static_cast<size_t>(std::max(StartInitLandScapeNums, 0)), {});
  for (int i = 0; i < StartInitLandScapeNums; ++i) {
    engine::GameObject* copy = engine::Instantiate(tpl);
    engine::Transform* t = copy->transform();
    const engine::Vector3 at = t->position();
    const float z = LandScapeHalfLength + static_cast<float>(i) * LandScapeLength;
    if (engine::Vector3* rest = NoUpPosition(*this, i)) *rest = {at.x, at.y, z};
    if (engine::Vector3* scale = NoUpScale(*this, i)) *scale = t->localScale();
    t->SetPosition({at.x, e.hightNum, z});
    t->SetLocalScale(e.SceneScale);
    landScapes[static_cast<size_t>(i)] = copy;
  }
  firstLandScapeIndex = 0;
  lastLandScapeIndex = StartInitLandScapeNums - 1;
}

void UIManager::DesotryLandScape() {
  for (const engine::Ref<engine::GameObject>& copy : landScapes)
    if (copy) engine::Destroy(copy.get());
  landScapes.clear();
  // The camera scenery goes with its look, so that a new look does not add a second one.
  if (vision_) engine::Destroy(vision_.get());
  vision_ = nullptr;
}

void UIManager::ChangeScene() {
  const StageModle* row = InitData::StageRow(LevelNum);
  ReadLevelNum = GameDefaultDataManager::PresetIndex(row ? row->combination_id : 1);
  if (!landScapes.empty() || vision_) DesotryLandScape();
  InitLandScape();
}

void UIManager::dynamicChangelandScape() {
  AdvanceRing(landScapes, firstLandScapeIndex, lastLandScapeIndex, lockChangeLandScapePos, LandScapeLength, nullptr,
              nullptr);
}

void UIManager::dynamicChangeBoard() {
  AdvanceRing(boards, firstBoardIndex, lastBoardIndex, lockChangeBoardPos, boardLength, nullptr, nullptr);
}

void UIManager::dynamicChangePLaneBossBoard() {
  engine::GameObject* moved = nullptr;
  engine::GameObject* front = nullptr;
  if (!AdvanceRing(boards, firstBoardIndex, lastBoardIndex, lockChangeBoardPos, boardLength, &moved, &front)) return;
  if (!front->activeSelf()) front->SetActive(true);
  if (!moved->activeSelf()) moved->SetActive(true);
}

void UIManager::CreatPlanebossRoad() {
  if (CommonEndManager* end = CommonEndManager::_instance)
    if (end->BossdiejiaRoad) end->BossdiejiaRoad->SetActive(true);
}

void UIManager::MoveRings() {
  // Every frame of a normal run and of the menu: the name is made once, not
  // a heap string a frame (it is longer than the short-string buffer).
  static const std::string kPlayerName = "PLayerNow(Clone)";
  engine::GameObject* player = engine::Find(kPlayerName);
  if (!player) return;
  const float p = player->transform()->position().z;
  bool ok = false;
  const StageModle* row = InitData::StageRow(LevelNum);
  if (row && row->stage_type == 2) {
    const float rear = RearZ(boards, firstBoardIndex, ok);
    if (ok && p > rear + boardLengthOneDotTwo) dynamicChangeBoard();
  }
  const CarMove* car = CarMove::_instance;
  if (car && car->isBossBired && DataCtrl::Instance().BossTypeNum == car->PLBPLaneNum) {
    // The plane-boss fight moves the boards by the player model's z.
    const GameManager* gm = GameManager::_instance;
    const engine::GameObject* model = gm && gm->PLayerModle ? gm->PLayerModle.get() : player;
    const float rear = RearZ(boards, firstBoardIndex, ok);
    if (ok && model->transform()->position().z > rear + boardLengthOneDotTwo) dynamicChangePLaneBossBoard();
  }
  const float rear = RearZ(landScapes, firstLandScapeIndex, ok);
  if (ok && p > rear + LandScapeHalfLength) dynamicChangelandScape();
}

}  // namespace game
