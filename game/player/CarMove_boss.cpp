// The boss phase from the player's side (members of the player object): the
// arena's opening and the boss's entrance by boss number, the player's hit
// points in a fight, and the boss-level win with the defeat counters and the
// next boss.
#include <string>

#include "engine/animator.h"
#include "engine/log.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/prefs.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "engine/ui_rect.h"
#include "engine/ui_widgets.h"
#include "game/bosses/BossFight.h"
#include "game/bosses/HpManager.h"
#include "game/bosses/PLaneBoss.h"
#include "game/bosses/SuperBossTuZi.h"
#include "game/bosses/boss.h"
#include "game/core/sdk/NorvGameManager.h"
#include "game/core/sdk/ZilManager.h"
#include "game/core/services/AudioCtrl.h"
#include "game/core/services/BulletManager.h"
#include "game/core/services/Test.h"
#include "game/core/services/UIRewads.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/store/DataObject.h"
#include "game/merge/MergeUtils.h"
#include "game/player/CarMove.h"
#include "game/player/CommonEndManager.h"
#include "game/run/GameManager.h"
#include "game/run/InitData.h"
#include "game/ui/UILanguage.h"
#include "game/ui/UIManager.h"
#include "game/weapons/WingMan.h"

namespace game {

namespace {

// Stands in wherever no table row gives a figure: for a tag BossContactDamage does not list, for a
// missing row, and for the fights whose tables are not read.
constexpr float kUnlistedDamage = 30;
constexpr float kArenaShift = 100;      // the arena's road piece goes this far back
constexpr float kArenaStretch = 11111;  // and is stretched this much along z
constexpr int kPlaneConstraints = 112;  // every rotation frozen
constexpr float kGroundBossAhead = 130;

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

void HideFound(const char* name) {
  if (engine::GameObject* go = engine::Find(name)) go->SetActive(false);
}

void Music(AudioBGMType type) {
  if (AudioCtrl* audio = AudioCtrl::Instance) audio->PlayBgm(type);
}

void ModelRun(bool on) {
  GameManager* run = GameManager::_instance;
  if (run && run->playerskill)
    if (auto* anim = run->playerskill->GetComponent<engine::Animator>()) anim->SetBool("Run", on);
}

// Clears the flag that startRun sets again through SetWingmanArrive, so the wingmen are held
// during the rabbit and plane entrances.
void StopWingmen() {
  GameManager* run = GameManager::_instance;
  if (!run) return;
  for (const auto* w : {&run->LJman_One, &run->LJman_Two})
    if (*w)
      if (auto* man = (*w)->GetComponent<WingMan>()) man->isArriveMove = false;
}

// A boss template's copy, logged when the scene names none.
engine::GameObject* SpawnBoss(const std::string& path, int number) {
  // An empty path and a failed load end the same way, with a logged error and null, so every
  // caller has to cope with having no boss.
  engine::GameObject* tpl = path.empty() ? nullptr : engine::Resources::Load(path);
  if (!tpl) {
    engine::log::Error("BossCome: boss " + std::to_string(number) + " has no template (\"" + path + "\")");
    return nullptr;
  }
  return engine::Instantiate(tpl);
}

void Hint(const engine::Ref<engine::GameObject>& banner, const char* text) {
  if (!banner) return;
  banner->SetActive(true);
  if (banner->transform()->childCount() > 0)
    if (auto* label = banner->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>()) label->text = text;
}

// Changes the value in memory and the stored one together. The member comes by reference, so
// callers can pass an expression built on its old value, such as the counter plus 1, which is
// worked out before the write.
void StoreInt(const std::string& key, int& member, int value) {
  member = value;
  DataCtrl::Instance().WriteUserLocalIntData(key, value);
}

// So far the rabbit, super-rabbit, plane and YuJing rows are not read (their
// fights read their own tables): a contact in those fights costs the
// unlisted-tag damage; the layered and flying fights complete these rows.
float LayeredRowDamage(int /*number*/) { return kUnlistedDamage; }

template <class T>
float RowDamage(const std::vector<T>& rows, int counter, const char* what) {
  // The defeat counter picks the row, so a boss beaten more often can hit harder or softer as its
  // table says. Without a row the contact costs 30.
  const T* row = bossfight::Row(rows, counter, what);
  return row ? static_cast<float>(row->reduceNum) : kUnlistedDamage;
}

}  // namespace

int CarMove::ValidBossNumber(int stored) {
  if (stored >= 0 && stored <= 7) return stored;
  // A stored -2 becomes 0 and a stored 9 becomes 7, so the entrance choice and the damage switch
  // work with a number from 0 to 7.
  const int taken = stored < 0 ? 0 : 7;
  engine::log::Warn("BossCome: the stored boss number " + std::to_string(stored) + " names no boss; boss " +
                    std::to_string(taken) + " comes instead");
  return taken;
}

// ---- the fight's opening ---------------------------------------------------------

void CarMove::BossCome() {
  if (bossCame_) {
    engine::log::Info("BossCome: the boss of this level has come already");
    return;
  }
  // Set before any of the work, so a second call returns above even while the entrance is still
  // playing.
  bossCame_ = true;
  const int number = ValidBossNumber(DataCtrl::Instance().BossTypeNum);
  // Kept for the whole fight: contact damage and the defeat counter read this copy, so a later
  // change of the stored number does not alter the running fight.
  bossNumber_ = number;
  HpManager* hp = HpManager::_instance;
  UIManager* board = UIManager::_instance;
  GameManager* run = GameManager::_instance;
  // 1. The bars and the versus mark.
  if (hp) {
    Show(hp->BossHpImage, true);
    Show(hp->PLayerHpImage, true);
    Show(hp->VStip, true);
    Show(hp->MoneyIcon, false);
  }
  // 2. The normal track goes.
  if (run) run->ResetVision();
  if (board) {
    if (board->PassLVrecord) board->PassLVrecord->gameObject()->SetActive(false);
    // The progress bar (the run display's fill and its background, its parent).
    if (board->progress_bar) {
      engine::Transform* bar = board->progress_bar->transform();
      (bar->parent() ? bar->parent() : bar)->gameObject()->SetActive(false);
    }
  }
  RecycleLibs();
  // 3. The player stops.
  if (Test* tuning = Test::_instance) tuning->PLayerMoveSpeed = 0;
  // While this is set, Update forces the run speed to 0 and pauses firing each frame. The ground,
  // plane and YuJing entrances clear it themselves when the player is let go.
  isBossBridAnimator = true;
  isCanMove = false;
  // From here on BossReduceHp takes harmful contacts off the hit points; before this it passes
  // them straight to PLayerDied.
  isBossBired = true;
  ModelRun(false);
  // 4. The arena's road: the first piece stretched far ahead (the planes fly over their own).
  if (number != PLBPLaneNum) {
    if (engine::GameObject* road = engine::Find("AllRoad")) {
      engine::Transform* t = road->transform();
      for (int i = 0; i < t->childCount(); ++i) {
        engine::Transform* child = t->GetChild(i);
        // Only the first piece stays: its local z drops by 100, say from 0 to -100, and its z
        // scale becomes 11111. The other pieces are hidden, so one long strip carries the fight.
        if (i == 0) {
          engine::Vector3 p = child->localPosition();
          p.z -= kArenaShift;
          child->SetLocalPosition(p);
          child->SetLocalScale({1, 1, kArenaStretch});
        } else {
          child->gameObject()->SetActive(false);
        }
      }
    }
  }
  HideFound("End(Clone)");
  // 5. The portrait; the gold box goes.
  if (hp && hp->BossHead)
    if (UIRewads* registry = UIRewads::Instance)
      if (const engine::Sprite* icon = UIRewads::At(registry->GameBossIcon, number, "GameBossIcon"))
        hp->BossHead->sprite = *icon;
  if (run) Show(run->GoldBoxTarget, false);

  // The shared setup above is finished before the branch, so an entrance only has to place its
  // boss and release the player. The rabbit and the plane each have a plain and a stronger or blue
  // form served by one method.
  if (number == TuZiNum || number == TuZiSuperNum) BossEntranceRabbit(number == TuZiSuperNum);
  else if (number == PLBPLaneNum || number == BluePLaneNum) BossEntrancePlane(number == BluePLaneNum);
  else if (number == TankNum) BossEntranceGround(TankBoss);
  else if (number == GoldPigNum) BossEntranceGround(PigBoss);
  else if (number == MonkeyBossNum) BossEntranceGround(MonkeyBoss);
  else if (number == YuJingBossNum) BossEntranceYuJing();
}

// The plain entrance has no animation: the boss is placed and the player is released in the same
// call. A missing template costs only the boss, since the release below runs either way.
void CarMove::BossEntranceGround(const std::string& tpl) {
  GameManager* run = GameManager::_instance;
  UIManager* board = UIManager::_instance;
  Music(AudioBGMType::BGMBOSS2);
  if (engine::GameObject* copy = SpawnBoss(tpl, bossNumber_)) {
    if (run) run->BossTarget = copy;
    if (HpManager* hp = HpManager::_instance) Show(hp->BossHpImage, true);
    // Measured from the rig, because the player shifts inside it by up to 15 along z while
    // steering. With the rig at 200 the boss stands at 330, wherever the player is.
    const float z = transform()->parent() ? transform()->parent()->position().z : transform()->position().z;
    copy->transform()->SetPosition({0, 0, z + kGroundBossAhead});
  }
  // Has to be cleared along with the speed and firing values below, or the next Update would set
  // the speed back to 0 and pause firing again.
  isBossBridAnimator = false;
  isCanMove = true;
  if (board) board->isFireBullet = false;
  if (Test* tuning = Test::_instance) tuning->PLayerMoveSpeed = 30;
  ModelRun(true);
  state = NormalState();
  if (run) run->StartRoutine("HFDistance", run->HFDistance());
}

// Runs as a chain: the camera moves for 1.5 s, the pipe rises for 1.5 s, then the boss appears. A
// step whose object is missing is skipped and the next one runs at once, so the boss still comes
// without a camera or a pipe.
void CarMove::BossEntranceRabbit(bool super) {
  GameManager* run = GameManager::_instance;
  UIManager* board = UIManager::_instance;
  // Read once for every step. With the rig at 500 the plain rabbit gets the camera at 560, pipe
  // and boss at 630 and the boss's landing at 620; the super one gets 520, 590 and 580.
  const float rigZ = transform()->parent() ? transform()->parent()->position().z : transform()->position().z;
  Music(AudioBGMType::BGMBOSS1);
  Hint(BossCoupletText, "反弹帽子眩晕boss");
  if (board && board->CommonLessStage) board->CommonLessStage->SetActive(false);
  if (board && !board->BossPipeline.empty())
    if (engine::GameObject* tpl = engine::Resources::Load(board->BossPipeline)) {
      BossPipelinesItem = engine::Instantiate(tpl);
      // Starts 12 units below the road and stays there until the camera has arrived; cameraArrived
      // then raises it to 0.
      BossPipelinesItem->transform()->SetPosition({0, -12, rigZ + (super ? 90.0f : 130.0f)});
    }
  if (board) board->isFireBullet = true;
  StopWingmen();
  isCanMove = true;
  engine::Camera* camera = engine::Camera::main();
  if (board && board->AllRoad)
    for (int i = 0; i < board->AllRoad->transform()->childCount(); ++i) {
      engine::Transform* piece = board->AllRoad->transform()->GetChild(i);
      // A piece without children has no child 0 to show and raise.
      if (piece->childCount() == 0) continue;
      engine::Transform* first = piece->GetChild(0);
      first->gameObject()->SetActive(true);
      engine::Tween::MoveY(first, 0, 1);
    }
  // Captures by value, because it runs up to three seconds after this method has returned, when
  // its local variables no longer exist.
  auto risen = [this, super, rigZ] {
    // Looked up again instead of captured, since a pointer taken when the entrance began could be
    // out of date by now.
    GameManager* run = GameManager::_instance;
    if (!BossEffect.empty())
      if (engine::GameObject* tpl = engine::Resources::Load(BossEffect))
        engine::Instantiate(tpl)->transform()->SetPosition({0, 0, rigZ + (super ? 80.0f : 120.0f)});
    engine::GameObject* copy = SpawnBoss(super ? superTuZiBoss : boss, bossNumber_);
    if (copy) {
      copy->transform()->SetPosition({0, 0, rigZ + (super ? 90.0f : 130.0f)});
      if (run) run->BossTarget = copy;
      if (auto* anim = copy->GetComponent<engine::Animator>()) anim->SetBool("IsJump", true);
      // The two rabbits are different classes with their own StartAttack, and the routine is
      // started on the boss itself. The name ::game::boss needs its full form because the member
      // string boss hides the class inside CarMove.
      if (super) {
        if (auto* b = copy->GetComponent<SuperBossTuZi>()) b->StartRoutine("StartAttack", b->StartAttack());
      } else if (auto* b = copy->GetComponent<::game::boss>()) {
        b->StartRoutine("StartAttack", b->StartAttack());
      }
      engine::Tween::Scale(copy->transform(), 3.5f, 0.7f);
      engine::Tween::MoveZ(copy->transform(), rigZ + (super ? 80.0f : 120.0f), 1);
    }
    // Outside the test for the copy, so the player gets its normal state back even when the boss
    // could not be made.
    state = NormalState();
  };
  auto cameraArrived = [this, risen] {
    if (BossPipelinesItem) engine::Tween::MoveY(BossPipelinesItem->transform(), 0, 1.5f).Link(this).OnComplete(risen);
    else risen();
  };
  // The calls are written in reverse order: this move starts the chain, and each completion starts
  // the step defined above it.
  if (camera) engine::Tween::MoveZ(camera->transform(), rigZ + (super ? 20.0f : 60.0f), 1.5f).Link(this).OnComplete(cameraArrived);
  else cameraArrived();
  (void)run;
}

// Plays in three steps: the plane flies past for 2 s, explosions appear and it turns to face zero
// rotation for 1 s, then the player is released. startRun adds another 0.3 s before the wingmen
// and the run animation return.
void CarMove::BossEntrancePlane(bool blue) {
  GameManager* run = GameManager::_instance;
  UIManager* board = UIManager::_instance;
  SetBodyConstraints(kPlaneConstraints);
  Music(AudioBGMType::BGMBOSS2);
  Hint(BossCoupletText, "连跳两次眩晕boss");
  isEnterBossLV = true;
  if (board) board->isFireBullet = true;
  StopWingmen();
  isCanMove = true;
  engine::GameObject* plane = SpawnBoss(blue ? BluePLaneBoss : PLaneBoss, bossNumber_);
  if (!plane) return;
  PLanebosses = plane;
  if (run) run->BossTarget = plane;
  // Taken from the player itself, not from the rig as in the other entrances. With the player at
  // 300 the plane starts at 280, behind it, and flies to 400.
  const float z = transform()->position().z;
  plane->transform()->SetPosition({0, 14.5f, z - 20});
  // The callbacks run seconds later, so they hold this reference and test it before they touch the
  // plane.
  engine::Ref<engine::GameObject> ref = plane;
  engine::Tween::MoveZ(plane->transform(), z + 100, 2).Link(this).OnComplete([this, ref] {
    if (!ref) return;
    const float pz = ref->transform()->position().z;
    if (!Bump_Boom.empty())
      if (engine::GameObject* tpl = engine::Resources::Load(Bump_Boom))
        for (float y : {15.0f, 12.0f, 9.0f}) engine::Instantiate(tpl)->transform()->SetPosition({0, y, pz});
    engine::Tween::Rotate(ref->transform(), {0, 0, 0}, 1).Link(this).OnComplete([this, ref] {
      UIManager* board = UIManager::_instance;
      if (board && board->CommonLessStage) board->CommonLessStage->SetActive(false);
      if (board) board->isFireBullet = false;
      isCanMove = true;
      // The hold has to end before isEndBoss takes over; from the next Update the speed is kept at
      // 30, ahead of startRun's own delayed write of the same value.
      isBossBridAnimator = false;
      StartRoutine("startRun", startRun());
      isEndBoss = true;
      // Tested only after the steering, firing and speed flags are set, so a plane that is gone by
      // now does not leave the player held by the entrance.
      if (!ref) return;
      if (auto* boss = ref->GetComponent<::game::PLaneBoss>()) {
        boss->isAttack = true;
        boss->isStartExercise = true;
      }
      if (ref->transform()->childCount() > 6) ref->transform()->GetChild(6)->gameObject()->SetActive(true);
      state = NormalState();
    });
  });
}

// The flying fight: the boss is placed 100 ahead of the rig without an entrance animation and the
// road is hidden. Update sees this boss number and makes Steer move the player along x and y
// instead of x and z.
void CarMove::BossEntranceYuJing() {
  GameManager* run = GameManager::_instance;
  UIManager* board = UIManager::_instance;
  engine::Physics::SetGravity({0, 0, 0});  // the flying fight; BossDie puts it back
  for (const auto* go : {&SkillHintAni, &SkillUIthunder, &SkillFullEff}) Show(*go, false);
  if (board) {
    Show(board->UISkillIcon, false);
    Show(board->SkillFlicker, false);
    Show(board->SkillShanShuo, false);
  }
  Music(AudioBGMType::BGMBOSS2);
  const float rigZ = transform()->parent() ? transform()->parent()->position().z : transform()->position().z;
  if (engine::GameObject* copy = SpawnBoss(YuJingBoss, bossNumber_)) {
    copy->transform()->SetPosition({0, 0, rigZ + 100});
    if (run) run->BossTarget = copy;
  }
  if (HpManager* hp = HpManager::_instance) Show(hp->BossHpImage, true);
  isBossBridAnimator = false;
  isCanMove = true;
  if (board) board->isFireBullet = false;
  if (Test* tuning = Test::_instance) {
    // The ground entrance sets 30 here; this rig stands still and the player moves only by
    // steering.
    tuning->PLayerMoveSpeed = 0;
    tuning->BulletSpeed = 300;
    tuning->BulletDestroyTime = 0.6f;
  }
  HideFound("AllRoad");
  ModelRun(true);
  state = NormalState();
  if (run) run->StartRoutine("HFDistance", run->HFDistance());
}

// ---- the player's hit points -----------------------------------------------------

float CarMove::BossContactDamage(const engine::GameObject* touched, int number) {
  const DataCtrl& d = DataCtrl::Instance();
  // Bullet tags and FuDai name their own table whatever the fight is, while the road tags below
  // depend on the boss number. The counter chooses the row in each case.
  const std::string& tag = touched->tag;
  if (tag == "BossBullet") return LayeredRowDamage(number);
  if (tag == "BossTankBullet") return RowDamage(d.TankBossData, d.TanksBossdefeatCount, "TanksBossdefeatCount");
  if (tag == "BossMonkeyBullet") return RowDamage(d.MonkeyBossData, d.MonkeyBossdefeatCount, "MonkeyBossdefeatCount");
  if (tag == "Enemy" || tag == "Wall" || tag == "SideBob" || tag == "MissileBarrier" || tag == "DropBarrier") {
    switch (number) {
      case 0: return RowDamage(d.TankBossData, d.TanksBossdefeatCount, "TanksBossdefeatCount");
      case 3:
      case 4:
      case 5:
      case 7: return LayeredRowDamage(number);
      default: return 0;  // the pig's, the rabbit's and the monkey's road: no harm
    }
  }
  if (tag == "FuDai") return RowDamage(d.PigBossData, d.PigBossdefeatCount, "PigBossdefeatCount");
  if (tag == "BossYuJingBullet") return LayeredRowDamage(number);
  return kUnlistedDamage;
}

void CarMove::BossReduceHp(engine::GameObject* touched) {
  // One entry point for harmful contacts, so callers need not know whether a fight is on.
  if (!isBossBired) {
    PLayerDied();
    return;
  }
  HpManager* hp = HpManager::_instance;
  if (!hp) return;
  // isPLayerBeHit set to true means the hit window is open. A hit that costs something closes it,
  // so with 100 points two contacts of 30 in one window leave 70, not 40. A contact worth 0 leaves
  // it open for the next one.
  if (touched && hp->isPLayerBeHit) {
    const float damage = BossContactDamage(touched, bossNumber_);
    if (damage > 0) {
      hp->totalHP -= damage;
      hp->isPLayerBeHit = false;
    }
  }
  hp->UpdateUI();
  if (hp->totalHP > 0 || died_) return;
  // A fatal hit dies once, whatever else touches the player in that frame.
  PLayerDied();
  // PLayerDied can return without a death having happened; only a real one is added to the deaths
  // at this boss.
  if (!died_) return;
  DataCtrl& data = DataCtrl::Instance();
  StoreInt(DataObject::StatisticsBossLvDie, data.StatisticsBossLvDie, data.StatisticsBossLvDie + 1);
}

// ---- the boss-level win ----------------------------------------------------------

void CarMove::BossDefeatCounter() {
  DataCtrl& d = DataCtrl::Instance();
  // Stops at the table's last row: with 3 rows the counter goes 0, 1, 2 and stays at 2. The cast
  // to int matters for an empty table, where an unsigned 0 minus 1 would wrap to a huge limit.
  auto raise = [&d](const std::string& key, int& counter, size_t rows) {
    if (counter < static_cast<int>(rows) - 1) StoreInt(key, counter, counter + 1);
  };
  auto next = [&d](int number) { StoreInt(DataObject::BossTypeNum, d.BossTypeNum, number); };
  // So far the layered and flying bosses' tables are not read: their counters
  // stop at their tables' last row once those fights read them.
  constexpr size_t kLayeredRows = 10;
  // Bosses 3, 4 and 0 follow each other in a circle, while 1, 2, 5 and 6 name themselves again.
  // The literals have to agree with the number members that BossCome compares, so a renumbering
  // must change both.
  switch (bossNumber_) {
    case 2: raise(DataObject::TuZiBossdefeatCount, d.TuZiBossdefeatCount, kLayeredRows), next(2); break;
    case 3: raise(DataObject::PLaneBossdefeatCount, d.PLaneBossdefeatCount, kLayeredRows), next(4); break;
    case 4: raise(DataObject::PLaneBossdefeatCount, d.PLaneBossdefeatCount, kLayeredRows), next(0); break;
    case 0: raise(DataObject::TanksBossdefeatCount, d.TanksBossdefeatCount, d.TankBossData.size()), next(3); break;
    case 1: raise(DataObject::PigBossdefeatCount, d.PigBossdefeatCount, d.PigBossData.size()), next(1); break;
    case 5: raise(DataObject::TuZiSuperdefeatCount, d.TuZiSuperdefeatCount, kLayeredRows), next(5); break;
    case 6: raise(DataObject::MonkeyBossdefeatCount, d.MonkeyBossdefeatCount, d.MonkeyBossData.size()), next(6); break;
    default: break;  // YuJing: no counter, no next boss
  }
}

void CarMove::BossDie() {
  if (bossDied_) {
    engine::log::Info("BossDie: this fight is won already");
    return;
  }
  // Set first, so a second call cannot raise the level, the streak or the counters twice for one
  // fight.
  bossDied_ = true;
  DataCtrl& data = DataCtrl::Instance();
  UIManager* board = UIManager::_instance;
  GameManager* run = GameManager::_instance;
  CommonEndManager* end = CommonEndManager::_instance;
  // Taken before LevelNum is raised further down, so the analytics and the leaderboard step work
  // from the level just won.
  const int level = board ? board->LevelNum : 1;
  const float coins = board ? board->DropCubeNum : 0.0f;
  // Every value the win stores reaches the disk in one flush (the level number
  // with them), so a kill keeps the whole win or none of it.
  DataCtrl::OneFlush oneFlush;
  // 1, 2. Gravity back; the deaths at this boss are forgotten.
  engine::Physics::SetGravity({0, GameManager::kRunGravity, 0});
  StoreInt(DataObject::IsBossLvPLayDie, data.IsBossLvPLayDie, 0);
  StoreInt(DataObject::StatisticsBossLvDie, data.StatisticsBossLvDie, 0);
  // 3. The gold-box sequence moves on from level 5.
  if (level > 4) {
    const int rows = InitData::HypocrisyBoxData ? static_cast<int>(InitData::HypocrisyBoxData->HypocrisyBoxList.size()) : 0;
    // Steps through the list and wraps: with 10 rows 8 becomes 9 and 9 becomes 0. Without any list
    // rows is 0 and the number goes to 0.
    StoreInt(DataObject::HypocrisyBoxNum, data.HypocrisyBoxNum, data.HypocrisyBoxNum < rows - 1 ? data.HypocrisyBoxNum + 1 : 0);
  }
  // 4. The results.
  if (board) {
    // Steer, FireStep and DragLean all test this flag, so the player stops reacting before the
    // results are shown.
    board->isSuccess = true;
    board->isSuccessDrial = true;
  }
  if (end) end->ShowScore();
  if (run) run->AllModMan(false);
  if (BulletManager* pool = BulletManager::_Instance) pool->DeleteCubeHp();
  // 5. The end-of-play event scores the coins picked up.
  int duration = 0;
  if (UtilsCtrl* utils = UtilsCtrl::Instance) duration = utils->RecordGameTimeEnd();
  ZilManager::Instance().ZilEventEndPlay(level, "普通模式", level, "成功", static_cast<int>(coins), duration, 0, "通关");
  // 6. The defeat counter and the next boss.
  BossDefeatCounter();
  // 7. The title and the panel's boss part.
  StartRoutine("ShowBossTitle", ShowBossTitle());
  if (board && board->GameSuccess && board->GameSuccess->transform()->childCount() > 2)
    board->GameSuccess->transform()->GetChild(2)->gameObject()->SetActive(true);
  // 8. The coins' text, in coin units.
  const mpz_class picked(static_cast<long>(coins));
  // The coin count loses its fraction first: 12.7 coins at an income of 500 give 500 times 12, or
  // 6000, before formatting. Big integers are used because the income can outgrow the built-in
  // types. No coins shows a bare 0 without the plus.
  const std::string money =
      picked == 0 ? std::string("0") : "+" + MergeUtils::ConvertBigIntToString(data.GetMergeCoinIncome() * picked);
  if (end && end->Money) end->Money->text = money;
  // 9. The diamonds' text and the double-claim label.
  const bool ticket = run && run->ZuanShiTicket >= 1;
  // With 3 diamonds picked up this shows +5, or +10 with a ticket. The 2 and 7 have to match the
  // base of 2 and the ticket's 5 in HitShowBossWinUIAni, or the count-up would end on another
  // number.
  const std::string diamonds = "+" + std::to_string(BossDiamondNum + (ticket ? 7 : 2));
  // Called before and after the prize wheel step, so these texts hold even if that step writes to
  // the same labels. Capturing by reference is fine because it is not kept beyond this method.
  auto diamondText = [&] {
    if (end && end->ZuanShi) end->ZuanShi->text = diamonds;
    if (UILanguage* texts = UILanguage::_instance; texts && texts->MoneyDoubleGetMoney)
      texts->MoneyDoubleGetMoney->text = "领取×2";
  };
  diamondText();
  // 10. Analytics and the level board.
  ZilManager::Instance().LevelSuccess(level, data.LoginDays);
  ZilManager::Instance().LevelSuccess(level);
  NorvGameManager::Instance().PostLevelToLeaderboard();
  engine::Prefs::SetInt(DataObject::LevelNum_Key, level);
  // 11, 12. The player wins.
  HideFound("BOSS_TuZ(Clone)");
  // In this state Update neither fires nor steers; it only keeps isSuccess set.
  state = CarState::Win;
  if (board) board->isFireBullet = true;
  if (run && run->PLayerModle) {
    engine::Transform* model = run->PLayerModle->transform();
    // Made kinematic before the model is shown, so gravity and contacts do not move the body while
    // it stands at the results.
    if (model->childCount() > 0)
      if (auto* body = model->GetChild(0)->gameObject()->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
    run->PLayerModle->SetActive(true);
  }
  if (board && board->CanvasPLaneDistance) {
    board->CanvasPLaneDistance->renderMode = engine::RenderMode::ScreenSpaceCamera;
    board->CanvasPLaneDistance->planeDistance = 0.5f;
  }
  if (Test* tuning = Test::_instance) tuning->PLayerMoveSpeed = 0;
  // 13, 14. The prize wheel; the panel.
  if (run) run->ShowPrizeWheelRewardView();
  diamondText();
  if (board) {
    Show(board->GameSuccess, true);
    if (board->GameSuccessTipsText) board->GameSuccessTipsText->text = data.GetRandomTips();
  }
  // 15. The next level.
  if (const StageModle* next = InitData::StageRow(level + 1)) {
    // What is stored is the row's stage_id, not the level number, so the two may differ.
    StoreInt(DataObject::CURRENTLEVEL, data.CurrentLevel, next->stage_id);
  } else {
    engine::log::Warn("BossDie: level " + std::to_string(level) +
                      " is the stage list's last; the current level stays " + std::to_string(data.CurrentLevel));
  }
  if (board) {
    // Raised even when the stage list has no further row: CurrentLevel then stays while LevelNum
    // still goes up by one. The stored key, written above with the won level, now gets the raised
    // one.
    board->LevelNum = level + 1;
    engine::Prefs::SetInt(DataObject::LevelNum_Key, board->LevelNum);
  }
  // 16. The win streak; the stars.
  StoreInt(DataObject::ContinuousPassLV, data.ContinuousPassLV, data.ContinuousPassLV + 1);
  ShowStar();
  // The claims' labels last, from what they pay (a boss win's video doubles).
  if (board) board->ShowSettlement();
}

engine::Routine CarMove::ShowBossTitle() {
  co_await engine::WaitSeconds(0.2f);
  Show(BossTitleImage, true);
}

void CarMove::HitShowBossWinUIAni() {
  Show(BossDiamond, false);
  GameManager* run = GameManager::_instance;
  const int extra = run && run->ZuanShiTicket >= 1 ? 5 : 0;
  // Fixed before the tween starts, because the tween changes HeChengBossDiamondNum itself. From
  // the base of 2, with 3 picked up and a ticket, it counts from 2 to 10 in 1.3 s.
  const int to = HeChengBossDiamondNum + BossDiamondNum + extra;
  engine::Tween::ToInt([this] { return HeChengBossDiamondNum; }, [this](int v) { HeChengBossDiamondNum = v; }, to, 1.3f)
      .Link(this)
      .OnComplete([to] {
    // The label is written only at the end of the count, without the plus sign BossDie put there;
    // the captured target makes it exact.
    if (CommonEndManager* end = CommonEndManager::_instance; end && end->ZuanShi) end->ZuanShi->text = std::to_string(to);
  });
}

}  // namespace game
