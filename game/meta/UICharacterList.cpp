/*
 * Opens and closes the character shop, builds its list over several frames and turns taps into a
 * selection or a preview. OnBtnList finds the list parents and starts LoadList; the listeners that
 * MakeItem attaches then lead taps to OnBtnCharacter. currCharacter is the row on show and
 * DataCtrl's SelectedCharacter the row in use; they differ while a locked row is previewed, and
 * OnBtnClose uses that difference to undo the preview. A row id is a position in CharacterLists
 * and in allItems alike, whereas lock, trial and level state is looked up by secondId, so the two
 * must not be mixed.
 */
#include "game/meta/UICharacterList.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/objects.h"
#include "engine/registry.h"
#include "engine/render.h"
#include "engine/ui_rect.h"
#include "game/core/sdk/ZilManager.h"
#include "game/core/services/AudioCtrl.h"
#include "game/core/services/UIRewads.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/core/store/DataCtrl.h"
#include "game/merge/MergeBase.h"
#include "game/merge/MergeUI.h"
#include "game/meta/CharacterStats.h"
#include "game/meta/MergeUnlockType.h"
#include "game/meta/RedDotTips.h"
#include "game/run/GameManager.h"
#include "game/ui/UserGuideCtrl.h"

namespace game {

engine::Instance<UICharacterList> UICharacterList::Instance;

ENGINE_REGISTER(UICharacterList)

namespace {

using U = MergeUnlockType;

// The item's children by role.
enum ItemChild { kMarker = 0, kLock = 1, kPortrait = 2, kVideo = 3, kNewDot = 4, kTrialTag = 7, kLevel = 8 };
constexpr int kColumns = 3;       // items per row of a list
constexpr int kItemsPerFrame = 3;  // the list is built three items a frame
constexpr float kRandomCloseX = -150;  // the close button beside the random-buy button

// Null for a null parent or an index out of range, so calls can be nested, as in Child(Child(go,
// index), 0), with one check at the end.
engine::GameObject* Child(engine::GameObject* go, int index) {
  if (!go || index < 0 || index >= go->transform()->childCount()) return nullptr;
  return go->transform()->GetChild(index)->gameObject();
}

void ShowChild(engine::GameObject* go, int index, bool on) {
  if (engine::GameObject* c = Child(go, index)) c->SetActive(on);
}

// Reads the child's own switch, not its visibility on screen: a dot counts as shown even if a
// parent above it is inactive.
bool ChildShown(engine::GameObject* go, int index) {
  engine::GameObject* c = Child(go, index);
  return c && c->activeSelf();
}

// The text of the first child of child `index`.
void SetChildText(engine::GameObject* go, int index, const std::string& value) {
  if (engine::GameObject* label = Child(Child(go, index), 0))
    if (auto* t = label->GetComponent<engine::Text>()) t->text = value;
}

// `id` is the zero-based row position, not a secondId; `what` is the table name handed on to At.
// Callers must handle null for an id outside the table.
const CharacterList* Row(int id, const char* what) {
  return UIRewads::At(DataCtrl::Instance().CharacterLists, id, what);
}

// The content holder of a scroll view (the view itself without a ScrollRect).
engine::Transform* ContentOf(const engine::Ref<engine::GameObject>& view) {
  engine::GameObject* go = view.get();
  if (!go) return nullptr;
  if (auto* scroll = go->GetComponent<engine::ScrollRect>())
    if (engine::RectTransform* content = scroll->content.get()) return content->transform();
  return go->transform();
}

void PlaySfx(AudioSFXType type) {
  if (AudioCtrl* audio = AudioCtrl::Instance.get()) audio->PlaySfx(type);
}

void SetGuideStep() {
  if (UserGuideCtrl* guide = UserGuideCtrl::Instance.get()) guide->SetUserGuideStep();
}

void ShowStageParticle(bool show) {
  if (MergeBase* board = MergeBase::Board()) board->ShowStageParticle(show);
}

}  // namespace

void UICharacterList::Awake() { Instance = this; }

void UICharacterList::Start() {
  const Localization& texts = MergeUI::Texts();
  MergeUI::SetText(backLocal, texts.backMenu);
  MergeUI::SetText(stoneLocal, texts.stone);
  MergeUI::SetText(achiLocal, texts.Achi);
  MergeUI::SetText(wheelLocal, texts.MergeGamble);
  MergeUI::SetText(signLocal, texts.sign);
  MergeUI::SetText(randomText, texts.randomUnlock);
  // This text lends its colour to the skill line and is itself hidden.
  if (engine::Text* colour = skillNameText.get()) {
    colour->gameObject()->SetActive(false);
    if (engine::Text* line = CQua.get()) line->color = colour->color;
  }
}

void UICharacterList::LateUpdate() {
  // Only the rows near the shown list's window stay active while it scrolls.
  const engine::Ref<engine::GameObject>* views[4] = {&scrollViewStone, &scrollViewAchi, &scrollViewWheel,
                                                     &scrollViewDaily};
  // currType starts at -1, so nothing is switched until OnBtnType has chosen the first tab.
  if (currType < 0 || currType > 3) return;
  engine::GameObject* go = views[currType]->get();
  const auto* scroll = go ? go->GetComponent<engine::ScrollRect>() : nullptr;
  if (!scroll || !scroll->content) return;
  const float at = scroll->content->anchoredPosition().y;
  // The visibility pass runs only after the content has moved. One stored position serves all four
  // tabs, so a tab change can't rely on this test; OnBtnType calls ShowListInView itself for that
  // reason.
  if (at == shownScroll_) return;
  shownScroll_ = at;
  MergeUI::ShowInView(scroll, kColumns);
}

// ---- opening and the list -------------------------------------------------------

void UICharacterList::OnBtnList() {
  DataCtrl& data = DataCtrl::Instance();
  ShowStageParticle(false);
  data.currUIType = UIType::SELECTION;
  // Must come before ShowUpgradeBtn below, which decides on the buttons by currCharacter;
  // otherwise a row previewed at the last opening would still decide them.
  currCharacter = data.SelectedCharacter;
  MergeUI::Show(conditionObj, false);
  // The music is recorded before a tap on a row can change it; CloseResetBGM asks for it back
  // after a preview.
  if (AudioCtrl* audio = AudioCtrl::Instance.get()) audio->RecoredPreBGM();
  if (GameManager* gm = GameManager::_instance.get()) gm->OpenUI();
  gameObject()->SetActive(true);
  // The four parents must be set before LoadList starts, because MakeItem puts new items under
  // them through ParentOfTab.
  scrollStoneParent = ContentOf(scrollViewStone);
  scrollAchiParent = ContentOf(scrollViewAchi);
  scrollWheelParent = ContentOf(scrollViewWheel);
  scrollDailyParent = ContentOf(scrollViewDaily);
  SetGuideStep();
  ShowUpgradeBtn();
  // Two builds running at once would both append to allItems and break its match with the row
  // order, so a build still waiting for its next frame is stopped first. The new one picks up from
  // allItems.size().
  StopRoutine("LoadList");
  StartRoutine("LoadList", LoadList());
}

// Comparing the counts is enough because LoadList adds one item per row, in row order. With an
// empty table the list counts as built at once.
bool UICharacterList::ListBuilt() const {
  return allItems.size() >= DataCtrl::Instance().CharacterLists.size();
}

bool UICharacterList::IsOpen() const { return gameObject()->activeInHierarchy(); }

engine::GameObject* UICharacterList::ItemAt(int id) const {
  if (id < 0 || id >= static_cast<int>(allItems.size())) return nullptr;
  return allItems[static_cast<size_t>(id)].get();
}

// Takes one of three ways: a complete list is only refreshed, an empty one chooses its first tab
// and is built from row 0, and a partial one is refreshed and then continued. The tab is chosen
// only for an empty list, so later openings keep the tab last shown.
engine::Routine UICharacterList::LoadList() {
  DataCtrl& data = DataCtrl::Instance();
  if (ListBuilt()) {
    RefreshList();
    co_return;
  }
  if (allItems.empty()) {
    OnBtnType(data.UserGuideDone ? 1 : 0);
    UpdateDesc(data.SelectedCharacter, true);
  } else {
    RefreshList();  // a build cut short by a close: the items there are, then the rest
  }
  const int rows = static_cast<int>(data.CharacterLists.size());
  // Continues after the items already made: with 6 in allItems the next row is 6, so no row gets a
  // second item.
  for (int j = static_cast<int>(allItems.size()); j < rows; ++j) {
    engine::GameObject* go = MakeItem(j);
    if (!go) co_return;
    allItems.emplace_back(go);
    // Items are laid out before the wait so that the part built so far already stands in its grid.
    // With 7 rows the waits come after rows 2 and 5, and row 6 is placed by the LayOutLists call
    // after the loop.
    if ((j + 1) % kItemsPerFrame == 0) {
      LayOutLists();
      co_await engine::WaitFrame();
    }
  }
  LayOutLists();
  MergeUI::SetText(randomCost, std::to_string(data.CharacterRandCost));
}

// Unlock types without a case of their own, VIDEOADSAMOUNT among them, go to the stone tab.
engine::Transform* UICharacterList::ParentOfTab(int unlockedType) {
  switch (DataCtrl::Instance().GetMergeUnlockType(unlockedType)) {
    case U::ACHIEVEMENT: return scrollAchiParent.get();
    case U::WHEEL: return scrollWheelParent.get();
    case U::DAILY: return scrollDailyParent.get();
    default: return scrollStoneParent.get();
  }
}

engine::GameObject* UICharacterList::MakeItem(int j) {
  DataCtrl& data = DataCtrl::Instance();
  const CharacterList& r = data.CharacterLists[static_cast<size_t>(j)];
  engine::GameObject* go = MergeUI::MakeFrom(item, ParentOfTab(r.unlockedType), "UICharacterList");
  if (!go) return nullptr;  // no template: the list stops here
  go->name = "Character" + std::to_string(r.secondId);
  // The listeners hold this Ref instead of the raw pointer and resolve it at the moment of the
  // tap.
  const engine::Ref<engine::GameObject> self(go);
  if (auto* button = go->GetComponent<engine::Button>()) {
    // Listeners already on the button are dropped first, so one tap leads to one OnBtnCharacter
    // call.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this, self, j] { OnBtnCharacter(self.get(), j); });
  }
  // The guide's button lies over the second item and must act like a tap on it. It is wired only
  // if the guide stands at this step when row 1 is made.
  if (j == 1 && GuideOnSecondItem())
    if (engine::Button* guide = btnGuideStep.get())
      guide->onClick.AddListener([this, self] { OnBtnCharacter(self.get(), 1); });
  // OnBtnCharacter hides the old marker through selectedItem, so the item in use has to be known
  // before the first tap.
  if (j == data.SelectedCharacter) selectedItem = go;
  ApplyItemState(go, j);
  if (engine::GameObject* video = Child(go, kVideo))
    if (auto* button = video->GetComponent<engine::Button>()) {
      button->onClick.RemoveAllListeners();
      button->onClick.AddListener([this, self, j] { OnBtnVideoAds(self.get(), j); });
    }
  return go;
}

// Consecutive rows may belong to different tabs, so a batch of three can touch several lists; all
// four are laid out again.
void UICharacterList::LayOutLists() {
  for (const auto* parent : {&scrollStoneParent, &scrollAchiParent, &scrollWheelParent, &scrollDailyParent})
    MergeUI::LayOutGrid(parent->get(), kColumns);
  ShowListInView();
}

void UICharacterList::ShowListInView() {
  for (const auto* view : {&scrollViewStone, &scrollViewAchi, &scrollViewWheel, &scrollViewDaily})
    if (engine::GameObject* go = view->get()) MergeUI::ShowInView(go->GetComponent<engine::ScrollRect>(), kColumns);
}

// Sets each part from stored data without relying on what the item showed before, so it serves new
// items and refreshes alike. `covered` separates a plain locked row from one on trial: a trial row
// is still locked, yet shows its portrait and the trial tag instead of the lock.
void UICharacterList::ApplyItemState(engine::GameObject* go, int j) {
  DataCtrl& data = DataCtrl::Instance();
  const CharacterList& r = data.CharacterLists[static_cast<size_t>(j)];
  const bool locked = data.GetCharacterNewLocked(r.secondId);
  const bool trial = data.IsCharacterInTrial(r.secondId);
  const bool covered = locked && !trial;
  ShowChild(go, kMarker, j == data.SelectedCharacter);
  ShowChild(go, kLock, covered);
  ShowChild(go, kPortrait, !covered);
  if (engine::GameObject* portrait = Child(go, kPortrait))
    if (auto* image = portrait->GetComponent<engine::Image>())
      if (const UIRewads* registry = UIRewads::Instance.get())
        if (const engine::Sprite* face = UIRewads::At(registry->CharSelectSprites, r.secondId - 1, "CharSelectSprites"))
          image->sprite = *face;
  // The count is what is left to watch: with parm 5 and 2 videos counted, the button reads "X3". A
  // trial doesn't hide the button, since the row is still locked.
  const bool byVideo = locked && r.unlockedType == static_cast<int>(U::VIDEOADSAMOUNT);
  ShowChild(go, kVideo, byVideo);
  if (byVideo) SetChildText(go, kVideo, "X" + std::to_string(r.parm - data.GetCharacterVideoAds(r.secondId)));
  ShowChild(go, kNewDot, data.GetCharacterTips(r.secondId));
  ShowChild(go, kTrialTag, trial);
  ShowChild(go, kLevel, false);
  if (!locked || trial) SetChildText(go, kLevel, std::to_string(data.GetCharacterLvUp(r.secondId)));
}

// Ends by describing the selected character, even if another row was on show. ManualVideoAds
// therefore calls OnBtnCharacter after this, to bring the tapped row back.
void UICharacterList::RefreshList() {
  DataCtrl& data = DataCtrl::Instance();
  // Only the items the list has built so far.
  const int built = static_cast<int>(std::min(allItems.size(), data.CharacterLists.size()));
  for (int i = 0; i < built; ++i)
    if (engine::GameObject* go = allItems[static_cast<size_t>(i)].get()) ApplyItemState(go, i);
  MergeUI::SetText(randomCost, std::to_string(data.CharacterRandCost));
  UpdateDesc(data.SelectedCharacter, true);
}

// ---- tabs ---------------------------------------------------------------------

void UICharacterList::OnBtnType(int id) {
  // Tapping the tab already shown does nothing, not even the sound.
  if (id == currType) return;
  if (id < 0 || id > 3) {
    engine::log::Warn("UICharacterList: no tab " + std::to_string(id));
    return;
  }
  currType = id;
  PlaySfx(AudioSFXType::SELECT);
  DataCtrl& data = DataCtrl::Instance();
  // On the first visit to this tab in a new day the day's data is reset, and the selection dots
  // are redrawn because they may depend on it.
  if (id == 1 && data.IsNewDay()) {
    data.ResetDay();
    if (RedDotTips* dots = RedDotTips::Instance.get()) dots->RefreshSelectionTips();
  }
  const engine::Ref<engine::GameObject>* views[4] = {&scrollViewStone, &scrollViewAchi, &scrollViewWheel,
                                                     &scrollViewDaily};
  const engine::Ref<engine::GameObject>* highlights[4] = {&btnStoneSelected, &btnAchiSelected, &btnWheelSelected,
                                                          &btnDailySelected};
  for (int i = 0; i < 4; ++i) {
    MergeUI::Show(*views[i], i == id);
    MergeUI::Show(*highlights[i], i == id);
  }
  ShowRandom(id == 0);
  ShowUpgradeBtn();
  ShowListInView();
}

// The close button moves with the random button: to x -150 when both are shown, back to x 0 when
// it stands alone.
void UICharacterList::ShowRandom(bool isShow) {
  // The random buy belongs to the stone tab: the other tabs hide it.
  MergeUI::Show(btnRandom, isShow);
  if (engine::GameObject* close = btnClose.get()) {
    engine::Transform* t = close->transform();
    engine::Vector3 p = t->localPosition();
    p.x = isShow ? kRandomCloseX : 0;
    t->SetLocalPosition(p);
  }
}

void UICharacterList::ShowCondition(bool isShow, const std::string& text) {
  MergeUI::Show(conditionObj, isShow);
  if (isShow) MergeUI::SetText(conditionText, text);
}

// ---- selection and preview ------------------------------------------------------------

bool UICharacterList::GuideOnSecondItem() const {
  const DataCtrl& data = DataCtrl::Instance();
  return !data.UserGuideDone && data.MergeMaxLevel == 2 && data.UserGuideStep == 5;
}

// Changes the look of the model at secondId - 1, on the renderer of its first child. If the model,
// its renderer or the material entry isn't found, the present look stays.
void UICharacterList::SetModelMaterials(const CharacterList& r, bool locked) {
  UtilsCtrl* utils = UtilsCtrl::Instance.get();
  const UIRewads* registry = UIRewads::Instance.get();
  if (!utils || !registry || utils->charObject.empty()) return;
  const engine::Ref<engine::GameObject>* model = UIRewads::At(utils->charObject, r.secondId - 1, "charObject");
  engine::GameObject* body = model ? Child(model->get(), 0) : nullptr;
  auto* renderer = body ? body->GetComponent<engine::Renderer>() : nullptr;
  if (!renderer) return;
  std::vector<engine::MaterialPtr> slots;
  // One material is repeated over all slots, so a body with 3 slots gets 3 references to it. The
  // body named "QVR" is the exception when not locked: it takes its list of separate materials,
  // one per slot.
  if (locked || body->name != "QVR") {
    const engine::MaterialRef* own = locked ? &registry->NotUnlockModleMaterial
                                            : UIRewads::At(registry->materials, r.secondId - 1, "materials");
    if (!own) return;
    slots.assign(static_cast<size_t>(renderer->materialCount()), own->shared());
  } else {
    for (const engine::MaterialRef& m : registry->qvrMaterials) slots.push_back(m.shared());
  }
  renderer->SetSharedMaterials(slots);
}

// A locked row without a trial is previewed, and SelectedCharacter stays as it was; an owned or
// trial row becomes the selection. With a null item neither happens: only the music, currCharacter
// and the upgrade buttons follow the id.
void UICharacterList::OnBtnCharacter(engine::GameObject* item, int id) {
  DataCtrl& data = DataCtrl::Instance();
  const CharacterList* r = Row(id, "CharacterLists");
  if (!r) return;
  // Hidden before the kind of row is known, so during a preview no item carries the marker.
  // ApplyItemState sets it again from SelectedCharacter at the next refresh.
  ShowChild(selectedItem.get(), kMarker, false);
  currCharacter = id;
  // A bgm of -1 leaves the current music playing; otherwise the table number is shifted by 9, so 2
  // asks for 11.
  if (r->bgm != -1)
    if (AudioCtrl* audio = AudioCtrl::Instance.get()) audio->PlayBgm(r->bgm + 9);
  UtilsCtrl* utils = UtilsCtrl::Instance.get();
  if (item) {
    // The first tap uses up the new mark, for locked rows too, and stores that before the dots
    // elsewhere are redrawn.
    if (ChildShown(item, kNewDot)) {
      ShowChild(item, kNewDot, false);
      data.SetCharacterSelectDone(r->secondId);
      if (RedDotTips* dots = RedDotTips::Instance.get()) dots->RefreshSelectionTips();
    }
    const bool trial = data.IsCharacterInTrial(r->secondId);
    if (data.GetCharacterNewLocked(r->secondId) && !trial) {
      ShowCondition(true, data.GetUnlockDesc(id));
      if (utils) utils->ShowMenuMod(id);
      SetModelMaterials(*r, true);
      UpdateDesc(id, false);
      // Makes CloseResetBGM bring back the recorded music, unless an owned or trial row is chosen
      // before the shop closes.
      resumePreBGM = true;
    } else {
      if (trial) ShowCondition(true, data.GetUnlockDesc(id));
      else MergeUI::Show(conditionObj, false);
      // Runs on each tap that puts a row into use, including a tap on the character already in
      // use, so UseSkin counts those as well.
      AddChangeSkinEvent(id);
      // An earlier preview may have left this model in the not-unlocked material, for instance
      // when it was unlocked right after; its own look has to be put back here.
      SetModelMaterials(*r, false);
      ShowChild(item, kMarker, true);
      data.SelectedCharacter = id;
      selectedItem = item;
      if (trial) {
        data.TrialCharId = r->secondId;  // in memory: the trial offer stores a trial
        if (utils) utils->ShowMenuMod(data.SelectedCharacter);
      } else if (utils) {
        utils->ChangeSelectedCharacter(id);
      }
      UpdateDesc(id, true);
      // The chosen character's music is meant to go on after closing, so a preview made earlier no
      // longer brings the old music back.
      resumePreBGM = false;
    }
  }
  // Checked again at the tap, since the guide may have moved on after the item was built.
  if (id == 1 && GuideOnSecondItem()) {
    if (engine::Button* guide = btnGuideStep.get()) guide->gameObject()->SetActive(false);
    SetGuideStep();
  }
  ShowUpgradeBtn();
}

void UICharacterList::UpdateDesc(int id, bool isUnlock) {
  const CharacterList* r = Row(id, "CharacterLists");
  if (!r) return;
  DataCtrl& data = DataCtrl::Instance();
  MergeUI::SetText(CQua, CharacterStats::SkillLine(*r));
  MergeUI::SetText(CName, isUnlock ? GetName(id) : "???");
  MergeUI::SetText(CDes, GetDesc(id));
  // The same row is drawn at three levels: L is the present one, N the one after the next upgrade
  // and M the maximum, each on its own set of bars.
  const int L = data.GetCharacterLvUp(r->secondId);
  const int N = data.GetNextCharacterLvUp(r->secondId, r->lvuprate, r->level_max);
  const int M = r->level_max;
  // The four stats keep one order in all these lists: throw force, fade time or skill, generation,
  // speed. Entries are matched by position, so a change of order here must be made in next and max
  // too.
  CharacterStats::Show({{&throwFoce, &fadeTime, &generation, &speed},
                        {&throwFoceNum, &skillNum, &generationNum, &speedNum},
                        {&throwFoceImage, &skillImage, &generationImage, &speedNumImage}},
                       *r, L);
  const engine::Ref<engine::Image>* next[4] = {&throwFoceImageNext, &skillImageNext, &generationImageNext,
                                               &speedNumImageNext};
  const engine::Ref<engine::Image>* max[4] = {&throwFoceImageMax, &skillImageMax, &generationImageMax,
                                              &speedNumImageMax};
  CharacterStats::ShowBars(next, *r, N);
  CharacterStats::ShowBars(max, *r, M);
}

std::string UICharacterList::GetName(int id) {
  const CharacterList* r = Row(id, "CharacterLists");
  return r ? CharacterStats::Localized(r->nameCn, r->nameEn) : std::string();
}

std::string UICharacterList::GetRank(int id) {
  const CharacterList* r = Row(id, "CharacterLists");
  return r ? CharacterStats::Localized(r->rankCn, r->rankEn) : std::string();
}

std::string UICharacterList::GetDesc(int id) {
  const CharacterList* r = Row(id, "CharacterLists");
  return r ? CharacterStats::Localized(r->descCn, r->descEn) : std::string();
}

// Takes the row id, not the secondId. UseSkin returns the count that is sent along with the
// report.
void UICharacterList::AddChangeSkinEvent(int skinID) {
  const int count = DataCtrl::Instance().UseSkin(skinID);
  ZilManager::Instance().ChangeSkin(skinID, count);
}

// The flag is cleared before the music returns, so a second call without a new preview does
// nothing.
void UICharacterList::CloseResetBGM() {
  if (!resumePreBGM) return;
  resumePreBGM = false;
  if (AudioCtrl* audio = AudioCtrl::Instance.get()) audio->ResumePreBgm();
}

// ---- closing -------------------------------------------------------------------------

void UICharacterList::OnBtnClose() {
  DataCtrl& data = DataCtrl::Instance();
  videoOffer_.ClaimCurrent();  // a video still pending pays nothing once the screen is closed
  // True only after a preview; otherwise the menu already shows the character in use and nothing
  // needs to be put back.
  if (currCharacter != data.SelectedCharacter) {
    // The previewed model gets its own look back: it may be shown later (an
    // unlock's use button) without passing through this screen.
    if (const CharacterList* previewed = Row(currCharacter, "CharacterLists")) SetModelMaterials(*previewed, false);
    if (UtilsCtrl* utils = UtilsCtrl::Instance.get()) utils->ChangeSelectedCharacter(data.SelectedCharacter);
  }
  CloseResetBGM();
  if (GameManager* gm = GameManager::_instance.get()) gm->CloseUI();
  gameObject()->SetActive(false);
  ShowStageParticle(true);
  SetGuideStep();
}

}  // namespace game
