#pragma once
// The merge board: a panel of the menu with twelve slots in which weapons
// stand, are dragged onto each other to merge, swapped, moved and recycled,
// where weapons are bought and gift boxes drop, and where a new highest
// weapon is unlocked and equipped for the runs. One board exists, on the
// board's root object; other code reaches it through
// MergeUtils::GetMergeBaseObj (MergeBase::Board()).
//
// A slot holds a code (DataCtrl::MergePosObjLists, mirrored under
// "MergePosObj" + slot): -1 locked, 0 empty, L a weapon of level L, and
// DataObject::MERGEBIGBOX - L / MERGESMALLBOX - L a big / small gift box of
// level L. Every write of a slot goes through ShowOneItem or a tile's
// release, so list, key and tile stay in step, and each change of the board
// (a merge, swap, move, recycle, purchase, box opening, automatic step) is
// stored with one flush (DataCtrl::OneFlush): a kill keeps it whole or not
// at all.
//
// The board lives as long as the game scene; the clocks (MergeIdle) call it
// also while it is hidden and during runs, when its sounds are quiet.
#include <functional>
#include <string>
#include <vector>

#include <gmpxx.h>

#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/ref.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "engine/ui_widgets.h"
#include "game/core/services/AudioSFXType.h"
#include "game/merge/MergeBuffType.h"
#include "game/merge/MergeItemBuyType.h"
#include "game/merge/SameIJ.h"

namespace game {

class MergeDataCtrl;

class MergeBase : public engine::Behaviour {
 public:
  // The board of the scene (on MergeUtils' mergeBaseObj), or null.
  static MergeBase* Board();

  // Scene references.
  std::vector<engine::Ref<engine::Transform>> mergePositions;  // 12 slot positions, the tiles' parent space
  std::vector<engine::Ref<engine::GameObject>> mergePosObjs;   // 12 slot objects: background image, badge / text
  std::vector<engine::Ref<engine::GameObject>> mergerParticleObjs;  // 12 merge effects
  engine::Ref<engine::Text> speedUpTextLocal, quickBuyTextLocal, storeTextLocal, autoMergeText;
  engine::Ref<engine::Text> incomeText, buffIncomeText, buffSpeedUpText, buffDiscountText, quickCostText;
  engine::Ref<engine::Text> speedUpText, incomeSpeedUpText, discountSpeedUpText, autoMergeTimeText;
  engine::Ref<engine::Image> quickImage;
  engine::Ref<engine::Image> imageDrag;      // follows the finger during a drag
  engine::Ref<engine::GameObject> recycleImage;
  engine::Ref<engine::GameObject> roleObj;   // the character area beside the board
  engine::Ref<engine::GameObject> particleStage, particleRecycle, coinsParticle, autoMergeParticle;
  engine::Ref<engine::GameObject> speedUpExtra;  // the limited offer's badge
  engine::Ref<engine::GameObject> idleQuickBuyGuide, idleMergeGuide;
  engine::Ref<engine::GameObject> itemPoolObj;
  engine::Ref<engine::GameObject> newMaxLevelObj, bigDropObj, storeObj, ufoObj, speedUpObj, noMoreCoinsObj;

  template <class V> void Fields(V& v) {
    v("mergePositions", mergePositions);
    v("mergePosObjs", mergePosObjs);
    v("mergerParticleObjs", mergerParticleObjs);
    v("speedUpTextLocal", speedUpTextLocal); v("quickBuyTextLocal", quickBuyTextLocal);
    v("storeTextLocal", storeTextLocal); v("autoMergeText", autoMergeText);
    v("incomeText", incomeText); v("buffIncomeText", buffIncomeText); v("buffSpeedUpText", buffSpeedUpText);
    v("buffDiscountText", buffDiscountText); v("quickCostText", quickCostText);
    v("speedUpText", speedUpText); v("incomeSpeedUpText", incomeSpeedUpText);
    v("discountSpeedUpText", discountSpeedUpText); v("autoMergeTimeText", autoMergeTimeText);
    v("quickImage", quickImage); v("imageDrag", imageDrag); v("recycleImage", recycleImage); v("roleObj", roleObj);
    v("particleStage", particleStage); v("particleRecycle", particleRecycle); v("coinsParticle", coinsParticle);
    v("autoMergeParticle", autoMergeParticle); v("speedUpExtra", speedUpExtra);
    v("idleQuickBuyGuide", idleQuickBuyGuide); v("idleMergeGuide", idleMergeGuide); v("itemPoolObj", itemPoolObj);
    v("newMaxLevelObj", newMaxLevelObj); v("bigDropObj", bigDropObj); v("storeObj", storeObj);
    v("ufoObj", ufoObj); v("speedUpObj", speedUpObj); v("noMoreCoinsObj", noMoreCoinsObj);
  }
  template <class V> static void Methods(V& v) {
    v("OnBtnIdle", &MergeBase::OnBtnIdle);
    v("OnBtnClose", &MergeBase::OnBtnClose);
    v("OnBtnQuickBuy", &MergeBase::OnBtnQuickBuy);
  }

  // --- game/merge/MergeBase.cpp: the board, dragging, dropping, merging ---
  bool isDropable = false;     // gift boxes may drop (row M - 1 of "data/MergeDrop" draws a level)
  bool isUFODropable = false;  // airdrops may come (M > 4)
  bool isDraging = false;      // a drag runs
  bool isRelease = false;      // a drag has ended and waits for its drop
  bool isDragReset = false;    // an automatic merge cancelled the drag
  int dragIdx = 0;             // the slot being dragged

  // The opening sequence.
  void Start() override;
  // The drag-following and the drop of the frame the finger is lifted.
  void Update() override;

  void OnBtnIdle();   // shows the board and its tiles
  void OnBtnClose();  // hides them (and the airdrop)
  void ShowStageParticle(bool show);
  // The one way to put something into a slot: code stored (list and key) and
  // its tile shown; a pool with no tile to give leaves the code without one.
  void ShowOneItem(int slot, int code);
  void RefreshLevel();
  void SetDrag(bool drag, int slot);
  // A merge result of `level` in `slot`: a new highest level unlocks and
  // equips its weapon and opens the lowest locked slot.
  void SetMergeMaxLevel(int slot, int level);
  void ShowMergeParticle(int slot);
  void SetDropable();
  void ShowBuffText();
  void ShowIncomeText();
  void AddCoinsAnim(int slot);
  void ShowUFO(bool show);

  // The weapon sprite of a level (none outside the tables).
  static engine::Sprite WeaponSprite(int level);
  // The slot's tile back in its pool and the slot empty (also without a tile).
  void ReleaseSlot(int slot);
  // Whether the game is outside a run (sounds play only then).
  static bool OutsideRun();
  static void PlaySfx(AudioSFXType type);
  // The analytics' level: LevelNum of the run blackboard (1 without one).
  static int Lev();

 private:
  void Drop();
  // Merge steps 2 to 5 (both tiles released, the next level written into
  // `target`, income, highest level); false for two weapons of the top level,
  // which never merge. The caller holds the board change's flush scope.
  bool MergeSlots(int from, int target, int level);
  void RestoreDragged();
  void SetSlotAlpha(int slot, float alpha);
  void ShowBadge(int slot, int code);
  const engine::RectTransform* RectOf(const engine::GameObject* go) const;
  static void SetText(const engine::Ref<engine::Text>& text, const std::string& value);

 public:
  // --- game/merge/MergeBase_buy.cpp: purchases, gift boxes, automatic merge, idle hints ---
  int quickBuyLevel = 1;
  mpz_class quickBuyCost = 0;
  int buyTimes = 0;        // purchases since the quick-buy level was chosen
  int bigDropCount = 0;    // big boxes placed and not yet paid out
  float idleTimeCount = 0; // seconds without an action
  bool idleGuidePlaying = false;

  void OnBtnQuickBuy();
  void ShowQuickBuy();
  void ShowQuickBuyCost();
  void UnlockNextBuff(int buffIdx, MergeBuffType buffType);
  void CreateStoreItemRandomly(MergeItemBuyType buyType, int level, const mpz_class& cost,
                               const std::function<void()>& callback);
  void CreateQuickItemRandomly();
  bool CreateOneDrop(int dropTimes);
  void OpendOneDropItem(int slot);
  void ShowBigDrop(int slot);
  // Opens the big box in `slot` into `amount` weapons (its own slot, then
  // empty ones while there are any); nothing unless the slot still holds a
  // big box.
  void OpenDropItems(int slot, int amount);
  void AutoMerge();
  void CheckIdleGuide();
  void ResetIdleTimeCount();
  // The first pair of slots with weapons of one level below the top level.
  SameIJ GetSameIJ();

 private:
  // Quick-buy steps 4 to 7: pays, counts, places and chooses again;
  // `alsoStored` runs inside the purchase's one flush.
  void BuyQuickItem(int slot, bool withSound, const std::function<void()>& alsoStored = {});
  void CountPurchase();
  engine::TweenHandle idleMergeTween_;  // the hint hand's own sequence

 public:
  // --- game/merge/MergeBase_boosts.cpp: the temporary boosts' switches and countdowns ---
  void SetSpeedUp(bool on);
  void SetIncomeSpeedUp(bool on);
  void SetDiscountSpeedUp(bool on);
  void SetAutoMerge(bool on);
  void ShowSpeedUpExtra();
  void ResetSpeedUpExtra();
  void ShowCoinsParticle();
  void RefreshSpeedUpText();
  void RefreshIncomeSpeedUpText();
  void RefreshDiscountSpeedUpText();
  void RefreshAutoMerteTime();

 private:
  // Shows or hides a boost's countdown, marks it running or not, and the
  // coin effect follows.
  void SwitchBoost(const engine::Ref<engine::Text>& countdown, bool MergeDataCtrl::*running, bool on);
};

}  // namespace game
