// The player's contacts (members of the player object): one handler for
// solid contacts and one for trigger volumes, each deciding by the touched
// object's name or tag.
#include <string>

#include "engine/animator.h"
#include "engine/log.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/platform.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "engine/ui_rect.h"
#include "engine/ui_widgets.h"
#include "game/bosses/HpManager.h"
#include "game/bosses/PLaneBoss.h"
#include "game/core/services/AudioCtrl.h"
#include "game/core/services/BulletManager.h"
#include "game/core/services/Test.h"
#include "game/core/services/TestScene.h"
#include "game/core/services/UIRewads.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/store/DataObject.h"
#include "game/modes/SuperUIMsg.h"
#include "game/player/CarMove.h"
#include "game/player/PLayerModleAnimator.h"
#include "game/run/GameManager.h"
#include "game/ui/UIManager.h"
#include "game/weapons/Blast.h"
#include "game/weapons/CleanScreen.h"
#include "game/weapons/WingMan.h"

namespace game {

namespace {

// The 17 harmful tags of solid contacts: the road's obstacles and the bosses' shots and bodies.
const char* const kHarmfulSolid[] = {
    "Enemy",         "CubeBarrier",        "DropBarrier",      "Wall",          "SideBob",
    "SpecialGlass",  "FuDai",              "Lucency",          "ProliferationBarrier", "BlowFly",
    "SpecialHaveHpEnemy", "BossBullet",    "BossTankBullet",   "BossJumpBullet", "bossEndBullet",
    "BossSuperTuZibulletRig", "BossYuJingBullet",
};
// The harmful trigger hazards.
const char* const kHarmfulTrigger[] = {"hammer", "SideBob", "MissileBarrier", "BossTankBullet", "BossMonkeyBullet"};
// The props of the super mode, in the order they are tested, with their banner and icon.
struct PropKind {
  // Matched exactly and case-sensitively against the touched object's tag in OnTriggerEnter.
  const char* tag;
  // Indices, not ids: `bg` picks from SuperUIMsg's PropBG and `name` from one of its two lists of
  // name images. PropUI checks both ranges before use.
  int bg, name;
};
// A row's position is the prop's index everywhere in Prop: the countdown names, handles and
// lengths, the AllSpcialImg icon and the switch case. FireBombProp, for instance, is row 4 and so
// uses "BulletBoomCD", FireBombTimeCor, BulletBoomTime and case 4. Moving or inserting a row means
// changing all of those together.
const PropKind kProps[] = {
    {"SprintProp", 0, 0}, {"Bulltlargen", 1, 1}, {"ShrinkProp", 0, 2}, {"InvincibleProp", 2, 3}, {"FireBombProp", 1, 4},
};

// N is deduced from the array, so a tag added to either list is tested without any count to
// update.
template <size_t N>
bool TagIn(const engine::GameObject* go, const char* const (&tags)[N]) {
  for (const char* t : tags)
    if (go->tag == t) return true;
  return false;
}

// Does nothing for a null object or for one without an Animator, so callers can pass any touched
// object.
void SetAnimatorBool(engine::GameObject* go, const char* name, bool on) {
  if (go)
    if (auto* anim = go->GetComponent<engine::Animator>()) anim->SetBool(name, on);
}

void Sfx(AudioSFXType type) {
  if (AudioCtrl* audio = AudioCtrl::Instance) audio->PlaySfx(type);
}

// The pooled effect of `key` at `at`, if the pool yields one.
void EffectAt(const std::string BulletManager::*key, const engine::Vector3& at) {
  // `key` is a pointer to member, so the string itself is read only after the pool is known to
  // exist.
  BulletManager* pool = BulletManager::_Instance;
  if (!pool) return;
  if (engine::GameObject* eff = pool->GetGameObjectInDic(pool->*key)) eff->transform()->SetPosition(at);
}

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// `member` is a reference to the copy in memory. Writing it together with the stored value under
// `key` keeps the two equal, and FinishLine relies on that when it tests a counter it has just
// reset.
void StoreInt(const std::string& key, int& member, int value) {
  member = value;
  DataCtrl::Instance().WriteUserLocalIntData(key, value);
}

}  // namespace

void CarMove::HideChild(int index) {
  // An index past the last child is ignored, so models with fewer children need no special case.
  // The index must not be negative.
  if (index < transform()->childCount()) transform()->GetChild(index)->gameObject()->SetActive(false);
}

void CarMove::SetBodyConstraints(int mask) {
  if (auto* body = GetComponent<engine::Rigidbody>()) body->SetConstraints(mask);
}

// ---- solid contacts -----------------------------------------------------------

void CarMove::OnCollisionEnter(const engine::Collision& c) {
  // Prefers the collider's own object, whose name and tag decide what follows, and falls back to
  // the collision's object when there is no collider.
  engine::GameObject* other = c.collider ? c.collider->gameObject() : c.gameObject();
  if (!other) return;
  // Test mode returns before the diamonds, jump stages and boss damage, so none of these happen
  // there through a solid contact.
  if (TestScene::IsTestMode()) {
    // The development scene: a crash ends the rig.
    const bool crash = (state == CarState::Run && (other->tag == "Enemy" || other->tag == "CubeBarrier" ||
                                                   other->tag == "DropBarrier" || other->tag == "Wall" ||
                                                   other->tag == "SideBob")) ||
                       (state == CarState::SprintInvincible && other->tag == "Wall");
    if (crash && transform()->parent()) engine::Destroy(transform()->parent()->gameObject());
    return;
  }
  // Diamonds are taken in whatever state the player is in, since this comes before the Run check.
  // Switching the object off keeps it from being counted again.
  if (other->name == "ZuanShi") {
    EffectAt(&BulletManager::PickUpMoney, transform()->position());
    Sfx(AudioSFXType::COINPICK);
    UtilsCtrl::Vibrate(0);
    other->SetActive(false);
    ++BossDiamondNum;
  }
  // JumpStage sets the state to Invincible before it returns, so the check below ends the handler
  // and a stage contact never goes on to cost health.
  if (other->tag == "JumpStage") JumpStage(other);
  // Past this point only a plainly running player is affected. Invincible, SprintInvincible and
  // Win all stop here, which is how those states protect the player from solid hazards.
  if (state != CarState::Run) return;
  if (other->name == "Test")
    Blast(transform()->position(), 8, engine::LayerMask::GetMask({"cubes"}), 100000, 16, 10);
  if (TagIn(other, kHarmfulSolid)) BossReduceHp(other);
}

void CarMove::JumpStage(engine::GameObject* stage) {
  // Every other invincible phase's timer goes, so that none of them ends this one.
  GameManager* run = GameManager::_instance;
  if (run && run->playerskill) {
    run->playerskill->CloseSpriteInv();
    run->playerskill->CloseShanXianInv();
  }
  if (CleanScreen* clean = CleanScreen::_instance) clean->CloseCleanInv();
  CloseInv();
  if (UIManager* board = UIManager::_instance) board->CloseInv();
  SetAnimatorBool(stage, "ToJump", true);
  StartRoutine("RecoverJump", RecoverJump(stage));
  Sfx(AudioSFXType::TianHuang);
  if (run && run->playerskill && run->playerskill->CurrentSkill == SkillType::flashBeforeOne) NoCanRelease = true;
  // Child 3 exists only when there are at least four children, hence the test for more than 3.
  if (transform()->childCount() > 3) transform()->GetChild(3)->gameObject()->SetActive(true);
  // Set after the closing calls above, so whatever state they leave behind, the hop starts as
  // Invincible.
  state = CarState::Invincible;
  // The rise takes 0.3 seconds and the descent routine starts only in its completion callback. The
  // callback captures the raw `this`, so the player object has to be alive when it runs.
  engine::Tween::MoveY(transform(), 15, 0.3f).OnComplete([this] {
    if (JumpStageCor.id() != 0) {  // an earlier hop: its descent starts again
      // The old descent's tween and both of its routines end before the new one starts; otherwise
      // two descents would act on the same player at once.
      jumpstagetween.Kill();
      StopRoutine("Startdecline");
      StopRoutine("ReceiveNomal");
    }
    JumpStageCor = StartRoutine("Startdecline", Startdecline());
  });
}

// ---- trigger volumes ------------------------------------------------------------

void CarMove::OnTriggerEnter(engine::Collider* collider) {
  engine::GameObject* other = collider ? collider->gameObject() : nullptr;
  if (!other) return;
  UIManager* board = UIManager::_instance;
  // Hole sets isDrop when the player survives, so further hole contacts during that drop do not
  // cost health again.
  if (other->name == "Dong" && !isDrop) Hole(other);
  // Kills in any state, invincible ones included, because the state is not consulted.
  if (other->name == "Die") PLayerDied();
  if (!gameObject()->activeInHierarchy()) return;  // dead: nothing more of this contact
  // The parent is what rises; the touched object is just the trigger on it.
  if (other->tag == "BroadUp" && other->transform()->parent()) RiseBoard(other->transform()->parent()->gameObject());
  if (other->name == "Jump1") JumpPad(other, 41);
  if (other->name == "Jump2") JumpPad(other, 43);
  if (other->name == "Jump3") JumpPad(other, 50);
  // In two's complement, -5 is ~4: every bit is set except the one worth 4, which is the y
  // position left free.
  if (other->tag == "MoveRoad") SetBodyConstraints(-5);  // all but the y position frozen
  if (other->tag == "BackMoveRoad") SetBodyConstraints(static_cast<int>(engine::RigidbodyConstraints::FreezeAll));
  // A missing board counts as isRanWanZun being false, so the boss still arrives. The trigger
  // object is switched off below so that the arrival does not repeat.
  if (other->tag == "BossOrigin" && !(board && board->isRanWanZun)) {
    GameManager* run = GameManager::_instance;
    if (run && run->PigParent) run->PigParent->SetActive(false);
    Sfx(AudioSFXType::BossWaring);
    Show(BossComeWarming, true);
    SetBodyConstraints(static_cast<int>(engine::RigidbodyConstraints::FreezeAll));
    // Also keeps this same contact from reaching the harmful-trigger test further down, which
    // requires Run.
    state = CarState::Invincible;
    other->SetActive(false);
    // On the plane boss's level the ordinary road is hidden and the board builds that boss's own
    // road instead.
    if (DataCtrl::Instance().BossTypeNum == PLBPLaneNum) {
      if (engine::GameObject* road = engine::Find("AllRoad")) road->SetActive(false);
      if (board) board->CreatPlanebossRoad();
    }
  }
  // Unlike the solid handler, this one leaves late: holes, jump pads, moving roads and the boss
  // arrival work in test mode, while damage, the finish line and props do not.
  if (TestScene::IsTestMode()) {
    if (state == CarState::Run && (other->tag == "hammer" || other->tag == "SideBob" || other->tag == "MissileBarrier") &&
        transform()->parent())
      engine::Destroy(transform()->parent()->gameObject());
    return;
  }
  if (state == CarState::Run && TagIn(other, kHarmfulTrigger)) BossReduceHp(other);
  // Asked again because the hit just above may have killed the player, and a dead player must not
  // finish the level or collect a prop.
  if (!gameObject()->activeInHierarchy()) return;
  if (other->tag == "EndSuccess") FinishLine();
  // Props are not tied to the Run state, so they can be picked up while invincible. The tags in
  // kProps all differ, so one object matches at most one row.
  for (int i = 0; i < static_cast<int>(std::size(kProps)); ++i)
    if (other->tag == kProps[i].tag) Prop(other, i);
}

void CarMove::Hole(engine::GameObject* hole) {
  // The damage comes first because the branch below is chosen by its outcome, through died_ and
  // the remaining health.
  BossReduceHp(hole);
  UIManager* board = UIManager::_instance;
  HpManager* hp = HpManager::_instance;
  // Survival needs an HpManager with health left; without one, the hole is handled as a death.
  if (!died_ && hp && hp->totalHP > 0) {
    isEndBoss = false;
    isDrop = true;
    // The run stops at once, and the HFplayerSpeed routine started next takes over from there.
    if (Test* tuning = Test::_instance) tuning->PLayerMoveSpeed = 0;
    StartRoutine("HFplayerSpeed", HFplayerSpeed());
  } else if (board) {
    // The hole killed the player (or would leave it falling): the revive
    // puts the player past the hole.
    board->isDongDie = true;
    if (!isBossBired) engine::log::Info("CarMove: a hole outside a boss fight is a death; the revive goes past it");
  }
  GameManager* run = GameManager::_instance;
  const float x = run && run->PLayerModle ? run->PLayerModle->transform()->position().x : 0;
  engine::Transform* parent = hole->transform()->parent();
  // Recorded for both outcomes: the model's x, a fixed height of 2, and the z of the hole's
  // parent, or of the hole itself if it has none. A model at x 1.5 and a parent at z 120 give
  // {1.5, 2, 120}.
  DropPos = {x, 2, (parent ? parent : hole->transform())->position().z};
}

void CarMove::RiseBoard(engine::GameObject* board) {
  // A kinematic board travels up (it carries the player); any other is moved.
  engine::Ref<engine::Transform> t = board->transform();
  // Runs from the current height to 15 in one second. The Ref is captured by value and tested in
  // both callbacks, so a board destroyed on the way up is skipped rather than dereferenced.
  engine::Tween::To([t] { return t ? t->position().y : 0.0f; },
                    [t](float y) {
                      if (!t) return;
                      // The position is read afresh at each step and only y is replaced, so
                      // movement along x and z during the rise is kept.
                      engine::Vector3 p = t->position();
                      p.y = y;
                      auto* body = t->gameObject()->GetComponent<engine::Rigidbody>();
                      if (body && body->isKinematic() && body->isActiveAndEnabled()) body->MovePosition(p);
                      else t->SetPosition(p);
                    },
                    15, 1)
      .SetTarget(t.get());
}

void CarMove::JumpPad(engine::GameObject* pad, float upSpeed) {
  SetAnimatorBool(pad, "ToJump", true);
  StartRoutine("RecoverJump", RecoverJump(pad));
  GameManager* run = GameManager::_instance;
  if (run && run->playerskill && run->playerskill->CurrentSkill == SkillType::flashBeforeOne) {
    // A second pad restarts the wait, so the routine left from the first one cannot end the block
    // on the skill too early.
    if (flashBeforeOneCor.id() != 0) StopRoutine(flashBeforeOneCor);
    flashBeforeOneCor = StartRoutine("CanUseflashBeforeOne", CanUseflashBeforeOne());
    NoCanRelease = true;
  }
  Sfx(AudioSFXType::TianHuang);
  if (pad->name == "Jump1" && PLanebosses)
    if (auto* plane = PLanebosses->GetComponent<::game::PLaneBoss>(); plane && plane->BossIsZhuiLuo)
      plane->GistBosslayerRecoverNormal();
  if (Test* tuning = Test::_instance) {
    // Saved only once while a boost is active. If BulletDestroyTime is 3, the first pad saves 3
    // and sets 1.2; a second pad during the boost must not save 1.2 as the value to restore.
    if (!padLifetimeSaved_) {
      padLifetimeBefore_ = tuning->BulletDestroyTime;
      padLifetimeSaved_ = true;
    }
    tuning->BulletDestroyTime = 1.2f;
  }
  // Velocity is replaced, not added to, so pads do not stack, and any sideways or forward velocity
  // of the body becomes zero.
  if (auto* body = GetComponent<engine::Rigidbody>()) body->SetVelocity(engine::vec::up * upSpeed);
  // Restarting the routine gives the full boost time from the latest pad.
  if (HFCor.id() != 0) StopRoutine("RecoverBulletSpeed");
  HFCor = StartRoutine("RecoverBulletSpeed", RecoverBulletSpeed());
}

void CarMove::FinishLine() {
  if (finished_) return;  // once per run
  finished_ = true;
  UIManager* board = UIManager::_instance;
  GameManager* run = GameManager::_instance;
  DataCtrl& data = DataCtrl::Instance();
  if (run) {
    for (const auto* w : {&run->LJman_One, &run->LJman_Two})
      if (*w)
        if (auto* wing = (*w)->GetComponent<WingMan>()) {
          wing->isFollowPLayer = false;
          wing->GameIsSuccess = true;
          wing->isArriveMove = false;
        }
  }
  IsArriveEndPos = true;
  // Without a GameManager the number is 0, which skips both model-specific cases below.
  const int model = run ? run->ModelNumber() : 0;
  engine::GameObject* modelObj = Model();
  if (run) run->AllModMan(false);
  if (model == 16 && modelObj && modelObj->transform()->childCount() > 3)
    modelObj->transform()->GetChild(3)->gameObject()->SetActive(false);
  if (model == 38 && modelObj) {
    LeftXie.Kill();
    rightXie.Kill();
    if (modelObj->transform()->childCount() > 1) modelObj->transform()->GetChild(1)->SetLocalEulerAngles({0, 90, 0});
  }
  if (run) run->ResetVision();
  auto* body = GetComponent<engine::Rigidbody>();
  // A kinematic body is not moved by gravity or forces, so the player stays put during the finish.
  if (body) body->SetIsKinematic(true);
  // The death counters of the level.
  const int level = board ? board->LevelNum : 1;
  // Clears the count on every fifth level, offset by one: level 4 gives 5 % 5 = 0, as does level
  // 9, while level 5 gives 1.
  if ((level + 1) % 5 == 0) StoreInt(DataObject::PLayerDiedCount, data.PLayerDiedCount, 0);
  if (data.PLayerDiedCount > 2 || data.CurrentLVPLayerDiedCount > 1)
    StoreInt(DataObject::PLayerDiedCount, data.PLayerDiedCount, 0);
  // Must follow the test above, which still needs this level's count. Two deaths on this level
  // clear the overall count too; one death with an overall count of 2 leaves it at 2.
  StoreInt(DataObject::CurrentLVPLayerDiedCount, data.CurrentLVPLayerDiedCount, 0);
  UtilsCtrl::AddDailyTaskTime(DailyTaskType::ThroughLevel, 1);
  DiedAndSuccessPlayerSkill();
  RecycleLibs();
  if (board && board->CanvasPLaneDistance) {
    board->CanvasPLaneDistance->renderMode = engine::RenderMode::ScreenSpaceCamera;
    board->CanvasPLaneDistance->planeDistance = 0.5f;
  }
  Blast(transform()->position(), 8, engine::LayerMask::GetMask({"EndCube"}), 400000, 8, 10);
  // The models' finish pose.
  if (transform()->childCount() > 0) {
    engine::Transform* holder = transform()->GetChild(0);
    // A selection outside CharacterLists falls back to motion 0 instead of reading past the list.
    const int c = data.SelectedCharacter;
    const int motion =
        c >= 0 && c < static_cast<int>(data.CharacterLists.size()) ? data.CharacterLists[static_cast<size_t>(c)].motion_bangding : 0;
    for (int i = 0; i < holder->childCount(); ++i) {
      engine::GameObject* m = holder->GetChild(i)->gameObject();
      if (!m->activeSelf()) continue;
      // These two models keep their own controller and position, but their child 2 is still hidden
      // below like that of the others.
      if (m->name != "QVR" && m->name != "body_mod_38") {
        if (UIRewads* art = UIRewads::Instance) art->SetController(m, motion);
        m->transform()->SetLocalPosition({0, 0, 0.8f});
      }
      if (m->transform()->childCount() > 2) m->transform()->GetChild(2)->gameObject()->SetActive(false);
    }
  }
  if (board) {
    board->PassLVnum = 0;
    StoreInt(DataObject::FIRST_LEVELLOSEPASS, data.First_LevelLosePass, 0);
    board->CurrentLvLoseTime = 0;
    StoreInt(DataObject::LEVELLOSEPASS, data.LevelLosePass, 0);
  }
  // From here the Run-only damage checks in both contact handlers no longer pass.
  state = CarState::Win;
  Show(Fireworks_1, true);
  Show(Fireworks_2, true);
  Sfx(AudioSFXType::GAMEWIN);
  if (board) {
    board->isSuccess = true;
    board->isSuccessDrial = true;
    // Up to 50 missed enemies still count as perfect: with 200 in the level, 150 is perfect and
    // 149 is not. Only the other branch hands GameWin to the camera animation; a perfect finish
    // raises CameraRotate instead.
    if (board->DropEnemyCount >= board->CurrentLVEnemyCount - 50) {
      CameraRotate = true;
      isPerfect = true;
    } else {
      isPerfect = false;
      board->GameWinCameraAnimationShow([this] { GameWin(); });
    }
  }
  if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
  // The win pose.
  if (modelObj && transform()->childCount() > 0) {
    engine::Transform* holder = transform()->GetChild(0);
    auto* pose = modelObj->GetComponent<PLayerModleAnimator>();
    if (pose && pose->modletype == ModleType::Ohter) {
      if (holder->childCount() > 0) holder->GetChild(0)->SetLocalPosition({0, 0, 1});
      holder->SetLocalEulerAngles({0, 180, 0});
    } else if (pose && pose->modletype == ModleType::QVR) {
      if (engine::GameObject* tpl = QVR_Win.empty() ? nullptr : engine::Resources::Load(QVR_Win)) {
        engine::GameObject* win = engine::Instantiate(tpl, transform()->position(), engine::IdentityQuat());
        win->transform()->SetLocalEulerAngles({0, 180, 0});
      }
      // The member keeps the model reachable after it is hidden in favour of the separate win
      // object.
      QVR = modelObj;
      modelObj->SetActive(false);
    }
  }
  if (board) board->CanPLay = false;
}

// ---- props ----------------------------------------------------------------------

void CarMove::PropUI(int BG, int Name) {
  SuperUIMsg* super = SuperUIMsg::instance;
  if (!super || super->PropHintPrefabs.empty()) return;
  engine::GameObject* tpl = engine::Resources::Load(super->PropHintPrefabs);
  if (!tpl) return;
  engine::GameObject* banner = engine::Instantiate(tpl, super->SpecialUIHintParent.get());
  engine::Transform* t = banner->transform();
  // Scale and depth are reset for the new parent, while x and y stay as the prefab has them.
  t->SetLocalScale({1, 1, 1});
  engine::Vector3 p = t->localPosition();
  p.z = 0;
  t->SetLocalPosition(p);
  // An index outside the list leaves the prefab's own sprite in place.
  if (auto* bg = banner->GetComponent<engine::Image>(); bg && BG >= 0 && BG < static_cast<int>(super->PropBG.size()))
    bg->sprite = super->PropBG[static_cast<size_t>(BG)];
  if (t->childCount() > 0)
    if (auto* name = t->GetChild(0)->gameObject()->GetComponent<engine::Image>()) {
      // Simplified Chinese uses PropNameImg; every other system language gets the English images.
      const auto& names =
          IsChineseSimplified(engine::Platform::systemLanguage()) ? super->PropNameImg : super->EnglishPropNameImg;
      if (Name >= 0 && Name < static_cast<int>(names.size())) name->sprite = names[static_cast<size_t>(Name)];
      // Must come after the sprite is assigned, since the size is taken from the current sprite.
      name->SetNativeSize();
    }
}

void CarMove::Prop(engine::GameObject* prop, int index) {
  SuperUIMsg* super = SuperUIMsg::instance;
  const PropKind& kind = kProps[index];
  if (super) ++super->PropCount;
  PropUI(kind.bg, kind.name);
  Sfx(AudioSFXType::NOTIFY);
  if (super) super->Score += super->PropNum;
  // The icon's countdown starts again.
  static const char* const kCountdowns[] = {"SprintCD", "BulletCD", "ShriklCD", "InvionCD", "BulletBoomCD"};
  // In kProps order, like the arrays beside it. Pointers are used so that the chosen member itself
  // is updated here and can also be reached by IconCountdown.
  engine::RoutineHandle* handles[] = {&SprintTimeCor, &BulletTimeCor, &ShrinkTimeCor, &InvincTimeCor, &FireBombTimeCor};
  const float lengths[] = {SprintCarMoveSpeedTime, BulletlargenTime, PLayerShrinkMultipleTime, PLayerInvincibleTime,
                           BulletBoomTime};
  // Without this, a second prop of the same kind would leave two countdowns driving one icon.
  if (handles[index]->id() != 0) StopRoutine(*handles[index]);
  if (super && index < static_cast<int>(super->AllSpcialImg.size()))
    if (engine::GameObject* icon = super->AllSpcialImg[static_cast<size_t>(index)].get()) {
      icon->SetActive(true);
      if (icon->transform()->childCount() > 1)
        if (auto* fill = icon->transform()->GetChild(1)->gameObject()->GetComponent<engine::Image>())
          fill->SetFillAmount(1);
    }
  *handles[index] = StartRoutine(kCountdowns[index], IconCountdown(index, lengths[index], handles[index]));
  // Switched off so that the same prop cannot be collected twice.
  prop->SetActive(false);

  Test* tuning = Test::_instance;
  switch (index) {
    case 0: {  // sprint: faster run and shots, SprintInvincible
      // Must be read before isSprintInvin_1 is set below. Read later, it would be true every time
      // and the speeds before the sprint would never be saved.
      const bool running = isSprintInvin_1 || SprintPropCor_1.id() != 0;
      if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
      TweenSpeed.Kill();
      isSprintInvin_1 = true;
      if (tuning) {
        if (!running) {
          // What the sprint changes, to put back when it ends.
          sprintSpeedBefore_ = tuning->PLayerMoveSpeed;
          sprintBulletSpeedBefore_ = tuning->BulletSpeed;
          LastCarMoveSpeed = sprintSpeedBefore_;
        }
        if (SprintPropCor_1.id() != 0) {
          StopRoutine("RecoverMoveSpeed");
          // With a shot speed of 20, a run speed of 10 and a sprint speed of 25, the first prop
          // gives 20 + 15 = 35. A second one goes back to 20 and reaches 35 again, not 50.
          tuning->BulletSpeed = sprintBulletSpeedBefore_;  // the bonus is not added twice
        }
      }
      if (SprintPropCor_2.id() != 0) StopRoutine("RecoverMoveSpeedInvi");
      if (tuning) {
        tuning->BulletSpeed += SprintCarMoveSpeed - LastCarMoveSpeed;
        // Assigned outright rather than added, so repeated sprints need no correction here.
        tuning->PLayerMoveSpeed = SprintCarMoveSpeed;
      }
      // The harmful-contact checks require Run, so the sprint passes through them unharmed.
      state = CarState::SprintInvincible;
      Show(SprintEffect, true);
      SprintPropCor_1 = StartRoutine("RecoverMoveSpeed", RecoverMoveSpeed());
      SprintPropCor_2 = StartRoutine("RecoverMoveSpeedInvi", RecoverMoveSpeedInvi());
      break;
    }
    case 1:  // enlarged shots
      if (BulltlargenCor.id() != 0) StopRoutine("BulletChange");
      BulletisBig = true;
      BulltlargenCor = StartRoutine("BulletChange", BulletChange());
      break;
    case 2:  // the player shrinks
      if (ShrinkPropCor.id() != 0) {
        StopRoutine("PLayerChangeSize");
      } else {
        // What the shrink changes, to put back when it ends (a second shrink starts from it again).
        shrinkScaleBefore_ = transform()->localScale();
        SaveTrailWidths();
      }
      // Divides the saved scale, not the current one: with a multiple of 2, a scale of 1 becomes
      // 0.5 and stays 0.5 after a second prop, instead of dropping to 0.25.
      transform()->SetLocalScale(shrinkScaleBefore_ / PLayerShrinkMultiple);
      SetTrailWidths(PLayerShrinkMultiple);
      ShrinkPropCor = StartRoutine("PLayerChangeSize", PLayerChangeSize());
      break;
    case 3:  // invincible with the shield
      isSprintInvin_2 = true;
      if (InvinciblePropCor.id() != 0) StopRoutine("PLayerInvi");
      // Replaces whichever state was active, so a shield taken during a sprint turns
      // SprintInvincible into Invincible.
      state = CarState::Invincible;
      Show(ShieldEffect, true);
      InvinciblePropCor = StartRoutine("PLayerInvi", PLayerInvi());
      break;
    case 4:  // fire-bomb shots
      // As with the other props, the old timer is stopped so that it cannot end the renewed effect
      // early.
      if (FireBombPropCor.id() != 0) StopRoutine("BackCommonBullt");
      isBoomBullet = true;
      FireBombPropCor = StartRoutine("BackCommonBullt", BackCommonBullt());
      break;
    default:
      break;
  }
  EffectAt(&BulletManager::GetProp_Eff, transform()->position());
  UtilsCtrl::Vibrate(0);
}

}  // namespace game
