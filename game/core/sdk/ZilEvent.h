/*
 * Fixes the exact text under which each analytics event leaves the game. ZilManager's event
 * methods pass one of these constants to SDKCustomEvent, which hands it unchanged to the SDK
 * bridge, so editing a string changes what is sent, while renaming a constant only affects the C++
 * side.
 */
#pragma once
// The analytics event names. Several constants have no sender yet; two share
// the name "levelSuccess" (the level-won event is sent in two forms).
#include <string>

namespace game {

// The members are static inline, so every source file that includes this header shares one string
// object per name and no separate definition is needed.
struct ZilEvent {
  // Sent by the two-argument LevelSuccess, whose payload carries levelID and passDay.
  static inline const std::string LevelSuccessEvent = "levelSuccess";
  static inline const std::string LevelStartEvent = "levelStart";
  static inline const std::string GoldDoubleEvent = "goldDouble";
  // Sent by the one-argument LevelSuccess. With the event name equal, only the absence of passDay
  // in the payload tells this form from the other.
  static inline const std::string LevelSuccess = "levelSuccess";
  static inline const std::string LevelReviveEvent = "levelRevive";
  static inline const std::string DarkStartEvent = "darkStart";
  static inline const std::string DarkReviveEvent = "darkRevive";
  static inline const std::string DarkDoubleEvent = "darkDouble";
  static inline const std::string CrazyStartEvent = "crazyStart";
  static inline const std::string CrazyReviveEvent = "crazyRevive";
  // The skin id is not part of this name: ChangeSkin puts it into the payload key, as in
  // "useSkin3".
  static inline const std::string ChangeSkinEvent = "Skin";
  static inline const std::string ChangeMotionEvent = "Motion";
  static inline const std::string AchievementRewardGetEvent = "achievementRewardGet";
  static inline const std::string SkinUnlockEvent = "skinUnlock";
  static inline const std::string ActionUnlockEvent = "actionUnlock";
  static inline const std::string CannonUnlockEvent = "cannonUnlock";
  static inline const std::string FreeGoldEvent = "freeGold";
  static inline const std::string VideoSkinUnlockEvent = "videoSkinUnlock";
  static inline const std::string VideoActionUnlockEvent = "videoActionUnlock";
  static inline const std::string VideoCannonUnlockEvent = "videoCannonUnlock";
  static inline const std::string LoginEvent = "gt_log_in";
  static inline const std::string ADRequestEvent = "gt_ad_request";
  static inline const std::string ADButtonShowEvent = "gt_ad_button_show";
  static inline const std::string ADButtonClickEvent = "gt_ad_button_click";
  static inline const std::string AdSendEvent = "gt_ad_send";
  static inline const std::string AdShowEvent = "gt_ad_show";
  // Belongs to the two-argument ZilEventADShow; the five-argument overload sends AdShowEvent
  // instead.
  static inline const std::string AdShowResultEvent = "gt_ad_show_result";
  static inline const std::string CharacterUpgradeEvent = "gt_character_upgrade";
  static inline const std::string LevelUpEvent = "gt_levelup";
  static inline const std::string GuideEvent = "gt_guide";
  static inline const std::string ActivityEvent = "gt_activity";
  static inline const std::string StartPlayEvent = "gt_start_play";
  static inline const std::string EndPlayEvent = "gt_end_play";
  static inline const std::string ReviveEvent = "gt_revive";
  static inline const std::string ReviveShowEvent = "gt_revive_show";
  static inline const std::string GetCoinsEvent = "gt_get_coins";
  static inline const std::string CostCoinsEvent = "gt_cost_coins";
  static inline const std::string GetItemEvent = "gt_get_item";
  static inline const std::string CostItemEvent = "gt_cost_item";
  static inline const std::string ShopTradeEvent = "gt_shoptrade";
  static inline const std::string ShareClcikEvent = "gt_share_click";
  static inline const std::string ShareResultEvent = "gt_share_result";
  // Distinct from CharacterUpgradeEvent: ZilEventUpgradeCharacter sends this one,
  // ZilEventCharacterUpgrade the other, with different keys.
  static inline const std::string UpgradeShkinEvent = "upgrade_Skin";
  static inline const std::string VideoPlayErrorEvent = "gt_video_error";
  static inline const std::string MergeShkinEvent = "merge_skin";
};

}  // namespace game
