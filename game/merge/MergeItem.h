#pragma once
// A weapon tile of the merge board: the weapon's picture and the label of
// what one payout of the tile is worth. Touching it starts a drag on the
// board; lifting the finger ends it (the board decides the drop). Its
// animator has the triggers "CreateTrigger" (appearing) and "AnimTrigger"
// with the int "AnimState" (0 appearing, 1 paying); the paying clip hides
// the label again at its end (ResetCoinsColor).
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui_events.h"
#include "engine/ui_widgets.h"

namespace game {

class MergeItem : public engine::Behaviour,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler,
                  public engine::IEndDragHandler {
 public:
  engine::Ref<engine::Image> itemImage;
  engine::Ref<engine::Image> coinsImage;  // the label's background
  engine::Ref<engine::Text> coins;        // "+" and the payout
  int index = 0;                          // the slot the tile stands in

  template <class V> void Fields(V& v) {
    v("itemImage", itemImage);
    v("coinsImage", coinsImage);
    v("coins", coins);
    v("index", index);
  }
  template <class V> static void Methods(V& v) { v("ResetCoinsColor", &MergeItem::ResetCoinsColor); }

  // Shows the weapon of the slot's code and what one payout of it is worth now.
  void ShowItemImage(int slot);
  // The income clock paid this tile while the board shows (coin sound outside a run).
  void AddCoins();
  // 1: the release (the slot becomes empty, its timer restarts, the tile goes
  // back to its pool); 0: full alpha. Any other type does nothing.
  void ResumeItem(int type);
  void SetAsDiffrent();   // dimmed to 100/255
  void ResetCoinsColor(); // the label hidden (white, alpha 0)

  void OnPointerDown(const engine::PointerEventData& e) override;
  void OnPointerUp(const engine::PointerEventData& e) override;
  void OnEndDrag(const engine::PointerEventData& e) override;

 private:
  void SetCoinsText(int level);
};

}  // namespace game
