#pragma once
// A playable character: a row of "data/NewCharacterList".
// `id` is the row's index (what SelectedCharacter holds); `secondId` is the
// stable id used in every per-character stored key and in the trial list.
// Stats at upgrade level L: chargerate - chargerate_ex * L,
// bullet_throwforce + bullet_force_ex * L, move_speed + move_speed_ex * L.
#include <string>

namespace game {

struct CharacterList {
  int id = 0;
  int type = 0;
  int secondId = 0;
  int unlockedType = 0;
  int parm = 0;
  int skillId = 0;
  int unlockLevel = 0;
  std::string rankCn;
  std::string nameCn;
  std::string descCn;
  std::string rankEn;
  std::string nameEn;
  std::string descEn;
  int chargerate = 0;
  int chargerate_ex = 0;
  float powertime = 0.0f;
  float bullet_throwforce = 0.0f;
  float bullet_force_ex = 0.0f;
  float Bullet_fadetime = 0.0f;
  float Bullet_generation = 0.0f;
  float shoot_frenquency_ex = 0.0f;
  float move_speed = 0.0f;
  float move_speed_ex = 0.0f;
  float follow_speed = 0.0f;
  float follow_speed_ex = 0.0f;
  float bullet_range = 0.0f;
  float bullet_range_ex = 0.0f;
  float hit_range = 0.0f;
  float hit_range_ex = 0.0f;
  float ATK = 0.0f;
  float ATK_ex = 0.0f;
  int level_max = 0;
  int lvup_price = 0;
  int lvuprate = 0;
  int motion_bangding = 0;
  std::string weapon_name;
  int ammo_id = 0;
  int bgm = 0;
  int Merge_unlockedType = 0;
  int Merge_id = 0;
  int skill_se = 0;

  // The columns of a row, in file order.
  template <class V> void Fields(V& v) {
    v("id", id); v("type", type); v("secondId", secondId); v("unlockedType", unlockedType);
    v("parm", parm); v("skillId", skillId); v("unlockLevel", unlockLevel); v("rankCn", rankCn);
    v("nameCn", nameCn); v("descCn", descCn); v("rankEn", rankEn); v("nameEn", nameEn);
    v("descEn", descEn); v("chargerate", chargerate); v("chargerate_ex", chargerate_ex);
    v("powertime", powertime); v("bullet_throwforce", bullet_throwforce);
    v("bullet_force_ex", bullet_force_ex); v("Bullet_fadetime", Bullet_fadetime);
    v("Bullet_generation", Bullet_generation); v("shoot_frenquency_ex", shoot_frenquency_ex);
    v("move_speed", move_speed); v("move_speed_ex", move_speed_ex); v("follow_speed", follow_speed);
    v("follow_speed_ex", follow_speed_ex); v("bullet_range", bullet_range);
    v("bullet_range_ex", bullet_range_ex); v("hit_range", hit_range);
    v("hit_range_ex", hit_range_ex); v("ATK", ATK); v("ATK_ex", ATK_ex); v("level_max", level_max);
    v("lvup_price", lvup_price); v("lvuprate", lvuprate); v("motion_bangding", motion_bangding);
    v("weapon_name", weapon_name); v("ammo_id", ammo_id); v("bgm", bgm);
    v("Merge_unlockedType", Merge_unlockedType); v("Merge_id", Merge_id); v("skill_se", skill_se);
  }
};

}  // namespace game
