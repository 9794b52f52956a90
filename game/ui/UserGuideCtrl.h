#pragma once
// The new-user guide of the menu and the merge board: a first-time player is
// walked through the main view by a forced guide. A dark mask covers the
// main view and the one control the player must use next is lifted above it
// (moved under the guide's own transform, after the mask), with a tip text
// above or below it and a hand pointing at it; only that control can be
// pressed through the mask.
//
// Twelve steps, −1 to 10 (the table in UserGuideCtrl.cpp): start the first
// run; after it, buy two weapons, merge them, claim the new weapon; open the
// character list, pick the new character, go back; open the weapon list, pick
// the new weapon, go back; start a run. The step after 10 ends the guide for
// good. Each step is advanced by the operation it asks for, wherever that
// operation lives (SetUserGuideStep: run start, quick buy, merge, the
// new-level pop-up's double button, the two lists); the guide only draws the
// current step and keeps the step number, stored at every change.
//
// The merge board calls StartUserGuide when it is created (every load of the
// game scene): the guide resumes on the step that opens the screen in which
// the player left off, or ends for a player who progressed without it.
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/instance.h"
#include "engine/ref.h"
#include "engine/transform.h"
#include "engine/ui_widgets.h"

namespace game {

class UserGuideCtrl : public engine::Behaviour {
 public:
  static engine::Instance<UserGuideCtrl> Instance;

  engine::Ref<engine::Text> tipText;            // the tip; its position is set per step
  engine::Ref<engine::GameObject> maskObj;      // the mask over the main view
  engine::Ref<engine::GameObject> handClick;    // tapping hand
  engine::Ref<engine::GameObject> handMerge;    // dragging hand (keeps its scene position)
  engine::Ref<engine::Transform> QuickBuy, QuickBuyParent;   // the board's quick-buy button and its parent
  engine::Ref<engine::Transform> MergeItemParent;            // the normal parent of the tiles
  engine::Ref<engine::Transform> MergePos1, MergePos2, MergePosParent;  // slots 1 and 2 and their parent
  engine::Ref<engine::Transform> GetNewChar, GetNewCharParent;  // the new-level pop-up's claim button, its parent
  engine::Ref<engine::Transform> Exchange, ExchangeParent;      // the character-list button and its parent
  engine::Ref<engine::Transform> btnGuideStep;                  // the new character in the character list
  engine::Ref<engine::Transform> CharBack, CharBackParent;      // the character list's back button
  engine::Ref<engine::Transform> ExchangeAmmo, ExchangeAmmoParent;  // the weapon-list button and its parent
  engine::Ref<engine::Transform> btnAmmoStep;                   // the new weapon in the weapon list
  engine::Ref<engine::Transform> AmmoBack, AmmoBackParent;      // the weapon list's back button
  engine::Ref<engine::Transform> Play;                          // the start button

  template <class V> void Fields(V& v) {
    v("tipText", tipText); v("maskObj", maskObj); v("handClick", handClick); v("handMerge", handMerge);
    v("QuickBuy", QuickBuy); v("QuickBuyParent", QuickBuyParent); v("MergeItemParent", MergeItemParent);
    v("MergePos1", MergePos1); v("MergePos2", MergePos2); v("MergePosParent", MergePosParent);
    v("GetNewChar", GetNewChar); v("GetNewCharParent", GetNewCharParent);
    v("Exchange", Exchange); v("ExchangeParent", ExchangeParent); v("btnGuideStep", btnGuideStep);
    v("CharBack", CharBack); v("CharBackParent", CharBackParent);
    v("ExchangeAmmo", ExchangeAmmo); v("ExchangeAmmoParent", ExchangeAmmoParent); v("btnAmmoStep", btnAmmoStep);
    v("AmmoBack", AmmoBack); v("AmmoBackParent", AmmoBackParent); v("Play", Play);
  }

  void Awake() override { Instance = this; }
  // Keeps the tip and the hand at the drawn target: a target lifted before
  // its first layout (the start button, shown in the same frame) takes its
  // place only at the next frame's layout.
  void LateUpdate() override;

  // Resumes or ends the guide (the board calls it when it is created).
  void StartUserGuide();
  // One step on, stored; the step after 10 ends the guide. Nothing once the
  // guide is done. Callers call it whenever their operation succeeds.
  void SetUserGuideStep();
  // Draws the current step. A step the table has no row for (at the current
  // merge level) takes the resume rules at once; one they leave outside the
  // table ends the guide, logged, so the mask never stays without a target.
  void CheckUserGuide();

  // The resume rules: the step that opens the screen in which the player
  // left off (first match wins), or `step` itself.
  static int ResumeStep(int step, int mergeMaxLevel, int currentLevel);

  // One row of the step table.
  using Field = engine::Ref<engine::Transform> UserGuideCtrl::*;
  enum class Hand { Tap, Drag };
  struct StepRow {
    int mergeMaxLevel = 0;
    int step = 0;
    Field back[2] = {};          // returned first, each under its normal parent ...
    Field backParent[2] = {};    // ... this one
    bool backItems = false;      // and the tiles of slots 1 and 2 (to MergeItemParent)
    Field shown = nullptr;       // shown (`show`) or hidden
    bool show = false;
    Field targets[2] = {};       // lifted above the mask; the tip is placed from the first
    bool withItems = false;      // and the tiles of slots 1 and 2, when present
    const char* tip = "";
    float offset = 0;            // the tip's height over the first target
    Hand hand = Hand::Tap;
    const char* eventName = "";
  };
  static const std::vector<StepRow>& Steps();
  // The row of (merge level, step), or null.
  static const StepRow* FindStep(int mergeMaxLevel, int step);

  static constexpr int kLastStep = 10;

 private:
  void Draw(const StepRow& row);
  void PlaceTipAndHand();
  // Puts `t` under the guide's transform, above the mask (the `k`-th target).
  void Lift(engine::Transform* t, int k);
  // Puts `t` back under `parent` (where it stood among its siblings when it
  // came from there).
  void Return(engine::Transform* t, engine::Transform* parent);
  void ReturnTiles();
  // The guide is over: stored, the mask hidden, every lifted control back.
  void EndGuide();

  struct Lifted {
    engine::Ref<engine::Transform> t;
    engine::Ref<engine::Transform> from;
    int index = 0;
  };
  std::vector<Lifted> lifted_;
  const StepRow* drawn_ = nullptr;  // the row on show
  engine::Ref<engine::Transform> placedFrom_;  // its first target
};

}  // namespace game
