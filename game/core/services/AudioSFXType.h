#pragma once
// Sound-effect indexes: one source of the audio component's effect list per
// value, in this order. The audio component owns this list.

namespace game {

enum class AudioSFXType : int {
  SELECT,
  COUNTDOWN,
  COINPICK,
  BOOM,
  GAMEOVER,
  FIREWORK,
  GAMEWIN,
  COINSCOLLECT,
  GAINBIGBATTERY,
  GAINSMALLBATTERY,
  DROP,
  NOTIFY,
  UPGRADE,
  SHOOT,
  CRASHNORMAL,
  CRASHRIGIBODY,
  CRASHBREAK,
  CRASHBLOCK,
  CRASHGLASS,
  BREAKGOLD,
  BREAKBIGGOLD,
  ALERT,
  GET,
  ITEM,
  BUY,
  START,
  ROLL,
  SKILL,
  CRASHGROUND,
  BossWaring,
  BossAttack,
  BigAttack,
  OnClickBtnVidio,
  OnClickBtnVidio_AD,
  TianHuang,
  BossDizziness,
  XuLiFull,
  ChongCi,
  BigBullet,
  GaoTiao,
  SBDbullet,
  NianDongLi,
  SanSheDuoPai,
  SuSheBullet,
  MergeAddCoin,
  MergeBuy,
  Merge,
  MergePrsentEgg,
  TankBossXuli,
  TankBossJiGuang,
  TankBossGaNon,
};

// How many effect types there are (the effect list holds one source each).
inline constexpr int kAudioSFXTypeCount = static_cast<int>(AudioSFXType::TankBossGaNon) + 1;
static_assert(kAudioSFXTypeCount == 51);

}  // namespace game
