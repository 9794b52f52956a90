#pragma once
// The platform's leaderboards, as the game's social interface reaches them.
// The desktop stand-in has one local user, signed in as the setting
// "leaderboard.signed_in" says; each score reported while signed in is
// appended to the data folder's leaderboard.jsonl, and the completion
// callback runs on the next frame (false when not signed in). The first
// "leaderboard.reject_first" reports are rejected: not posted, answered false.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Leaderboards {
 public:
  struct LocalUser {
    bool authenticated = false;
    std::string userName;
    std::string id;
    bool underage = false;
  };
  struct Post {
    int64_t frame = 0;
    double time = 0;
    std::string board;
    int64_t score = 0;
  };

  static LocalUser localUser();
  static bool authenticated() { return localUser().authenticated; }
  static void ReportScore(int64_t score, const std::string& board, std::function<void(bool success)> done);
  // Every score the running world posted, oldest first.
  static const std::vector<Post>& posts();
};

}  // namespace engine
