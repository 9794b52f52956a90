#pragma once
// A segment of a boss or reward level file. For `number` 0 (the builder's own
// block set) the text cells hold "-"-joined numbers: `hp` and `reward_gold` one
// per child of the block set, the four colour cells a minimum and a maximum.
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct RewardModle {
  int id = 0;
  int number = 0;
  int distance = 0;
  std::string hp;
  std::string reward_gold;
  int levelcolor = 0;
  std::string colorone;
  std::string colortwo;
  std::string colorthree;
  std::string colorfour;

  // The numbers of a "-"-joined cell ("40-0-25" -> 40, 0, 25); false when a
  // piece is not an integer (then `out` holds the pieces before it).
  static bool Bands(std::string_view cell, std::vector<int>& out);

  // The columns of a row, in file order.
  template <class V> void Fields(V& v) {
    v("id", id); v("number", number); v("distance", distance); v("hp", hp);
    v("reward_gold", reward_gold); v("levelcolor", levelcolor); v("colorone", colorone);
    v("colortwo", colortwo); v("colorthree", colorthree); v("colorfour", colorfour);
  }
};

}  // namespace game
