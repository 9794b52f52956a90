#pragma once
// The leaderboard manager: posts the best dark-mode distance, the best
// super-mode score and the current level to the platform's leaderboards.
//
// A value is posted only while the platform reports the local player as
// signed in, and only when it beats the last value posted to its board; any
// other post writes a warning and changes nothing. The game starts no sign-in
// of its own. The last posted values start at the stored bests when the
// manager is created (during start-up, after the stored values are loaded).
//
// Each board has its own identifier, read from the settings
// ("leaderboard.boards": {"endless", "super", "level"}; defaults
// "endless_distance", "super_score", "level"), so distances, scores and
// levels never share a board. A report the platform rejects gives the
// board back its previous last-posted value, so the next post tries again.
#include <string>
#include <vector>

namespace game {

class NorvGameManager {
 public:
  // The world's manager, created on first use.
  static NorvGameManager& Instance();

  NorvGameManager();

  bool mAuthenticating = false;
  std::string mAuthProgressMessage = "Signing in and loading your progress...";
  int mHighestPostedEndlessDistance = 0;
  int mHighestPostedSuperScore = 0;
  int mHighestPostedLevel = 0;
  std::string userInfo;

  // Whether the platform reports the local player as signed in.
  bool Authenticated() const;
  bool Authenticating() const { return mAuthenticating; }
  const std::string& AuthProgressMessage() const { return mAuthProgressMessage; }

  void PostEndlessDistanceToLeaderboard(int postScore);
  void PostSuperScoreToLeaderboard(int postScore);
  // Posts the data store's current level.
  void PostLevelToLeaderboard();

  // The game starts no sign-in of its own.
  void Authenticate() {}
  void SignOut() {}
  // The sign-in completion: on success it posts all three boards.
  void AccessGameCenterCallback(bool success);
  void ShowLeaderboardUI();
  void ShowAchievementsUI();

  // The boards' identifiers (defaults "endless_distance", "super_score", "level").
  const std::string& EndlessBoardId() const { return boards_[kEndless].id; }
  const std::string& SuperBoardId() const { return boards_[kSuper].id; }
  const std::string& LevelBoardId() const { return boards_[kLevel].id; }

 private:
  enum BoardIndex { kEndless, kSuper, kLevel };
  struct Board {
    const char* what;     // in the warning: "Not reporting <what>, auth = ..."
    const char* handler;  // in the answer's log line: "*** <handler>: success = ..."
    int NorvGameManager::*highest;
    std::string id;
    int confirmed = 0;            // the best the platform has accepted (or the stored best)
    std::vector<int> inFlight;    // posted, answer not yet in
  };

  void Post(BoardIndex b, int value);
  void OnReported(BoardIndex b, int value, bool success);
  void ReadBoardIds();

  Board boards_[3];
};

}  // namespace game
