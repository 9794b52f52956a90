// What the run controller's start needs of the run blackboard, with the least
// behaviour it relies on. So far the revive handlers do nothing; the run
// screens and the revival complete them.
#include "engine/gameobject.h"
#include "game/ui/UIManager.h"

namespace game {

void UIManager::Preinit() {
  InitLib();
  if (CommonUIManager) CommonUIManager->SetActive(true);
}

void UIManager::GameStart() {
  if (isGameStart) return;
  isGameStart = true;
}

void UIManager::HideGameStartBtn() {
  if (MenuUI) MenuUI->SetActive(false);
}

void UIManager::PLayerResurgence() {}

void UIManager::LookTVPLayerResurgence() {}

}  // namespace game
