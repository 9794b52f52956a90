/*
 * Gives the merge pop-ups and list screens a set of static steps that keep no state of their own
 * and work on the data store, the scene references and the objects passed in. Scene references are
 * resolved at each use, and an empty one turns the step into a no-op. SpendStones checks no
 * balance, so a purchase has to ask HasStones first. For lists, MakeFrom adds the items,
 * LayOutGrid places them and sizes the content, and ShowInView then switches rows by the same gap
 * and column count, so both must be given the same number of columns.
 */
#include "game/merge/MergeUI.h"

#include <cmath>

#include "engine/log.h"
#include "engine/objects.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "engine/ui_rect.h"
#include "game/core/sdk/RewardedVideo.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/core/store/DataCtrl.h"
#include "game/merge/MergeBase.h"
#include "game/meta/AmmoAttr.h"
#include "game/ui/Msg.h"

namespace game {

const Localization& MergeUI::Texts() { return DataCtrl::Instance().LocalizationData; }

void MergeUI::SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.get()) t->text = value;
}

void MergeUI::SetSprite(const engine::Ref<engine::Image>& image, const engine::Sprite& sprite) {
  if (engine::Image* i = image.get()) i->sprite = sprite;
}

void MergeUI::Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (engine::GameObject* g = go.get()) g->SetActive(on);
}

void MergeUI::SetLabel(const engine::Ref<engine::GameObject>& button, const std::string& value) {
  engine::GameObject* b = button.get();
  // A button without children has no label, and asking for child 0 would be out of range.
  if (!b || b->transform()->childCount() == 0) return;
  if (auto* label = b->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>()) label->text = value;
}

void MergeUI::Toast(const std::string& text) {
  if (Msg* msg = Msg::Instance()) msg->ShowMsg(text, false);
}

bool MergeUI::HasStones(int cost) {
  if (DataCtrl::Instance().StonesAmount >= cost) return true;
  // The sound depends on being outside a run, while the toast below appears in both cases.
  if (MergeBase::OutsideRun()) MergeBase::PlaySfx(AudioSFXType::SELECT);
  Toast(Texts().stonesNotEnough);
  return false;
}

bool MergeUI::HasEmptySlot() {
  // Code 0 marks a free slot, and the first one found ends the search without a toast.
  for (int code : DataCtrl::Instance().MergePosObjLists)
    if (code == 0) return true;
  Toast(Texts().buyNoMorePos);
  return false;
}

void MergeUI::SpendStones(int cost) {
  if (MergeBase::OutsideRun()) MergeBase::PlaySfx(AudioSFXType::MergeBuy);
  // The cost goes in as a negative amount, so buying and rewarding share one path through
  // UtilsCtrl.
  AddStones(-cost);
}

void MergeUI::AddStones(int stones) {
  if (UtilsCtrl* utils = UtilsCtrl::Instance.get()) utils->AddStones(stones, true, true);
}

std::string MergeUI::LevelCaption(int level, const char* gap) {
  const DataCtrl& data = DataCtrl::Instance();
  std::string out = "LV:" + std::to_string(level) + gap;
  // Levels count from 1 and the table from 0: level 3 takes its name from row 2. Level 0, or one
  // past the last row, keeps just the "LV:" part and the gap.
  if (level >= 1 && level <= static_cast<int>(data.AmmoLists.size()))
    out += data.AmmoLists[static_cast<size_t>(level - 1)].nameCn;
  return out;
}

void MergeUI::ShowAmmoAttr(const engine::Ref<engine::GameObject>& panel, int level) {
  if (engine::GameObject* go = panel.get())
    if (auto* attr = go->GetComponent<AmmoAttr>()) attr->ShowAmmoAttr(level);
}

engine::GameObject* MergeUI::MakeFrom(const std::string& path, engine::Transform* parent, const char* who) {
  const engine::GameObject* original = engine::Resources::Load(path);
  if (!original) {
    engine::log::Warn(std::string(who) + ": no template \"" + path + "\"");
    // Callers have to test for null before they touch the new item.
    return nullptr;
  }
  engine::GameObject* go = engine::Instantiate(original, parent);
  engine::Transform* t = go->transform();
  // The local values are set after parenting, so they are relative to the parent and replace
  // whatever offset, turn or scale the template had.
  t->SetLocalPosition(engine::Vector3(0, 0, 0));
  t->SetLocalRotation(engine::IdentityQuat());
  t->SetLocalScale(engine::Vector3(1, 1, 1));
  return go;
}

void MergeUI::LayOutGrid(engine::Transform* content, int columns) {
  constexpr float kGap = kGridGap;
  if (!content || columns < 1) return;
  const int n = content->childCount();
  float cellW = 0, cellH = 0;
  for (int i = 0; i < n; ++i) {
    auto* r = content->GetChild(i)->gameObject()->GetComponent<engine::RectTransform>();
    if (!r) continue;
    const float w = r->sizeDelta().x + kGap, h = r->sizeDelta().y + kGap;
    // The first child's size plus the gap is the cell for the whole grid, so the items are
    // expected to share one size.
    if (i == 0) {
      cellW = w;
      cellH = h;
    }
    const int row = i / columns, col = i % columns;
    // Columns spread evenly around the centre: with 3 columns they sit at -1, 0 and +1 cell
    // widths, with 2 at -0.5 and +0.5. Rows go down, which is negative y.
    r->SetAnchoredPosition({(static_cast<float>(col) - static_cast<float>(columns - 1) / 2) * cellW,
                            -kGap - static_cast<float>(row) * cellH});
  }
  if (auto* box = content->gameObject()->GetComponent<engine::RectTransform>()) {
    // Rounds up so that a part-filled last row counts: 7 items in 3 columns give (7 + 2) / 3 = 3
    // rows.
    const int rows = (n + columns - 1) / columns;
    box->SetSizeDelta({box->sizeDelta().x, kGap + static_cast<float>(rows) * cellH});
  }
}

void MergeUI::ShowInView(const engine::ScrollRect* view, int columns) {
  if (!view || columns < 1 || !view->gameObject()->activeInHierarchy()) return;
  // A scroll view without a viewport of its own is measured by its own rectangle.
  const engine::RectTransform* window = view->viewport ? view->viewport.get()
                                                       : view->GetComponent<engine::RectTransform>();
  const engine::RectTransform* content = view->content.get();
  if (!window || !content) return;
  engine::Transform* items = content->transform();
  const int n = items->childCount();
  if (n == 0) return;
  const auto* first = items->GetChild(0)->gameObject()->GetComponent<engine::RectTransform>();
  if (!first) return;
  // LayOutGrid's rows: row k spans kGridGap + k x cell down from the
  // content's top. The content hangs from the window's top, scrolled down by
  // its anchored height; rows within half a window of it stay on.
  const float cell = first->sizeDelta().y + kGridGap;
  const float height = window->rect().height, margin = height / 2;
  const float offset = content->anchoredPosition().y;
  // With a window 600 high, cells of 100 and a scroll of 1000, from is 1000 - 300 - 12 = 688 and
  // to is 1000 + 600 + 300 = 1900, so rows 6 to 19 stay active.
  const float from = offset - margin - kGridGap, to = offset + height + margin;
  const int firstRow = static_cast<int>(std::floor(from / cell));
  const int lastRow = static_cast<int>(std::floor(to / cell));
  for (int i = 0; i < n; ++i) {
    engine::GameObject* item = items->GetChild(i)->gameObject();
    const int row = i / columns;
    const bool shown = row >= firstRow && row <= lastRow;
    // Only items whose state differs are switched, so calling this again without a scroll changes
    // nothing.
    if (item->activeSelf() != shown) item->SetActive(shown);
  }
}

// The flag is lowered before the request so that an earlier video cannot count for this one. The
// show callback keeps the bare pointer, which is why the flag has to live inside the owner.
void MergeUI::AskVideo(engine::Object* owner, bool* shown, ADID code, const std::string& position,
                       const std::string& reason, std::function<void()> grant) {
  *shown = false;
  const int lev = MergeBase::Lev();
  RewardedVideo::Show(owner,
                      {.code = code, .lev = lev, .adPositon = position, .adReason = reason, .adReasonID = lev,
                       .grant = RewardedVideo::Grant::OnCloseIfShown, .onShown = [shown] { *shown = true; }},
                      std::move(grant));
}

}  // namespace game
