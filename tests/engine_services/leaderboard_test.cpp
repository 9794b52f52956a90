// The leaderboard stand-in.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/leaderboard.h"
#include "engine/time.h"
#include "services_util.h"

namespace {

using engine::Leaderboards;
using testsupport::StartedWorld;
using testsupport::TempFolder;

TEST(Leaderboards, ASignedInPostIsALineAndSucceedsOnTheNextFrame) {
  TempFolder dir;
  engine::Settings s;
  s.leaderboard.signedIn = true;
  StartedWorld w(dir.path(), s);
  EXPECT_TRUE(Leaderboards::authenticated());
  // Moves to frame 1 first, so the post is written with frame 1 and its callback arrives in frame
  // 2.
  w.world.Step();
  std::vector<std::pair<bool, int64_t>> results;
  Leaderboards::ReportScore(121, "", [&](bool ok) { results.push_back({ok, engine::Time::frameCount()}); });
  EXPECT_TRUE(results.empty()) << "the answer comes later";
  w.world.Step();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].first);
  EXPECT_EQ(results[0].second, 2);

  std::vector<std::string> lines = testsupport::ReadLines(dir.file("leaderboard.jsonl"));
  ASSERT_EQ(lines.size(), 1u);
  // rfind with position 0 is a starts-with test. The time is one frame, about 1/60 s, and only its
  // leading digits are compared, so the exact rounding doesn't matter; the next check covers the
  // rest of the line.
  EXPECT_EQ(lines[0].rfind(R"({"frame":1,"time":0.01666)", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find(R"(,"board":"","score":121})"), std::string::npos) << lines[0];
  ASSERT_EQ(Leaderboards::posts().size(), 1u);
}

TEST(Leaderboards, SignedOutPostsFailAndWriteNothing) {
  TempFolder dir;
  StartedWorld w(dir.path());
  EXPECT_FALSE(Leaderboards::authenticated());
  int calls = 0;
  // Starts as true so that the false expected below can only have come from the callback.
  bool success = true;
  Leaderboards::ReportScore(5, "", [&](bool ok) {
    ++calls;
    success = ok;
  });
  w.world.Step();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(success);
  EXPECT_TRUE(testsupport::ReadLines(dir.file("leaderboard.jsonl")).empty());
  EXPECT_TRUE(Leaderboards::posts().empty());
}

}  // namespace
