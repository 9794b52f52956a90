#include "game/ui/UIGuideLevel.h"

#include "engine/registry.h"
#include "game/core/store/DataCtrl.h"
#include "game/ui/UIManager.h"

namespace game {

ENGINE_REGISTER(UIGuideLevel)

void UIGuideLevel::GameStart(Callback callback) {
  UIManager* board = UIManager::_instance;
  if (board) board->isCommonLvGuideOver = false;
  startCallBack = std::move(callback);
  // Nothing to show: the guide is over in normal mode, and the run starts.
  if (board && DataCtrl::Instance().CurrentMode == 0) board->isCommonLvGuideOver = true;
  if (startCallBack) startCallBack();
}

}  // namespace game
