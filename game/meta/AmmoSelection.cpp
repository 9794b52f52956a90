/*
 * Runs the weapon list panel from opening to choice and close. OnBtnList opens it and starts
 * LoadList, which refreshes the items already there, builds the rest over several frames and then
 * shows the selected weapon's details. A tap reaches OnBtnAmmo, which either inspects a locked
 * weapon or stores an unlocked one as the selection. Child index, row index and the selected index
 * are the same number throughout, so the scroll parent must hold nothing but the items, in table
 * order.
 */
#include "game/meta/AmmoSelection.h"

#include <string>

#include "engine/log.h"
#include "engine/registry.h"
#include "game/core/services/UIRewads.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/store/DataObject.h"
#include "game/merge/MergeBase.h"
#include "game/merge/MergeUI.h"
#include "game/meta/AmmoMod.h"
#include "game/meta/RedDotTips.h"
#include "game/ui/UserGuideCtrl.h"

namespace game {

ENGINE_REGISTER(AmmoSelection)

namespace {

// Child positions inside an item template; reordering the template's children means changing
// these.
enum ItemChild { kLock = 0, kMarker = 1, kNewDot = 2 };
constexpr int kColumns = 3;
constexpr int kItemsPerFrame = 3;

engine::GameObject* Child(engine::GameObject* go, int index) {
  if (!go || index < 0 || index >= go->transform()->childCount()) return nullptr;
  return go->transform()->GetChild(index)->gameObject();
}

void ShowChild(engine::GameObject* go, int index, bool on) {
  if (engine::GameObject* c = Child(go, index)) c->SetActive(on);
}

void SetGuideStep() {
  if (UserGuideCtrl* guide = UserGuideCtrl::Instance.get()) guide->SetUserGuideStep();
}

void ShowStageParticle(bool show) {
  if (MergeBase* board = MergeBase::Board()) board->ShowStageParticle(show);
}

}  // namespace

void AmmoSelection::Start() {
  const Localization& texts = MergeUI::Texts();
  MergeUI::SetText(titleText, texts.ammoSelection);
  MergeUI::SetText(unlockText, texts.ammoUnlock);
  if (engine::Text* hint = unlockText.get()) hint->gameObject()->SetActive(false);
}

void AmmoSelection::OnBtnList() {
  DataCtrl& data = DataCtrl::Instance();
  ShowStageParticle(false);
  data.currUIType = UIType::SELECTION;
  // Each opening starts from the selection, not from a locked weapon inspected last time.
  currAmmo = data.SelectedAmmo;
  gameObject()->SetActive(true);
  SetGuideStep();
  // A build still waiting from the last opening is stopped first, since two running loops would
  // each add the same remaining rows.
  StopRoutine("LoadList");
  StartRoutine("LoadList", LoadList());
}

bool AmmoSelection::ListBuilt() const {
  const engine::Transform* parent = ammoScrollParent.get();
  // A missing parent counts as not built.
  return parent && parent->childCount() >= static_cast<int>(DataCtrl::Instance().AmmoLists.size());
}

engine::Routine AmmoSelection::LoadList() {
  DataCtrl& data = DataCtrl::Instance();
  engine::Transform* parent = ammoScrollParent.get();
  if (!parent) co_return;
  RefreshList();  // the items there are (all of them once the list is built)
  const int rows = static_cast<int>(data.AmmoLists.size());
  // Starts at the number of existing items, so a list cut off after 6 goes on with row 6 and makes
  // no duplicates.
  for (int j = parent->childCount(); j < rows; ++j) {
    // Without an item the build ends here, before the final layout and the details.
    if (!MakeItem(j)) co_return;
    // With 7 rows the routine pauses after items 3 and 6, laying out the grid each time so that
    // the partial list already looks right. The seventh is placed by the layout after the loop.
    if ((j + 1) % kItemsPerFrame == 0) {
      MergeUI::LayOutGrid(parent, kColumns);
      co_await engine::WaitFrame();
    }
  }
  MergeUI::LayOutGrid(parent, kColumns);
  ShowSelectedItem(data.SelectedAmmo);
}

engine::GameObject* AmmoSelection::MakeItem(int j) {
  const AmmoList& r = DataCtrl::Instance().AmmoLists[static_cast<size_t>(j)];
  engine::GameObject* go = MergeUI::MakeFrom(ammoItem, ammoScrollParent.get(), "AmmoSelection");
  if (!go) return nullptr;
  go->name = "Ammo" + std::to_string(r.secondId);
  // The click handlers hold a reference and not a bare pointer, and OnBtnAmmo ignores an item that
  // resolves to null.
  const engine::Ref<engine::GameObject> self(go);
  if (auto* button = go->GetComponent<engine::Button>()) {
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this, self, j] { OnBtnAmmo(self.get(), j); });
  }
  // During the guide step, the guide's button acts as a tap on the second item. The condition is
  // tested while that item is being built.
  if (j == 1 && GuideOnSecondItem())
    if (engine::Button* guide = btnGuideStep.get())
      guide->onClick.AddListener([this, self] { OnBtnAmmo(self.get(), 1); });
  if (auto* icon = go->GetComponent<engine::Image>())
    if (const UIRewads* registry = UIRewads::Instance.get())
      if (const engine::Sprite* s = UIRewads::At(registry->ammoSprites, r.secondId - 1, "ammoSprites")) icon->sprite = *s;
  ApplyItemState(go, j);
  return go;
}

// Sets all the state an item can change, so it serves new items and refreshed ones alike.
void AmmoSelection::ApplyItemState(engine::GameObject* go, int i) {
  DataCtrl& data = DataCtrl::Instance();
  const AmmoList& r = data.AmmoLists[static_cast<size_t>(i)];
  const bool locked = data.GetAmmoLocked(r.secondId);
  ShowChild(go, kLock, locked);
  ShowChild(go, kMarker, i == data.SelectedAmmo);
  ShowChild(go, kNewDot, data.GetAmmoTips(r.secondId));
  if (auto* icon = go->GetComponent<engine::Image>())
    icon->color = locked ? engine::Color::black() : engine::Color::white();
}

void AmmoSelection::RefreshList() {
  engine::Transform* parent = ammoScrollParent.get();
  if (!parent) return;
  const int rows = static_cast<int>(DataCtrl::Instance().AmmoLists.size());
  // Stops at the shorter of the two counts, which lets it run on a half-built list.
  for (int i = 0; i < parent->childCount() && i < rows; ++i) ApplyItemState(parent->GetChild(i)->gameObject(), i);
}

bool AmmoSelection::GuideOnSecondItem() const {
  const DataCtrl& data = DataCtrl::Instance();
  return !data.UserGuideDone && data.MergeMaxLevel == 2 && data.UserGuideStep == 8;
}

// A locked weapon changes only currAmmo and the hint, so the marker and the stored choice stay on
// the old weapon. An unlocked one moves the marker, clears its new-weapon dot, is saved and
// appears in the showcase.
void AmmoSelection::OnBtnAmmo(engine::GameObject* item, int id) {
  if (!item) return;
  DataCtrl& data = DataCtrl::Instance();
  const AmmoList* r = UIRewads::At(data.AmmoLists, id, "AmmoLists");
  if (!r) return;
  if (data.GetAmmoLocked(r->secondId)) {
    currAmmo = id;
    if (engine::Text* hint = unlockText.get()) hint->gameObject()->SetActive(true);
  } else {
    if (engine::Text* hint = unlockText.get()) hint->gameObject()->SetActive(false);
    // Relies on SelectedAmmo still being the old row, so this must come before the assignment
    // below. Tapping the selected item again clears its marker here and sets it again further
    // down.
    if (engine::Transform* parent = ammoScrollParent.get(); parent && data.SelectedAmmo < parent->childCount())
      ShowChild(parent->GetChild(data.SelectedAmmo)->gameObject(), kMarker, false);
    currAmmo = id;
    if (engine::GameObject* dot = Child(item, kNewDot); dot && dot->activeSelf()) {
      dot->SetActive(false);
      // The row is marked as seen before the red dots are refreshed.
      data.SetAmmoSelectDone(r->secondId);
      if (RedDotTips* dots = RedDotTips::Instance.get()) dots->RefreshSelectionAmmoTips();
    }
    ShowChild(item, kMarker, true);
    data.SelectedAmmo = currAmmo;
    // The store keeps the secondId, while SelectedAmmo in memory is a row index.
    data.WriteUserLocalIntData(DataObject::SELECTEDAMMOSECONDID, r->secondId);
    if (AmmoMod* showcase = AmmoMod::Instance.get()) showcase->ShowAmmo(data.SelectedAmmo);
  }
  // Runs for locked and unlocked weapons, so the details follow every valid tap.
  ShowSelectedItem(currAmmo);
  if (id == 1 && GuideOnSecondItem()) {
    if (engine::Button* guide = btnGuideStep.get()) guide->gameObject()->SetActive(false);
    SetGuideStep();
  }
}

void AmmoSelection::ShowSelectedItem(int id) {
  const DataCtrl& data = DataCtrl::Instance();
  const AmmoList* r = UIRewads::At(data.AmmoLists, id, "AmmoLists");
  if (!r) return;
  // The caption and stats count levels from 1, so row 0 is shown as level 1.
  MergeUI::SetText(lvText, MergeUI::LevelCaption(id + 1, "  "));
  MergeUI::SetText(descText, r->descCn);
  MergeUI::ShowAmmoAttr(ammoAttrObj, id + 1);
}

// Undoes what OnBtnList set up; the items stay in place for the next opening.
void AmmoSelection::OnBtnClose() {
  DataCtrl::Instance().currUIType = UIType::MENU;
  gameObject()->SetActive(false);
  ShowStageParticle(true);
  SetGuideStep();
}

}  // namespace game
