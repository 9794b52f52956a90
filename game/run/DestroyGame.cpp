#include "game/run/DestroyGame.h"

#include "engine/physics.h"
#include "engine/registry.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/modes/SuperUIMsg.h"
#include "game/player/CarMove.h"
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
      const PlayerSkill* skill = ro::RunSkill();
      const StageModle* row = ro::ScoreRow();
      const bool skillKill = skill && skill->isshifangjineng;
      if (skillKill) ui->UseSkillDropEnemyCount += 1;
      else ui->DropEnemyCount += 1;
      if (CarMove* car = CarMove::_instance)
        if (row) car->CurrentLvScore += static_cast<float>(skillKill ? row->score_dazhao : row->score_normal);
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
