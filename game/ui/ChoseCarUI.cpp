/*
 * Clicks on the two buttons step the cursor by one and redraw the picture, stopping at either end
 * without wrapping.
 */
#include "game/ui/ChoseCarUI.h"

#include "engine/registry.h"

namespace game {

ENGINE_REGISTER(ChoseCarUI)

void ChoseCarUI::Awake() {
  engine::Ref<ChoseCarUI> self(this);
  if (engine::Button* left = BtnLeft.get()) left->onClick.AddListener([self] { if (self) self->BtnToLeft(); });
  if (engine::Button* right = BtnRight.get()) right->onClick.AddListener([self] { if (self) self->BtnToRight(); });
}

void ChoseCarUI::BtnToLeft() {
  if (num <= 0) return;
  --num;
  ShowCurrent();
}

void ChoseCarUI::BtnToRight() {
  // The cast keeps the size signed: an empty list gives -1, so nothing is indexed.
  if (num >= static_cast<int>(AllCarSpr.size()) - 1) return;
  ++num;
  ShowCurrent();
}

void ChoseCarUI::ShowCurrent() {
  if (engine::Image* image = CirCarSprite.get()) image->sprite = AllCarSpr[static_cast<size_t>(num)];
}

}  // namespace game
