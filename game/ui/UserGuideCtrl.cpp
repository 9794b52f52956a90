#include "game/ui/UserGuideCtrl.h"

#include "engine/registry.h"
#include "game/core/sdk/ZilManager.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/store/DataObject.h"

namespace game {

engine::Instance<UserGuideCtrl> UserGuideCtrl::Instance;

ENGINE_REGISTER(UserGuideCtrl)

void UserGuideCtrl::SetUserGuideStep() {
  DataCtrl& data = DataCtrl::Instance();
  if (data.UserGuideDone) return;
  data.UserGuideStep += 1;
  data.WriteUserLocalIntData(DataObject::USERGUIDESTEP, data.UserGuideStep);
  if (data.UserGuideStep == 11) {
    data.WriteUserLocalIntData(DataObject::USERGUIDEDONE, 1);
    data.UserGuideDone = true;
    ZilManager::Instance().ZilEventGuiDe(data.CurrentLevel, 11, "新手强制引导结束");
  }
}

}  // namespace game
