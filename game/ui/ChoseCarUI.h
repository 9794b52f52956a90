#pragma once
// A picture picker: a left and a right button move a cursor through a list of
// pictures, shown in one image. The cursor never leaves the list.
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui_widgets.h"

namespace game {

class ChoseCarUI : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> CirCarSprite;   // shows the picture at the cursor
  std::vector<engine::Sprite> AllCarSpr;     // the pictures
  engine::Ref<engine::Button> BtnLeft, BtnRight;
  int num = 0;                               // the cursor

  template <class V> void Fields(V& v) {
    v("CirCarSprite", CirCarSprite); v("AllCarSpr", AllCarSpr); v("BtnLeft", BtnLeft); v("BtnRight", BtnRight);
  }

  // Binds the two buttons.
  void Awake() override;
  void BtnToLeft();
  void BtnToRight();

 private:
  void ShowCurrent();
};

}  // namespace game
