/*
 * Keeps a block's label in step with its hit points and pays out when they are used up. Start
 * picks the material from HP as it is then, so HP has to be set before; Update refreshes only the
 * label. ReduceHp leads to Destroyed, which pays, places the effect and switches the block off.
 */
#include "game/run/HaveHpEnemy.h"

#include <cmath>

#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/registry.h"
#include "engine/transform.h"
#include "game/core/services/BulletManager.h"
#include "game/core/services/Test.h"
#include "game/run/InitData.h"
#include "game/run/RewardManager.h"
#include "game/run/RoadObjects.h"

namespace game {

ENGINE_REGISTER(HaveHpEnemy)

namespace ro = roadobjects;

void HaveHpEnemy::Start() { ColorByRewardPalette(); }

void HaveHpEnemy::ColorByRewardPalette() {
  const ::game::RewardData* rewards = InitData::RewardData.get();
  if (!rewards || rewards->RewardList.empty()) return;
  const RewardManager* manager = RewardManager::_instance;
  const std::vector<engine::MaterialRef>* palette = manager ? manager->Palette(rewards->RewardList[0].levelcolor) : nullptr;
  if (palette) QuJianColor(*palette);
}

void HaveHpEnemy::Update() {
  // labelled_ forces the first write even if HP equals shownHp_'s initial -1; afterwards the text
  // is rebuilt only when HP changes.
  if (!TitleHptext_2 || (labelled_ && shownHp_ == HP)) return;
  TitleHptext_2->text = ro::ShortNumber(HP);
  shownHp_ = HP;
  labelled_ = true;
}

void HaveHpEnemy::QuJianColor(const std::vector<engine::MaterialRef>& levelcolors) {
  int entry = -1;
  // The first test that holds wins. With maxima 100, 200, 300 and 400, HP 150 gives entry 2, and
  // HP 400 gives none, so the material stays.
  if (colorOneMin < HP && HP < colorOneMax) entry = 3;
  else if (HP < colorTwoMax) entry = 2;
  else if (HP < colorThreeMax) entry = 1;
  else if (HP < colorFourMax) entry = 0;
  if (entry < 0) return;
  if (entry >= static_cast<int>(levelcolors.size()) || !levelcolors[static_cast<size_t>(entry)]) {
    engine::log::Warn("HaveHpEnemy: the palette has no material " + std::to_string(entry) + "; " + gameObject()->name +
                      " keeps its colour");
    return;
  }
  if (auto* mesh = GetComponent<engine::MeshRenderer>()) mesh->SetSharedMaterial(levelcolors[static_cast<size_t>(entry)].shared());
}

engine::Routine HaveHpEnemy::ReduceHp() {
  co_await engine::WaitSeconds(kReduceDelay);
  const Test* tuning = Test::_instance;
  const SkillValueModle* row = InitData::SkillValueRow(kTelekinesisSkillRow);
  const float attack = tuning ? tuning->BulletAttack : 0;
  // The fraction is dropped: attack 15 with coefficient 0.5 takes 7. Without tuning or the row,
  // the loss is 0.
  HP -= std::trunc(attack * (row ? row->attackcoefficient : 0));
  if (HP <= 0) Destroyed();
}

void HaveHpEnemy::Destroyed() {
  ro::AddDropCube(reward_gold);
  engine::Transform* t = transform();
  if (t->childCount() > 1) t->GetChild(1)->gameObject()->SetActive(false);
  if (BulletManager* pool = BulletManager::_Instance) ro::PlaceEffect(pool->Goldbrick, t->position());
  gameObject()->SetActive(false);
}

}  // namespace game
