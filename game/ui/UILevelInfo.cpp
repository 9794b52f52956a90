/*
 * Fills the menu's level strip from the stage list, beginning at the current level. ShowLevelInfo
 * runs from Start, walks the slots and hands coin, new-scene and boss levels to Mark, which sets
 * their images and caption. It remembers whether a boss turned up, because that decides what the
 * end marker announces and which type NextLevelOfType searches for. Images come from UIRewads and
 * captions from DataCtrl; an absent image list or a short one gives empty sprites instead of a
 * failure.
 */
#include "game/ui/UILevelInfo.h"

#include "engine/animator.h"
#include "engine/registry.h"
#include "engine/transform.h"
#include "engine/ui_rect.h"
#include "game/core/services/UIRewads.h"
#include "game/core/store/DataCtrl.h"
#include "game/run/InitData.h"

namespace game {

ENGINE_REGISTER(UILevelInfo)

namespace {

// Entry i of a sprite list, or no sprite.
engine::Sprite At(const std::vector<engine::Sprite>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)] : engine::Sprite{};
}

// Null when the object is missing, has no child i or that child carries no Image, so callers test
// the result before use.
engine::Image* ChildImage(engine::GameObject* go, int i) {
  if (!go || go->transform()->childCount() <= i) return nullptr;
  return go->transform()->GetChild(i)->gameObject()->GetComponent<engine::Image>();
}

engine::Text* ChildText(engine::GameObject* go) {
  if (!go || go->transform()->childCount() == 0) return nullptr;
  return go->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>();
}

}  // namespace

std::string UILevelInfo::NextLevelOfType(int currentLevel, int type) {
  if (!InitData::stageData) return "0";
  const auto& rows = InitData::stageData->StageList;
  // Row i holds level i + 1, so starting at index currentLevel already skips the current level:
  // with 5 the search begins at row 5, which is level 6. A negative level starts at row 0.
  for (size_t i = static_cast<size_t>(std::max(currentLevel, 0)); i < rows.size(); ++i)
    if (rows[i].type == type) return std::to_string(i + 1);
  return "0";
}

std::string UILevelInfo::GetNextCoinLevelID(int currentLevel) { return NextLevelOfType(currentLevel, 2); }

std::string UILevelInfo::GetNextBossLevelID(int currentLevel) { return NextLevelOfType(currentLevel, 4); }

void UILevelInfo::Mark(size_t i, const engine::Sprite& back, const engine::Sprite& frame, const std::string& desc,
                       bool bossIcon) {
  engine::GameObject* special = i < specialLevels.size() ? specialLevels[i].get() : nullptr;
  if (!special) return;
  special->SetActive(true);
  UIRewads* art = UIRewads::Instance;
  if (engine::Image* img = ChildImage(special, 0)) {
    // For a boss the icon of the current boss type replaces `back`; `back` is used for a boss only
    // when UIRewads is absent.
    img->sprite = bossIcon && art ? At(art->levelBossIcon, DataCtrl::Instance().BossTypeNum) : back;
    if (bossIcon)
      if (auto* r = img->gameObject()->GetComponent<engine::RectTransform>()) r->SetSizeDelta({64, 64});
  }
  if (engine::Image* img = ChildImage(special, 1)) img->sprite = frame;
  if (i < specialDesc.size() && specialDesc[i]) specialDesc[i]->text = desc;
}

void UILevelInfo::ShowLevelInfo() {
  const DataCtrl& data = DataCtrl::Instance();
  const Localization& t = data.LocalizationData;
  UIRewads* art = UIRewads::Instance;
  const std::vector<engine::Sprite> none;
  const auto& progressBg = art ? art->levelProgressBg : none;
  const auto& smallBg = art ? art->levelBgSmall : none;
  const auto& specialBg = art ? art->leveSpecialBg : none;
  const int L = data.CurrentLevel;
  if (progressBar) progressBar->SetFillAmount(0);
  bool bossOnStrip = false;
  // Bounded by cnt and by the list. With cnt 5 and six entries the loop fills 0 to 4 and leaves
  // entry 5 to the end marker.
  for (int i = 0; i < cnt && i < static_cast<int>(normalLevels.size()); ++i) {
    const size_t s = static_cast<size_t>(i);
    engine::Image* slot = normalLevels[s].get();
    if (!slot) continue;
    const int n = L + i;
    if (engine::Text* label = ChildText(slot->gameObject())) label->text = std::to_string(n);
    auto* pulse = slot->gameObject()->GetComponent<engine::Animator>();
    // Only the current level's slot keeps its animator running.
    if (pulse) pulse->SetEnabled(i == 0);
    slot->sprite = At(progressBg, i == 0 ? 1 : 2);
    const StageModle* row = InitData::StageRow(n);
    // Without a stage row the slot keeps its number and background, and its special marker is left
    // untouched.
    if (!row) continue;
    auto hideNumber = [&] {
      if (engine::Text* label = ChildText(slot->gameObject())) label->gameObject()->SetActive(false);
    };
    switch (row->type) {
      case 1:
        if (s < specialLevels.size() && specialLevels[s]) specialLevels[s]->SetActive(false);
        break;
      case 2:
        hideNumber();
        Mark(s, At(smallBg, 0), At(specialBg, 0), t.coins, false);
        break;
      case 3:
        hideNumber();
        Mark(s, At(smallBg, 1), At(specialBg, 1), t.newScene, false);
        break;
      case 4:
        hideNumber();
        Mark(s, {}, At(specialBg, 2), t.boss, true);
        bossOnStrip = true;
        break;
      default:
        break;
    }
  }
  // The end marker: the next boss level, or the next coin level when a boss is on the strip.
  if (normalLevels.empty() || specialLevels.empty()) return;
  // The two lists are indexed separately because their lengths may differ; the end marker is the
  // last entry of each.
  const size_t end = normalLevels.size() - 1;
  const size_t endSpecial = specialLevels.size() - 1;
  if (engine::Image* marker = normalLevels[end].get()) {
    if (engine::Text* label = ChildText(marker->gameObject())) label->gameObject()->SetActive(false);
    marker->sprite = At(progressBg, bossOnStrip ? 2 : 0);
  }
  if (bossOnStrip) Mark(endSpecial, At(smallBg, 0), At(specialBg, 0), t.coins, false);
  else Mark(endSpecial, {}, At(specialBg, 2), t.boss, true);
  engine::GameObject* special = specialLevels[endSpecial].get();
  // The level number sits on the first child of child 2. It reads "0" when the search finds no
  // such level.
  if (special && special->transform()->childCount() > 2)
    if (engine::Text* label = ChildText(special->transform()->GetChild(2)->gameObject()))
      label->text = "第" + (bossOnStrip ? GetNextCoinLevelID(L) : GetNextBossLevelID(L)) + "关";
}

}  // namespace game
