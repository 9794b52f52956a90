/*
 * Moves a dropped item towards its target each frame and books what it was worth. The booking
 * operations are static and independent of the movement, so they need no live item. Some go
 * through DataCtrl to the stored counts, the others to the GameManager of the current run.
 */
#include "game/run/ObjMove.h"

#include <string>

#include "engine/gameobject.h"
#include "engine/registry.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/store/DataObject.h"
#include "game/player/CarMove.h"
#include "game/run/GameManager.h"

namespace game {

ENGINE_REGISTER(ObjMove)

namespace {

// The size an item grows to, by its tag (0: it keeps its size).
float GrownSize(const engine::GameObject* item) {
  // Tags are tried in order and the first match wins; an item with none of them gets 0 and Start
  // begins no tween.
  static const struct {
    const char* tag;
    float size;
  } kSizes[] = {{"BoxZuanShi", 2}, {"BoxJinBi", 1.5f}, {"BoxChaoJi", 1},
                {"BoxHeiYe", 1},   {"BoxShiYong", 1},  {"BoxZhuanPan", 0.8f}};
  for (const auto& s : kSizes)
    if (item->CompareTag(s.tag)) return s.size;
  return 0;
}

// Raises the count in memory first and then writes that same value, so the two agree.
void CountStored(int DataCtrl::*member, const std::string& key) {
  DataCtrl& data = DataCtrl::Instance();
  data.*member += 1;
  data.WriteUserLocalIntData(key, data.*member);
}

// Without a GameManager the item is not counted.
void CountRun(int GameManager::*member) {
  if (GameManager* gm = GameManager::_instance) gm->*member += 1;
}

}  // namespace

void ObjMove::Start() {
  if (const float size = GrownSize(gameObject()); size > 0) engine::Tween::Scale(transform(), size, kGrowSeconds);
}

void ObjMove::Update() {
  const GameManager* gm = GameManager::_instance;
  const engine::GameObject* target = nullptr;
  if (gm && ObjNum == 1) target = gm->BoxTarget.get();
  if (gm && ObjNum == 2) target = gm->BoxTarget_Two.get();
  // The step is per frame, not per second: an item 5 units away arrives in three frames, moving 2,
  // 2 and 1. Any ObjNum other than 1 or 2 leaves it in place.
  if (target)
    transform()->SetPosition(engine::MoveTowards(transform()->position(), target->transform()->position(), kStep));
  if (const CarMove* car = CarMove::_instance; car && car->IsArriveEndPos) gameObject()->SetActive(false);
}

void ObjMove::ChaoJiEvent() { CountStored(&DataCtrl::BoxDropChaoJi, DataObject::BoxDropChaoJi); }
void ObjMove::HeiYeEvent() { CountStored(&DataCtrl::BoxDropHeiYe, DataObject::BoxDropHeiYe); }
void ObjMove::ShiYongEvent() { CountStored(&DataCtrl::BoxDropShiYong, DataObject::BoxDropShiYong); }
void ObjMove::JinBiEvent() { CountRun(&GameManager::JinBiTicket); }
void ObjMove::ZuanShiEvent() { CountRun(&GameManager::ZuanShiTicket); }
void ObjMove::TenMultipleEvent() { CountRun(&GameManager::TenMustipleTicket); }
void ObjMove::FiveMultipleEvent() { CountRun(&GameManager::FiveMustipleTicket); }
void ObjMove::ZhuanPanEvent() { CountRun(&GameManager::ZhuanPanTicket); }

}  // namespace game
