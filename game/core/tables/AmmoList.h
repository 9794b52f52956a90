#pragma once
// A weapon, one per merge level: a row of "data/AmmoList".
// `id` is the row's index = merge level - 1 (what SelectedAmmo holds);
// `secondId` is the stable id used in the per-weapon stored keys.
#include <string>

namespace game {

struct AmmoList {
  int id = 0;
  int secondId = 0;
  std::string nameCn;
  std::string descCn;
  int ATK = 0;
  float Bullet_generation = 0.0f;
  float Bullet_fadetime = 0.0f;
  float bullet_throwforce = 0.0f;
  int character_hp = 0;

  // The columns of a row, in file order.
  template <class V> void Fields(V& v) {
    v("id", id); v("secondId", secondId); v("nameCn", nameCn); v("descCn", descCn); v("ATK", ATK);
    v("Bullet_generation", Bullet_generation); v("Bullet_fadetime", Bullet_fadetime);
    v("bullet_throwforce", bullet_throwforce); v("character_hp", character_hp);
  }
};

}  // namespace game
