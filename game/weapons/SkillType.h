#pragma once
// The characters' skills, numbered as the character table's skill ids.

namespace game {

enum class SkillType : int {
  None = 0,
  BulletLargen = 1,
  ScatBullet = 2,
  RapidFire = 3,
  ScatteringFire = 4,
  flashBeforeOne = 5,
  Sprint = 6,
  Psyesis = 7,
  Annihilate = 8,
  SiBaDa = 9,
  EnergyUp = 10,
  ScoreUp = 11,
  MoneyUp = 12,
};

}  // namespace game
