/*
 * Lays out the board of day slots, keeps today's drop ready and pays it once, plain or tripled.
 * ShowRewardList works out today's slot from DailyReward, and LayOutSlot puts today's drop in
 * dropList when it reaches that slot, so the layout has to run before either button can do
 * anything. BtnGet and DoubleCallback both test ClaimOpen and then go through Claim, which pays,
 * stores the new day and count, and lays the board out again. The video is asked for in one call
 * and answered in a later one, so videoClaim_ ties the answer to the claim it was asked for.
 */
#include "game/meta/UIDaily.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "engine/log.h"
#include "engine/registry.h"
#include "engine/ui_rect.h"
#include "game/core/sdk/RewardedVideo.h"
#include "game/core/services/UIRewads.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/store/DataObject.h"
#include "game/merge/MergeBase.h"
#include "game/meta/MetaUI.h"
#include "game/meta/RedDotTips.h"

namespace game {

ENGINE_REGISTER(UIDaily)

namespace {

constexpr int kVideoShares = 3;  // the video triples the day's reward

// The table's type numbers are not DropType values, so they go through GetDropType before a cast.
DropType Kind(int rowType) { return static_cast<DropType>(DataCtrl::Instance().GetDropType(rowType)); }

void RefreshDots() {
  if (RedDotTips* dots = RedDotTips::Instance.get()) dots->RefreshDailyTips(true);
}

// The `id` of the first row of `rows` whose secondId is `secondId`, 0 when none.
template <class Row>
int IdOf(const std::vector<Row>& rows, int secondId) {
  for (const Row& r : rows)
    if (r.secondId == secondId) return r.id;
  return 0;
}

}  // namespace

void UIDaily::Start() {
  const Localization& texts = DataCtrl::Instance().LocalizationData;
  metaui::SetText(getLocal, texts.collect);
  metaui::SetText(getDoubleLocal, texts.doubleCoins);
}

bool UIDaily::BoardFits() const {
  const size_t L = rewardImages.size();
  const size_t n = DataCtrl::Instance().SignAwards.size();
  // The two-row minimum holds even for a board of one slot, because GetDailyRewardInfo reads row n
  // - 2 once the table is used up. bgSprites is left out of the test since setBackground checks
  // its own index.
  return L > 0 && n >= L && n >= 2 && daysLocal.size() >= L && selected.size() >= L && signed_.size() >= L &&
         days.size() >= L && rewardAmounts.size() >= L;
}

int UIDaily::GetDailyRewardId(int type, int secondId) {
  const DataCtrl& data = DataCtrl::Instance();
  switch (type) {
    case 2: return IdOf(data.TankLists, secondId);
    case 3: return IdOf(data.CharacterLists, secondId);
    case 4: return IdOf(data.MotionLists, secondId);
    case 5: return IdOf(data.SceneLists, secondId);
    default: return 0;
  }
}

DropData UIDaily::GetDailyRewardInfo() {
  const DataCtrl& data = DataCtrl::Instance();
  const std::vector<SignAward>& rows = data.SignAwards;
  const int d = data.DailyReward;
  const int n = static_cast<int>(rows.size());
  // Starts from a fresh drop so that nothing of an earlier item survives; the values below are one
  // stone, which the early returns rely on.
  info = DropData();
  info.dropType = DropType::STONE;
  info.id = 1;
  info.secondId = 1;
  info.amount = 1;
  info.DropPosition = "每日签到";
  if (d >= n) {
    // Every row claimed: the second-to-last row's stones for ever.
    if (n >= 2) info.amount = rows[static_cast<size_t>(n - 2)].award;
    return info;
  }
  // A negative count has no row to read, so the single default stone stands.
  if (d < 0) return info;
  const SignAward& row = rows[static_cast<size_t>(d)];
  const DropType kind = Kind(row.type);
  // A COIN row pays stones: the type stays STONE and only the amount comes from the row, so an
  // award of 50 gives 50 stones.
  if (kind == DropType::COIN) {
    info.amount = row.award;
    return info;
  }
  // For every other kind `award` is not an amount but the secondId of the item, and `id` is looked
  // up from it (0 when the list has no such item).
  info.id = GetDailyRewardId(row.type, row.award);
  info.secondId = row.award;
  info.amount = 1;
  info.dropType = kind;
  if (kind == DropType::CHARACTER) info.DropPosition = "解锁新角色-每日签到奖励";
  return info;
}

void UIDaily::ShowRewardList() {
  DataCtrl& data = DataCtrl::Instance();
  // Emptied before anything else, so a layout that offers no claim leaves the buttons nothing to
  // pay.
  dropList.clear();
  const int L = static_cast<int>(rewardImages.size());
  const bool fits = BoardFits();
  if (!fits)
    engine::log::Error("UIDaily: the sign-in table has " + std::to_string(data.SignAwards.size()) +
                       " rows for a board of " + std::to_string(L) +
                       " slots (it needs as many and at least 2, and every slot its objects): no claim is offered");
  const bool canSign = fits && data.CanSignIn();
  metaui::Show(btnGet, canSign);
  // Must come before the division and modulo by L below.
  if (L == 0) return;
  const int reward = std::max(data.DailyReward, 0);
  // With 7 slots and 9 claims made, cycle is 1 and today is 2: the slots show days 7 to 13 and
  // slot 2 holds day 9.
  const int cycle = reward / L, today = reward % L;
  for (int i = 0; i < L; ++i) LayOutSlot(i, cycle * L + i, today, canSign);
}

void UIDaily::LayOutSlot(int i, int day, int today, bool canSign) {
  DataCtrl& data = DataCtrl::Instance();
  const std::vector<SignAward>& rows = data.SignAwards;
  const int n = static_cast<int>(rows.size());
  const size_t s = static_cast<size_t>(i);
  const UIRewads* registry = UIRewads::Instance.get();
  // Days count from 0 in the code and from 1 in the caption, so day 9 reads as 10.
  metaui::SetText(metaui::At(daysLocal, s), UtilsCtrl::GetLocalizeData(data.LocalizationData.days, day + 1));

  // The picture reads the row of the day; its size and the future background
  // read row i of the table (the board's own slot).
  if (engine::Image* picture = metaui::At(rewardImages, s)) {
    engine::Sprite sprite;
    // Past the end of the table the reward is stones, so the picture is the stone whatever the
    // slot's own row says.
    if (day >= n) {
      if (registry) sprite = registry->StoneSprite;
    } else if (rows[static_cast<size_t>(day)].type == 3) {
      if (registry) sprite = registry->GetCharacterSprite(rows[static_cast<size_t>(day)].award);
    } else if (rows[static_cast<size_t>(day)].type == 1) {
      if (registry) sprite = registry->StoneSprite;
    }
    picture->sprite = sprite;
    picture->SetEnabled(static_cast<bool>(sprite));  // a day without a picture shows none
    // Stays null for kinds other than coin and character, and the picture then keeps the size it
    // has. Once the whole table is claimed every slot takes the coin size.
    const std::vector<int>* size = nullptr;
    const DropType slotKind = i < n ? Kind(rows[s].type) : DropType::COIN;
    if (slotKind == DropType::COIN || data.DailyReward >= n) size = &data.CommonData.dailyCoinsSize;
    else if (slotKind == DropType::CHARACTER) size = &data.CommonData.dailyOhterSize;
    if (size && size->size() >= 2) {
      if (auto* r = picture->gameObject()->GetComponent<engine::RectTransform>())
        r->SetSizeDelta(engine::Vector2(static_cast<float>((*size)[0]), static_cast<float>((*size)[1])));
      picture->transform()->SetLocalScale(engine::Vector3(1, 1, 1));
    }
  }

  engine::GameObject* marker = metaui::At(selected, s);
  engine::GameObject* claimed = metaui::At(signed_, s);
  engine::Text* amount = metaui::At(rewardAmounts, s);
  engine::Image* background = nullptr;
  if (engine::GameObject* bg = metaui::At(days, s)) background = bg->GetComponent<engine::Image>();
  auto setBackground = [&](size_t k) {
    if (background && k < bgSprites.size()) background->sprite = bgSprites[k];
  };
  // Three states: claimed, today's open claim, and the rest. Today's slot falls into the rest when
  // no claim can be made. After a claim DailyReward has already moved on, so claiming the last of
  // 7 slots (6 to 7) gives today 0 in the next cycle, and no slot shows as claimed.
  if (i < today) {
    metaui::Show(marker, false);
    if (amount) amount->gameObject()->SetActive(false);
    metaui::Show(claimed, true);
    setBackground(0);
  } else if (i == today && canSign) {
    metaui::PlaceAt(btnGet.get(), claimed);
    metaui::Show(marker, true);
    metaui::Show(claimed, false);
    setBackground(1);
    // The one place that fills dropList; `i` equals `today` for a single slot, so it holds at most
    // one drop. The call also writes `info`, which the label below reads.
    dropList.push_back(GetDailyRewardInfo());
    const bool stones = info.dropType == DropType::STONE;
    if (amount) {
      amount->gameObject()->SetActive(stones);
      if (stones) metaui::SetText(amount, "X" + std::to_string(info.amount));
    }
  } else {
    metaui::Show(marker, false);
    if (amount) amount->gameObject()->SetActive(false);
    metaui::Show(claimed, false);
    setBackground(i < static_cast<int>(rows.size()) && Kind(rows[s].type) == DropType::CHARACTER ? 2 : 0);
  }
}

// Tested again at the moment of paying, because dropList dates from the last layout and the day's
// state may have changed since.
bool UIDaily::ClaimOpen() { return !dropList.empty() && BoardFits() && DataCtrl::Instance().CanSignIn(); }

// BtnGet passes dropList itself by reference, and ShowRewardList clears it, so `list` must not be
// read after that last call.
void UIDaily::Claim(const std::vector<DropData>& list) {
  DataCtrl& data = DataCtrl::Instance();
  {
    // The drop's credit, the day stamp and the count in one flush: a kill
    // never pays a day twice nor loses it.
    DataCtrl::OneFlush flush;
    if (UtilsCtrl* utils = UtilsCtrl::Instance.get()) utils->ShowDrop(list);
    data.LastSignInTime = data.DateNow;
    data.WriteUserLocalStringData(DataObject::LASTSIGNINTIME, data.LastSignInTime);
    // The count grows without wrapping; ShowRewardList turns it into cycle and slot, and the row
    // lookup needs the full number.
    ++data.DailyReward;
    data.WriteUserLocalIntData(DataObject::DAILYREWARD, data.DailyReward);
  }
  ShowRewardList();
}

void UIDaily::BtnGet() {
  MergeBase::PlaySfx(AudioSFXType::NOTIFY);
  if (ClaimOpen()) Claim(dropList);
  RefreshDots();
}

void UIDaily::DoubleBtnGet() {
  if (dropList.empty()) return;
  isRewrad = false;
  // Remembers which claim the video is for. If it was asked at count 4 and a plain claim then
  // moves the count to 5, the callback sees the difference and pays nothing.
  videoClaim_ = DataCtrl::Instance().DailyReward;
  const int lev = MergeBase::Lev();
  RewardedVideo::Show(this,
                      {.code = ADID::Sign, .lev = lev, .adPositon = "每日签到钻石翻倍", .adReason = "每日签到",
                       .adReasonID = lev, .grant = RewardedVideo::Grant::OnCloseIfRewarded},
                      [this] {
                        // Has to be set before the call, since DoubleCallback returns at once
                        // without it.
                        isRewrad = true;
                        DoubleCallback();
                      });
}

void UIDaily::DoubleCallback() {
  if (!isRewrad) return;  // closed without paying: the board stays as it was
  // Used up here, so one payout of the video cannot be counted twice.
  isRewrad = false;
  DataCtrl& data = DataCtrl::Instance();
  // ClaimOpen alone is not enough: after a plain claim a new day may open the next claim while the
  // video is still pending, and only the count tells the two apart.
  if (!ClaimOpen() || data.DailyReward != videoClaim_) {
    engine::log::Info("UIDaily: the sign-in video closed after its day was claimed; nothing more is paid");
    return;
  }
  MergeBase::PlaySfx(AudioSFXType::NOTIFY);
  // Works on a copy so dropList keeps the plain amount. ClaimOpen has just shown that it isn't
  // empty, which front() needs.
  std::vector<DropData> tripled = dropList;
  DropData& d = tripled.front();
  // Multiplied in 64 bits and then limited to the int range: 800,000,000 would give 2,400,000,000
  // and is held at 2,147,483,647. An item's amount of 1 becomes 3.
  d.amount = static_cast<int>(std::clamp<int64_t>(int64_t{kVideoShares} * d.amount, INT_MIN, INT_MAX));
  Claim(tripled);
  data.currUIType = UIType::MENU;
  RefreshDots();
}

}  // namespace game
