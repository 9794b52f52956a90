/*
 * Runs the forced guide from a table of rows keyed by merge level and step. StartUserGuide settles
 * the step to resume from and SetUserGuideStep moves it on; both lead to CheckUserGuide, which
 * finds the row and hands it to Draw. Draw puts earlier controls back, lifts the new ones and
 * places tip and hand, and LateUpdate keeps those in place. The lifted_ list remembers where each
 * control came from, so that Return and EndGuide can undo the lifts.
 */
#include "game/ui/UserGuideCtrl.h"

#include <algorithm>
#include <string>

#include "engine/log.h"
#include "engine/registry.h"
#include "game/core/sdk/ZilManager.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/store/DataObject.h"
#include "game/merge/MergeUtils.h"

namespace game {

engine::Instance<UserGuideCtrl> UserGuideCtrl::Instance;

ENGINE_REGISTER(UserGuideCtrl)

namespace {

using G = UserGuideCtrl;

// The tiles the guide lifts and returns: those standing in slots 1 and 2.
constexpr int kGuideSlots[] = {1, 2};

// Gives null when the slot is empty or the merge utilities are absent. The slot is used directly
// as an index, so the list must be long enough to hold it.
engine::Transform* TileOf(int slot) {
  MergeUtils* utils = MergeUtils::Instance.get();
  engine::GameObject* tile = utils ? utils->mergeItemLists[static_cast<size_t>(slot)].get() : nullptr;
  return tile ? tile->transform() : nullptr;
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (engine::GameObject* g = go.get()) g->SetActive(on);
}

}  // namespace

// The rows are static because drawn_ keeps a pointer to one between frames. A row returns what
// earlier rows lifted: step 1 returns nothing as it uses the same button as step 0, and step 2
// then puts that button back. The list entries lifted at steps 5 and 8 are only hidden by the next
// row and stay under the guide until it ends.
const std::vector<G::StepRow>& UserGuideCtrl::Steps() {
  // merge level, step, returned first (and their parents), the tiles back, shown/hidden, targets, tiles
  // lifted, tip, offset, hand, event name.
  static const std::vector<StepRow> rows = {
      {1, -1, {}, {}, false, nullptr, false, {&G::Play}, false, "点击这里开始游戏", 150, Hand::Tap, "第一次开始游戏"},
      {1, 0, {}, {}, false, nullptr, false, {&G::QuickBuy}, false, "点击这里购买武器", 150, Hand::Tap,
       "第一次购买武器"},
      {1, 1, {}, {}, false, nullptr, false, {&G::QuickBuy}, false, "再次购买一个武器", 150, Hand::Tap,
       "第二次购买武器"},
      {1, 2, {&G::QuickBuy}, {&G::QuickBuyParent}, false, nullptr, false, {&G::MergePos1, &G::MergePos2}, true,
       "拖动相同武器合成高级武器", -200, Hand::Drag, "拖动合成高级武器"},
      {1, 3, {&G::MergePos1, &G::MergePos2}, {&G::MergePosParent, &G::MergePosParent}, true, nullptr, false,
       {&G::GetNewChar}, false, "恭喜获得新武器，点击这里领取", 100, Hand::Tap, "领取新武器"},
      {2, 4, {&G::GetNewChar}, {&G::GetNewCharParent}, false, nullptr, false, {&G::Exchange}, false,
       "点击这里进入角色界面", 100, Hand::Tap, "进入角色界面"},
      {2, 5, {&G::Exchange}, {&G::ExchangeParent}, false, &G::btnGuideStep, true, {&G::btnGuideStep}, false,
       "切换新角色", 200, Hand::Tap, "切换角色"},
      {2, 6, {}, {}, false, &G::btnGuideStep, false, {&G::CharBack}, false, "新角色切换好了，点击这里返回", 150,
       Hand::Tap, "角色界面返回"},
      {2, 7, {&G::CharBack}, {&G::CharBackParent}, false, nullptr, false, {&G::ExchangeAmmo}, false,
       "点击这里进入武器界面", 100, Hand::Tap, "进入武器界面"},
      {2, 8, {&G::ExchangeAmmo}, {&G::ExchangeAmmoParent}, false, &G::btnAmmoStep, true, {&G::btnAmmoStep}, false,
       "切换新武器", -200, Hand::Tap, "切换武器"},
      {2, 9, {}, {}, false, &G::btnAmmoStep, false, {&G::AmmoBack}, false, "新武器切换好了，点击这里返回", -100,
       Hand::Tap, "武器界面返回"},
      {2, 10, {&G::AmmoBack}, {&G::AmmoBackParent}, false, nullptr, false, {&G::Play}, false, "来一场全新的战斗吧!",
       150, Hand::Tap, "第二次开始游戏"},
  };
  return rows;
}

// Both keys must match: step 4 exists only at merge level 2, so (1, 4) gives null.
const G::StepRow* UserGuideCtrl::FindStep(int mergeMaxLevel, int step) {
  for (const StepRow& row : Steps())
    if (row.mergeMaxLevel == mergeMaxLevel && row.step == step) return &row;
  return nullptr;
}

// The order of the rules matters. Step 8 at merge level 2 gives 7 because its rule stands before
// the merge-level one, which would give 4; step 2 at merge level 2 matches no earlier rule and
// does give 4.
int UserGuideCtrl::ResumeStep(int step, int mergeMaxLevel, int currentLevel) {
  if (step == 0 && currentLevel == 1) return -1;  // the first run was lost
  if (step == 1) return 0;
  if (step == 3 || step == 5 || step == 6) return 4;
  if (step == 8 || step == 9) return 7;
  if (mergeMaxLevel == 2) return 4;
  return step;
}

void UserGuideCtrl::StartUserGuide() {
  DataCtrl& data = DataCtrl::Instance();
  if (data.UserGuideDone) {
    SetActive(maskObj, false);
    return;
  }
  if (data.MergeMaxLevel > 2 || (data.CurrentLevel > 1 && data.UserGuideStep < 0)) {
    // A player who progressed without the guide.
    EndGuide();
    return;
  }
  const int resumed = ResumeStep(data.UserGuideStep, data.MergeMaxLevel, data.CurrentLevel);
  // Stored only when the rules changed it, before drawing, so the store and the screen agree.
  if (resumed != data.UserGuideStep) {
    data.UserGuideStep = resumed;
    data.WriteUserLocalIntData(DataObject::USERGUIDESTEP, resumed);
  }
  CheckUserGuide();
}

// The new number is stored before anything is drawn. Going from -1 to 0 draws nothing, and step 0
// waits for the next StartUserGuide; going from 10 to 11 ends the guide.
void UserGuideCtrl::SetUserGuideStep() {
  DataCtrl& data = DataCtrl::Instance();
  if (data.UserGuideDone) return;
  data.UserGuideStep += 1;
  data.WriteUserLocalIntData(DataObject::USERGUIDESTEP, data.UserGuideStep);
  if (data.UserGuideStep == 0) return;  // the first run is starting
  if (data.UserGuideStep == kLastStep + 1) {
    EndGuide();
    ZilManager::Instance().ZilEventGuiDe(data.CurrentLevel, kLastStep + 1, "新手强制引导结束");
    return;
  }
  CheckUserGuide();
}

// Mask and hands are reset first, so a hand from the previous step cannot linger. Step 3 at merge
// level 2, for example, has no row; the resume rules turn it into 4, which is stored and drawn.
void UserGuideCtrl::CheckUserGuide() {
  DataCtrl& data = DataCtrl::Instance();
  engine::log::Debug("user guide step : " + std::to_string(data.UserGuideStep));
  SetActive(maskObj, true);
  SetActive(handClick, false);
  SetActive(handMerge, false);
  const StepRow* row = FindStep(data.MergeMaxLevel, data.UserGuideStep);
  if (!row) {
    const int resumed = ResumeStep(data.UserGuideStep, data.MergeMaxLevel, data.CurrentLevel);
    row = FindStep(data.MergeMaxLevel, resumed);
    if (!row) {
      engine::log::Warn("user guide: step " + std::to_string(data.UserGuideStep) + " at merge level " +
                        std::to_string(data.MergeMaxLevel) + " has no screen to show; the guide ends");
      EndGuide();
      return;
    }
    engine::log::Info("user guide: step " + std::to_string(data.UserGuideStep) + " at merge level " +
                      std::to_string(data.MergeMaxLevel) + " is not a guide step; step " + std::to_string(resumed) +
                      " is shown");
    data.UserGuideStep = resumed;
    data.WriteUserLocalIntData(DataObject::USERGUIDESTEP, resumed);
  }
  Draw(*row);
}

void UserGuideCtrl::Draw(const StepRow& row) {
  DataCtrl& data = DataCtrl::Instance();
  // Returns come before lifts; otherwise the previous control would stay above the mask and could
  // still be pressed.
  for (int i = 0; i < 2; ++i)
    if (row.back[i]) Return((this->*row.back[i]).get(), (this->*row.backParent[i]).get());
  if (row.backItems) ReturnTiles();
  if (row.shown)
    if (engine::Transform* t = (this->*row.shown).get()) t->gameObject()->SetActive(row.show);

  // The counter grows only for targets that exist, so the lifted controls stack without gaps. At
  // step 2 the slots take 0 and 1 and their tiles 2 and 3, which keeps the tiles above the slots.
  engine::Transform* first = nullptr;
  int k = 0;
  for (Field f : row.targets) {
    engine::Transform* t = f ? (this->*f).get() : nullptr;
    if (!t) continue;
    Lift(t, k++);
    if (!first) first = t;
  }
  if (row.withItems)
    for (int slot : kGuideSlots)
      if (engine::Transform* tile = TileOf(slot)) Lift(tile, k++);
  if (!first) engine::log::Warn(std::string("user guide: the target of \"") + row.eventName + "\" is missing");

  if (engine::Text* tip = tipText.get()) {
    tip->gameObject()->SetActive(true);
    tip->text = row.tip;
  }
  // Both must be set before PlaceTipAndHand, which takes its row and target from them.
  drawn_ = &row;
  placedFrom_ = first;
  if (row.hand == Hand::Tap) {
    if (engine::GameObject* hand = handClick.get()) hand->SetActive(true);
  } else {
    SetActive(handMerge, true);
  }
  PlaceTipAndHand();
  // Sent when the step is drawn, not when the player completes it, so a redrawn step sends it
  // again.
  ZilManager::Instance().ZilEventGuiDe(data.CurrentLevel, row.step, row.eventName);
}

// The tip is centred at x 0 and only its height follows the target: a target at y -300 with offset
// 150 puts it at -150. Without a target the origin is used. The dragging hand is not moved.
void UserGuideCtrl::PlaceTipAndHand() {
  if (!drawn_) return;
  const engine::Transform* first = placedFrom_.get();
  const engine::Vector3 at = first ? first->localPosition() : engine::Vector3(0, 0, 0);
  if (engine::Text* tip = tipText.get()) tip->transform()->SetLocalPosition({0, at.y + drawn_->offset, 0});
  if (drawn_->hand == Hand::Tap)
    if (engine::GameObject* hand = handClick.get()) hand->transform()->SetLocalPosition(at);
}

void UserGuideCtrl::LateUpdate() {
  if (!drawn_) return;
  const engine::Transform* first = placedFrom_.get();
  const engine::Text* tip = tipText.get();
  // Only when the target moved: the tip's transform is not touched otherwise.
  if (first && tip && tip->transform()->localPosition().y != first->localPosition().y + drawn_->offset)
    PlaceTipAndHand();
}

void UserGuideCtrl::Lift(engine::Transform* t, int k) {
  engine::Transform* guide = transform();
  if (t->parent() != guide) {
    // Parent and sibling index are read before the move, which changes both. A control already
    // under the guide skips this block and so keeps its first record.
    Lifted entry{t, t->parent(), t->GetSiblingIndex()};
    std::erase_if(lifted_, [t](const Lifted& l) { return !l.t || l.t.get() == t; });
    lifted_.push_back(entry);
    t->SetParent(guide, true);
  }
  // Just above the mask, below the tip and the hands.
  engine::GameObject* mask = maskObj.get();
  const bool maskHere = mask && mask->transform()->parent() == guide;
  if (maskHere) {
    const int maskAt = mask->transform()->GetSiblingIndex();
    const int from = t->GetSiblingIndex();
    // A control standing before the mask shifts the mask down by one when it is taken out, hence
    // the two cases. With the mask at 3 and k 0, a control from index 1 goes to 3 and one from
    // index 6 goes to 4.
    t->SetSiblingIndex(from < maskAt ? maskAt + k : maskAt + 1 + k);
  } else {
    t->SetAsLastSibling();
  }
}

// A null parent means the recorded one. The old sibling index is restored only under the recorded
// parent, since it means nothing elsewhere. The record is dropped even if the control had already
// been moved away.
void UserGuideCtrl::Return(engine::Transform* t, engine::Transform* parent) {
  if (!t) return;
  const auto it = std::find_if(lifted_.begin(), lifted_.end(), [t](const Lifted& l) { return l.t.get() == t; });
  const bool known = it != lifted_.end();
  if (!parent && known) parent = it->from.get();
  if (parent && t->parent() != parent) {
    t->SetParent(parent, true);
    if (known && it->from.get() == parent) t->SetSiblingIndex(it->index);
  }
  if (known) lifted_.erase(it);
}

void UserGuideCtrl::ReturnTiles() {
  engine::Transform* pool = MergeItemParent.get();
  for (int slot : kGuideSlots)
    if (engine::Transform* tile = TileOf(slot); tile && tile->parent() == transform()) Return(tile, pool);
  // A tile lifted at the merge step that left its slot since then goes back too.
  for (size_t i = lifted_.size(); i-- > 0;) {
    engine::Transform* t = lifted_[i].t.get();
    if (t && lifted_[i].from.get() == pool) Return(t, pool);
  }
}

void UserGuideCtrl::EndGuide() {
  DataCtrl& data = DataCtrl::Instance();
  // Clearing the row stops LateUpdate from placing the tip again.
  drawn_ = nullptr;
  data.WriteUserLocalIntData(DataObject::USERGUIDEDONE, 1);
  data.UserGuideDone = true;
  SetActive(maskObj, false);
  SetActive(handClick, false);
  SetActive(handMerge, false);
  if (engine::Text* tip = tipText.get()) tip->gameObject()->SetActive(false);
  // Each turn removes one entry, through Return or by dropping a dead one, so the loop ends. Going
  // from the last lift to the first makes the recorded indices fit: siblings lifted from 1 and 2
  // are recorded as 1 and 1, and undoing the second one first restores their order.
  while (!lifted_.empty()) {
    if (engine::Transform* t = lifted_.back().t.get()) {
      Return(t, nullptr);
    } else {
      lifted_.pop_back();
    }
  }
}

}  // namespace game
