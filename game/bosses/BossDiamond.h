#pragma once
// The animated diamond of the boss-win panel: its clip raises ShowMoneyImg
// (the diamond image shown) and then ShowAddNum (the won diamonds counted up
// on the results).
#include "engine/behaviour.h"

namespace game {

class BossDiamond : public engine::Behaviour {
 public:
  template <class V> void Fields(V&) {}
  template <class V> static void Methods(V& v) {
    v("ShowMoneyImg", &BossDiamond::ShowMoneyImg);
    v("ShowAddNum", &BossDiamond::ShowAddNum);
  }

  void ShowMoneyImg();
  void ShowAddNum();
};

}  // namespace game
