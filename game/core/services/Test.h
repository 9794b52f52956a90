#pragma once
// The run's live shot, movement and skill values. The run controller fills
// them when a run starts; skills, pick-ups and boss phases overwrite them for
// a while and restore them; the rig, the firing code, the projectiles and the
// bosses read them every frame. Every frame the duration field of the current
// skill takes the selected character's skill time (powertime).
#include "engine/behaviour.h"
#include "engine/instance.h"

namespace game {

// `test` is the game as played: the rig moves, projectiles fly and expire.
// With `official` those steps are skipped.
enum class GameType : int { test = 0, official = 1 };

class Test : public engine::Behaviour {
 public:
  static engine::Instance<Test> _instance;  // the last one created wins

  GameType type = GameType::test;
  float BulletSpeed = 0;
  float BulletDestroyTime = 0;
  float BulletInstance = 0;       // seconds between two player shots
  float PLayerMoveSpeed = 0;
  float PLayUpDic = 0;
  float PLayDownDic = 0;
  float SprintCarMoveSpeed = 0;
  float SprintSpeedTime = 2;
  float SprintInvionMoveTime = 0;
  float BulletlargenTime = 0;
  float ThreeBulletTime = 0;
  float ReturnRapidFireTime = 0;
  float FlashBeforeOneTime = 0;
  float FlashBeforeOneInvTime = 2;
  float FlashBeforeOneInvDistance = 100;
  float sibada = 3;
  float PsyesisTime = 0;
  float AnnihilateTime = 0;
  float ScatteringFireTime = 0;
  float BulletAttack = 0;
  float PlayerHP = 0;
  float LJ_ManBulletSpeed = 0;
  float LJ_ManBulletDestroy = 0;
  float LJ_ManBulletInstance = 0;

  // In scene files `type` is written "gameType": the key "type" names the component.
  template <class V> void Fields(V& v) {
    v("gameType", type);
    v("BulletSpeed", BulletSpeed);
    v("BulletDestroyTime", BulletDestroyTime);
    v("BulletInstance", BulletInstance);
    v("PLayerMoveSpeed", PLayerMoveSpeed);
    v("PLayUpDic", PLayUpDic);
    v("PLayDownDic", PLayDownDic);
    v("SprintCarMoveSpeed", SprintCarMoveSpeed);
    v("SprintSpeedTime", SprintSpeedTime);
    v("SprintInvionMoveTime", SprintInvionMoveTime);
    v("BulletlargenTime", BulletlargenTime);
    v("ThreeBulletTime", ThreeBulletTime);
    v("ReturnRapidFireTime", ReturnRapidFireTime);
    v("FlashBeforeOneTime", FlashBeforeOneTime);
    v("FlashBeforeOneInvTime", FlashBeforeOneInvTime);
    v("FlashBeforeOneInvDistance", FlashBeforeOneInvDistance);
    v("sibada", sibada);
    v("PsyesisTime", PsyesisTime);
    v("AnnihilateTime", AnnihilateTime);
    v("ScatteringFireTime", ScatteringFireTime);
    v("BulletAttack", BulletAttack);
    v("PlayerHP", PlayerHP);
    v("LJ_ManBulletSpeed", LJ_ManBulletSpeed);
    v("LJ_ManBulletDestroy", LJ_ManBulletDestroy);
    v("LJ_ManBulletInstance", LJ_ManBulletInstance);
  }

  void Awake() override { _instance = this; }
  void Update() override;

  // The skill-time copy of one frame (what Update does).
  void CopySkillTime();

 private:
  int warnedRow_ = -2;  // the bad character row last warned about (once, not every frame)
};

}  // namespace game
