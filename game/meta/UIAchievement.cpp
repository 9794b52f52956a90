/*
 * Fills the achievement list and pays its stone rewards. A row stands for one chain of tiers, and
 * its child index, the chain's index in DataCtrl and the number its claim button passes are the
 * same. ShowAchievementList creates the rows if the list is empty and then draws them. Claims go
 * through CurrentTier and Ready, whether for one chain or, after a rewarded video, for all chains
 * at double pay; clearing a tier moves the chain on, and RefreshList draws the next one. The
 * cleared counts live in DataCtrl, so drawing, claiming and the notification dots work from the
 * same state.
 */
#include "game/meta/UIAchievement.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "engine/log.h"
#include "engine/objects.h"
#include "engine/registry.h"
#include "engine/resources.h"
#include "engine/ui_rect.h"
#include "game/core/sdk/RewardedVideo.h"
#include "game/core/sdk/ZilManager.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/core/store/DataCtrl.h"
#include "game/merge/MergeBase.h"
#include "game/meta/MetaUI.h"
#include "game/meta/RedDotTips.h"
#include "game/meta/UIDailyAchTaskControl.h"

namespace game {

ENGINE_REGISTER(UIAchievement)

namespace {

// Children of a row.
enum RowChild : int { kCondition = 1, kBar = 3, kModeIcon = 4, kReward = 5, kClaim = 6, kFinished = 7, kGo = 8 };
constexpr float kRowGap = 12;

DropData Stones(int amount) {
  DropData d;
  d.dropType = DropType::STONE;
  d.id = 1;
  d.secondId = 1;
  d.amount = amount;
  d.DropPosition = "任务成就";
  return d;
}

// The text of child 0 of a row's child.
engine::Text* InnerText(engine::GameObject* row, int child) {
  return metaui::ChildComponent<engine::Text>(metaui::Child(row, child), 0);
}

void OnClick(engine::GameObject* go, std::function<void()> fn) {
  if (auto* button = go ? go->GetComponent<engine::Button>() : nullptr) {
    // Clears listeners already on the button, so a click runs this handler alone.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(fn));
  }
}

// "a/b" of a progress text as the fraction a / b (0 when it does not read so).
float Fraction(const std::string& progress) {
  const size_t slash = progress.find('/');
  if (slash == std::string::npos) return 0;
  const float a = std::strtof(progress.substr(0, slash).c_str(), nullptr);
  const float b = std::strtof(progress.substr(slash + 1).c_str(), nullptr);
  return b > 0 ? std::clamp(a / b, 0.0f, 1.0f) : 0;
}

// Recomputes the whole daily group, since a claim can change the dot on the panel's button as well
// as the one on the achievement tab.
void RefreshDots() {
  if (RedDotTips* dots = RedDotTips::Instance.get()) dots->RefreshDailyTips(true);
}

}  // namespace

const AchievementList* UIAchievement::CurrentTier(int i) {
  const auto& chains = DataCtrl::Instance().AchievementLists;
  if (i < 0 || i >= static_cast<int>(chains.size())) return nullptr;
  // The number of cleared tiers is also the index of the next one: in a chain of 3, 2 cleared
  // gives the last tier and 3 gives null, meaning finished. A negative count is read as 0. The
  // result points into DataCtrl's table and is not owned by the caller.
  const int k = std::max(DataCtrl::Instance().GetAchievementCleared(i), 0);
  const auto& chain = chains[static_cast<size_t>(i)];
  return k < static_cast<int>(chain.size()) ? &chain[static_cast<size_t>(k)] : nullptr;
}

bool UIAchievement::Ready(const AchievementList& tier) {
  // An empty progress text is the signal that the condition is met; otherwise the text reads like
  // "3/10". DrawRow applies the same test.
  return DataCtrl::Instance().GetAchievementProgress(tier.conditionType, tier.conditionParm).empty();
}

void UIAchievement::MakeRows() {
  engine::Transform* parent = scrollParent.get();
  // Existing children mean the rows are already built, so opening the list again only redraws
  // them.
  if (!parent || parent->childCount() > 0) return;
  const engine::GameObject* original = engine::Resources::Load(achievementItem);
  if (!original) {
    engine::log::Warn("UIAchievement: no row template \"" + achievementItem + "\"");
    return;
  }
  const Localization& texts = DataCtrl::Instance().LocalizationData;
  const int chains = static_cast<int>(DataCtrl::Instance().AchievementLists.size());
  // y is the next row's top edge, going down from the gap. With two rows 100 high the rows sit at
  // -12 and -124, and y ends at -236, so the list becomes 236 high with a gap below the last row.
  float y = -kRowGap;
  for (int i = 0; i < chains; ++i) {
    engine::GameObject* row = engine::Instantiate(original, parent);
    row->name = "Achievement" + std::to_string(i);
    engine::Transform* t = row->transform();
    t->SetLocalPosition(engine::Vector3(0, 0, 0));
    t->SetLocalRotation(engine::IdentityQuat());
    t->SetLocalScale(engine::Vector3(1, 1, 1));
    // One column from the top of the list (the engine has no layout groups).
    if (auto* r = row->GetComponent<engine::RectTransform>()) {
      r->SetAnchoredPosition(engine::Vector2(0, y));
      y -= r->sizeDelta().y + kRowGap;
    }
    metaui::SetText(InnerText(row, kClaim), texts.collect);
    // Captures the chain's index, not its tier, so the same listener serves later tiers as the
    // chain advances.
    OnClick(metaui::Child(row, kClaim), [this, i] { OnBtnGet(i); });
    metaui::SetText(InnerText(row, kGo), texts.go);
    OnClick(metaui::Child(row, kGo), [] {
      if (UIDailyAchTaskControl* panel = UIDailyAchTaskControl::Instance.get()) panel->BtnClose();
    });
  }
  // The list as tall as its rows: the scroll view's range.
  if (auto* box = parent->gameObject()->GetComponent<engine::RectTransform>())
    box->SetSizeDelta(engine::Vector2(box->sizeDelta().x, -y));
}

void UIAchievement::ShowAchievementList() {
  MakeRows();
  RefreshList();
}

void UIAchievement::RefreshList() {
  if (engine::Transform* parent = scrollParent.get())
    for (int i = 0; i < parent->childCount(); ++i) DrawRow(i, parent->GetChild(i)->gameObject());
  if (RedDotTips* dots = RedDotTips::Instance.get()) dots->RefreshAchievementTips();
}

void UIAchievement::DrawRow(int i, engine::GameObject* row) {
  DataCtrl& data = DataCtrl::Instance();
  if (i >= static_cast<int>(data.AchievementLists.size())) return;
  const std::vector<AchievementList>& chain = data.AchievementLists[static_cast<size_t>(i)];
  // The icon and the finished state read the chain's first and last tiers, so an empty chain must
  // stop here.
  if (chain.empty()) return;
  if (auto* icon = metaui::ChildComponent<engine::Image>(row, kModeIcon)) {
    // A negative index turns into a huge size_t and fails the bound test, so it leads to an empty
    // sprite just as one past the end does.
    const size_t index = static_cast<size_t>(data.GetModeIconIndex(chain.front().mode));
    icon->sprite = index < ResRefConfig.Textures.size() ? ResRefConfig.Textures[index] : engine::Sprite();
  }
  auto* condition = metaui::ChildComponent<engine::Text>(row, kCondition);
  auto* bar = metaui::ChildComponent<engine::Image>(row, kBar);
  engine::Text* barText = InnerText(row, kBar);
  engine::Text* reward = InnerText(row, kReward);
  metaui::Show(metaui::Child(row, kReward), true);
  const AchievementList* tier = CurrentTier(i);
  if (!tier) {
    const AchievementList& last = chain.back();
    metaui::SetText(condition, data.LocalizationData.completed);
    metaui::SetText(reward, "-");
    metaui::Show(metaui::Child(row, kClaim), false);
    metaui::Show(metaui::Child(row, kFinished), true);
    metaui::Show(metaui::Child(row, kGo), false);
    if (bar) bar->SetFillAmount(1);
    // A finished chain has no current tier, so the full bar takes its text from the last one.
    metaui::SetText(barText, data.GetAchievementedProgress(last.conditionType, last.conditionParm));
    return;
  }
  metaui::SetText(condition, data.GetAchievementCondDesc(tier->conditionType, tier->conditionParm));
  const std::string progress = data.GetAchievementProgress(tier->conditionType, tier->conditionParm);
  const bool ready = progress.empty();
  if (ready) {
    if (bar) bar->SetFillAmount(1);
    metaui::SetText(barText, data.GetAchievementedProgress(tier->conditionType, tier->conditionParm));
  } else {
    if (bar) bar->SetFillAmount(Fraction(progress));
    metaui::SetText(barText, progress);
  }
  metaui::SetText(reward, std::to_string(tier->rewardParm));
  metaui::Show(metaui::Child(row, kFinished), false);
  metaui::Show(metaui::Child(row, kClaim), ready);
  metaui::Show(metaui::Child(row, kGo), !ready);
}

void UIAchievement::OnBtnGet(int idx) {
  const AchievementList* tier = CurrentTier(idx);
  // Tested again at the click, because the button shows the state of the last redraw; a chain
  // already cleared or not yet ready pays nothing.
  if (!tier || !Ready(*tier)) {
    engine::log::Info("UIAchievement: chain " + std::to_string(idx) + " has no ready tier to claim");
    return;
  }
  MergeBase::PlaySfx(AudioSFXType::NOTIFY);
  const int stones = tier->rewardParm;
  {
    DataCtrl::OneFlush flush;  // the stones' credit and the tier's clear together
    if (UtilsCtrl* utils = UtilsCtrl::Instance.get()) utils->ShowDrop({Stones(stones)});
    DataCtrl::Instance().SetAchievementClear(idx);
  }
  ZilManager::Instance().AchievementRewardGet(1);
  RefreshList();
  RefreshDots();
}

void UIAchievement::OnBtnDouble() {
  MergeBase::PlaySfx(AudioSFXType::NOTIFY);
  // Cleared before the video so that a reward left over from an earlier one cannot count for this
  // one.
  isRewarded = false;
  const int lev = MergeBase::Lev();
  RewardedVideo::Show(this,
                      {.code = ADID::Achievement, .lev = lev, .adPositon = "成就领取金币翻倍",
                       .adReason = "成就界面", .adReasonID = lev, .grant = RewardedVideo::Grant::OnCloseIfRewarded},
                      [this] {
                        isRewarded = true;
                        DoubleCallback();
                      });
}

void UIAchievement::DoubleCallback() {
  if (!isRewarded) return;
  // Uses up the reward, so a second call without a new video returns at the test above.
  isRewarded = false;
  DataCtrl& data = DataCtrl::Instance();
  ZilManager& zil = ZilManager::Instance();
  {
    // The video's count, every tier it clears and the drop's credit in one flush.
    DataCtrl::OneFlush flush;
    // Counted before the tiers are tested, so a tier whose progress depends on this count already
    // includes the video just watched.
    data.AddVideoAdsAmount(ADType::DOUBLE);
    int64_t s = 0;
    for (int i = 0; i < static_cast<int>(data.AchievementLists.size()); ++i) {
      // Asked once per chain, so a video clears at most one tier of each, even if the next is
      // ready as well.
      const AchievementList* tier = CurrentTier(i);
      if (!tier || !Ready(*tier)) continue;
      s += tier->rewardParm;
      data.SetAchievementClear(i);
      zil.AchievementRewardGet(1);
    }
    // The sum is kept in 64 bits and clamped to int after doubling: ready tiers worth 20 and 30
    // give one drop of 100 stones.
    const int twice = static_cast<int>(std::clamp<int64_t>(2 * s, INT_MIN, INT_MAX));
    if (UtilsCtrl* utils = UtilsCtrl::Instance.get()) utils->ShowDrop({Stones(twice)});
  }
  RefreshList();
}

}  // namespace game
