/*
 * Each frame, picks the duration field that belongs to the player's current skill and writes the
 * selected character's powertime into it. Fields of the other skills keep their last value.
 */
#include "game/core/services/Test.h"

#include <string>

#include "engine/log.h"
#include "engine/registry.h"
#include "game/core/store/DataCtrl.h"
#include "game/run/GameManager.h"

namespace game {

engine::Instance<Test> Test::_instance;

ENGINE_REGISTER(Test)

void Test::Update() { CopySkillTime(); }

void Test::CopySkillTime() {
  GameManager* run = GameManager::_instance;
  // Between runs there may be no controller or skill component, and the fields then stay as they
  // are.
  if (!run || !run->playerskill) return;
  float* field = nullptr;
  switch (run->playerskill->CurrentSkill) {
    case SkillType::BulletLargen: field = &BulletlargenTime; break;
    case SkillType::ScatBullet: field = &ThreeBulletTime; break;
    case SkillType::RapidFire: field = &ReturnRapidFireTime; break;
    case SkillType::ScatteringFire: field = &ScatteringFireTime; break;
    case SkillType::Sprint: field = &SprintSpeedTime; break;
    case SkillType::Psyesis: field = &PsyesisTime; break;
    case SkillType::Annihilate: field = &AnnihilateTime; break;
    // This skill has a fixed duration, so it returns before the character lookup.
    case SkillType::SiBaDa: sibada = 3; return;
    default: return;  // flashBeforeOne drains over the scene's FlashBeforeOneTime
  }
  DataCtrl& data = DataCtrl::Instance();
  const int row = data.SelectedCharacter;
  if (row < 0 || row >= static_cast<int>(data.CharacterLists.size())) {
    // Starting at -2 lets row -1 be warned about too. A valid row does not reset the memory, so
    // the same bad row coming back stays silent.
    if (warnedRow_ != row)
      engine::log::Warn("Test: the selected character row " + std::to_string(row) + " is outside the character list");
    warnedRow_ = row;
    return;
  }
  *field = data.CharacterLists[static_cast<size_t>(row)].powertime;
}

}  // namespace game
