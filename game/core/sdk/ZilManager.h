#pragma once
// The analytics facade: one operation per event. Each turns its values into a
// flat JSON object of texts, members in the order of the event's keys, and
// hands it to the SDK over the bridge ("SendEvent"). Numbers and big amounts
// are sent as decimal text.
//
// Nothing is sent before Init (start-up calls it once the SDK has answered);
// events raised earlier are dropped, not queued. The revive events raise the
// day's revive count even then.
#include <optional>
#include <string>
#include <vector>

#include <gmpxx.h>

namespace game {

class ZilManager {
 public:
  // The world's facade, created on first use.
  static ZilManager& Instance();

  bool isInit = false;

  void Init();

  // The common send path: the values are paired with the keys by position.
  // An absent key is skipped with its value; a missing or absent value is
  // sent as null.
  using Texts = std::vector<std::optional<std::string>>;
  void SDKCustomEvent(const std::string& eventName, const Texts& keys, const Texts& values);

  // The SDK's own life-cycle hooks: nothing to do on this side.
  void InitSDK(const std::string& appName, const std::string& channel, const std::string& appID);
  void TimeStatisticalResume() {}
  void TimeStatisticalPause() {}
  void SDKRegister(const std::string& method, int isSuccess);
  void SDKLogin(const std::string& user, int isLogin);
  void SDKUpdateLevel(int level);
  void AccessAcount(const std::string& user, const std::string& isLogin);

  void ZilEventLogIn(int lev);
  // The rewarded-video events: lev, ad_type, ad_position, ad_reason, ad_reasonid.
  void ZilEventAdRequest(int lev, const std::string& adType, const std::string& adPositon,
                         const std::string& adReason, int adReasonID);
  void ZilEventADShow(int lev, const std::string& adType, const std::string& adPositon, const std::string& adReason,
                      int adReasonID);
  void ZilEventAdSend(int lev, const std::string& adType, const std::string& adPositon, const std::string& adReason,
                      int adReasonID);
  void ZilEventAdButtonShow(int lev, const std::string& adType, const std::string& adPositon,
                            const std::string& adReason, int adReasonID);
  void ZilEventAdButtonClick(int lev, const std::string& adType, const std::string& adPositon,
                             const std::string& adReason, int adReasonID);
  // "gt_ad_show_result": when a screen that offered a video closes.
  void ZilEventADShow(const std::string& ad_position, const std::string& result);
  void ZilEventGetCoins(int lev, const std::string& coin_type, const std::string& method, const mpz_class& coin_num,
                        const mpz_class& coin_left);
  void ZilEventCostCoins(int lev, const std::string& coin_type, const std::string& method, const mpz_class& coin_num,
                         const mpz_class& coin_left);
  void ZilEventGetItems(int lev, const std::string& item_type, const std::string& item_name, const std::string& method,
                        int item_num);
  void ZilEventCostItems(int lev, const std::string& item_type, const std::string& item_name,
                         const std::string& method, int item_num);
  void ZilEventStartPlay(int lev, const std::string& ectype_type, int ectype_id, int Skin_id);
  void ZilEventEndPlay(int lev, const std::string& ectype_type, int ectype_id, const std::string& result, int score,
                       int duration, int kill_num, const std::string& passed);
  void ZilEventRevive(int lev, const std::string& ectype_type, int ectype_id, const std::string& method);
  void ZilEventReiveShow(const std::string& ectype_type, int ectype_id, const std::string& result);
  void ZilEventGuiDe(int lev, int guide_id, const std::string& guide_name);
  void ZilEventLevelUp(int belev, int get_exp, const std::string& method, int aflev);
  void ZilEventActivity(int lev, const std::string& reward_type, const std::string& reward_name,
                        const std::string& method);
  void ZilEventShopTrade(int lev, const std::string& shop_type, const std::string& item_type,
                         const std::string& item_name, int item_num, const std::string& coin_type, int coin_num);
  void ZilEventShareClick(int lev, const std::string& share_type, const std::string& share_media);
  void ZilEventShareResult(int lev, const std::string& share_content, const std::string& share_media,
                           const std::string& result);
  void ZilEventCharacterUpgrade(int lev, const std::string& name, int upLev, const std::string& method);
  // "upgrade_Skin": a character's level-up.
  void ZilEventUpgradeCharacter(const std::string& characterid, const std::string& charactername, int aflev,
                                const std::string& method);
  void ZilEventMergeCharacter(int skinLev, int afLev);
  void ZilEventVideoPlayError(const std::string& errorCode);

  // A won level sends both forms of "levelSuccess", this one first.
  void LevelSuccess(int level, int playDay);
  void LevelSuccess(int level);
  void LevelStart(int level);
  void GoldDouble(int level);
  void LevelRevive(int level);
  void DarkStart(int distance, int goldReward, int energyReward);
  void DarkRevive(int Distance);
  void DarkDouble(int Distance);
  void CrazyStart(int distance, int goldReward, int Score);
  void CrazyRevive(int num);
  void AchievementRewardGet(int getNum);
  void SkinUnlock(int skinID);
  void ActionUnlock(int actionID);
  void CannonUnlock(int cannonID);
  void FreeGold(int num);
  void VideoSkinUnlock(int skinID);
  void VideoActionUnlock(int actionID);
  void VideoCannonUnlock(int cannonID);
  // One member: "useSkin" (or "useMotion") + the id, with the use count.
  void ChangeSkin(int skinID, int useCount);
  void ChangeMotion(int motionID, int useCount);

  // The payload of an event: a compact JSON object of the key/value pairs,
  // in order, non-ASCII text written as it is. Every value is escaped, so no
  // value can end the object or add a member.
  static std::string Payload(const Texts& keys, const Texts& values);
};

}  // namespace game
