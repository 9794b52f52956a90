// What the run controller's start needs of the run blackboard, with the least
// behaviour it relies on. So far play's start (the player's part of it,
// BtnStartGame in game/player/UIManager_player.cpp, as are the revive
// handlers); the run screens and the revival complete them.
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
  BtnStartGame();
}

void UIManager::HideGameStartBtn() {
  if (MenuUI) MenuUI->SetActive(false);
}

}  // namespace game
