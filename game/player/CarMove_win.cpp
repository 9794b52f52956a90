// The win of a normal level and the star rating (members of the player
// object). GameWin runs when the win camera's sequence ends and hands the
// filled panel to the settlement, whose claims credit the coins and diamonds.
#include <cmath>
#include <string>

#include <gmpxx.h>

#include "engine/log.h"
#include "engine/prefs.h"
#include "game/core/sdk/NorvGameManager.h"
#include "game/core/sdk/ZilManager.h"
#include "game/core/services/AudioCtrl.h"
#include "game/core/services/UIRewads.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/store/DataObject.h"
#include "game/merge/MergeUtils.h"
#include "game/player/CarMove.h"
#include "game/player/CommonEndManager.h"
#include "game/run/GameManager.h"
#include "game/run/InitData.h"
#include "game/run/StageModle.h"
#include "game/ui/Msg.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

constexpr int kCoinLevel = 2;  // stage type of a coin level

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& value) {
  if (label) label->text = value;
}

void StoreInt(const std::string& key, int& member, int value) {
  member = value;
  DataCtrl::Instance().WriteUserLocalIntData(key, value);
}

// The diamonds of a won normal level.
int Diamonds(bool coinLevel, bool perfect, bool ticket) {
  if (coinLevel) return ticket ? (perfect ? 6 : 5) : (perfect ? 3 : 2);
  return ticket ? (perfect ? 8 : 7) : (perfect ? 3 : 2);
}

}  // namespace

void CarMove::GameWin() {
  UIManager* board = UIManager::_instance;
  if (!board) return;
  DataCtrl& data = DataCtrl::Instance();
  GameManager* run = GameManager::_instance;
  // Every value the win stores reaches the disk in one flush, the level number with them.
  DataCtrl::OneFlush oneFlush;
  // 1. The results count up.
  if (CommonEndManager* end = CommonEndManager::_instance) end->ShowScore();
  // 2. The gold box's drop sequence moves on from level 5.
  if (board->LevelNum > 4) {
    const int rows = InitData::HypocrisyBoxData ? static_cast<int>(InitData::HypocrisyBoxData->HypocrisyBoxList.size()) : 0;
    StoreInt(DataObject::HypocrisyBoxNum, data.HypocrisyBoxNum, data.HypocrisyBoxNum < rows - 1 ? data.HypocrisyBoxNum + 1 : 0);
  }
  // 3. The best streak score.
  board->ShowSumScore();
  Show(board->ShowUIModle, true);
  // 4, 5. The success panel.
  const StageModle* row = InitData::StageRow(board->LevelNum);
  const StageModle* next = NextStageRow(board->LevelNum);
  const bool coinLevel = row && row->type == kCoinLevel;
  const int level = board->LevelNum;
  auto fillPanel = [&] {
    // The run's own counter, not its label, is what the event reports and the coins are counted from.
    const int coins = static_cast<int>(board->DropCubeNum);
    UtilsCtrl* utils = UtilsCtrl::Instance;
    ZilManager::Instance().ZilEventEndPlay(level, "普通模式", level, "成功", coins, utils ? utils->RecordGameTimeEnd() : 0, 0,
                                           "通关");
    Show(board->GameSuccess, true);
    Show(board->gameover, false);
    if (CommonEndManager* end = CommonEndManager::_instance) {
      const mpz_class amount = data.GetMergeCoinIncome() * mpz_class(coins);
      SetText(end->Money, coins == 0 ? std::string("0") : "+" + MergeUtils::ConvertBigIntToString(amount));
      const bool ticket = run && run->ZuanShiTicket >= 1;
      SetText(end->ZuanShi, "+" + std::to_string(Diamonds(coinLevel, isPerfect, ticket)));
    }
    ShowDoubleGetText();
  };
  auto nextLevelStored = [&] {
    if (next) StoreInt(DataObject::CURRENTLEVEL, data.CurrentLevel, next->stage_id);
  };
  if (coinLevel) {
    ZilManager::Instance().ZilEventAdButtonShow(level, "激励视频", "普通模式金币关结算金币翻倍", "普通模式金币关结束页面",
                                                level);
    fillPanel();
    SetText(board->GameSuccessTipsText, data.GetRandomTips());
    nextLevelStored();
    if (run) run->ShowPrizeWheelRewardView();
  } else {
    if (run) run->ShowPrizeWheelRewardView();
    SetText(board->GameSuccessTipsText, data.GetRandomTips());
    fillPanel();
    if (AudioCtrl* audio = AudioCtrl::Instance) audio->ResumeBgm();
    nextLevelStored();
  }
  // 6. The next level's announcement.
  if (next && next != row && next->type == kCoinLevel) {
    engine::log::Info("下一关是金币关卡");
    if (Msg* msg = Msg::Instance()) msg->ShowMsg("获得金币关机会！失败会失去这次机会，不要错失机会噢！", true);
  } else {
    engine::log::Info("下一关不是是金币关卡");
  }
  // 7. Analytics.
  ZilManager::Instance().LevelSuccess(level, data.LoginDays);
  ZilManager::Instance().LevelSuccess(level);
  // 8. The level and the streak.
  board->LevelNum = level + 1;
  StoreInt(DataObject::ContinuousPassLV, data.ContinuousPassLV, data.ContinuousPassLV + 1);
  NorvGameManager::Instance().PostLevelToLeaderboard();
  engine::Prefs::SetInt("LevelNum_Key", board->LevelNum);
  // 9. The fireworks go; the stars.
  Show(Fireworks_1, false);
  Show(Fireworks_2, false);
  ShowStar();
  // The claims' labels last, from what they pay: the double-claim caption
  // shows the multiplier that pays, not a fixed one.
  board->ShowSettlement();
}

void CarMove::ShowStar() {
  const UIManager* board = UIManager::_instance;
  const float n = board ? board->CurrentLVEnemyCount : 0;
  const float s = CurrentLvScore;
  const float three = 1.3f * n, two = 0.8f * n;  // single precision, as the rating is defined
  const int stars = s > three ? 3 : s > two ? 2 : 1;
  if (CommonEndManager* end = CommonEndManager::_instance) {
    for (int i = 0; i < stars && i < static_cast<int>(end->AllStar.size()); ++i) Show(end->AllStar[static_cast<size_t>(i)], true);
    DataCtrl& data = DataCtrl::Instance();
    StoreInt(DataObject::PassLVrecord, data.PassLVrecord,
             end->buduanfenshu + CommonEndManager::StreakScore(s, data.ContinuousPassLV));
  }
}

void CarMove::ShowDoubleGetText() {
  UIManager* board = UIManager::_instance;
  const GameManager* run = GameManager::_instance;
  if (!board) return;
  int sprite = 0;
  if (run && run->FiveMustipleTicket >= 1) {
    SetText(board->DoubleBtnGetMoney, "×5");
    sprite = 1;
    board->multipleNums = 5;
  } else if (run && run->TenMustipleTicket >= 1) {
    SetText(board->DoubleBtnGetMoney, "×10");
    sprite = 2;
    board->multipleNums = 10;
  } else {
    SetText(board->DoubleBtnGetMoney, "×3");
    board->multipleNums = 3;
  }
  UIRewads* art = UIRewads::Instance;
  if (board->DoubleGetBtn && art && sprite < static_cast<int>(art->claimSprites.size()))
    board->DoubleGetBtn->sprite = art->claimSprites[static_cast<size_t>(sprite)];
}

void CarMove::showTilet_super() { Show(GameWin_Title_prefae, true); }

void CarMove::showTilet_Nomail() { Show(GameWin_Title_normal, true); }

}  // namespace game
