// The win camera's start, the best streak, and the settlement's two claims:
// the plain claim pays the level's diamonds and the coins picked up, the
// video claim multiplies the diamonds. One claim per settlement; either
// reloads the game scene.
#include <algorithm>
#include <string>

#include "engine/camera.h"
#include "engine/log.h"
#include "engine/objects.h"
#include "engine/prefs.h"
#include "engine/resources.h"
#include "game/core/rules/ADType.h"
#include "game/core/sdk/RewardedVideo.h"
#include "game/core/sdk/ZilManager.h"
#include "game/core/services/AudioCtrl.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/store/DataObject.h"
#include "game/merge/MergeUtils.h"
#include "game/player/Car.h"
#include "game/player/CarMove.h"
#include "game/player/GameOverCamera.h"
#include "game/run/GameManager.h"
#include "game/ui/UILanguage.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

using D = DataObject;

void Sfx(AudioSFXType type) {
  if (AudioCtrl* a = AudioCtrl::Instance) a->PlaySfx(type);
}

// Without a player this is false, so the claims then follow the rules of an ordinary level.
bool BossFight() {
  CarMove* player = CarMove::_instance;
  return player && player->isBossBired;
}

// One extra diamond for a perfect run. PlainClaimStones adds it on ordinary levels only; a boss
// fight pays BossDiamondNum instead.
int PerfectBonus() {
  CarMove* player = CarMove::_instance;
  return player && player->isPerfect ? 1 : 0;
}

bool DiamondTicket() {
  GameManager* run = GameManager::_instance;
  return run && run->ZuanShiTicket >= 1;
}

const char* DoublePosition() {
  switch (DataCtrl::Instance().CurrentMode) {
    case 2: return "超级模式结算金币双倍";
    case 1: return "黑夜模式结算金币双倍";
    default: return "普通模式结算金币双倍";
  }
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

void UIManager::GameWinCameraAnimationShow(std::function<void()> callback) {
  // Runs once per manager while isWinShow stays set. A repeated call returns here and drops its
  // callback, so the win cannot be booked twice through this method.
  if (isWinShow) return;
  isWinShow = true;
  if (Car* rig = Car::_instance) rig->LightIdleAnimation();
  if (engine::GameObject* cam = engine::FindWithTag("MainCamera")) {
    auto* brain = cam->GetComponent<engine::CameraBrain>();
    // The camera may come without a brain; adding one here lets the blend style below be set in
    // either case.
    if (!brain) brain = cam->AddComponent<engine::CameraBrain>();
    brain->defaultBlend.style = engine::CameraBlendStyle::EaseInOut;
  }
  // Killing at least as many enemies as the level holds picks the perfect sequence: 5 of 5 does, 4
  // of 5 does not. A level with 0 enemies counts as perfect.
  const std::string& shots = DropEnemyCount >= CurrentLVEnemyCount ? PerfectGameOverCamera : GameOverCamera;
  engine::GameObject* tpl = shots.empty() ? nullptr : engine::Resources::Load(shots);
  // The type needs its game:: prefix because inside this class the plain name GameOverCamera means
  // the string member used just above.
  auto* sequence = tpl ? engine::Instantiate(tpl)->GetComponent<game::GameOverCamera>() : nullptr;
  if (!sequence) {
    // Without its template the win is booked at once.
    engine::log::Warn("UIManager: no win camera template \"" + shots + "\"; the win follows at once");
    if (callback) callback();
    return;
  }
  if (!callback) return;
  // The sequence calls back when it ends, after any action handed to it before.
  if (sequence->FinshCallBack)
    sequence->FinshCallBack = [first = std::move(sequence->FinshCallBack), then = std::move(callback)] {
      first();
      then();
    };
  else
    sequence->FinshCallBack = std::move(callback);
}

void UIManager::ShowSumScore() {
  DataCtrl& data = DataCtrl::Instance();
  // Only a streak below the best leaves the store alone. With a best of 5, a streak of 4 changes
  // nothing and a streak of 7 stores 7.
  if (data.PassLVrecord < data.SumPassLVrecord) return;
  data.SumPassLVrecord = data.PassLVrecord;
  data.WriteUserLocalIntData(D::SumPassLVrecord, data.SumPassLVrecord);
}

// ---- what the claims pay -----------------------------------------------------------

int UIManager::PlainClaimStones() const {
  CarMove* player = CarMove::_instance;
  // The base is 2 diamonds, or 7 with a diamond ticket. A perfect ordinary run without a ticket
  // pays 2 + 1 = 3; a boss fight with BossDiamondNum 10 and a ticket pays 10 + 7 = 17.
  const int base = DiamondTicket() ? 7 : 2;
  if (BossFight()) return (player ? player->BossDiamondNum : 0) + base;
  return base + PerfectBonus();
}

// A boss fight doubles whatever multipleNums says. Elsewhere the floor of 1 keeps the video claim
// from paying less than the plain one: multipleNums 0 gives 1, and 4 gives 4.
int UIManager::VideoMultiplier() const { return BossFight() ? 2 : std::max(1, multipleNums); }

// Multiplies the whole plain amount, with ticket and bonus included: 4 times 3 is 12. For a boss
// with BossDiamondNum 10 and no ticket it is 2 times 12, so 24.
int UIManager::VideoClaimStones() const { return VideoMultiplier() * PlainClaimStones(); }

mpz_class UIManager::ClaimCoins() const {
  // A negative pick-up count is treated as 0, so a claim cannot take coins away. The product is an
  // mpz_class and does not overflow however large the income per coin grows.
  const long picked = DropCubeNum > 0 ? static_cast<long>(DropCubeNum) : 0;  // the run's own count
  return DataCtrl::Instance().GetMergeCoinIncome() * picked;
}

void UIManager::ShowSettlement() {
  if (GameSuccess) GameSuccess->SetActive(true);
  if (gameover) gameover->SetActive(false);
  // Every multiplier and amount shown is the one that pays.
  const std::string times = "×" + std::to_string(VideoMultiplier());
  SetText(DoubleBtnGetMoney, times);
  if (UILanguage* texts = UILanguage::_instance) SetText(texts->MoneyDoubleGetMoney, "领取" + times);
  const std::string coins = MergeUtils::ConvertBigIntToString(ClaimCoins());
  // With a multiplier of 4 and 3 plain diamonds the two labels read +3 and +12, while the coin
  // part is the same in both.
  SetText(GetMoneyAmountText, "+" + std::to_string(PlainClaimStones()) + " 钻石  +" + coins + " 金币");
  SetText(DoubleGetMoneyAmountText, "+" + std::to_string(VideoClaimStones()) + " 钻石  +" + coins + " 金币");
}

// Pays both currencies and then reloads the scene. It does not test claimed itself, so callers
// must have set it first. The value in stones is what gets paid; reportedStones goes only into the
// analytics event.
void UIManager::PayClaim(int stones, const std::string& stoneMethod, int reportedStones) {
  DataCtrl& data = DataCtrl::Instance();
  {
    // The payment and the level the win advanced to, in one flush.
    DataCtrl::OneFlush flush;
    engine::Prefs::SetInt(D::LevelNum_Key, LevelNum);
    UtilsCtrl* utils = UtilsCtrl::Instance;
    if (utils) {
      utils->AddStones(stones, true, false);
    } else {
      // Without UtilsCtrl the balance is raised and stored directly, so the claim is still paid.
      // The coins below have the same fallback.
      data.StonesAmount += stones;
      data.WriteUserLocalIntData(D::STONESAMOUNT, data.StonesAmount);
    }
    if (!BossFight())
      ZilManager::Instance().ZilEventGetCoins(LevelNum, stoneMethod, "普通模式钻石关获得钻石数量", reportedStones,
                                              data.StonesAmount);
    const mpz_class coins = ClaimCoins();
    if (utils) {
      utils->AddCoins(coins, true, false);
    } else {
      data.CoinsAmount += coins;
      // Stored as a decimal string because the coin balance is a big integer that can outgrow an
      // int field.
      data.WriteUserLocalStringData(D::COINSAMOUNT, data.CoinsAmount.get_str());
    }
  }
  // Stands outside the braces, so the flush scope opened in this method has ended before the
  // reload is asked for.
  ReloadGameScene();
}

// ---- the claims --------------------------------------------------------------------

void UIManager::GetMoney() {
  if (claimed) return;
  // Set before anything is paid, so a second press, or a video reward that comes afterwards, stops
  // at the claimed test.
  claimed = true;
  Sfx(AudioSFXType::OnClickBtnVidio_AD);
  const int mode = DataCtrl::Instance().CurrentMode;
  const StageModle* row = LevelRow();
  // The plain claim is reported for the dark mode, the super mode and coin stages (row type 2); on
  // other normal levels it sends no such event.
  if (mode == 1 || mode == 2 || (row && row->type == 2)) ZilManager::Instance().ZilEventADShow(DoublePosition(), "普通领取");
  Sfx(AudioSFXType::SELECT);
  // The amount reported leaves out a diamond ticket's extra 5.
  PayClaim(PlainClaimStones(), "钻石", 2 + PerfectBonus());
}

void UIManager::DoubleGetMoney() {
  // Tests claimed but does not set it. A video that brings no reward therefore leaves the plain
  // claim open to the player.
  if (claimed) return;
  Sfx(AudioSFXType::OnClickBtnVidio);
  engine::Ref<UIManager> self(this);
  RewardedVideo::Show(this,
                      {.code = ADID::SettleDouble, .lev = LevelNum, .adPositon = "普通模式金币关结算金币翻倍",
                       .adReason = "普通模式金币关", .adReasonID = LevelNum, .grant = RewardedVideo::Grant::OnReward},
                      [self] { if (self) self->DoubleMoneyLV(); });
}

void UIManager::DoubleMoneyLV() {
  if (claimed) return;  // a late reward after the plain claim pays nothing
  // The claim is taken only now that the reward has come. From here GetMoney returns at its first
  // test.
  claimed = true;
  DataCtrl& data = DataCtrl::Instance();
  ZilManager& zil = ZilManager::Instance();
  DataCtrl::OneFlush flush;  // the video's counters with the payment
  zil.ZilEventADShow(DoublePosition(), "普通领取");
  data.AddVideoAdsAmount(ADType::DOUBLE);
  zil.GoldDouble(LevelNum);
  PayClaim(VideoClaimStones(), "钻石四倍", multipleNums * (2 + PerfectBonus()));
}

}  // namespace game
