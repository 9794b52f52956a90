#include "game/meta/UIMoney.h"

#include <string>

#include "engine/registry.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "game/core/store/DataCtrl.h"
#include "game/merge/MergeUtils.h"
#include "game/meta/RedDotTips.h"

namespace game {

ENGINE_REGISTER(UIMoney)

namespace {

void SetAndPunch(const engine::Ref<engine::Text>& label, const std::string& text) {
  engine::Text* t = label.get();
  if (!t) return;
  t->text = text;
  engine::Transform* tr = t->transform();
  if (engine::Tween::IsTweening(tr)) return;  // a running punch: the text only
  tr->SetLocalScale(engine::Vector3(1, 1, 1));
  engine::Tween::Sequence()
      .Append(engine::Tween::Scale(tr, UIMoney::kPunchScale, UIMoney::kPunchUp))
      .Append(engine::Tween::Scale(tr, 1.0f, UIMoney::kPunchDown))
      .SetTarget(tr);
}

}  // namespace

void UIMoney::Start() {
  RefreshCoins();
  RefreshStones();
  RefreshLife();
}

void UIMoney::RefreshCoins() {
  SetAndPunch(coinsText, MergeUtils::ConvertBigIntToString(DataCtrl::Instance().CoinsAmount));
}

void UIMoney::RefreshStones() {
  const DataCtrl& data = DataCtrl::Instance();
  SetAndPunch(stonesText, std::to_string(data.StonesAmount));
  if (data.GameState != GameStatus::GAMING && RedDotTips::Instance) RedDotTips::Instance->RefreshSelectionTips();
}

void UIMoney::RefreshLife() { SetAndPunch(lifeText, std::to_string(DataCtrl::Instance().LifeAmount)); }

}  // namespace game
