#pragma once
// A buff card of the merge shop: level index + 1 of one kind (income,
// discount, speed). The buff table is read by position, its rows grouped by
// kind in that order: card i uses row i (income), I + i (discount) or
// I + D + i (speed), I and D the kinds' totals. Only the card of the kind's
// bought level is buyable; buying it stores the stones and the new level
// together, makes the next card of the kind buyable and leaves the list.
#include <string>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui_widgets.h"
#include "game/merge/MergeBuffType.h"

namespace game {

struct MergeBuffList;

class MergeStoreBuffItem : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> buffImage;
  engine::Ref<engine::Text> lvText, descText;
  engine::Ref<engine::GameObject> btnCoins;  // the buy button, first child its label
  engine::Ref<engine::GameObject> lockedImage;
  engine::Sprite buffIncomeSprite, buffDiscountSprite, buffSpeedSprite;
  int index = 0;  // the card's level index within its kind, 0-based
  MergeBuffType buffType = MergeBuffType::INCOME;
  int cost = 0;   // the stone price while buyable, else 0

  template <class V> void Fields(V& v) {
    v("buffImage", buffImage); v("lvText", lvText); v("descText", descText);
    v("btnCoins", btnCoins); v("lockedImage", lockedImage);
    v("buffIncomeSprite", buffIncomeSprite); v("buffDiscountSprite", buffDiscountSprite);
    v("buffSpeedSprite", buffSpeedSprite); v("index", index); v("buffType", buffType); v("cost", cost);
  }
  template <class V> static void Methods(V& v) { v("BtnBuy", &MergeStoreBuffItem::BtnBuy); }

  void ShowItem(int idx, MergeBuffType type);
  void BtnBuy();

  // The table row of card `idx` of a kind, or null past the table.
  static const MergeBuffList* Row(int idx, MergeBuffType type);
  // "Income", "Discount", "Speed": the start of the cards' names.
  static std::string KindName(MergeBuffType type);
};

}  // namespace game
