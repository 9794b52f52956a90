#include "game/run/DestroyGame.h"

#include "engine/physics.h"
#include "engine/registry.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/modes/SuperUIMsg.h"
#include "game/run/CubeBarrier.h"
#include "game/run/RoadObjects.h"
#include "game/run/StageModle.h"
#include "game/ui/UIManager.h"
#include "game/weapons/PlayerSkill.h"

namespace game {

ENGINE_REGISTER(DestroyGame)

namespace ro = roadobjects;

void DestroyGame::OnTriggerEnter(engine::Collider* other) {
  engine::GameObject* go = other->attachedRigidbody() ? other->attachedRigidbody()->gameObject() : other->gameObject();
  if (go->CompareTag(ro::kMoneyPre)) go->SetActive(false);
  UIManager* ui = UIManager::_instance;
  if (!ui || ui->isGameOver || ui->isSuccess || !ro::IsBlock(go)) return;
  // Only blocks pushed off during a live run count towards the day's task.
  UtilsCtrl::AddDailyTaskTime(DailyTaskType::shootObs, 1);
  switch (ui->leveltype) {
    case LevelType::CommonLv: {
      // A block with hit points that the shots broke has scored its kill already.
      const CubeBarrier* hp = go->GetComponent<CubeBarrier>();
      if (!hp || !hp->isDie) ro::CountKill();
      ro::AddSkillEnergy();
      break;
    }
    case LevelType::Endless:
      ro::AddSkillEnergy();
      break;
    case LevelType::SuperLevel:
      if (SuperUIMsg* super = SuperUIMsg::instance) super->Score += super->BarrierNum;
      break;
  }
  go->SetActive(false);
}

}  // namespace game
