#pragma once
// A gift-box tile of the merge board. Whether it is a small or a big box
// follows from its slot's code. Touching a small box opens it in place;
// touching a big box hides the tile and opens the big-box pop-up, the slot
// keeping its box code until the pop-up pays out.
#include "engine/behaviour.h"
#include "engine/ui_events.h"

namespace game {

class MergeDropItem : public engine::Behaviour, public engine::IPointerDownHandler {
 public:
  int index = 0;  // the slot it stands in

  template <class V> void Fields(V& v) { v("index", index); }

  void ShowDropItem(int slot) { index = slot; }
  void OpenOneDrop();
  // With `clear` the slot becomes empty (list and key); in any case the tile
  // leaves the slot and goes back to its pool.
  void DeleteDropItem(bool clear);

  void OnPointerDown(const engine::PointerEventData& e) override;
};

}  // namespace game
