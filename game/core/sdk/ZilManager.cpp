/*
 * Turns typed game events into a name plus a flat JSON object and passes them to the SDK bridge.
 * Each event method converts its arguments to text, lines them up with a list of keys and calls
 * SDKCustomEvent, which checks the isInit gate, has Payload build the JSON and forwards it through
 * QuarlyADManager. Init must have run first, since events sent earlier are dropped and not queued.
 * The revive methods also advance a daily task, which does not depend on that gate.
 */
#include "game/core/sdk/ZilManager.h"

#include <nlohmann/json.hpp>

#include "engine/instance.h"
#include "engine/log.h"
#include "game/core/rules/DailyTaskType.h"
#include "game/core/sdk/QuarlyADManager.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/core/sdk/ZilEvent.h"

namespace game {

namespace {

using Texts = ZilManager::Texts;

// Numbers travel as decimal text, so level 12 appears in the JSON as "12" in quotes, not as a bare
// number.
std::string Num(int v) { return std::to_string(v); }
// Coin amounts are arbitrary-precision integers; get_str writes them in base ten in full, so a
// balance beyond the range of int or of a JSON reader's double loses no digits.
std::string Num(const mpz_class& v) { return v.get_str(); }

// Shared by the five ad events that take a level. Keys and values are paired by position only, so
// a change of order here must be made in each of those value lists too.
const Texts kAdKeys = {"lev", "ad_type", "ad_position", "ad_reason", "ad_reasonid"};
// Shared by the get and cost coin events; the same positional pairing applies.
const Texts kCoinKeys = {"lev", "coin_type", "method", "coin_num", "coin_left"};
// Shared by the get and cost item events. The method comes before the count here, and the value
// lists follow that order.
const Texts kItemKeys = {"lev", "item_type", "item_name", "method", "item_num"};

}  // namespace

ZilManager& ZilManager::Instance() { return engine::Singleton<ZilManager>(); }

// Opens the gate that SDKCustomEvent checks. Calling it again changes nothing, and no code in this
// file closes the gate.
void ZilManager::Init() { isInit = true; }

// Pairs keys[i] with values[i] and returns compact JSON on one line, with non-ASCII text such as
// Chinese kept as UTF-8 instead of escaped. Keys "levelID" and "passDay" with the single value
// "12" give {"levelID":"12","passDay":null}.
std::string ZilManager::Payload(const Texts& keys, const Texts& values) {
  // ordered_json keeps the keys in insertion order, where the plain json type would sort them.
  // Starting from an explicit object makes an empty key list produce {} and not null.
  nlohmann::ordered_json obj = nlohmann::ordered_json::object();
  for (size_t i = 0; i < keys.size(); ++i) {
    // An absent key drops its value as well, but the index still advances, so the later pairs stay
    // aligned.
    if (!keys[i]) continue;
    // The size test comes first because values may be shorter than keys. A key that occurs twice
    // keeps its first position and takes the last value.
    if (i < values.size() && values[i]) obj[*keys[i]] = *values[i];
    else obj[*keys[i]] = nullptr;
  }
  // Text that is not valid UTF-8 is sent with its bad bytes replaced rather
  // than failing the whole event.
  return obj.dump(-1, ' ', /*ensure_ascii=*/false, nlohmann::ordered_json::error_handler_t::replace);
}

// The event methods below all go through here, so the gate, the length check and the bridge lookup
// live in one place. Nothing is reported back to the caller about whether the event was sent.
void ZilManager::SDKCustomEvent(const std::string& eventName, const Texts& keys, const Texts& values) {
  if (!isInit) return;  // before start-up has initialised analytics: dropped
  // A short value list is only warned about and the event still goes out. Surplus values cause no
  // warning, as Payload stops at the last key.
  if (values.size() < keys.size())
    engine::log::Warn("analytics: " + eventName + " has fewer values than keys; the rest are sent as null");
  const std::string json = Payload(keys, values);
  // The bridge component may not exist yet or may already be destroyed; the event is then
  // discarded. SendEvent makes its own check for a missing SDK instance.
  if (QuarlyADManager* bridge = QuarlyADManager::Instance) bridge->SendEvent(eventName, json);
}

void ZilManager::InitSDK(const std::string&, const std::string&, const std::string&) {}
void ZilManager::SDKRegister(const std::string&, int) {}
void ZilManager::SDKLogin(const std::string&, int) {}
void ZilManager::SDKUpdateLevel(int) {}
void ZilManager::AccessAcount(const std::string&, const std::string&) {}

void ZilManager::ZilEventLogIn(int lev) { SDKCustomEvent(ZilEvent::LoginEvent, {"lev"}, {Num(lev)}); }

// RewardedVideo::Show sends this before it asks for the video, so requests that end as NotAsked
// are counted too.
void ZilManager::ZilEventAdRequest(int lev, const std::string& adType, const std::string& adPositon,
                                   const std::string& adReason, int adReasonID) {
  SDKCustomEvent(ZilEvent::ADRequestEvent, kAdKeys, {Num(lev), adType, adPositon, adReason, Num(adReasonID)});
}

// RewardedVideo sends this from an offer's show callback, at most once per offer however often the
// SDK repeats the message.
void ZilManager::ZilEventADShow(int lev, const std::string& adType, const std::string& adPositon,
                                const std::string& adReason, int adReasonID) {
  SDKCustomEvent(ZilEvent::AdShowEvent, kAdKeys, {Num(lev), adType, adPositon, adReason, Num(adReasonID)});
}

// RewardedVideo sends this when a video closes, not when it fails. Sites with
// closeEventOnlyOnGrant set send it only if the video paid.
void ZilManager::ZilEventAdSend(int lev, const std::string& adType, const std::string& adPositon,
                                const std::string& adReason, int adReasonID) {
  SDKCustomEvent(ZilEvent::AdSendEvent, kAdKeys, {Num(lev), adType, adPositon, adReason, Num(adReasonID)});
}

void ZilManager::ZilEventAdButtonShow(int lev, const std::string& adType, const std::string& adPositon,
                                      const std::string& adReason, int adReasonID) {
  SDKCustomEvent(ZilEvent::ADButtonShowEvent, kAdKeys, {Num(lev), adType, adPositon, adReason, Num(adReasonID)});
}

void ZilManager::ZilEventAdButtonClick(int lev, const std::string& adType, const std::string& adPositon,
                                       const std::string& adReason, int adReasonID) {
  SDKCustomEvent(ZilEvent::ADButtonClickEvent, kAdKeys, {Num(lev), adType, adPositon, adReason, Num(adReasonID)});
}

// Chosen by its two string arguments; it sends a different event from the five-argument overload
// and carries no level.
void ZilManager::ZilEventADShow(const std::string& ad_position, const std::string& result) {
  SDKCustomEvent(ZilEvent::AdShowResultEvent, {"ad_position", "result"}, {ad_position, result});
}

void ZilManager::ZilEventGetCoins(int lev, const std::string& coin_type, const std::string& method,
                                  const mpz_class& coin_num, const mpz_class& coin_left) {
  SDKCustomEvent(ZilEvent::GetCoinsEvent, kCoinKeys, {Num(lev), coin_type, method, Num(coin_num), Num(coin_left)});
}

// The payload has the same shape as for coins gained, so the event name alone marks a cost. The
// amount is sent with the sign the caller gives it.
void ZilManager::ZilEventCostCoins(int lev, const std::string& coin_type, const std::string& method,
                                   const mpz_class& coin_num, const mpz_class& coin_left) {
  SDKCustomEvent(ZilEvent::CostCoinsEvent, kCoinKeys, {Num(lev), coin_type, method, Num(coin_num), Num(coin_left)});
}

void ZilManager::ZilEventGetItems(int lev, const std::string& item_type, const std::string& item_name,
                                  const std::string& method, int item_num) {
  SDKCustomEvent(ZilEvent::GetItemEvent, kItemKeys, {Num(lev), item_type, item_name, method, Num(item_num)});
}

// As with coins, only the event name separates a cost from a gain.
void ZilManager::ZilEventCostItems(int lev, const std::string& item_type, const std::string& item_name,
                                   const std::string& method, int item_num) {
  SDKCustomEvent(ZilEvent::CostItemEvent, kItemKeys, {Num(lev), item_type, item_name, method, Num(item_num)});
}

void ZilManager::ZilEventStartPlay(int lev, const std::string& ectype_type, int ectype_id, int Skin_id) {
  SDKCustomEvent(ZilEvent::StartPlayEvent, {"lev", "ectype_type", "ectype_id", "skin_id"},
                 {Num(lev), ectype_type, Num(ectype_id), Num(Skin_id)});
}

// Eight keys and eight values must stay in step: swapping two of the numeric entries would compile
// and send them under the wrong names.
void ZilManager::ZilEventEndPlay(int lev, const std::string& ectype_type, int ectype_id, const std::string& result,
                                 int score, int duration, int kill_num, const std::string& passed) {
  SDKCustomEvent(ZilEvent::EndPlayEvent,
                 {"lev", "ectype_type", "ectype_id", "result", "score", "duration", "kill_num", "passed"},
                 {Num(lev), ectype_type, Num(ectype_id), result, Num(score), Num(duration), Num(kill_num), passed});
}

void ZilManager::ZilEventRevive(int lev, const std::string& ectype_type, int ectype_id, const std::string& method) {
  SDKCustomEvent(ZilEvent::ReviveEvent, {"lev", "ectype_type", "ectype_id", "method"},
                 {Num(lev), ectype_type, Num(ectype_id), method});
}

// Carries no level, unlike ZilEventRevive, so the two events cannot share a key list.
void ZilManager::ZilEventReiveShow(const std::string& ectype_type, int ectype_id, const std::string& result) {
  SDKCustomEvent(ZilEvent::ReviveShowEvent, {"ectype_type", "ectype_id", "result"},
                 {ectype_type, Num(ectype_id), result});
}

void ZilManager::ZilEventGuiDe(int lev, int guide_id, const std::string& guide_name) {
  SDKCustomEvent(ZilEvent::GuideEvent, {"lev", "guide_id", "guide_name"}, {Num(lev), Num(guide_id), guide_name});
}

void ZilManager::ZilEventLevelUp(int belev, int get_exp, const std::string& method, int aflev) {
  SDKCustomEvent(ZilEvent::LevelUpEvent, {"belev", "get_exp", "method", "aflev"},
                 {Num(belev), Num(get_exp), method, Num(aflev)});
}

void ZilManager::ZilEventActivity(int lev, const std::string& reward_type, const std::string& reward_name,
                                  const std::string& method) {
  SDKCustomEvent(ZilEvent::ActivityEvent, {"lev", "reward_type", "reward_name", "method"},
                 {Num(lev), reward_type, reward_name, method});
}

// The price is a plain int here, while the coin events take arbitrary-precision amounts.
void ZilManager::ZilEventShopTrade(int lev, const std::string& shop_type, const std::string& item_type,
                                   const std::string& item_name, int item_num, const std::string& coin_type,
                                   int coin_num) {
  SDKCustomEvent(ZilEvent::ShopTradeEvent,
                 {"lev", "shop_type", "item_type", "item_name", "item_num", "coin_type", "coin_num"},
                 {Num(lev), shop_type, item_type, item_name, Num(item_num), coin_type, Num(coin_num)});
}

void ZilManager::ZilEventShareClick(int lev, const std::string& share_type, const std::string& share_media) {
  SDKCustomEvent(ZilEvent::ShareClcikEvent, {"lev", "share_type", "share_media"}, {Num(lev), share_type, share_media});
}

void ZilManager::ZilEventShareResult(int lev, const std::string& share_content, const std::string& share_media,
                                     const std::string& result) {
  SDKCustomEvent(ZilEvent::ShareResultEvent, {"lev", "share_content", "share_media", "result"},
                 {Num(lev), share_content, share_media, result});
}

// The upLev argument is sent under the key "upgradelev".
void ZilManager::ZilEventCharacterUpgrade(int lev, const std::string& name, int upLev, const std::string& method) {
  SDKCustomEvent(ZilEvent::CharacterUpgradeEvent, {"lev", "name", "upgradelev", "method"},
                 {Num(lev), name, Num(upLev), method});
}

// The id arrives as text and is sent as given, under "skin_id"; the name goes under "skin_name".
void ZilManager::ZilEventUpgradeCharacter(const std::string& characterid, const std::string& charactername,
                                          int aflev, const std::string& method) {
  SDKCustomEvent(ZilEvent::UpgradeShkinEvent, {"skin_id", "skin_name", "aflev", "method"},
                 {characterid, charactername, Num(aflev), method});
}

void ZilManager::ZilEventMergeCharacter(int skinLev, int afLev) {
  SDKCustomEvent(ZilEvent::MergeShkinEvent, {"skin_lev", "aflev"}, {Num(skinLev), Num(afLev)});
}

void ZilManager::ZilEventVideoPlayError(const std::string& errorCode) {
  SDKCustomEvent(ZilEvent::VideoPlayErrorEvent, {"ErrorCode"}, {errorCode});
}

// The second argument is sent under the key "passDay".
void ZilManager::LevelSuccess(int level, int playDay) {
  SDKCustomEvent(ZilEvent::LevelSuccessEvent, {"levelID", "passDay"}, {Num(level), Num(playDay)});
}

void ZilManager::LevelSuccess(int level) { SDKCustomEvent(ZilEvent::LevelSuccess, {"levelID"}, {Num(level)}); }
void ZilManager::LevelStart(int level) { SDKCustomEvent(ZilEvent::LevelStartEvent, {"levelID"}, {Num(level)}); }
void ZilManager::GoldDouble(int level) { SDKCustomEvent(ZilEvent::GoldDoubleEvent, {"levelID"}, {Num(level)}); }

// The daily task advances before the event is sent and regardless of isInit, so a revive counts
// even when its analytics event is dropped. The dark and crazy revives add to the same Relive
// task.
void ZilManager::LevelRevive(int level) {
  UtilsCtrl::AddDailyTaskTime(DailyTaskType::Relive, 1);
  SDKCustomEvent(ZilEvent::LevelReviveEvent, {"levelID"}, {Num(level)});
}

void ZilManager::DarkStart(int distance, int goldReward, int energyReward) {
  SDKCustomEvent(ZilEvent::DarkStartEvent, {"distance", "goldReward", "energyReward"},
                 {Num(distance), Num(goldReward), Num(energyReward)});
}

// The key is "Distance" with a capital, whereas DarkStart uses "distance"; JSON keys are
// case-sensitive, so these are two different fields.
void ZilManager::DarkRevive(int Distance) {
  UtilsCtrl::AddDailyTaskTime(DailyTaskType::Relive, 1);
  SDKCustomEvent(ZilEvent::DarkReviveEvent, {"Distance"}, {Num(Distance)});
}

void ZilManager::DarkDouble(int Distance) { SDKCustomEvent(ZilEvent::DarkDoubleEvent, {"Distance"}, {Num(Distance)}); }

void ZilManager::CrazyStart(int distance, int goldReward, int Score) {
  SDKCustomEvent(ZilEvent::CrazyStartEvent, {"distance", "goldReward", "score"},
                 {Num(distance), Num(goldReward), Num(Score)});
}

// The payload key repeats the event name, so num = 2 gives {"crazyRevive":"2"}.
void ZilManager::CrazyRevive(int num) {
  UtilsCtrl::AddDailyTaskTime(DailyTaskType::Relive, 1);
  SDKCustomEvent(ZilEvent::CrazyReviveEvent, {"crazyRevive"}, {Num(num)});
}

void ZilManager::AchievementRewardGet(int getNum) {
  SDKCustomEvent(ZilEvent::AchievementRewardGetEvent, {"rewardGet"}, {Num(getNum)});
}
void ZilManager::SkinUnlock(int skinID) { SDKCustomEvent(ZilEvent::SkinUnlockEvent, {"skinID"}, {Num(skinID)}); }
void ZilManager::ActionUnlock(int actionID) {
  SDKCustomEvent(ZilEvent::ActionUnlockEvent, {"actionID"}, {Num(actionID)});
}
void ZilManager::CannonUnlock(int cannonID) {
  SDKCustomEvent(ZilEvent::CannonUnlockEvent, {"cannonID"}, {Num(cannonID)});
}
void ZilManager::FreeGold(int num) { SDKCustomEvent(ZilEvent::FreeGoldEvent, {"FreeNums"}, {Num(num)}); }
// Uses the same "skinID" key as SkinUnlock; the event name is what marks the unlock as a video
// one. The action and cannon pairs work likewise.
void ZilManager::VideoSkinUnlock(int skinID) {
  SDKCustomEvent(ZilEvent::VideoSkinUnlockEvent, {"skinID"}, {Num(skinID)});
}
void ZilManager::VideoActionUnlock(int actionID) {
  SDKCustomEvent(ZilEvent::VideoActionUnlockEvent, {"actionID"}, {Num(actionID)});
}
void ZilManager::VideoCannonUnlock(int cannonID) {
  SDKCustomEvent(ZilEvent::VideoCannonUnlockEvent, {"cannonID"}, {Num(cannonID)});
}

// The id becomes part of the key and the count is the value: skin 3 used 5 times gives
// {"useSkin3":"5"}. The debug line is written before the isInit gate, so it is issued even when
// the event is dropped.
void ZilManager::ChangeSkin(int skinID, int useCount) {
  const std::string key = "useSkin" + Num(skinID);
  engine::log::Debug("ChangeSkin " + key + " " + Num(useCount));
  SDKCustomEvent(ZilEvent::ChangeSkinEvent, {key}, {Num(useCount)});
}

// Same scheme with its own prefix: motion 7 used twice gives {"useMotion7":"2"}.
void ZilManager::ChangeMotion(int motionID, int useCount) {
  const std::string key = "useMotion" + Num(motionID);
  engine::log::Debug("ChangeMotion " + key + " " + Num(useCount));
  SDKCustomEvent(ZilEvent::ChangeMotionEvent, {key}, {Num(useCount)});
}

}  // namespace game
