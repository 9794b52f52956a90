// Analytics events as the SDK receives them: the "SendEvent" lines of sdk.jsonl.
#include <gtest/gtest.h>

#include <gmpxx.h>

#include "engine/log.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/sdk/ZilManager.h"
#include "sdk_fixture.h"

namespace {

using game::DataCtrl;
using game::ZilManager;
using sdk_test::Json;
using sdk_test::SdkGame;

// Looks the instance up on each call, so no reference is carried over from one case's game to the
// next.
ZilManager& Zil() { return ZilManager::Instance(); }

// One sent event with its parameters left unparsed, so that comparisons also cover member order,
// quoting and escaping, which a parsed object could hide.
struct Sent {
  std::string event;
  std::string params;  // the JSON text exactly as handed to the SDK
};

// What was sent since InitSdk.
std::vector<Sent> SentEvents(const SdkGame& g) {
  std::vector<Sent> out;
  // The first SDK argument is the event name, the second the JSON text.
  for (const Json& j : g.NewEvents()) out.push_back({j["args"][0].get<std::string>(), j["args"][1].get<std::string>()});
  return out;
}

TEST(Analytics, StartUpSendsTheLogInEventWithItsSingleMember) {
  SdkGame g(sdk_test::SdkSettings(), sdk_test::Bridge::StartUpScene);
  g.InitSdk();
  std::vector<Sent> sent;
  // Reads all events rather than using SentEvents, because the log-in event goes out during
  // InitSdk and would be left out there.
  for (const Json& j : g.Events()) sent.push_back({j["args"][0].get<std::string>(), j["args"][1].get<std::string>()});
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].event, "gt_log_in");
  EXPECT_EQ(sent[0].params, R"({"lev":"1"})") << "a new player's current level";
}

// On the game's own bridge object, once start-up has initialised analytics.
TEST(Analytics, EdgeCasesSendTheirMembersInOrderAsText) {
  // An action to raise and the exact events it must produce, in order. One action may send several
  // events, as the won-level case does.
  struct Case {
    const char* what;
    std::function<void()> raise;
    std::vector<std::pair<std::string, std::string>> want;  // event, exact JSON text
  } cases[] = {
      {"log-in: one member", [] { Zil().ZilEventLogIn(7); }, {{"gt_log_in", R"({"lev":"7"})"}}},
      {"ad request: five members in order",
       [] { Zil().ZilEventAdRequest(12, "激励视频", "开启宝箱", "宝箱界面", 12); },
       {{"gt_ad_request",
         R"({"lev":"12","ad_type":"激励视频","ad_position":"开启宝箱","ad_reason":"宝箱界面","ad_reasonid":"12"})"}}},
      {"skin change: one member named after the skin", [] { Zil().ChangeSkin(5, 3); },
       {{"Skin", R"({"useSkin5":"3"})"}}},
      {"motion change", [] { Zil().ChangeMotion(2, 11); }, {{"Motion", R"({"useMotion2":"11"})"}}},
      {"a won level: both forms of levelSuccess",
       [] {
         // The two-argument form adds passDay; the one-argument form must leave the member out,
         // not send it empty or as zero.
         Zil().LevelSuccess(9, 4);
         Zil().LevelSuccess(9);
       },
       {{"levelSuccess", R"({"levelID":"9","passDay":"4"})"}, {"levelSuccess", R"({"levelID":"9"})"}}},
      {"character level-up: four members",
       [] { Zil().ZilEventUpgradeCharacter("3", "小明", 2, "广告升级"); },
       {{"upgrade_Skin", R"({"skin_id":"3","skin_name":"小明","aflev":"2","method":"广告升级"})"}}},
      {"coins above 64 bits in full decimal",
       [] {
         // A 30-digit amount and a negative 29-digit one: a conversion to a 64-bit integer or a
         // floating type on the way would lose digits. The minus sign must survive too.
         Zil().ZilEventGetCoins(3, "金币", "结算", mpz_class("123456789012345678901234567890"),
                                mpz_class("-98765432109876543210987654321"));
       },
       {{"gt_get_coins",
         R"({"lev":"3","coin_type":"金币","method":"结算","coin_num":"123456789012345678901234567890","coin_left":"-98765432109876543210987654321"})"}}},
      {"show result: the two-text form of ZilEventADShow", [] { Zil().ZilEventADShow("结算界面", "成功"); },
       {{"gt_ad_show_result", R"({"ad_position":"结算界面","result":"成功"})"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new game for each case keeps one case's events out of the next one's count.
    SdkGame g(sdk_test::SdkSettings(), sdk_test::Bridge::StartUpScene);
    g.InitSdk();
    c.raise();
    const std::vector<Sent> sent = SentEvents(g);
    // Stops the case on a wrong count, since the loop below indexes both lists with the same i.
    ASSERT_EQ(sent.size(), c.want.size());
    for (size_t i = 0; i < sent.size(); ++i) {
      EXPECT_EQ(sent[i].event, c.want[i].first);
      // Compared as text, so a number sent without quotes, a changed member order or escaped
      // Chinese characters would fail.
      EXPECT_EQ(sent[i].params, c.want[i].second);
    }
  }
}

// The first argument is joined to the key name and the second follows after a space, so 5 and 3
// give "useSkin5 3". The motion change writes its line in the same form.
TEST(Analytics, SkinChangeWritesItsDebugLine) {
  SdkGame g;
  g.InitSdk();
  Zil().ChangeSkin(5, 3);
  Zil().ChangeMotion(4, 1);
  EXPECT_TRUE(engine::log::CapturedContains("ChangeSkin useSkin5 3"));
  EXPECT_TRUE(engine::log::CapturedContains("ChangeMotion useMotion4 1"));
}

// Every operation's event name and keys, in payload order.
TEST(Analytics, EveryOperationSendsItsNameAndKeys) {
  // Captured by reference in the coin-cost case, so it has to stay alive until the loop below has
  // raised that case.
  const mpz_class big(5);
  // The values passed are mere fillers; only the event name and the keys are compared. An
  // operation added to ZilManager needs its own row here, as nothing in the test finds it by
  // itself.
  struct Case {
    std::function<void()> raise;
    std::string event;
    std::vector<std::string> keys;
  } cases[] = {
      {[] { Zil().ZilEventADShow(1, "t", "p", "r", 2); }, "gt_ad_show",
       {"lev", "ad_type", "ad_position", "ad_reason", "ad_reasonid"}},
      {[] { Zil().ZilEventAdSend(1, "t", "p", "r", 2); }, "gt_ad_send",
       {"lev", "ad_type", "ad_position", "ad_reason", "ad_reasonid"}},
      {[] { Zil().ZilEventAdButtonShow(1, "t", "p", "r", 2); }, "gt_ad_button_show",
       {"lev", "ad_type", "ad_position", "ad_reason", "ad_reasonid"}},
      {[] { Zil().ZilEventAdButtonClick(1, "t", "p", "r", 2); }, "gt_ad_button_click",
       {"lev", "ad_type", "ad_position", "ad_reason", "ad_reasonid"}},
      {[&] { Zil().ZilEventCostCoins(1, "t", "m", big, big); }, "gt_cost_coins",
       {"lev", "coin_type", "method", "coin_num", "coin_left"}},
      {[] { Zil().ZilEventGetItems(1, "t", "n", "m", 2); }, "gt_get_item",
       {"lev", "item_type", "item_name", "method", "item_num"}},
      {[] { Zil().ZilEventCostItems(1, "t", "n", "m", 2); }, "gt_cost_item",
       {"lev", "item_type", "item_name", "method", "item_num"}},
      {[] { Zil().ZilEventStartPlay(1, "t", 2, 3); }, "gt_start_play", {"lev", "ectype_type", "ectype_id", "skin_id"}},
      {[] { Zil().ZilEventEndPlay(1, "t", 2, "r", 3, 4, 5, "p"); }, "gt_end_play",
       {"lev", "ectype_type", "ectype_id", "result", "score", "duration", "kill_num", "passed"}},
      {[] { Zil().ZilEventRevive(1, "t", 2, "m"); }, "gt_revive", {"lev", "ectype_type", "ectype_id", "method"}},
      {[] { Zil().ZilEventReiveShow("t", 2, "r"); }, "gt_revive_show", {"ectype_type", "ectype_id", "result"}},
      {[] { Zil().ZilEventGuiDe(1, 2, "n"); }, "gt_guide", {"lev", "guide_id", "guide_name"}},
      {[] { Zil().ZilEventLevelUp(1, 2, "m", 3); }, "gt_levelup", {"belev", "get_exp", "method", "aflev"}},
      {[] { Zil().ZilEventActivity(1, "t", "n", "m"); }, "gt_activity",
       {"lev", "reward_type", "reward_name", "method"}},
      {[] { Zil().ZilEventShopTrade(1, "s", "t", "n", 2, "c", 3); }, "gt_shoptrade",
       {"lev", "shop_type", "item_type", "item_name", "item_num", "coin_type", "coin_num"}},
      {[] { Zil().ZilEventShareClick(1, "t", "m"); }, "gt_share_click", {"lev", "share_type", "share_media"}},
      {[] { Zil().ZilEventShareResult(1, "c", "m", "r"); }, "gt_share_result",
       {"lev", "share_content", "share_media", "result"}},
      {[] { Zil().ZilEventCharacterUpgrade(1, "n", 2, "m"); }, "gt_character_upgrade",
       {"lev", "name", "upgradelev", "method"}},
      {[] { Zil().ZilEventMergeCharacter(1, 2); }, "merge_skin", {"skin_lev", "aflev"}},
      {[] { Zil().ZilEventVideoPlayError("e"); }, "gt_video_error", {"ErrorCode"}},
      {[] { Zil().LevelStart(1); }, "levelStart", {"levelID"}},
      {[] { Zil().GoldDouble(1); }, "goldDouble", {"levelID"}},
      {[] { Zil().LevelRevive(1); }, "levelRevive", {"levelID"}},
      {[] { Zil().DarkStart(1, 2, 3); }, "darkStart", {"distance", "goldReward", "energyReward"}},
      {[] { Zil().DarkRevive(1); }, "darkRevive", {"Distance"}},
      {[] { Zil().DarkDouble(1); }, "darkDouble", {"Distance"}},
      {[] { Zil().CrazyStart(1, 2, 3); }, "crazyStart", {"distance", "goldReward", "score"}},
      {[] { Zil().CrazyRevive(1); }, "crazyRevive", {"crazyRevive"}},
      {[] { Zil().AchievementRewardGet(1); }, "achievementRewardGet", {"rewardGet"}},
      {[] { Zil().SkinUnlock(1); }, "skinUnlock", {"skinID"}},
      {[] { Zil().ActionUnlock(1); }, "actionUnlock", {"actionID"}},
      {[] { Zil().CannonUnlock(1); }, "cannonUnlock", {"cannonID"}},
      {[] { Zil().FreeGold(1); }, "freeGold", {"FreeNums"}},
      {[] { Zil().VideoSkinUnlock(1); }, "videoSkinUnlock", {"skinID"}},
      {[] { Zil().VideoActionUnlock(1); }, "videoActionUnlock", {"actionID"}},
      {[] { Zil().VideoCannonUnlock(1); }, "videoCannonUnlock", {"cannonID"}},
  };
  // One game serves all the rows. Each action must therefore send exactly one event, because
  // events are matched to rows by position.
  SdkGame g;
  g.InitSdk();
  for (const Case& c : cases) c.raise();
  const std::vector<Json> events = g.Events();
  // Counts everything since the game was built, so this also requires that InitSdk sends no log-in
  // event on the default bridge, unlike on the StartUpScene one.
  ASSERT_EQ(events.size(), std::size(cases));
  for (size_t i = 0; i < events.size(); ++i) {
    SCOPED_TRACE(cases[i].event);
    EXPECT_EQ(events[i]["event"], cases[i].event);
    std::vector<std::string> keys;
    // Relies on Json iterating in payload order. In gt_ad_show, "lev" comes before "ad_type", so a
    // type that sorts its keys would fail the comparison below.
    for (auto it = events[i]["params"].begin(); it != events[i]["params"].end(); ++it) {
      keys.push_back(it.key());
      // Numeric arguments arrive as strings too: the 2 given as ad_reasonid is sent as "2".
      EXPECT_TRUE(it.value().is_string()) << it.key() << " is sent as text";
    }
    EXPECT_EQ(keys, cases[i].keys);
  }
}

TEST(Analytics, EventsBeforeInitAreDroppedButRevivesStillCount) {
  // The game's start-up, before the SDK has answered.
  SdkGame g(sdk_test::SdkSettings(), sdk_test::Bridge::StartUpScene);
  // The precondition of the whole test: if analytics were already initialised, the calls below
  // would be sent instead of dropped.
  ASSERT_FALSE(Zil().isInit);
  DataCtrl& data = DataCtrl::Instance();
  // A baseline instead of an assumed zero; the test checks only how far the count moves.
  const int before = data.DayReliveNums;
  Zil().ZilEventLogIn(1);
  Zil().ZilEventAdRequest(1, "激励视频", "复活", "复活界面", 1);
  // These three calls each add one to the day's revive count, whatever their argument: 3, 40 and 2
  // still make before + 3. The counting must not depend on whether the event can be sent.
  Zil().LevelRevive(3);
  Zil().DarkRevive(40);
  Zil().CrazyRevive(2);
  // Gives a deferred send the chance to appear before the log is checked.
  g.world.Step();
  EXPECT_TRUE(g.Events().empty()) << "nothing is sent, nothing is queued";
  EXPECT_EQ(data.DayReliveNums, before + 3);

  // Initialising must not bring back the five earlier calls. Their log-in event has the same name
  // as the start-up one, so a replay would show as a second entry in the list.
  g.InitSdk();
  g.world.Step();
  std::vector<std::string> names;
  for (const Json& e : g.Events()) names.push_back(e["event"]);
  EXPECT_EQ(names, std::vector<std::string>{"gt_log_in"}) << "what was dropped stays dropped";
  // Read again, so the next check does not depend on what InitSdk may do to the count.
  const int afterInit = data.DayReliveNums;
  Zil().LevelRevive(3);
  EXPECT_EQ(data.DayReliveNums, afterInit + 1);
  // Leaves out the start-up log-in event, so the single entry is the revive raised just above.
  const std::vector<Sent> sent = SentEvents(g);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].event, "levelRevive");
  EXPECT_EQ(sent[0].params, R"({"levelID":"3"})");
}

TEST(Analytics, AValueCannotBreakTheObjectOrAddMembers) {
  // Quotes, backslashes, control characters and text beyond ASCII. Pasted in unescaped, the fourth
  // value would give {"ErrorCode":"x","evil":"1"}, which is valid JSON with an extra member, so
  // parsing alone would not reveal it.
  const std::string hostile[] = {
      "say \"hi\"",
      "back\\slash",
      "line\nbreak",
      "x\",\"evil\":\"1",
      "tab\tbell\x07nul-free\x1f",
      "中文\"\\\n混合",
  };
  SdkGame g(sdk_test::SdkSettings(), sdk_test::Bridge::StartUpScene);
  g.InitSdk();
  for (const std::string& v : hostile) Zil().ZilEventVideoPlayError(v);
  // Takes only events since InitSdk, so the start-up log-in event does not shift the positions
  // matched below.
  const std::vector<Json> events = g.NewEvents();
  ASSERT_EQ(events.size(), std::size(hostile));
  for (size_t i = 0; i < events.size(); ++i) {
    SCOPED_TRACE(hostile[i]);
    const Json& params = events[i]["params"];
    ASSERT_TRUE(params.is_object());
    // Catches a value that closed its own string and added a member.
    ASSERT_EQ(params.size(), 1u);
    // The value must come back unchanged after parsing, so escaping may neither drop nor replace
    // characters.
    EXPECT_EQ(params["ErrorCode"], hostile[i]);
    // The line break is looked for in the raw text, because the parsed value rightly contains it
    // again.
    const std::string text = events[i]["args"][1].get<std::string>();
    EXPECT_EQ(text.find('\n'), std::string::npos) << "control characters are escaped";
  }
}

TEST(Analytics, TheSendPathPairsKeysWithValuesByPosition) {
  SdkGame g;
  g.InitSdk();
  // Four keys against three values. "a" takes "1"; the absent second key drops "2" with it, so "c"
  // pairs with the absent third value and not with "2"; "d" has no value left. Closing the gap
  // instead of skipping it would shift the later pairs.
  Zil().SDKCustomEvent("custom", {"a", std::nullopt, "c", "d"}, {"1", "2", std::nullopt});
  const std::vector<Sent> sent = SentEvents(g);
  ASSERT_EQ(sent.size(), 1u);
  // The nulls are bare JSON nulls, not the text "null".
  EXPECT_EQ(sent[0].params, R"({"a":"1","c":null,"d":null})")
      << "an absent key is skipped with its value; an absent or missing value is null";
}

TEST(Analytics, WithoutABridgeInstanceNothingIsSent) {
  engine::Settings absent = sdk_test::SdkSettings();
  absent.sdk.available = false;
  SdkGame g(absent);
  g.InitSdk();
  Zil().ZilEventLogIn(2);
  Zil().LevelSuccess(2, 1);
  EXPECT_TRUE(g.Events().empty());
  // Exactly one request for the instance in the whole run: neither of the two events asks for it
  // again or reaches another SDK call.
  EXPECT_EQ(g.Calls(), std::vector<std::string>{"GetInstance"});

  // The opposite case: the usual SDK settings, but a scene without the bridge component. Raising
  // an event must still be harmless, with nothing recorded.
  SdkGame noBridge(sdk_test::SdkSettings(), sdk_test::Bridge::None);
  noBridge.InitSdk();
  Zil().ZilEventLogIn(2);
  EXPECT_TRUE(noBridge.Events().empty()) << "no bridge component: dropped";
}

}  // namespace
