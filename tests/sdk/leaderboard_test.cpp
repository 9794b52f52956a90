// The three leaderboards: when a best is posted, to which board, the warnings,
// and a report the platform rejects being tried again.
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/settings.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/sdk/NorvGameManager.h"
#include "sdk_fixture.h"

namespace {

using game::DataCtrl;
using game::NorvGameManager;
using sdk_test::Json;
using sdk_test::SdkGame;
using sdk_test::SdkSettings;

// A manager created over stored bests of 120 (distance), 300 (super score) and level 7.
NorvGameManager& ManagerOverBests() {
  // The bests must be written before Instance() creates the manager, since its last-posted values
  // start from them. Written afterwards, they would be new results waiting to be posted, which is
  // how the sign-in test uses them.
  DataCtrl& data = DataCtrl::Instance();
  data.BestDistance = 120;
  data.BestDistanceSuper = 300;
  data.CurrentLevel = 7;
  return NorvGameManager::Instance();
}

// Keeps the text of warning lines in the order they were logged. The tests compare the whole list,
// so an extra warning fails them just as a missing one does.
std::vector<std::string> Warnings() {
  std::vector<std::string> out;
  for (const auto& l : engine::log::CapturedLines())
    if (l.level == engine::LogLevel::Warn) out.push_back(l.text);
  return out;
}

// Reduces each recorded report to its board and score, in posting order. A report the platform
// rejects does not appear here, which the rejection tests rely on.
std::vector<std::pair<std::string, int64_t>> Posted(const SdkGame& g) {
  std::vector<std::pair<std::string, int64_t>> out;
  for (const Json& l : g.LeaderboardLines()) out.push_back({l["board"], l["score"]});
  return out;
}

// All three values beat their stored bests (500 over 120, 900 over 300, 8 over 7), so the missing
// sign-in is the only thing that can stop them.
TEST(Leaderboards, NotSignedInEveryPostOnlyWarns) {
  SdkGame g(SdkSettings("reward", /*signedIn=*/false));
  NorvGameManager& lb = ManagerOverBests();
  lb.PostEndlessDistanceToLeaderboard(500);
  lb.PostSuperScoreToLeaderboard(900);
  // The level post takes no argument and reads CurrentLevel itself, so the new value has to be
  // stored first.
  DataCtrl::Instance().CurrentLevel = 8;
  lb.PostLevelToLeaderboard();
  g.world.StepSeconds(0.5f);
  // The "<=" is fixed text in the message, printed even where the comparison is false, as in 500
  // <= 120. The auth part tells which condition stopped the post.
  EXPECT_EQ(Warnings(), (std::vector<std::string>{"Not reporting endless score, auth = False 500 <= 120",
                                                   "Not reporting super score, auth = False 900 <= 300",
                                                   "Not reporting level, auth = False 8 <= 7"}));
  // A refused post must leave the last-posted values alone; otherwise the same result could not be
  // posted after a later sign-in.
  EXPECT_EQ(lb.mHighestPostedEndlessDistance, 120);
  EXPECT_EQ(lb.mHighestPostedSuperScore, 300);
  EXPECT_EQ(lb.mHighestPostedLevel, 7);
  EXPECT_TRUE(Posted(g).empty());
}

TEST(Leaderboards, SignedInOnlyABetterValueIsPostedToItsOwnBoard) {
  SdkGame g(SdkSettings("reward", /*signedIn=*/true));
  NorvGameManager& lb = ManagerOverBests();
  EXPECT_TRUE(lb.Authenticated());
  // Equal to the stored best, so it is refused: a post needs a strictly greater value.
  lb.PostEndlessDistanceToLeaderboard(120);
  lb.PostEndlessDistanceToLeaderboard(121);
  EXPECT_EQ(lb.mHighestPostedEndlessDistance, 121) << "raised at once, before the answer";
  // The first report of 121 is still unanswered here. Because the value was raised at the call,
  // the repeat is stopped as 121 <= 121 and not sent twice.
  lb.PostEndlessDistanceToLeaderboard(121);
  lb.PostSuperScoreToLeaderboard(301);
  DataCtrl::Instance().CurrentLevel = 9;  // read at the moment of the call
  lb.PostLevelToLeaderboard();
  // The answers come on later frames, so the success lines can only be checked after stepping.
  g.world.StepSeconds(0.5f);
  EXPECT_EQ(Warnings(), (std::vector<std::string>{"Not reporting endless score, auth = True 120 <= 120",
                                                   "Not reporting endless score, auth = True 121 <= 121"}));
  EXPECT_EQ(Posted(g), (std::vector<std::pair<std::string, int64_t>>{
                           {"endless_distance", 121}, {"super_score", 301}, {"level", 9}}))
      << "three boards, each with its own identifier";
  for (const char* line : {"*** HandleDistanceReported: success = True", "*** HandleScoreReported: success = True",
                           "*** HandleLevelReported: success = True"})
    EXPECT_TRUE(engine::log::CapturedContains(line)) << line;
}

TEST(Leaderboards, TheBoardIdentifiersComeFromTheSettings) {
  engine::Settings s = SdkSettings("reward", true);
  std::string error;
  std::vector<std::string> warnings;
  // Parsed on top of the fixture's settings, and before SdkGame is built from them, so the manager
  // sees the new identifiers from the start.
  ASSERT_TRUE(engine::ParseSettings(
      R"({"leaderboard": {"signed_in": true, "boards": {"endless": "dark", "super": "crazy", "level": "lv"}}})", s,
      error, warnings))
      << error;
  EXPECT_TRUE(warnings.empty());
  SdkGame g(s);
  NorvGameManager& lb = ManagerOverBests();
  EXPECT_EQ(lb.EndlessBoardId(), "dark");
  lb.PostEndlessDistanceToLeaderboard(130);
  lb.PostSuperScoreToLeaderboard(310);
  DataCtrl::Instance().CurrentLevel = 10;
  lb.PostLevelToLeaderboard();
  // No frame has been stepped: an accepted report is recorded at the call, and only its answer
  // comes later.
  EXPECT_EQ(Posted(g), (std::vector<std::pair<std::string, int64_t>>{{"dark", 130}, {"crazy", 310}, {"lv", 10}}));
}

TEST(Leaderboards, BadBoardSettingsAreClearErrors) {
  const char* bad[] = {
      R"({"leaderboard": {"boards": "x"}})",
      R"({"leaderboard": {"boards": {"endless": ""}}})",
      R"({"leaderboard": {"boards": {"super": 3}}})",
      R"({"leaderboard": {"reject_first": -1}})",
      R"({"leaderboard": {"reject_first": "2"}})",
  };
  // Covers a wrong type for the whole boards object, an empty identifier, a numeric identifier, a
  // negative count and a count given as a string. Each starts from fresh settings, so no case
  // inherits values from the one before.
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    engine::Settings s;
    std::string error;
    std::vector<std::string> warnings;
    EXPECT_FALSE(engine::ParseSettings(text, s, error, warnings));
    // The error has to name the setting's path, which also tells a rejected value from a plain
    // JSON syntax error.
    EXPECT_NE(error.find("leaderboard."), std::string::npos) << error;
  }
}

TEST(Leaderboards, ARejectedReportIsTriedAgainOnTheNextPost) {
  engine::Settings s = SdkSettings("reward", true);
  s.leaderboard.rejectFirst = 1;
  SdkGame g(s);
  NorvGameManager& lb = ManagerOverBests();
  lb.PostEndlessDistanceToLeaderboard(150);
  g.world.StepSeconds(0.1f);
  EXPECT_TRUE(engine::log::CapturedContains("*** HandleDistanceReported: success = False"));
  // Traced: the post raises 120 to 150 at once, then the failed answer puts 120 back. Without that
  // step the retry below would be refused as 150 <= 150.
  EXPECT_EQ(lb.mHighestPostedEndlessDistance, 120) << "the previous last-posted value is back";
  EXPECT_TRUE(Posted(g).empty());
  lb.PostEndlessDistanceToLeaderboard(150);
  g.world.StepSeconds(0.1f);
  EXPECT_EQ(Posted(g), (std::vector<std::pair<std::string, int64_t>>{{"endless_distance", 150}}));
  EXPECT_EQ(lb.mHighestPostedEndlessDistance, 150);
  // Both posts passed the comparison, and a rejected report is not logged as a warning.
  EXPECT_TRUE(Warnings().empty());
}

TEST(Leaderboards, ARejectionKeepsALaterPostThatIsStillOnItsWay) {
  engine::Settings s = SdkSettings("reward", true);
  s.leaderboard.rejectFirst = 1;
  SdkGame g(s);
  NorvGameManager& lb = ManagerOverBests();
  lb.PostEndlessDistanceToLeaderboard(150);  // rejected
  lb.PostEndlessDistanceToLeaderboard(160);  // accepted
  // When the rejection of 150 arrives, the value already stands at 160. Putting 120 back then
  // would forget the accepted post, so the rollback must not touch a value that a later post has
  // raised.
  g.world.StepSeconds(0.1f);
  EXPECT_EQ(lb.mHighestPostedEndlessDistance, 160);
  // 155 lies between the rejected and the accepted value, so its refusal shows that comparisons
  // run against 160, not 120 or 150.
  lb.PostEndlessDistanceToLeaderboard(155);
  EXPECT_EQ(Warnings(), std::vector<std::string>{"Not reporting endless score, auth = True 155 <= 160"});
}

// The inner block ends the first game before the second is built, so the failed sign-in starts
// with its own manager, bests and captured log.
TEST(Leaderboards, TheSignInCompletionPostsAllThreeBoards) {
  {
    SdkGame g(SdkSettings("reward", true));
    NorvGameManager& lb = ManagerOverBests();
    // Set by hand because the callback is called directly, without a sign-in having been started;
    // it gives the completion a flag to clear.
    lb.mAuthenticating = true;
    // Raised after the manager took 120, 300 and 7, so all three values are better than the last
    // posted ones when the callback compares them.
    DataCtrl::Instance().BestDistance = 200;
    DataCtrl::Instance().BestDistanceSuper = 400;
    DataCtrl::Instance().CurrentLevel = 12;
    lb.AccessGameCenterCallback(true);
    EXPECT_FALSE(lb.Authenticating());
    EXPECT_EQ(lb.userInfo, "Username: Player\nUser ID: local\nIsUnderage: False");
    EXPECT_TRUE(engine::log::CapturedContains("*** AccessGameCenterCallback: success = True"));
    EXPECT_EQ(Posted(g), (std::vector<std::pair<std::string, int64_t>>{
                             {"endless_distance", 200}, {"super_score", 400}, {"level", 12}}));
  }
  SdkGame g(SdkSettings("reward", true));
  NorvGameManager& lb = ManagerOverBests();
  // The settings still say signed in, so it is the callback's false argument that keeps the boards
  // from being posted.
  lb.AccessGameCenterCallback(false);
  EXPECT_EQ(Warnings(), std::vector<std::string>{"Failed to sign in with Game Center."});
  EXPECT_TRUE(lb.userInfo.empty());
  EXPECT_TRUE(Posted(g).empty());
  EXPECT_EQ(lb.AuthProgressMessage(), "Signing in and loading your progress...");
}

}  // namespace
