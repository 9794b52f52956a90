// Rewarded videos: the bridge's pending callbacks, the facade and the call
// pattern of a video site, driven through each ending of the SDK stand-in.
#include <gtest/gtest.h>

#include <map>

#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/objects.h"
#include "engine/time.h"
#include "game/core/sdk/ADManager.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/sdk/QuarlyADManager.h"
#include "game/core/sdk/RewardedVideo.h"
#include "sdk_fixture.h"

namespace {

using game::ADID;
using game::ADManager;
using game::DataCtrl;
using game::RewardedVideo;
using sdk_test::Json;
using sdk_test::SdkGame;
using sdk_test::SdkSettings;

int64_t Frame() { return engine::Time::frameCount(); }
int LookAd() { return DataCtrl::Instance().DayLookADNums; }

// Which callback of a request ran on which frame.
struct Recorder {
  std::vector<std::pair<std::string, int64_t>> ran;
  // The returned action holds a pointer to this Recorder, so the Recorder must stay alive and in
  // place for as long as a frame may still run the action. The name is copied, so a temporary
  // string is fine.
  ADManager::Action Note(const std::string& what) {
    return [this, what] { ran.push_back({what, Frame()}); };
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& r : ran) out.push_back(r.first);
    return out;
  }
};

// Fills all six callback slots, so an unexpected one shows up in the record too. The tag tells the
// actions of several requests apart when they share a Recorder.
void Request(Recorder& r, ADID code, const std::string& tag = "") {
  ADManager::Instance().ShowRewardAd(r.Note(tag + "reward"), r.Note(tag + "complete"), r.Note(tag + "close"),
                                     r.Note(tag + "error"), r.Note(tag + "show"), r.Note(tag + "barClick"), 0, {},
                                     {}, code);
}

// Each ending plays in its own game. The table gives the callbacks, the log lines and the change
// to the day's count; a video closed early still counts as watched, a failed one does not.
TEST(RewardedVideo, EachEndingRunsItsCallbacksInOrderOnLaterFrames) {
  struct Case {
    const char* video;
    std::vector<std::string> callbacks;
    std::vector<std::string> logs;
    int watched;  // added to the day's watched-video count
  } cases[] = {
      {"reward",
       {"show", "reward", "complete", "close"},
       {"广告奖励发放 104", "广告播放结束 104", "广告关闭 104"},
       1},
      {"close", {"show", "close"}, {"广告关闭 104"}, 1},
      {"fail", {"error"}, {"广告播放失败 104"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.video);
    SdkGame g(SdkSettings(c.video));
    g.InitSdk();
    const int before = LookAd();
    Recorder r;
    const int64_t asked = Frame();
    int countAtClose = -1;
    // The close slot gets its own lambda instead of Note, because it also has to read the day's
    // count at the moment the callback runs.
    ADManager::Instance().ShowRewardAd(r.Note("reward"), r.Note("complete"),
                                       [&] {
                                         countAtClose = LookAd();
                                         r.ran.push_back({"close", Frame()});
                                       },
                                       r.Note("error"), r.Note("show"), r.Note("barClick"), 0, {}, {},
                                       ADID::Achievement);
    EXPECT_TRUE(r.ran.empty()) << "nothing runs in the frame of the request";
    g.world.StepSeconds(1);
    EXPECT_EQ(r.Names(), c.callbacks);
    // With the request on frame 10, the reward ending gives show on 12, reward on 13, complete on
    // 14 and close on 15; a failed video gives its error on 12.
    for (size_t i = 0; i < r.ran.size(); ++i)
      EXPECT_EQ(r.ran[i].second, asked + 2 + static_cast<int64_t>(i)) << "one callback a frame, from a later frame";
    std::vector<std::string> logs;
    // rfind with position 0 is a starts-with test, which picks out the bridge's own video lines.
    // Showing a video logs no such line, so four callbacks leave three lines.
    for (const auto& l : engine::log::CapturedLines())
      if (l.text.rfind("广告", 0) == 0) logs.push_back(l.text);
    EXPECT_EQ(logs, c.logs);
    EXPECT_EQ(LookAd(), before + c.watched);
    // A failed video never runs the close callback and leaves countAtClose at -1, so the
    // comparison is made only for endings that close.
    if (c.watched) {
      EXPECT_EQ(countAtClose, before) << "the count is raised after the close callback";
    }
    EXPECT_EQ(g.Calls(), (std::vector<std::string>{"GetInstance", "ShowRewardAd"}));
    // Entry 0 is the component's GetInstance and entry 1 the request; the ad code travels as a
    // string, not a number.
    EXPECT_EQ(g.SdkLines()[1]["args"], Json::array({"104"}));
  }
}

// The bridge holds one set of callbacks, while both videos are really asked for. The first video's
// reports run the second site's actions and the close clears the set, so the second video's
// reports find nothing left to run.
TEST(RewardedVideo, ASecondRequestReplacesTheFirstsCallbacks) {
  SdkGame g;
  g.InitSdk();
  Recorder first, second;
  Request(first, ADID::Sign);
  Request(second, ADID::Offline);
  g.world.StepSeconds(1);
  EXPECT_TRUE(first.ran.empty()) << "the first site's actions were replaced";
  EXPECT_EQ(second.Names(), (std::vector<std::string>{"show", "reward", "complete", "close"}))
      << "the first video's callbacks ran the second site's actions, each once";
  std::vector<Json> shows;
  for (const Json& l : g.SdkLines())
    if (l["call"] == "ShowRewardAd") shows.push_back(l["args"][0]);
  EXPECT_EQ(shows, (std::vector<Json>{"102", "105"}));
}

TEST(RewardedVideo, ARequestBeforeInitOnlyChecksPermissions) {
  SdkGame g;
  Recorder r;
  // Two requests are made before initialisation, one through the site helper and one straight
  // through the facade, to show that both stop at the permission check.
  RewardedVideo::Show(nullptr, {.code = ADID::OpenChest, .lev = 2, .adPositon = "开启宝箱", .adReason = "宝箱界面",
                                .adReasonID = 2},
                      [&] { r.ran.push_back({"grant", Frame()}); });
  Request(r, ADID::SettleDouble);
  EXPECT_TRUE(ADManager::Instance().isCheckPlayVideo);
  g.world.StepSeconds(1);
  // One GetInstance from the component, then a GetInstance and CheckPermissions pair for each of
  // the two requests.
  EXPECT_EQ(g.Calls(), (std::vector<std::string>{"GetInstance", "GetInstance", "CheckPermissions", "GetInstance",
                                                 "CheckPermissions"}))
      << "a fresh bridge instance for each check; no video, no request event";
  game::QuarlyADManager* bridge = game::QuarlyADManager::Instance;
  // Empty events mean that neither request was stored, which is why the reports sent below have no
  // action to run.
  EXPECT_FALSE(bridge->PlayStateCloseEvent || bridge->PlayStateSuccessEvent || bridge->PlayStateRewardVerifyEvent);

  const int before = LookAd();
  g.Callback("PlayStateSuccess", "109");
  g.Callback("PlayStateRewardVerify", "109");
  g.Callback("PlayStateClose", "109");
  EXPECT_TRUE(r.ran.empty()) << "an SDK report after such a request grants nothing";
  // The close handler raises the day's count whether or not a request is pending.
  EXPECT_EQ(LookAd(), before + 1) << "the bridge still counts the closed video";
}

// A site's grant for each place it grants and each ending.
TEST(RewardedVideo, ASiteGrantsWhereItsPatternSays) {
  using G = RewardedVideo::Grant;
  // Five grant rules against three endings, each pair in a game of its own, makes 15 runs. The
  // outcome columns follow the order of the endings array, so the two must be changed together.
  struct Case {
    const char* name;
    G grant;
    // By ending (reward, close, fail): where the grant ran, or "not granted".
    const char* outcome[3];
  } cases[] = {
      {"reward flag", G::OnCloseIfRewarded, {"grant@close", "not granted", "not granted"}},
      {"show flag", G::OnCloseIfShown, {"grant@close", "grant@close", "not granted"}},
      {"show or reward flag", G::OnCloseIfShownOrRewarded, {"grant@close", "grant@close", "not granted"}},
      {"grants in the reward callback", G::OnReward, {"grant@reward", "not granted", "not granted"}},
      {"grants on every close", G::OnClose, {"grant@close", "grant@close", "not granted"}},
  };
  const char* endings[] = {"reward", "close", "fail"};
  for (const Case& c : cases) {
    for (int e = 0; e < 3; ++e) {
      SCOPED_TRACE(std::string(c.name) + " / " + endings[e]);
      SdkGame g(SdkSettings(endings[e]));
      g.InitSdk();
      std::vector<std::string> ran;
      // The flag lives on the shared facade, so it is put into a known state before the run looks
      // for it being raised.
      ADManager::Instance().IsPlayingAD = false;
      // The close callback runs once the pending set is cleared; the reward callback runs while it is stored.
      auto grantedIn = [] {
        // Tells the two callbacks apart by what the bridge still holds. It works only because
        // closing clears the stored set before it runs the close action.
        return game::QuarlyADManager::Instance->PlayStateCloseEvent ? "grant@reward" : "grant@close";
      };
      RewardedVideo::Show(nullptr, {.code = ADID::Relive, .lev = 4, .adPositon = "复活", .adReason = "复活界面",
                                    .adReasonID = 4, .grant = c.grant},
                          [&] { ran.push_back(grantedIn()); }, [&] { ran.push_back("not granted"); });
      game::QuarlyADManager* bridge = game::QuarlyADManager::Instance;
      // Read before any frame is stepped, while the request's callbacks are still stored.
      EXPECT_EQ(static_cast<bool>(bridge->PlayStateRewardVerifyEvent), c.grant != G::OnCloseIfShown)
          << "sites that grant from the show flag pass no reward callback";
      bool playingSeen = false;
      // The condition always returns false, so the stepping runs to its limit of 60 and serves
      // only to sample IsPlayingAD along the way. Looking once at the end would miss the flag,
      // since it is lowered again by then.
      g.world.StepUntil(
          [&] {
            playingSeen |= ADManager::Instance().IsPlayingAD;
            return false;
          },
          60);
      EXPECT_EQ(ran, std::vector<std::string>{c.outcome[e]}) << "a failed video ends the site too";
      // Index 2 is the failed video, which is never shown and so never raises the flag.
      EXPECT_EQ(playingSeen, e != 2) << "IsPlayingAD is raised while the video shows";
      EXPECT_FALSE(ADManager::Instance().IsPlayingAD) << "and cleared at its end";
    }
  }
}

// Every order in which the SDK may report a video, with repeated and late
// callbacks: each grant rule ends the site exactly once, through its grant or
// its not-granted path, and IsPlayingAD is down at the end.
TEST(RewardedVideo, EveryCallbackSequenceEndsTheSiteExactlyOnce) {
  using G = RewardedVideo::Grant;
  // rules, ruleNames and the outcome columns share one index. A new rule needs an entry in all
  // three and a larger loop bound below.
  const G rules[] = {G::OnCloseIfRewarded, G::OnCloseIfShown, G::OnCloseIfShownOrRewarded, G::OnReward,
                     G::OnClose};
  const char* const ruleNames[] = {"reward flag", "show flag", "show or reward flag", "on reward", "on close"};
  // Two rows show the less obvious rules. In "RC" the video was never reported as shown, so only
  // the show-flag rule refuses. In "SREFC" the reward was verified before the failure, so every
  // rule but the show-flag one still grants, at F for those that wait for the end. In "CF" the
  // close has already decided and the failure changes nothing.
  struct Case {
    const char* sdk;  // S shown, R reward verified, E played to its end, C closed, F failed
    // By rule, in the order above: "grant@X" or "not@X", X the callback it ran in.
    const char* outcome[5];
  } cases[] = {
      {"SREC", {"grant@C", "grant@C", "grant@C", "grant@R", "grant@C"}},
      {"SC", {"not@C", "grant@C", "grant@C", "not@C", "grant@C"}},
      {"C", {"not@C", "not@C", "not@C", "not@C", "grant@C"}},
      {"RC", {"grant@C", "not@C", "grant@C", "grant@R", "grant@C"}},
      {"RSC", {"grant@C", "grant@C", "grant@C", "grant@R", "grant@C"}},
      {"F", {"not@F", "not@F", "not@F", "not@F", "not@F"}},
      {"FC", {"not@F", "not@F", "not@F", "not@F", "not@F"}},
      {"SFC", {"not@F", "not@F", "not@F", "not@F", "not@F"}},
      {"CF", {"not@C", "not@C", "not@C", "not@C", "grant@C"}},
      {"SREFC", {"grant@F", "not@F", "grant@F", "grant@R", "grant@F"}},
      {"SSRRECC", {"grant@C", "grant@C", "grant@C", "grant@R", "grant@C"}},
      {"SRECSRECFC", {"grant@C", "grant@C", "grant@C", "grant@R", "grant@C"}},
  };
  // Twelve sequences under five rules give 60 runs, each with a new game so that no pending
  // request or event carries over.
  for (const Case& c : cases) {
    for (int k = 0; k < 5; ++k) {
      SCOPED_TRACE(std::string(c.sdk) + " / " + ruleNames[k]);
      SdkGame g;
      g.InitSdk();
      ADManager::Instance().IsPlayingAD = false;
      // Captured by reference and set before each delivery, so a grant records the letter of the
      // callback it ran inside, such as "grant@C".
      std::string current;  // the callback being delivered
      std::vector<std::string> ran;
      int shownWork = 0;
      RewardedVideo::Site site{.code = ADID::Relive, .lev = 4, .adPositon = "复活", .adReason = "复活界面",
                               .adReasonID = 4, .grant = rules[k]};
      // Counts the site's own work on showing, which must run once even if S is reported twice, as
      // in "SSRRECC".
      site.onShown = [&] { ++shownWork; };
      RewardedVideo::Offer offer = RewardedVideo::Show(nullptr, site, [&] { ran.push_back("grant@" + current); },
                                                       [&] { ran.push_back("not@" + current); });
      // Asking for the video must not decide anything yet; an offer that had already ended would
      // ignore the whole sequence.
      EXPECT_FALSE(offer.Ended());
      // Delivered as the bridge receives them; the stand-in's own reports never
      // come, since no frame is stepped.
      bool playingSeen = false;
      bool ended = false, shownBeforeEnd = false;
      char endedBy = 0;
      for (const char* p = c.sdk; *p; ++p) {
        current = std::string(1, *p);
        // The handlers are called directly, so each takes effect before the next letter is read
        // and the order is exactly that of the string.
        switch (*p) {
          case 'S': g.bridge->PlayStateSuccess("101"); break;
          case 'R': g.bridge->PlayStateRewardVerify("101"); break;
          case 'E': g.bridge->PlayStateEnd("101"); break;
          case 'C': g.bridge->PlayStateClose("101"); break;
          case 'F': g.bridge->PlayStateFailed("101"); break;
        }
        // A small model of what should happen, kept apart from the code under test: only an S
        // before the first C or F counts as shown, and that first C or F is the ending. For
        // "SRECSRECFC" the ending is the first C and everything after it is ignored.
        if (!ended && *p == 'S') shownBeforeEnd = true;
        if (!ended && (*p == 'C' || *p == 'F')) {
          ended = true;
          endedBy = *p;
        }
        // Sampled after each callback, because the ending lowers the flag again within the same
        // loop.
        playingSeen |= ADManager::Instance().IsPlayingAD;
      }
      EXPECT_EQ(ran, std::vector<std::string>{c.outcome[k]}) << "one decision, in the callback named";
      // The expected outcome is derived from the table text: "grant@R" means Granted, and "not@F"
      // means NotGranted.
      const bool granted = std::string(c.outcome[k]).rfind("grant", 0) == 0;
      EXPECT_EQ(offer.outcome(),
                granted ? RewardedVideo::Outcome::Granted : RewardedVideo::Outcome::NotGranted);
      EXPECT_FALSE(ADManager::Instance().IsPlayingAD) << "lowered at the end";
      EXPECT_EQ(playingSeen, shownBeforeEnd) << "raised while the video shows";
      EXPECT_EQ(shownWork, shownBeforeEnd ? 1 : 0) << "the site's show work runs once";
      int shows = 0, sends = 0;
      for (const Json& e : g.Events()) {
        // Each comparison adds 0 or 1, so these are plain counts, and a duplicate event would show
        // as 2.
        shows += e["event"] == "gt_ad_show";
        sends += e["event"] == "gt_ad_send";
      }
      EXPECT_EQ(shows, shownBeforeEnd ? 1 : 0);
      // The event follows the ending, not the grant: "SREFC" pays under four rules but ends with
      // F, so nothing is sent, while "SC" sends even where the rule refuses.
      EXPECT_EQ(sends, endedBy == 'C' ? 1 : 0) << "the close event for a closed video only";
    }
  }
}

// A button stays usable while its video is pending: pressing again asks for a
// new video whose offer takes over; the earlier offer calls nothing of its site.
TEST(RewardedVideo, ASecondPressReplacesThePendingOfferAndPaysOnce) {
  SdkGame g;
  g.InitSdk();
  std::vector<std::string> ran;
  // Both presses use equal sites, so only the callbacks tell which offer was paid.
  auto site = [] {
    return RewardedVideo::Site{.code = ADID::Relive, .lev = 2, .adPositon = "复活", .adReason = "复活界面",
                               .adReasonID = 2, .grant = RewardedVideo::Grant::OnCloseIfShownOrRewarded};
  };
  RewardedVideo::Offer first = RewardedVideo::Show(nullptr, site(), [&] { ran.push_back("first grant"); },
                                                   [&] { ran.push_back("first not granted"); });
  // The first video must be reported as shown before the second press; only then has the first
  // offer raised IsPlayingAD and left something for the replacement to lower.
  g.bridge->PlayStateSuccess("101");
  ASSERT_TRUE(ADManager::Instance().IsPlayingAD);
  RewardedVideo::Offer second = RewardedVideo::Show(nullptr, site(), [&] { ran.push_back("second grant"); },
                                                    [&] { ran.push_back("second not granted"); });
  // The replacement happens inside the second Show call, before any frame runs. Replaced is an
  // outcome of its own: neither the grant nor the not-granted action of the first site is called.
  EXPECT_EQ(first.outcome(), RewardedVideo::Outcome::Replaced);
  EXPECT_FALSE(ADManager::Instance().IsPlayingAD) << "the replaced offer lowers what it raised";
  EXPECT_FALSE(second.Ended());
  g.world.StepSeconds(1);  // both videos report (the stand-in's "reward" ending, twice)
  // The first video's reports reach the second offer and end it with a grant. The second video's
  // reports then meet an offer that is already over, so two played videos pay once.
  EXPECT_EQ(ran, std::vector<std::string>{"second grant"});
  EXPECT_EQ(second.outcome(), RewardedVideo::Outcome::Granted);
  EXPECT_FALSE(ADManager::Instance().IsPlayingAD);
}

// Where no video can be asked for, the offer ends at once and the site's
// button does nothing.
TEST(RewardedVideo, AnOfferWithoutAVideoEndsAtOnce) {
  // Each case takes away one condition for asking: initialisation, the SDK itself or the bridge
  // component.
  struct Case {
    const char* name;
    bool init;
    bool sdk;
    sdk_test::Bridge bridge;
  } cases[] = {
      {"before the facade's initialisation", false, true, sdk_test::Bridge::Object},
      {"no SDK on the device", true, false, sdk_test::Bridge::Object},
      {"no bridge component", true, true, sdk_test::Bridge::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Settings settings = SdkSettings();
    settings.sdk.available = c.sdk;
    SdkGame g(settings, c.bridge);
    if (c.init) g.InitSdk();
    int ran = 0;
    // Both the grant and the not-granted action raise the same counter, so zero means that neither
    // ran.
    RewardedVideo::Offer offer = RewardedVideo::Show(
        nullptr, {.code = ADID::AddCoin, .lev = 1, .adPositon = "金币", .adReason = "金币", .adReasonID = 1},
        [&] { ++ran; }, [&] { ++ran; });
    // Checked straight after Show returns: the caller can tell from the offer that no video is
    // coming, without waiting for a callback.
    EXPECT_EQ(offer.outcome(), RewardedVideo::Outcome::NotAsked);
    g.world.StepSeconds(1);
    // Late reports can only be delivered where a component exists; the last case has none, so its
    // bridge pointer is null.
    if (g.bridge) {
      g.Callback("PlayStateSuccess", "114");
      g.Callback("PlayStateRewardVerify", "114");
      g.Callback("PlayStateClose", "114");
    }
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(ADManager::Instance().IsPlayingAD);
  }
}

// Merges events and video requests into one sequence, so the order between the two kinds is
// checked as well as the content.
TEST(RewardedVideo, TheSiteSendsItsEventsWithTheSameValues) {
  for (const char* video : {"reward", "close", "fail"}) {
    SCOPED_TRACE(video);
    SdkGame g(SdkSettings(video));
    g.InitSdk();
    RewardedVideo::Show(nullptr, {.code = ADID::SettleDouble, .lev = 8, .adPositon = "结算", .adReason = "结算双倍",
                                  .adReasonID = 8, .grant = RewardedVideo::Grant::OnReward},
                        [] {});
    g.world.StepSeconds(1);
    std::vector<std::string> seq;
    for (const Json& l : g.SdkLines()) {
      if (l["call"] == "SendEvent") {
        seq.push_back(l["event"].get<std::string>());
        // Compared as exact text: the keys must keep this order, and numbers are written as
        // strings, so a lev of 8 becomes "8". The same text is expected for the request, show and
        // close events.
        EXPECT_EQ(l["args"][1], R"({"lev":"8","ad_type":"激励视频","ad_position":"结算","ad_reason":"结算双倍","ad_reasonid":"8"})");
      } else if (l["call"] == "ShowRewardAd") {
        seq.push_back("ShowRewardAd " + l["args"][0].get<std::string>());
      }
    }
    // The request event goes out before the video is asked for. A failed video stops after these
    // two entries; the other endings add two more, even when the video is closed without a reward
    // and the site grants nothing.
    std::vector<std::string> want = {"gt_ad_request", "ShowRewardAd 109"};
    if (std::string(video) != "fail") {
      want.push_back("gt_ad_show");
      want.push_back("gt_ad_send");
    }
    EXPECT_EQ(seq, want);
  }
}

// The site names no grant rule and so uses the default, which pays for the reward ending but not
// for an early close. With closeEventOnlyOnGrant set, the close event follows that decision
// instead of going out for every closed video.
TEST(RewardedVideo, ASiteThatReportsOnlyItsGrantsSkipsTheCloseEventOtherwise) {
  for (const char* video : {"reward", "close"}) {
    SCOPED_TRACE(video);
    SdkGame g(SdkSettings(video));
    g.InitSdk();
    RewardedVideo::Show(nullptr, {.code = ADID::Trail, .lev = 1, .adPositon = "试用", .adReason = "角色试用",
                                  .adReasonID = 1, .closeEventOnlyOnGrant = true},
                        [] {});
    g.world.StepSeconds(1);
    bool sent = false;
    for (const Json& e : g.Events()) sent |= e["event"] == "gt_ad_send";
    EXPECT_EQ(sent, std::string(video) == "reward");
  }
}

TEST(RewardedVideo, LateAndRepeatedCallbacksGrantNothingTwice) {
  using G = RewardedVideo::Grant;
  // One rule that grants in the reward callback and two that grant at the close, since each has a
  // different moment at which a repeated report could pay again.
  for (G grant : {G::OnCloseIfRewarded, G::OnReward, G::OnClose}) {
    SdkGame g;
    g.InitSdk();
    int grants = 0;
    RewardedVideo::Show(nullptr, {.code = ADID::Sign, .lev = 3, .adPositon = "签到", .adReason = "签到三倍",
                                  .adReasonID = 3, .grant = grant},
                        [&] { ++grants; });
    // The video has to finish first, so that the reports below arrive after the pending set was
    // cleared.
    g.world.StepSeconds(1);
    ASSERT_EQ(grants, 1);
    const size_t events = g.Events().size();
    const int watched = LookAd();
    // PlayStateClose appears twice in this list, which is why the day's count is expected to rise
    // by 2 while the grant count stays at 1.
    for (const char* cb : {"PlayStateSuccess", "PlayStateRewardVerify", "PlayStateEnd", "PlayStateClose",
                           "PlayStateFailed", "PlayStateClose"})
      g.Callback(cb, "102");
    EXPECT_EQ(grants, 1) << "the set was cleared when the video closed";
    EXPECT_EQ(g.Events().size(), events) << "no show or close event again";
    EXPECT_EQ(LookAd(), watched + 2) << "each close message is still counted";
    // The failure handler writes its line even when there is no action left to run.
    EXPECT_TRUE(engine::log::CapturedContains("广告播放失败 102"));
  }
}

// The screen is passed as the owner of the request. Once it is destroyed its actions must not run,
// as they could use a screen that no longer exists, while the shared flag and the close event
// still have to be completed.
TEST(RewardedVideo, ACallbackAfterTheScreenIsGoneCallsNothingOfIt) {
  SdkGame g;
  g.InitSdk();
  engine::GameObject* screen = engine::CreateGameObject("UIOffline");
  int grants = 0;
  RewardedVideo::Show(screen, {.code = ADID::Offline, .lev = 5, .adPositon = "离线", .adReason = "离线三倍",
                               .adReasonID = 5},
                      [&] { ++grants; }, [&] { ++grants; });
  // Waiting for the flag places the destruction between the show and the close. Destroying the
  // screen earlier would leave out the lowering of a flag already raised.
  ASSERT_TRUE(g.StepUntil([] { return ADManager::Instance().IsPlayingAD; })) << "shown";
  engine::Destroy(screen);
  g.world.StepSeconds(1);
  // Grant and not-granted share this counter, so neither action reached the destroyed screen.
  EXPECT_EQ(grants, 0);
  EXPECT_FALSE(ADManager::Instance().IsPlayingAD);
  bool sent = false;
  for (const Json& e : g.Events()) sent |= e["event"] == "gt_ad_send";
  EXPECT_TRUE(sent) << "the close event still goes out";
}

TEST(RewardedVideo, CallbacksWithNothingPendingOnlyLog) {
  SdkGame g;
  g.InitSdk();
  const int before = LookAd();
  // The map is walked in key order, so PlayStateClose comes first. The order does not matter here,
  // because with nothing pending no callback changes what the next one does.
  const std::map<std::string, std::string> lines = {
      {"PlayStateRewardVerify", "广告奖励发放 7"},
      {"PlayStateEnd", "广告播放结束 7"},
      {"PlayStateFailed", "广告播放失败 7"},
      {"PlayStateClose", "广告关闭 7"},
  };
  for (const auto& [cb, line] : lines) {
    g.Callback(cb, "7");
    EXPECT_TRUE(engine::log::CapturedContains(line)) << cb;
  }
  // No log line is expected for these two; they only have to pass through without effect.
  g.Callback("PlayStateSuccess", "7");
  g.Callback("LoadStateCached", "7");
  // Of the six callbacks delivered, only the close one raises the count.
  EXPECT_EQ(LookAd(), before + 1);
  EXPECT_TRUE(g.Events().empty());
}

// The game's own loading scene: its bridge object and start-up.
TEST(RewardedVideo, ARequestDuringStartUpOnlyChecksPermissions) {
  SdkGame g(SdkSettings("reward"), sdk_test::Bridge::StartUpScene);
  ASSERT_FALSE(ADManager::Instance().isInit) << "the SDK has not answered yet";
  // Start-up makes SDK calls of its own, so their number is noted and only the calls added by the
  // request are compared below.
  const size_t before = g.Calls().size();
  int grants = 0;
  RewardedVideo::Show(nullptr, {.code = ADID::Relive, .lev = 1, .adPositon = "复活", .adReason = "复活界面",
                                .adReasonID = 1, .grant = RewardedVideo::Grant::OnCloseIfShownOrRewarded},
                      [&] { ++grants; }, [&] { ++grants; });
  const std::vector<std::string> calls = g.Calls();
  EXPECT_EQ(std::vector<std::string>(calls.begin() + static_cast<long>(before), calls.end()),
            (std::vector<std::string>{"GetInstance", "CheckPermissions"}));
  // Finishing initialisation afterwards must not bring the dropped request back, even when reports
  // for its ad code then arrive.
  g.InitSdk();
  g.Callback("PlayStateSuccess", "101");
  g.Callback("PlayStateRewardVerify", "101");
  g.Callback("PlayStateClose", "101");
  g.world.StepSeconds(1);
  // The counter serves both actions, so the site was told neither that it was granted nor that it
  // was refused.
  EXPECT_EQ(grants, 0) << "the request was never stored";
  for (const std::string& c : g.Calls()) EXPECT_NE(c, "ShowRewardAd");
  for (const Json& e : g.Events()) EXPECT_NE(e["event"], "gt_ad_request") << "dropped with the request";
}

// Runs the whole path on the bridge object of the start-up scene rather than the fixture's plain
// one, from request to grant, with the day's count and the three events in order.
TEST(RewardedVideo, ASiteOnTheGamesBridgeGrantsOnceAndCountsTheVideo) {
  SdkGame g(SdkSettings("reward"), sdk_test::Bridge::StartUpScene);
  g.InitSdk();
  const int before = LookAd();
  int grants = 0;
  RewardedVideo::Show(nullptr, {.code = ADID::OpenChest, .lev = 1, .adPositon = "开启宝箱", .adReason = "宝箱界面",
                                .adReasonID = 1},
                      [&] { ++grants; });
  g.world.StepSeconds(1);
  EXPECT_EQ(grants, 1);
  EXPECT_EQ(LookAd(), before + 1);
  std::vector<std::string> names;
  for (const Json& e : g.NewEvents()) names.push_back(e["event"]);
  EXPECT_EQ(names, (std::vector<std::string>{"gt_ad_request", "gt_ad_show", "gt_ad_send"}));
}

}  // namespace
