#include "game/ui/UIGuideEndless.h"

#include "engine/registry.h"
#include "game/ui/UIManager.h"

namespace game {

engine::Instance<UIGuideEndless> UIGuideEndless::_instance;

ENGINE_REGISTER(UIGuideEndless)

void UIGuideEndless::GameStart(Callback callback) {
  UIManager* board = UIManager::_instance;
  startCallBack = std::move(callback);
  if (board) board->isGuideOver = true;
  if (startCallBack) startCallBack();
}

}  // namespace game
