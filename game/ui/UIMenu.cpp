#include "game/ui/UIMenu.h"

#include "engine/registry.h"
#include "engine/transform.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/store/UserDataManager.h"
#include "game/core/tables/CsvReader.h"
#include "game/run/GameManager.h"

namespace game {

ENGINE_REGISTER(UIMenu)

void UIMenu::Start() {
  DataCtrl& data = DataCtrl::Instance();
  data.GameState = GameStatus::MENU;
  data.currUIType = UIType::MENU;
  ShowModeButton();
}

void UIMenu::ShowModeButton() {
  DataCtrl& data = DataCtrl::Instance();
  const Localization& l = data.LocalizationData;
  int variant = -1;
  const std::string* caption = nullptr;
  if (data.CurrentMode == 1) {
    variant = kEndless, caption = &l.modeEndless;
  } else if (data.CurrentMode == 2) {
    variant = kSuper, caption = &l.modeSuper;
  } else if (data.CurrentMode == 0) {
    // A level beyond the stage list shows the button of the last row, so
    // that a player who has played every level can still start a run.
    const StageModle* next = GameManager::ClampedStageRow(data.CurrentLevel);
    const int type = next ? next->type : 0;
    if (type == 1 || type == 3) variant = kLevel, caption = &l.modeLevel;
    else if (type == 2) variant = kReward, caption = &l.rewardLevel;
    else if (type == 4) variant = kBoss, caption = &l.bossLevel;
  }
  if (variant < 0 || variant >= static_cast<int>(modeBtns.size()) || !modeBtns[variant]) return;
  engine::GameObject* btn = modeBtns[variant].get();
  btn->SetActive(true);
  if (btn->transform()->childCount() > 1)
    if (auto* text = btn->transform()->GetChild(1)->gameObject()->GetComponent<engine::Text>()) text->text = *caption;
}

void UIMenu::GetDebugLevel() {
  int level = 0;
  if (DebugLevel && !DebugLevel->text().empty() && !CsvReader::ParseInt(DebugLevel->text(), level)) level = 0;
  UserDataManager::Instance().DebugLevel = level;
}

}  // namespace game
