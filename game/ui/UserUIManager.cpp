/*
 * Loads money, earnings and level from the preferences in Start and shows them. UserMoneyNum is
 * public and may be changed from outside; Update compares it with shownMoney_ and rewrites the
 * label when they differ. Both collect buttons end in Collect, which moves the earnings into the
 * money and stores the two amounts.
 */
#include "game/ui/UserUIManager.h"

#include <cstdint>

#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/registry.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/core/store/AllKeyCtrl.h"

namespace game {

engine::Instance<UserUIManager> UserUIManager::_instance;

ENGINE_REGISTER(UserUIManager)

namespace {

void SetText(const engine::Ref<engine::Text>& t, int value) {
  if (engine::Text* text = t.get()) text->text = std::to_string(value);
}

}  // namespace

void UserUIManager::Start() {
  // The listeners hold a Ref and test it, so a click does nothing once the Ref is empty.
  engine::Ref<UserUIManager> self(this);
  if (engine::Button* b = BtnNowEarnings.get()) b->onClick.AddListener([self] { if (self) self->ToEarningsBG(); });
  if (engine::Button* b = BtnGet.get()) b->onClick.AddListener([self] { if (self) self->GetOnLineMoney(); });
  if (engine::Button* b = BtnGet_3.get()) b->onClick.AddListener([self] { if (self) self->GetOnLineMoney_3(); });
  UserMoneyNum = engine::Prefs::GetInt(AllKeyCtrl::User_MoneyNum_Key, 0);
  SetText(MoneyText, UserMoneyNum);
  OnLineMoneyNum = engine::Prefs::GetInt(AllKeyCtrl::User_BtnEarnNum_Key, 0);
  SetText(BtnEarnText, OnLineMoneyNum);
  const int level = engine::Prefs::GetInt(AllKeyCtrl::User_Level_Key, 0);
  // Level 0, also the default when none is stored, is shown as 1; the stored value is left alone.
  SetText(CurrentLevel, level == 0 ? 1 : level);
  shownMoney_ = UserMoneyNum;
  shown_ = true;
}

void UserUIManager::Update() {
  if (shown_ && shownMoney_ == UserMoneyNum) return;
  shownMoney_ = UserMoneyNum;
  shown_ = true;
  SetText(MoneyText, UserMoneyNum);
}

void UserUIManager::ToEarningsBG() {
  SetText(EarningsText, OnLineMoneyNum);
  if (engine::GameObject* panel = EarningsImg.get()) panel->SetActive(true);
}

void UserUIManager::CloseEarningsBG() {
  if (engine::GameObject* panel = EarningsImg.get()) panel->SetActive(false);
}

void UserUIManager::GetOnLineMoney() { Collect(1, "领取成功+"); }

void UserUIManager::GetOnLineMoney_3() { Collect(3, "3倍领取成功+"); }

void UserUIManager::Collect(int times, const char* logText) {
  // The product is formed in 64 bits so that it cannot overflow before the clamp: 3 times
  // 1,000,000,000 is already beyond the int range.
  UserMoneyNum = UtilsCtrl::SaturatingAdd(UserMoneyNum, static_cast<int64_t>(times) * OnLineMoneyNum, "UserUIManager");
  SetText(MoneyText, UserMoneyNum);
  shownMoney_ = UserMoneyNum;
  engine::Prefs::SetInt(AllKeyCtrl::User_MoneyNum_Key, UserMoneyNum);
  CloseEarningsBG();
  // Zeroed here and in the preferences, so a second press adds 0.
  OnLineMoneyNum = 0;
  SetText(BtnEarnText, 0);
  SetText(EarningsText, 0);
  engine::Prefs::SetInt(AllKeyCtrl::User_BtnEarnNum_Key, 0);
  // The number logged is the new total, not the amount collected.
  engine::log::Info(logText + std::to_string(UserMoneyNum));
}

}  // namespace game
